#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/int2.h"
#include "core/live_content.h"
#include "core/ordered_map.h"
#include "core/side.h"
#include "host/core/ref.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/item_color.h"

class IChipPhysic;
class SessionInfo;

// One cell of the board, addressed by its grid coordinate. It holds at most
// one chip, at most one block that shields the chip and the modifiers, and
// any number of modifiers; it knows its neighbours and where its chip may
// fall, and every hit of the board enters through it.
class Slot : public Kestav::GameCore::ILiveContent, public IAnimated {
 public:
  using int2 = Kestav::GameCore::int2;
  using Side = Kestav::GameCore::Side;
  using SlotMap = Kestav::GameCore::OrderedMap<int2, host::Ref<Slot>>;
  using SideMap = Kestav::GameCore::OrderedMap<Side, host::Ref<Slot>>;

  // The neighbours by side, read like the ordered map it holds. Every change
  // goes through here and moves its version, so that what was worked out
  // from the neighbours (the move search's copy of the board) tells a
  // changed map by one number.
  class NeighbourMap {
   public:
    using const_iterator = SideMap::const_iterator;

    // One side's entry; written only through reset.
    class Link {
     public:
      Slot* get() const { return map_.map_.at(side_).get(); }
      // Cuts the link (a wall between the two slots).
      void reset() {
        map_.Touch();
        map_.map_.at(side_).reset();
      }

     private:
      friend class NeighbourMap;
      Link(NeighbourMap& map, Side side) : map_(map), side_(side) {}
      NeighbourMap& map_;
      Side side_;
    };

    NeighbourMap() = default;
    NeighbourMap(const NeighbourMap& other) : map_(other.map_) {}
    NeighbourMap& operator=(const NeighbourMap& other) {
      map_ = other.map_;
      Touch();
      return *this;
    }

    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }
    const_iterator find(Side side) const { return map_.find(side); }
    bool contains(Side side) const { return map_.contains(side); }
    const host::Ref<Slot>& at(Side side) const { return map_.at(side); }
    // Adds the entry when the side is new; returns whether it was added.
    bool emplace(Side side, host::Ref<Slot> value) {
      Touch();
      return map_.emplace(side, std::move(value));
    }
    // The side's entry, added empty when missing (as the map does).
    Link operator[](Side side) {
      if (!map_.contains(side)) {
        Touch();
        map_[side];
      }
      return Link(*this, side);
    }

    // Unequal to the version of any earlier state of any map.
    std::uint64_t version() const { return version_; }

   private:
    void Touch() { version_ = ++clock_; }

    SideMap map_;
    std::uint64_t version_ = ++clock_;
    static inline std::uint64_t clock_ = 0;
  };

  static constexpr const char* kDuplicateKey = "An item with the same key has already been added.";

  // Every slot of the current field. Field creation clears and fills it;
  // after the field is removed it names the destroyed slots (reading as
  // missing) until the next field is created.
  static SlotMap all;
  // The slots of `all` inside the session's active area.
  static SlotMap allActive;
  // The slots that accept the player's input: absent means every slot, an
  // empty list none. Empty until the first field is initialised.
  static std::optional<std::vector<int2>> interactive;

  // The object whose colour setter shows the slot's highlight in its
  // chip's colour (set in the template; may be empty).
  host::Ref<host::GameObject> highlight;
  int2 position;
  // The neighbour on each of the eight sides (none off the board), and Null.
  NeighbourMap nearSlot;
  std::vector<host::Ref<ISlotModifier>> modifiers;
  bool isPressed = false;
  // Where this slot's chip may fall, each direction with its target slot.
  SideMap falling;
  // Whether the slot hands its chip on by itself.
  bool gravity = true;
  bool isActiveSlot = false;

  Slot();

  void Initialize() override;
  std::vector<std::string> GetAnimationNames() override;

  int x() const { return position.x; }
  int y() const { return position.y; }
  // The neighbour on that side; throws std::out_of_range for a side not in
  // nearSlot (only before InitializeAll).
  Slot* Item(Side side) const;

  IChip* chip() const { return _chip.get(); }
  // Moves the chip here from wherever it stood (the chip keeps its world
  // position; its falling routine carries it over).
  void SetChip(IChip* value);
  IBlock* block() const { return block_.get(); }
  void SetBlock(IBlock* value) {
    block_ = host::Ref<IBlock>(value);
    NoteContentChanged();
  }
  std::vector<host::Ref<ISlotModifier>>& GetModifiers() { return modifiers; }

  // The block, else the chip, else nullptr.
  ISlotContent* GetCurrentContent() const;
  // The run-time type of the current content; nullptr when empty.
  const std::type_info* GetCurrentType() const;
  // The block, the chip, then the modifiers in order (those present).
  std::vector<ISlotContent*> Content() const;
  // A block hides the chip's colour, even when it has none itself.
  ItemColor color() const;
  bool CheckModifier(const std::function<bool(ISlotModifier*)>& condition) const;
  ISlotModifier* GetModifier(const std::function<bool(ISlotModifier*)>& condition) const;

  static Slot* HasSlot(const int2& position);
  static Slot* HasSlot(int x, int y) { return HasSlot(int2(x, y)); }
  static bool IsInteractive(const Slot& slot);

  // As its chip, its block or one more modifier, by the item's kind; other
  // items are ignored.
  void AttachContent(ISlotContent* item);
  void DetachContent(ISlotContent* item);

  void OnPress();
  void OnUnpress();
  void Highlight();
  void Unlight();
  void Repaint(ItemColor color);

  // Hits the slot's contents; returns the reward. A null context is a hit
  // without one.
  int Hit(const HitContext* context);
  // Hit, then shows the reward and adds it to the session's score.
  int HitAndScore(const HitContext* context = nullptr);

  // Once per new field, after every slot is in `all`: neighbours, falling
  // targets, active slots, the falling strategy, and input for every slot.
  static void InitializeAll();
  static void CalculateActiveSlots();
  void CulculateFallingSlot();

  // Hands the chip on to the slot the falling strategy names, while the
  // board is falling and the chip has arrived; whether it was handed on.
  bool GravityReaction();
  // For a resting chip while the board falls (the session plays, its mode is
  // Gravity): when nothing GravityReaction asks about changed since the
  // falling strategy last refused this slot, takes the same draws the
  // question would and answers true, cheaply; false (having changed
  // nothing) when GravityReaction has to be asked.
  bool RefusesAgain(const SessionInfo& session);
  // The slot's content, or its chip's falling flag, changed: what this slot
  // and its eight neighbours kept of the falling strategy's refusals is
  // stale.
  void NoteContentChanged();
  // Moves with every change of this slot's chip or block (set, removed) and
  // of its chip's falling flag, and when a neighbour's content changes: the
  // move search reads the slot's contents again only then.
  std::uint64_t contentChangedAt() const { return changedAt_; }
  // Every kept refusal is stale (falling targets, neighbours or the
  // strategy's own lists were rebuilt).
  static void ForgetRefusals() { ++refusalEpoch_; }

  // Writes the slot and its contents (big objects excepted) into its
  // element of the saved level.
  void Serialize(pugi::xml_node xml);

 private:
  // The falling strategy's answer for this slot; a refusal is kept as long
  // as nothing it depends on changed (see RefusesByNeighbourhood). A chip
  // wedged in a full column is asked every frame the board falls.
  Slot* FallingSlot(IChipPhysic& physic);
  // The kept refusal still holds for this strategy: its draws are taken.
  bool KeptRefusal(const IChipPhysic& physic) const;
  struct Refusal {
    const IChipPhysic* physic = nullptr;
    const IChip* chip = nullptr;
    std::uint64_t changedAt = 0;
    std::uint64_t epoch = 0;
    std::uint64_t ended = 0;  // lives ended so far: no Ref read has turned empty
    bool operator==(const Refusal&) const = default;
  };
  Refusal refused_;
  bool refusalKept_ = false;
  std::uint64_t refusalDraws_ = 0;
  // Stamp of the last change of this slot's or a neighbour's content.
  std::uint64_t changedAt_ = 0;
  static inline std::uint64_t changeClock_ = 0;
  static inline std::uint64_t refusalEpoch_ = 0;
  // The last frame a slot asked the strategy: a board that stopped falling
  // forgets every refusal.
  static inline int askedFrame_ = -2;

  host::Ref<IChip> _chip;
  host::Ref<IBlock> block_;
};
