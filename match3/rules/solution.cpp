/*
 * Chooses a slot by falling through a series of choices, each of which returns at once when it
 * succeeds, so the order of the blocks is their priority. Besides the match itself it reads the
 * shared lastSwaped list and the slot lookup, and its random picks can differ between calls.
 */
#include "match3/rules/solution.h"

#include <algorithm>
#include <cmath>

#include "core/utils.h"
#include "match3/rules/match_three_swap_rule.h"

namespace {

Slot* SlotOf(const host::Ref<ISlotContent>& content) {
  ISlotContent* c = content.get();
  return c != nullptr ? c->slot() : nullptr;
}

}  // namespace

Slot* Solution::GetCenteredSlot(const std::function<bool(ISlotContent*)>& condition) const {
  auto passes = [&condition](ISlotContent* content) {
    return content != nullptr && (!condition || condition(content));
  };
  std::vector<Slot*> passing;
  for (const auto& ref : contents)
    if (passes(ref.get()) && SlotOf(ref) != nullptr) passing.push_back(SlotOf(ref));

  // The bomb goes where the player swapped.
  for (Slot* slot : passing) {
    // With both swapped slots in the match, the one earlier in contents wins, whatever their order
    // in lastSwaped.
    for (const auto& swapped : MatchThreeSwapRule::lastSwaped)
      if (swapped.get() == slot) return slot;
  }

  if (square) {
    Slot* own = Slot::HasSlot(x, y);
    if (own != nullptr && passes(own->GetCurrentContent())) return own;
    if (!passing.empty()) return Kestav::GameCore::Utils::GetRandom(passing);
    std::vector<Slot*> any;
    for (const auto& ref : contents)
      if (Slot* slot = SlotOf(ref)) any.push_back(slot);
    return any.empty() ? nullptr : Kestav::GameCore::Utils::GetRandom(any);
  }

  if (horizontal && vertical && passing.size() == contents.size()) {
    // The corner or crossing of the two lines: every content shares its
    // column or its row.
    for (Slot* candidate : passing) {
      // For an L with its corner at (0,0), the candidate (1,0) fails against (0,1), while the
      // corner passes against all.
      const bool crossing = std::all_of(passing.begin(), passing.end(), [candidate](Slot* other) {
        return other->x() == candidate->x() || other->y() == candidate->y();
      });
      if (crossing) return candidate;
    }
  }

  // Counts of 4 and 5 both give index 2.
  const size_t middle = static_cast<size_t>(std::floor(count * 0.5));
  if (middle < contents.size() && passes(contents[middle].get()) && SlotOf(contents[middle]) != nullptr)
    return SlotOf(contents[middle]);
  return passing.empty() ? nullptr : Kestav::GameCore::Utils::GetRandom(passing);
}
