#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/routine.h"
#include "match3/rules/move.h"

namespace host {
template <class Base>
class KindList;
}

class ILevelGoal;
class LevelRule;
class SessionInfo;
class Slot;

// A player that plays a running level by itself: it waits for the machine to
// stand in Wait, asks the rule for the moves, picks one and makes it through
// the routines a human player's input reaches.
class AIPlayer {
 public:
  static constexpr const char* kQuestionTitle = "AI";
  static constexpr const char* kQuestionText = "How to select the move?";
  static constexpr const char* kBestAnswer = "Best of avaliale";
  static constexpr const char* kRandomAnswer = "Randomly";

  // Picks one move of the list (it may rewrite the solutions' potentials);
  // nullptr for none. The pointer is into the list.
  using MoveSelector = std::function<Move*(std::vector<Move>&)>;

  virtual ~AIPlayer() = default;

  // This player can play the session's rule.
  virtual bool IsSuitableFor(SessionInfo* session) = 0;
  // Plays the level; run as a routine of the rule object, so it ends with it.
  virtual host::Routine Work(SessionInfo* session) = 0;

  // One instance of every registered kind (Kinds<AIPlayer>), in registration
  // order; they only answer IsSuitableFor. Built on first use.
  static const std::vector<std::unique_ptr<AIPlayer>>& players();
  // A fresh player of the first kind suited to the session; nullptr when none.
  static std::unique_ptr<AIPlayer> Create(SessionInfo* session);
  // The player's Work, with the routine owning the player, so that it lives
  // exactly as long as its run (start it on the rule object).
  static host::Routine Play(std::unique_ptr<AIPlayer> player, SessionInfo* session);

  // A uniformly random move, tap moves included.
  static Move* SelectRandom(std::vector<Move>& moves);
  // The move of greatest solution potential, the earliest on a tie.
  static Move* SelectGreatest(std::vector<Move>& moves);
  // Whether a running tutorial allows the move: with an input limit both
  // slots must be listed; a dialogue without one allows none.
  static bool IsAllowed(const Move& move);

 protected:
  // Asks how to select the moves and waits for the answer: 0 gives `best`,
  // 1 the random selector, anything else (closed without an answer) none.
  static host::Routine AskSelection(MoveSelector best, MoveSelector& selector);
  // Asks the question and waits: 0 the best move, 1 at random, -1 closed
  // without an answer; with no popup, 0.
  static host::Routine AskAnswer(int& answer);
  // The active slot at a position, or nullptr.
  static Slot* ActiveSlot(const Kestav::GameCore::int2& position);
};

// The player of the plain swap rule.
class MatchThreeSwapAIPlayer : public AIPlayer {
 public:
  bool IsSuitableFor(SessionInfo* session) override;
  host::Routine Work(SessionInfo* session) override;

  // Each incomplete goal's assessment of the solution's slots is added to
  // its potential, then the greatest is taken.
  static Move* SelectBest(std::vector<Move>& moves, SessionInfo* session);
};

// The player of the extended swap rule (the game's own): it acts only while
// the UI autoplayer plays, and weighs the surroundings of each move.
class ExtendedMatchThreeSwapAIPlayer : public AIPlayer {
 public:
  // The weights of the assessment walk: the depth and ratio (per cent) at a
  // solution's own slots; each step out divides the ratio by kRatioDivider.
  static constexpr int kStartDepth = 3;
  static constexpr int kStartRatio = 100;
  static constexpr int kRatioDivider = 4;
  // A block with only blocks below it down to an empty slot counts this
  // many times over (destroying it lets chips fall).
  static constexpr int kBlockAboveHoleFactor = 10;

  bool IsSuitableFor(SessionInfo* session) override;
  host::Routine Work(SessionInfo* session) override;

  // Only moves inside the input whitelist when one is set; none while a
  // dialogue shows without one; each considered move's potential gains the
  // assessment of its solution's surroundings; the greatest is taken.
  static Move* SelectBest(std::vector<Move>& moves, SessionInfo* session);
  // Adds the assessment of the surroundings of `slot` to the potential of
  // the move's solution.
  static void CollectAssessFromMove(Move* move, Slot* slot, int depth, int currentRatio, SessionInfo* session);

 private:
  struct Board;
  // What stays the same over one move's walk: the move's two slots, the
  // goals still asking for something, and what the board is worth around
  // each slot (shared by the walks of one selection).
  struct Walk {
    Move* move = nullptr;
    Slot* from = nullptr;
    Slot* to = nullptr;
    std::vector<ILevelGoal*> goals;
    Board* board = nullptr;
    // The goals' assessment of the move itself, once asked.
    std::vector<int> moving;
    bool movingKnown = false;
  };
  static void CollectAssess(Move* move, Slot* slot, int depth, int currentRatio, SessionInfo* session, Board& board);
  static void Assess(Walk& walk, Slot* slot, int depth, int currentRatio, bool countBlast);
};

// The player of pair-evolve levels: once a second it collects a coin or
// joins the best matching group, by the operations a finger uses. It acts
// only while the UI autoplayer plays.
class MatchPairEvolveAIPlayer : public AIPlayer {
 public:
  bool IsSuitableFor(SessionInfo* session) override;
  host::Routine Work(SessionInfo* session) override;
};

// A move of the tap rule: one group of two or more, or one clickable chip.
using TapMove = std::vector<Slot*>;

// The player of the plain tap rule: it asks how to choose, then taps a
// random slot of the chosen move whenever the board waits.
class MatchClickAIPlayer : public AIPlayer {
 public:
  using TapSelector = std::function<TapMove*(std::vector<TapMove>&)>;

  bool IsSuitableFor(SessionInfo* session) override;
  host::Routine Work(SessionInfo* session) override;

  // The move whose slots the incomplete goals value most, the first on a tie.
  static TapMove* SelectBest(std::vector<TapMove>& moves, SessionInfo* session);
  static TapMove* SelectRandom(std::vector<TapMove>& moves);
  // Taps a random slot of the move; whether the rule took the tap (it
  // left Wait).
  static bool Tap(LevelRule& rule, const TapMove& move);
};

// The player of the extended tap rule (the game's own): it acts only while
// the UI autoplayer plays, and weighs blasts, neighbours and goals.
class ExtendedMatchClickAIPlayer : public AIPlayer {
 public:
  bool IsSuitableFor(SessionInfo* session) override;
  host::Routine Work(SessionInfo* session) override;

  // Only moves inside the input whitelist when one is set; none while a
  // dialogue shows without one; the greatest assessment wins, the first on
  // a tie.
  static TapMove* SelectBest(std::vector<TapMove>& moves, SessionInfo* session);
  // What tapping the move gains around the slot, `depth` steps out, at
  // `currentRatio` per cent.
  static int CollectAssessFromMove(const TapMove& move, Slot* slot, int depth, int currentRatio,
                                   SessionInfo* session);
};

// Adds the AI players to the kind list, in the order they are asked.
void RegisterAIPlayers(host::KindList<AIPlayer>& kinds);
