/*
 * Decides whether a bomb-table row applies to a match, testing its size first and then its shape.
 */
#include "match3/rules/combination.h"

#include "match3/rules/solution.h"

bool Combination::IsFit(const Solution& solution, bool squares) const {
  if (solution.count < minCount) return false;
  switch (type) {
    case Type::Horizontal:
      // A match running both ways fits Cross, not the single-direction rows.
      return solution.horizontal && !solution.vertical;
    case Type::Vertical:
      return solution.vertical && !solution.horizontal;
    case Type::Cross:
      return solution.horizontal && solution.vertical;
    case Type::Square:
      return squares && solution.square;
    case Type::Lined:
    case Type::Any:
      return true;
  }
  return false;
}
