#pragma once

#include <string>

#include "core/pair.h"
#include "host/core/ref.h"
#include "match3/field/i_chip.h"

// One row of a rule's table of special-chip pairs that combine instead of
// matching. Rows are found by the names of the two chips, in either order.
class BombMix {
 public:
  host::Ref<IChip> firstBomb;
  host::Ref<IChip> secondBomb;

  // The names of the two templates (empty for a missing one).
  Kestav::GameCore::Pair<std::string> pair() const;
  Kestav::GameCore::Pair<IChip*> refPair() const { return {firstBomb.get(), secondBomb.get()}; }
};
