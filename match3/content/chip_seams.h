#pragma once

#include <functional>
#include <optional>

#include "match3/field/item_color.h"

class ILevelGoal;
class LevelRule;

// Where the coloured chips meet parts of the game built elsewhere (the level
// rule helper, the chain rule, the flood goal). While an entry is empty the
// stated default holds.
struct ChipSeams {
  // The running level's icon-set index (default: -1, no set chosen).
  static inline std::function<int()> iconSetIndex;
  // The colour of the chain being drawn when the rule is the chain rule or
  // derives from it; nullopt for every other rule (default: nullopt).
  static inline std::function<std::optional<ItemColor>(const LevelRule&)> chainStackColor;
  // Whether the goal is the flood goal or derives from it (default: no).
  static inline std::function<bool(const ILevelGoal&)> isFloodGoal;

  static int IconSetIndex() { return iconSetIndex ? iconSetIndex() : -1; }
  static void Reset() {
    iconSetIndex = nullptr;
    chainStackColor = nullptr;
    isFloodGoal = nullptr;
  }
};
