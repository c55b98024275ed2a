#pragma once

#include <cstddef>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/core/transform.h"
#include "host/math/vector3.h"
#include "match3/field/i_slot_content.h"

class LevelRule;

// A content that stands in a slot and falls; a slot holds at most one.
// While its object is active the chip runs its falling routine: it pulls the
// chip back to its slot centre, lets the slot hand it on down the falling
// map, lands it, and plays out pushes from explosions.
class IChip : public ISlotContent {
 public:
  // Whether a chip falls. Reads and writes as a bool; the chips keep count of
  // the listed ones (registered, not killed) that fall, so the rest test of
  // the board asks no chip.
  class FallingFlag {
   public:
    FallingFlag() = default;
    FallingFlag(const FallingFlag&) = delete;
    FallingFlag& operator=(const FallingFlag& other) { return *this = static_cast<bool>(other); }
    ~FallingFlag() { Change(false, false); }

    FallingFlag& operator=(bool value) {
      if (value != value_ && owner_ != nullptr) NoteChanged(*owner_);
      Change(value, listed_);
      return *this;
    }
    operator bool() const { return value_; }

   private:
    friend class IChip;
    void Change(bool value, bool listed) {
      counted_ += static_cast<int>(value && listed) - static_cast<int>(value_ && listed_);
      value_ = value;
      listed_ = listed;
    }
    // The strategy's kept refusals around the chip's slot, and the move
    // search, read the flag.
    static void NoteChanged(IChip& chip);
    bool value_ = false;
    bool listed_ = false;
    IChip* owner_ = nullptr;
    static inline int counted_ = 0;
  };

  // Factor of the frame time in the arrival test (squared offset).
  static constexpr float offsetThreshold = 1.0f;
  // Longest push.
  static constexpr float maxImpuls = 6.0f;
  // Push length under which a resting chip's push is dropped.
  static constexpr float minImpuls = 0.5f;

  // Falling speed in field units per second; 0 at rest.
  float velocity = 0.0f;
  // Away from its slot centre or pushed.
  FallingFlag falling;
  // Current push, in world units per second.
  host::Vector3 impuls = host::Vector3::Zero();
  // The next arrival at a slot centre plays the landing.
  bool toLand = true;

  // Starts the falling routine, unless one is running (switching only the
  // component off and on again keeps the running one).
  void OnEnable() override;

  // Plays the landing (the sound only for active content).
  virtual void OnLand();
  // Leaves the slot (the shuffle takes chips out this way).
  void ParentRemove();
  void AddImpuls(const host::Vector3& value) {
    impuls = impuls + value;
    WakeFromRest();
  }
  // What a resting chip's routine waits on changed (a push, a slot): it
  // looks again in this frame's pass.
  void WakeFromRest() {
    if (rest_ != nullptr) rest_->Rouse();
  }
  // The board's mode changed: every resting chip looks again.
  static void WakeAllFromRest() { RestWait::RouseAll(); }

  // Pushes every active chip within the radius away from the centre (towards
  // it for a negative force), more the farther it stands, fading to nothing
  // at the radius. Chips under a block are not pushed.
  static void Explode(const host::Vector3& center, float radius, float force);

  // Counts the chip among the listed ones.
  void Initialize() override;
  void OnKill() override;

  // Some listed chip is falling.
  static bool AnyFalling() { return FallingFlag::counted_ > 0; }

  // Longest a chip moves towards one slot centre before it is settled there.
  // A fall across the deepest board takes under two seconds.
  static constexpr float kMaxFallSeconds = 5.0f;

 protected:
  IChip() { falling.owner_ = this; }
  void OnSlotSet() override { WakeFromRest(); }

 private:
  // The routine's wait while the chip rests: over as soon as a pass of the
  // routine would do something. A resting chip on a falling board has its
  // slot asked to hand it on from here, which is all such a pass does
  // unless the chip moves; the routine wakes only when it did. At rest on a
  // board that does not fall, the wait sleeps until the chip is moved,
  // pushed or given another slot, or the board's mode changes.
  class RestWait : public host::CustomYield, public host::TransformWatcher {
   public:
    RestWait(IChip& chip, host::Transform& transform) : chip_(chip), transform_(transform) {}
    RestWait(const RestWait&) = delete;
    RestWait& operator=(const RestWait&) = delete;
    ~RestWait() override { Rouse(); }
    bool keepWaiting() override;
    // The slot handed the chip on while the routine waited.
    bool reacted() const { return reacted_; }
    void OnTransformSet() override { Rouse(); }
    // Wakes every sleeping wait.
    static void RouseAll();
    // Wakes the wait if it sleeps.
    void Rouse();

   private:
    // Asleep while its slot and the level's rule live: a resting chip reads
    // no other object that could end.
    void Sleep(const Slot& slot, const LevelRule& rule);
    IChip& chip_;
    host::Transform& transform_;
    bool reacted_ = false;
    // Its place among the sleepers while it sleeps.
    std::size_t sleeper_ = 0;
    static inline std::vector<RestWait*> sleepers_;
  };
  host::Routine ChipPhysics();
  host::Routine FallStep();
  void ImpulsStep(float dt);
  // After a frame of motion that started at `before` (position and push):
  // whether the chip no longer moves or has moved towards its slot centre
  // for longer than any fall takes.
  bool Overrun(const host::Vector3& before, const host::Vector3& pushBefore, float dt);
  // Puts a chip that did not come to rest at its slot centre, at rest.
  void Settle();

  host::RoutineHandle physics_;
  // The routine's wait while it sleeps.
  RestWait* rest_ = nullptr;
  // The slot the chip has been moving towards, and for how long.
  host::Ref<Slot> fallSlot_;
  float fallTime_ = 0.0f;
};
