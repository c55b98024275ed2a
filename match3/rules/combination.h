#pragma once

#include "host/core/ref.h"
#include "match3/field/i_chip.h"

class Solution;

// One row of the rule's table of which bomb a large match leaves.
class Combination {
 public:
  enum class Type : int { Horizontal = 0, Vertical = 1, Cross = 2, Square = 3, Lined = 4, Any = 5 };

  // Template of the bomb to create.
  host::Ref<IChip> bomb;
  Type type = Type::Horizontal;
  // The smallest match size the row applies to.
  int minCount = 4;

  bool square() const { return type == Type::Square; }
  bool horizontal() const { return type == Type::Horizontal || type == Type::Cross; }
  bool vertical() const { return type == Type::Vertical || type == Type::Cross; }

  // Whether the row applies to the solution: large enough and of a fitting
  // shape; square rows never fit while the rule has squares off.
  bool IsFit(const Solution& solution, bool squares) const;
};
