#pragma once

#include <optional>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/slot.h"
#include "match3/rules/bomb_mix.h"
#include "match3/rules/combination.h"
#include "match3/rules/move.h"
#include "match3/rules/solution.h"
#include "match3/session/level_rule.h"

// The default board rule: two straight neighbours trade places and the swap
// stands when it makes a line of three or a 2x2 square. This part of the
// class recognises matches, resolves them on the board, searches the moves
// the board offers and answers the colour baking.
class MatchThreeSwapRule : public LevelRule {
 public:
  // Which bomb a match leaves; the first fitting row wins.
  std::vector<Combination> combinations;
  // A chip may move into an empty neighbour slot (no block on either).
  bool oneChipsSwaps = false;
  // Pairs of special chips that combine instead of matching.
  std::vector<BombMix> bombMixes;
  // 2x2 squares of one colour are matches.
  bool squares = true;

  // Solutions resolved plus swap-mixes since the machine last entered Wait.
  int matchTrick = 0;
  // The two slots of the latest successful swap; a bomb goes there first.
  static std::vector<host::Ref<Slot>> lastSwaped;

  // The match around the slot on the board as it stands, or none.
  virtual std::optional<Solution> MatchAnaliz(Slot* slot);
  // Every move of the board: taps first, then swaps to the right, then up.
  virtual std::vector<Move> FindMoves(bool isInteractivesOnly);
  // Detonates a tapped bomb (the rule's tap input); a tap move of a match
  // resolution starts it. Nothing here.
  virtual host::Routine ClickOn(Slot* slot);

  // MatchAnaliz of every active slot, the found ones in that order.
  std::vector<Solution> FindSolutions();
  bool IsThereAnySolutions() { return !FindSolutions().empty(); }
  bool IsThereAnyMoves() { return !FindMoves(false).empty(); }

  // Resolves solutions on the board: overlapping ones give way to the more
  // valuable, each hits its contents and shows its points, large ones leave
  // a bomb, and the matched chips are pulled towards it.
  host::Routine MatchSolutions(std::vector<Solution> solutions);

  // Trades the chips of the move's two slots in the model only; called
  // again it trades them back.
  void AnalizSwap(const Move& move);

  std::optional<std::vector<ItemColor>> ColorGeneration(const std::vector<ItemColor>& colors, const Nears& nears,
                                                        GenerationType type) override;

 protected:
  // Lines and squares of colour c around the slot (the slot's own content
  // is the caller's to check).
  std::optional<Solution> AnalizAround(Slot* slot, ISlotContent* content, ItemColor c);
};

// The rule the game plays: a universal chip finds its match through its
// neighbours.
class ExtendedMatchThreeSwapRule : public MatchThreeSwapRule {
 public:
  std::optional<Solution> MatchAnaliz(Slot* slot) override;
};
