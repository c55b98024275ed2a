#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/anim/animation_curve.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"

namespace host {

class GameObject;
class TypeRegistry;

// How a clip goes on at its end. Default takes the Animation component's mode.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

// A call a clip makes when its playback passes `time` (seconds into the
// clip): the operation `functionName` of every component of the animated
// object that receives it (Component::ReceiveMessage), with
// `stringParameter` as its argument, a std::string (empty when none).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
};

// Curves that set named properties of an object or of one of its
// descendants. Property names:
//   "localPosition.x|y|z", "localScale.x|y|z", "localEulerAngles.x|y|z"
//   "color.r|g|b|a"   the colour of the object's SpriteRenderer
//   "active"          the object is active while the value is above 0.5
//   "enabled"         the object's renderers are enabled while above 0.5
// The path names the target below the animated object by child names
// joined with "/" ("" is the object itself); a path that finds nothing is
// skipped when sampling.
class AnimationClip {
 public:
  struct Binding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    // What `property` names, read once when the curve is set.
    std::uint8_t target = 0;
    std::uint8_t component = 0;
  };

  explicit AnimationClip(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The time of the last key of any curve or of the last event, unless set.
  float length() const;
  void SetLength(float seconds) { length_ = seconds; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  // Replaces the curve of the same path and property. An unknown property is
  // logged and ignored.
  void SetCurve(std::string path, std::string property, AnimationCurve curve);
  void ClearCurves() {
    bindings_.clear();
    ++revision_;
  }
  const std::vector<Binding>& bindings() const { return bindings_; }

  // Keeps the events in time order (equal times in the order added). An
  // event without a function name or at a negative or non-finite time is
  // logged and ignored.
  void AddEvent(AnimationEvent event);
  void ClearEvents() { events_.clear(); }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // Sets every property to its curve's value at the time, at full weight.
  void SampleAnimation(GameObject& root, float time) const;

  static bool IsKnownProperty(std::string_view property);
  // Moves on whenever the curves change.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string name_;
  std::uint64_t revision_ = 0;
  float length_ = -1.0f;  // negative: from the keys
  WrapMode wrapMode_ = WrapMode::Default;
  std::vector<Binding> bindings_;
  std::vector<AnimationEvent> events_;
};

// The playing state of one clip in an Animation component.
class Animation;

class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
      : name_(std::move(name)), clip_(std::move(clip)) {}
  ~AnimationState();
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  const std::string& name() const { return name_; }
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length() : 0.0f; }
  float time() const { return time_; }
  void SetTime(float t) { time_ = t; }
  float normalizedTime() const;
  void SetNormalizedTime(float t) { time_ = t * length(); }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  // An enabled state plays: the component advances and samples it.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool e);
  float weight() const { return weight_; }
  void SetWeight(float w) { weight_ = w; }
  // The state's own mode; Default follows its clip, then the component.
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

 private:
  std::string name_;
  std::shared_ptr<AnimationClip> clip_;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  float weight_ = 1.0f;
  bool enabled_ = false;
  WrapMode wrapMode_ = WrapMode::Default;
  // A cross-fade moves the weight toward fadeTarget_ (negative: no fade) by
  // fadeRate_ a second; a state faded to 0 stops.
  float fadeTarget_ = -1.0f;
  float fadeRate_ = 0.0f;
  // The component that counts its playing states, while it lives.
  friend class Animation;
  Animation* owner_ = nullptr;
  // The object each binding of the clip found under the animated object, as
  // found at the clip's revision and the tree's shape when it was looked up.
  std::vector<Ref<GameObject>> targets_;
  bool resolved_ = false;
  std::uint64_t clipRevision_ = 0;
  std::uint64_t shapeAt_ = 0;
};

// Clip animation: named clips added at run time, played and stopped by
// name. Each frame (Update) the enabled states advance by the scaled frame
// time times their speed and the animation is sampled. A state that plays
// Once stops at its end (sampled at the end, then rewound and disabled);
// Loop and PingPong go on; ClampForever holds its last frame and keeps
// playing. Several enabled states on one property mix by weight.
//
// The clip events a state's advance passed in the frame are sent, after the
// frame is sampled, to the object's components in the order of the states
// and of the events' times: a Once clip's events each once (one at the end
// time too), a Loop or PingPong clip's each time a loop passes them (at most
// once a frame each), a state fading out of a cross-fade's until it stops.
// A state that does not advance (stopped, paused time, set by hand) sends
// nothing.
class Animation : public Component {
 public:
  Animation();
  ~Animation() override;
  Animation(const Animation&) = delete;
  Animation& operator=(const Animation&) = delete;

  // Adds the clip under the name (replacing a state of that name, which
  // stops). A null clip is logged and ignored.
  void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
  void RemoveClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  // nullptr when no clip has the name.
  AnimationState* GetState(std::string_view name);
  AnimationState* operator[](std::string_view name) { return GetState(name); }
  const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }

  // Stops the other states and plays this one (from where it stands; a
  // stopped state stands at 0). False when no clip has the name.
  bool Play(std::string_view name);
  // The default clip.
  bool Play();
  // Plays the clip, bringing its weight up to 1 over fadeLength seconds
  // while the other playing states fade out and stop; a stopped clip starts
  // from 0. A fade of 0 or less plays at once. False when no clip has the name.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  void Stop(std::string_view name);
  void Stop();
  void Rewind(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Applies every enabled state at its current time, without advancing.
  void Sample();

  // The default clip, added under its own name when set.
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AnimationClip> clip);
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool v) { playAutomatically_ = v; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

  void OnEnable() override;
  void Update() override;

  // The mode a state follows: its own, else its clip's, else the component's (Once when Default).
  WrapMode EffectiveWrapMode(const AnimationState& state) const;

 private:
  friend void RegisterAnimTypes(TypeRegistry&);
  friend class AnimationState;
  // Most animations of a board stand still: with no state playing, the
  // frame's Update pass passes the component by.
  void PlayingChanged(bool started);
  void Adopt(std::unique_ptr<AnimationState>& slot) { slot->owner_ = this; }
  // Disabled and rewound, with no fade.
  static void Halt(AnimationState& state);

  // The bindings' objects of the state, looked up again only when its clip's
  // curves or the shape of the tree below changed.
  const std::vector<Ref<GameObject>>& Targets(AnimationState& state);

  struct Mix {
    GameObject* target;
    std::uint8_t property;
    std::uint8_t component;
    float sum = 0.0f;
    float weight = 0.0f;
  };
  std::vector<Mix> mixes_;  // kept between frames for its room

  int playing_ = 0;  // enabled states
  std::vector<std::unique_ptr<AnimationState>> states_;
  std::shared_ptr<AnimationClip> clip_;
  bool playAutomatically_ = true;
  WrapMode wrapMode_ = WrapMode::Default;
};

// "Animation" and the enumeration "WrapMode". Clips are shared assets:
// clones share them with their source and start with the source's states
// stopped.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace host
