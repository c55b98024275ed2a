#pragma once

#include <vector>

#include "core/int2.h"
#include "host/core/routine.h"
#include "match3/field/i_slot_content.h"

class IChip;

// A chip that hits other slots when it is destroyed. Matches treat bombs
// apart: a bomb in a match goes off like any content, but never receives the
// new bomb nor is pulled in.
class IBomb : public IDestroyable {
 public:
  // Sets the bomb off at once: hits its own slot without a context, so the
  // points of that hit are shown and scored. The same for every kind.
  virtual void Explode();
  // The cells its blast will hit, known in advance; empty for kinds that do
  // not report their pattern.
  virtual std::vector<Kestav::GameCore::int2> GetExplodingSlots() = 0;
};

// A special chip with combination logic of its own: paired with another
// special chip, the one with the higher claim runs its logic.
class IMixable {
 public:
  virtual ~IMixable() = default;
  virtual int GetMixingLogicPriority() = 0;
  virtual host::Routine Mixing(IChip* secondChip) = 0;
};

// A chip the player may tap as a move.
class IClickableChip {
 public:
  virtual ~IClickableChip() = default;
  virtual bool IsClickable() = 0;
  // The value of tapping it, for the move search and the hints.
  virtual int GetPotential() = 0;
};
