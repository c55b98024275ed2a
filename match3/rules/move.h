#pragma once

#include "core/int2.h"
#include "match3/rules/solution.h"

// One move the board offers: a swap of two neighbours, or a tap (from == to).
class Move {
 public:
  Kestav::GameCore::int2 from;
  Kestav::GameCore::int2 to;
  // The match the move makes, the pair of mixing chips, or the tapped chip.
  Solution solution;
  int potencial = 0;
};
