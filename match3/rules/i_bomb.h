#pragma once

#include <vector>

#include "core/int2.h"
#include "match3/field/i_slot_content.h"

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

// A chip the player may tap as a move.
class IClickableChip {
 public:
  virtual ~IClickableChip() = default;
  virtual bool IsClickable() = 0;
  // The value of tapping it, for the move search and the hints.
  virtual int GetPotential() = 0;
};
