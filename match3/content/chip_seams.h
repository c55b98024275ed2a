#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "match3/field/item_color.h"

class ILevelGoal;
class LevelRule;
class Slot;

// Where the lock blocks meet the chain rule: the entry stands in until the
// lock block asks the chain rule itself. While it is empty the stated
// default holds.
struct ChipSeams {
  // The slots of the chain being drawn, in order, when the rule is the chain
  // rule or derives from it; empty for every other rule (default: empty).
  static inline std::function<std::vector<Slot*>(const LevelRule&)> chainStack;

  static void Reset() {
    chainStack = nullptr;
  }
};
