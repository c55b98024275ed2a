#pragma once

#include <vector>

#include "core/side.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "match3/field/chip_physic.h"
#include "match3/session/playing_mode.h"

// Chips fall straight down and, when blocked, slide diagonally past the
// obstacle; a diagonal slot that generators refill from above is left to
// them while the side neighbour is empty.
class RealisticChipPhysic : public IChipPhysic {
 public:
  // Slots that generators fill by straight falls; rebuilt on every switch to
  // the Gravity mode.
  std::vector<host::Ref<Slot>> straightSlots;
  std::vector<host::Ref<Slot>> opened;
  std::vector<host::Ref<Slot>> closed;

  Slot* GetFallingSlot(Slot* currentSlot) override;
  bool RefusesByNeighbourhood() const override { return true; }
  // Listens to the playing-mode changes. Called once per level: a listener
  // still attached from an earlier level is kept, not doubled.
  void Initialize() override;
  // Rebuilds the lists when the mode becomes Gravity.
  void OnStartFalling(PlayingMode mode);

 private:
  // Whether the chip of `slot` may slide to the diagonal `offset` steps from
  // `side`, past `below` (the slot at `side`); the target when it may.
  bool CheckTarget(Slot* slot, Slot* below, Kestav::GameCore::Side side, int offset, Slot*& target) const;

  host::ScopedConnection modeChanged_;
};
