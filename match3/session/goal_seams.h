#pragma once

#include <functional>
#include <optional>

class ISlotContent;
class Slot;
namespace Kestav::GameCore {
class ILiveContent;
}

// Where the goals meet the board pieces they count that come with the
// catalogue and are not built yet (ingredient chips, their paths and
// holders, gummy bears). These entries go when those kinds arrive, and
// the goals then test the contents for the kinds themselves. While an entry
// is empty the stated default holds.
struct GoalSeams {
  // Whether the content is an ingredient chip (default: no).
  static inline std::function<bool(const ISlotContent&)> isIngredientChip;
  // Whether the object (a live copy or a template) is a gummy bear (default: no).
  static inline std::function<bool(const Kestav::GameCore::ILiveContent&)> isGummyBear;
  // The distance to the holder of the slot's ingredient path; nullopt when
  // the slot has no path (default: nullopt).
  static inline std::function<std::optional<int>(const Slot&)> ingredientPathDistance;
  // Whether the slot carries an ingredient holder (default: no).
  static inline std::function<bool(const Slot&)> hasIngredientHolder;

  static bool IsIngredientChip(const ISlotContent* c) { return c != nullptr && isIngredientChip && isIngredientChip(*c); }
  static bool IsGummyBear(const Kestav::GameCore::ILiveContent* c) { return c != nullptr && isGummyBear && isGummyBear(*c); }
  static std::optional<int> IngredientPathDistance(const Slot& s) {
    return ingredientPathDistance ? ingredientPathDistance(s) : std::nullopt;
  }
  static bool HasIngredientHolder(const Slot& s) { return hasIngredientHolder && hasIngredientHolder(s); }
  static void Reset() {
    isIngredientChip = nullptr;
    isGummyBear = nullptr;
    ingredientPathDistance = nullptr;
    hasIngredientHolder = nullptr;
  }
};
