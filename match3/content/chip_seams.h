#pragma once

#include <functional>
#include <optional>

#include "match3/field/item_color.h"

class ILevelGoal;
class LevelRule;

// Where the coloured chips meet the flood goal, which is not built yet.
// When it arrives this entry goes and the chips test the goal for that kind
// themselves. While an entry is empty the stated default holds.
struct ChipSeams {
  // Whether the goal is the flood goal or derives from it (default: no).
  static inline std::function<bool(const ILevelGoal&)> isFloodGoal;

  static void Reset() {
    isFloodGoal = nullptr;
  }
};
