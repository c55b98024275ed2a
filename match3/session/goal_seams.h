#pragma once

#include <functional>
#include <optional>

class ISlotContent;
class Slot;

// Where the goals meet the board pieces they count that come with the
// catalogue and are not built yet (ingredient chips, their paths and
// holders). These entries go when those kinds arrive, and
// the goals then test the contents for the kinds themselves. While an entry
// is empty the stated default holds.
struct GoalSeams {
  // Whether the content is an ingredient chip (default: no).
  static inline std::function<bool(const ISlotContent&)> isIngredientChip;
  // The distance to the holder of the slot's ingredient path; nullopt when
  // the slot has no path (default: nullopt).
  static inline std::function<std::optional<int>(const Slot&)> ingredientPathDistance;
  // Whether the slot carries an ingredient holder (default: no).
  static inline std::function<bool(const Slot&)> hasIngredientHolder;

  static bool IsIngredientChip(const ISlotContent* c) { return c != nullptr && isIngredientChip && isIngredientChip(*c); }
  static std::optional<int> IngredientPathDistance(const Slot& s) {
    return ingredientPathDistance ? ingredientPathDistance(s) : std::nullopt;
  }
  static bool HasIngredientHolder(const Slot& s) { return hasIngredientHolder && hasIngredientHolder(s); }
  static void Reset() {
    isIngredientChip = nullptr;
    ingredientPathDistance = nullptr;
    hasIngredientHolder = nullptr;
  }
};
