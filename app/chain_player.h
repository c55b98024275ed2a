#pragma once

#include <cstddef>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"

class MatchChainRule;
class Slot;

namespace grelm {

// The automatic player of chain levels under --autoplay (the kit has no AI
// player for the chain rule): once a second it draws the longest chain it
// finds with the mouse, a cell per frame, through the board's own input.
class ChainPlayer {
 public:
  // Steps of the search before it settles for the longest chain so far.
  static constexpr std::size_t kSearchBudget = 20000;

  // The longest chain the rule would take, in drawing order; empty when no
  // chain of two exists. Starts are tried in the order of the active slots,
  // and a longer chain must beat the best so far, so the search is the same
  // for the same board.
  static std::vector<Slot*> LongestChain(std::size_t budget = kSearchBudget);
  // Plays until the rule is gone; run it on the rule object.
  static host::Routine Play(host::Ref<MatchChainRule> rule);
};

}  // namespace grelm
