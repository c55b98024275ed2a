#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/math/vector2.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/rules/bomb_mix.h"
#include "match3/rules/combination.h"
#include "match3/rules/compact_board.h"
#include "match3/rules/move.h"
#include "match3/rules/solution.h"
#include "match3/session/level_rule.h"

// The default board rule: the player drags a chip onto a straight neighbour,
// the two trade places, and the swap stands when it makes a line of three or
// a 2x2 square (or the two are a pair of the bomb-mix table); otherwise they
// swap back. The class also recognises matches, resolves them on the board,
// searches the moves the board offers and answers the colour baking.
class MatchThreeSwapRule : public LevelRule, public ISounded {
 public:

  // Which bomb a match leaves; the first fitting row wins.
  std::vector<Combination> combinations;
  // A chip may move into an empty neighbour slot (no block on either).
  bool oneChipsSwaps = false;
  // Pairs of special chips that combine instead of matching.
  std::vector<BombMix> bombMixes;
  // 2x2 squares of one colour are matches.
  bool squares = true;
  // When false a swap may also start while the board is matching or falling.
  bool swapOnlyInWaitMode = false;
  // Seconds of the swap and of the swap back.
  float swap_duration = 0.2f;
  // Idle seconds in Wait before a hint; 0 or less: no hints.
  float hint_delay = 10.0f;

  // Solutions resolved plus swap-mixes since the machine last entered Wait.
  int matchTrick = 0;
  // A bomb mix happened since the last Gravity step.
  bool mixTrick = false;
  // Where the current press began, and the slot under it (none once the
  // press has made its swap).
  host::Vector2 startPoint;
  host::Ref<Slot> pressedSlot;
  // A swap routine is running; further swaps are refused meanwhile.
  bool swaping = false;
  // The two slots of the latest successful swap; a bomb goes there first.
  static std::vector<host::Ref<Slot>> lastSwaped;

  // "SwapBegin", "SwapFailed".
  std::vector<std::string> GetSoundNames() override;
  // The slot accepts input and holds a bomb (a clickable one when it is a
  // clickable chip).
  virtual bool IsClickable(Slot* slot);
  // Detonates a tapped bomb, or mixes it with a neighbour bomb of the
  // bomb-mix table. A tap move of a match resolution starts it too.
  virtual host::Routine ClickOn(Slot* slot);
  // Asks to swap the slot with its neighbour on the straight side; the swap
  // starts in Wait, and in Matching or Gravity unless swapOnlyInWaitMode.
  virtual void SwapByPlayer(Slot* slot, Kestav::GameCore::Side side);
  // Every move of the board: taps first, then swaps to the right, then up.
  // The swaps are tried on the rule's compact copy of the board, with the
  // analysis of this class (of the extended rule for an extended rule), not
  // through the virtual MatchAnaliz: a rule with an analysis of its own
  // overrides this too.
  virtual std::vector<Move> FindMoves(bool isInteractivesOnly);
  // The match around the slot on the board as it stands, or none.
  virtual std::optional<Solution> MatchAnaliz(Slot* slot);

  // The animated swap of the chips of two slots (the autoplayers start it
  // directly). A swap that makes no match swaps back and costs no move.
  host::Routine SwapByPlayerRoutine(Slot* a, Slot* b);
  // Shows a random move after hint_delay seconds of Wait.
  host::Routine ShowHint();

  host::Routine SessionModes(PlayingMode mode) override;
  // A drag longer than half a slot spacing swaps towards the straight side
  // it points to (at most one swap per press).
  void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) override;

  // The analysis of every active slot, the found ones in that order (on the
  // compact board, as FindMoves).
  std::vector<Solution> FindSolutions();
  // Whether FindSolutions or FindMoves(false) would find something; each
  // stops at the first.
  bool IsThereAnySolutions() override;
  bool IsThereAnyMoves() override;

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
  // The analysis on the compact board; with universalByNeighbours a
  // universal chip finds its match through its neighbours (the extended
  // rule's analysis).
  std::optional<Solution> AnalizOnBoard(Slot* slot, bool universalByNeighbours);

 private:
  // Combines the two chips by the row (PlayBombMix) as a matching step of
  // its own.
  void PlayMix(const BombMix& row, IChip* first, IChip* second);

  CompactBoard::Settings BoardSettings(bool universalByNeighbours) const;
  // The settings of this rule's own analysis (the extended one for an
  // extended rule).
  CompactBoard::Settings BoardSettings() const;

  CompactBoard board_;
};

// The rule the game plays: a universal chip finds its match through its
// neighbours, a touched bomb goes off at once, and the pressed slot may play
// its press and release clips.
class ExtendedMatchThreeSwapRule : public MatchThreeSwapRule {
 public:
  bool IsPressAndReleaseAnimation = false;
  // The chip icon sets a level played with this rule picks from.
  int IconRangeMin = 0;
  int IconRangeMax = 1;
  // The slot whose press clip is showing.
  host::Ref<Slot> pressedSlotForAnim;

  std::optional<Solution> MatchAnaliz(Slot* slot) override;
  void Control(bool isBegan, bool isPress, bool IsOverUI, host::Vector2 point) override;
  // An ingredient only moves along its way: it swaps only into a slot with
  // a path or a holder, and a chip swaps with an ingredient only from one.
  void SwapByPlayer(Slot* slot, Kestav::GameCore::Side side) override;
};
