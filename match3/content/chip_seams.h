#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "match3/field/item_color.h"

class ILevelGoal;
class LevelRule;
class Slot;

// Where the pearl and the lock block meet the chain rule, which is not built
// yet. When it arrives these entries go and those kinds ask the rule
// themselves. While an entry is empty the stated default holds.
struct ChipSeams {
  // The colour of the chain being drawn when the rule is the chain rule or
  // derives from it; nullopt for every other rule (default: nullopt).
  static inline std::function<std::optional<ItemColor>(const LevelRule&)> chainStackColor;
  // The slots of the chain being drawn, in order, when the rule is the chain
  // rule or derives from it; empty for every other rule (default: empty).
  static inline std::function<std::vector<Slot*>(const LevelRule&)> chainStack;

  static void Reset() {
    chainStackColor = nullptr;
    chainStack = nullptr;
  }
};
