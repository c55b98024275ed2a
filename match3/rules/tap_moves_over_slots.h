#pragma once
// The tap rule's move search as it walks the slots themselves (their
// neighbour tables, the contents' casts, a set of the slots taken), with no
// copy of the board: the reference the compact search is held to by the
// rule tests and timed against in bench/tap_bench.

#include <set>
#include <utility>
#include <vector>

#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/match_click_rule.h"

inline std::vector<std::vector<Slot*>> TapMovesOverSlots(bool isInteractivesOnly) {
  std::vector<std::vector<Slot*>> moves;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    if (slot == nullptr) continue;
    auto* clickable = dynamic_cast<IClickableChip*>(slot->GetCurrentContent());
    if (clickable == nullptr || !clickable->IsClickable()) continue;
    if (isInteractivesOnly) {
      auto* chip = dynamic_cast<IChip*>(slot->GetCurrentContent());
      if (!Slot::IsInteractive(*slot) || (chip != nullptr && (chip->destroying() || chip->falling))) continue;
    }
    moves.push_back({slot});
  }
  if (!moves.empty()) return moves;

  std::set<Slot*> taken;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    ISlotContent* content = slot != nullptr ? slot->GetCurrentContent() : nullptr;
    if (content == nullptr || content->colored() == nullptr || taken.contains(slot)) continue;
    std::vector<Slot*> group;
    MatchClickRule::Matcher(group, slot);
    taken.insert(group.begin(), group.end());
    if (group.size() > 1) moves.push_back(std::move(group));
  }
  return moves;
}
