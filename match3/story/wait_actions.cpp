/*
 * Suspends a dialogue's script until the player has moved, or, under the two map limits, until a
 * press. While waiting, a Logic pauses the dialogue's shade, compares counters with values taken
 * at the start, and gives up when the action is skipped; it then lets 0.1 s pass and resumes the
 * shade. Under the pair-evolve rule the rule's own counters tell of a move; otherwise the
 * session's move count does, usually followed by Settle, which follows the board through Gravity
 * back to Wait.
 */
#include "match3/story/wait_actions.h"

#include <algorithm>

#include "host/input/input.h"
#include "match3/field/slot.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/playing_mode.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/limit_actions.h"
#include "match3/story/zqk_dialogue.h"

namespace {
using Limits = ActionLimitInteractionAdvanced::LimitTypes;

int MovesLeft() {
  SessionInfo* session = SessionInfo::current();
  return session != nullptr ? session->GetMovesCount() : 0;
}

// Empty when there is no session or rule, which ends both loops of Settle instead of leaving them
// waiting for a mode that cannot come.
std::optional<PlayingMode> Mode() {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr) return std::nullopt;
  return rule->GetMode();
}

// Until the move's chips have fallen and the board takes input again.
host::Routine Settle(ActionInfo& action) {
  while (Mode() && *Mode() != PlayingMode::Gravity && !action.IsSkipped()) co_yield nullptr;
  while (Mode() && *Mode() != PlayingMode::Wait && !action.IsSkipped()) co_yield nullptr;
}

void PauseShade(Dialogue* dialogue, bool paused) {
  if (ZQKDialogue* d = AsZQK(dialogue)) d->IsShaderPaused = paused;
}

// Under the pair-evolve rule a move is a changed counter, checked twice a second.
template <class Changed>
host::Routine WatchRule(ActionInfo& action, Changed changed) {
  while (!action.IsSkipped()) {
    // Fetched anew each round because the rule may go away during the half second; the wait then
    // ends.
    MatchPairEvolveRule* rule = CurrentPairEvolveRule();
    if (rule == nullptr || changed(*rule)) break;
    co_await host::WaitSeconds{0.5f};
  }
}

// The next move under any other rule, then the settling.
host::Routine NextMove(ActionInfo& action, bool skipMatching) {
  // Any change counts, not just a decrease, so moves being added also ends this wait.
  const int moves = MovesLeft();
  while (MovesLeft() == moves && !action.IsSkipped()) co_yield nullptr;
  if (!skipMatching) co_await Settle(action);
}
}  // namespace

// ---- ActionWaitMoves ---------------------------------------------------------------

void ActionWaitMoves::Serialize(pugi::xml_node element) const {
  script::WriteBool(element, "skip", skipMatching);
  script::WriteBool(element, "remain", isRemainingMoves);
  script::WriteBool(element, "drag", canDrag);
  script::WriteInt(element, "moves", movesNumber);
  script::WriteBool(element, "blocked", blocked);
}

void ActionWaitMoves::Deserialize(const pugi::xml_node& element) {
  // The current value is passed as the fallback.
  skipMatching = script::BoolEquals1(element, "skip", skipMatching);
  isRemainingMoves = script::BoolEquals1(element, "remain", isRemainingMoves);
  canDrag = script::BoolEquals1(element, "drag", canDrag);
  movesNumber = script::Int(element, "moves", movesNumber);
  blocked = script::BoolEquals1(element, "blocked", blocked);
}

host::Routine ActionWaitMoves::Logic() {
  // A limit left by an earlier action is lifted before the free moves. A later
  // ActionWaitNextMoveOnLimit then finds NoActive and returns at once, unless a new limit is set.
  if (ActionLimitInteractionAdvanced::activeLimitType != Limits::NoActive) {
    ActionLimitInteractionAdvanced::activeLimitType = Limits::NoActive;
    if (Slot::interactive) Slot::interactive->clear();
    Slot::interactive.reset();
    ActionLimitInteractionAdvanced::activeLimitIsOnPos = false;
  }
  DialogueHelper::StopActive();
  PauseShade(dialogue, true);
  if (dialogue != nullptr) dialogue->SetUIBlockers(blocked);
  // Raised while the player has the board, during which Dialogue::IsShowing turns false. A skip
  // only leaves the loops, so the decrement below still follows.
  ++Dialogue::dialogShowingIsWaitingSomeMoves;
  if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) {
    // The counter runs down. From 10 with movesNumber 2 the target is 8; with isRemainingMoves the
    // 2 is itself the target. Clamping at 0 keeps the target reachable when fewer moves are left
    // than asked for.
    const int target = std::max(0, isRemainingMoves ? movesNumber : rule->GetTargetCounter() - movesNumber);
    while (!IsSkipped()) {
      MatchPairEvolveRule* now = CurrentPairEvolveRule();
      // With canDrag, merely starting to drag is enough; this applies only under the pair-evolve
      // rule.
      if (now == nullptr || target >= now->GetTargetCounter() || (canDrag && now->IsDragging())) break;
      co_yield nullptr;
    }
  } else {
    const int target = std::max(0, isRemainingMoves ? movesNumber : MovesLeft() - movesNumber);
    while (target < MovesLeft() && !IsSkipped()) co_yield nullptr;
    if (!skipMatching) co_await Settle(*this);
  }
  --Dialogue::dialogShowingIsWaitingSomeMoves;
  DialogueHelper::StopActive();
  co_await host::WaitSeconds{0.1f};
  if (dialogue != nullptr) dialogue->SetUIBlockers(true);
  PauseShade(dialogue, false);
}

// ---- ActionWaitNextMove ------------------------------------------------------------

host::Routine ActionWaitNextMove::Logic() {
  // Returns before the shade is touched, so there is nothing to restore.
  if (onlyInteractive && !Slot::interactive) co_return;
  PauseShade(dialogue, true);
  if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) {
    const int targets = rule->GetTargetCounter();
    const int coins = rule->GetCoinCounter();
    // The snapshots are captured by value and the rule is passed in, so the check works on
    // whichever rule is current at that moment.
    auto changed = [targets, coins](MatchPairEvolveRule& r) {
      return r.GetTargetCounter() != targets || r.GetCoinCounter() != coins;
    };
    host::Routine watch = WatchRule(*this, changed);
    co_await std::move(watch);
  } else {
    co_await NextMove(*this, skipMatching);
  }
  co_await host::WaitSeconds{0.1f};
  PauseShade(dialogue, false);
}

// ---- ActionWaitNextMoveOnLimit -----------------------------------------------------

void ActionWaitNextMoveOnLimit::Serialize(pugi::xml_node element) const {
  script::WriteBool(element, "skip", skipMatching);
  script::WriteBool(element, "blocked", blocked);
}

void ActionWaitNextMoveOnLimit::Deserialize(const pugi::xml_node& element) {
  skipMatching = script::BoolEquals1(element, "skip", skipMatching);
  blocked = script::BoolEquals1(element, "blocked", blocked);
}

host::Routine ActionWaitNextMoveOnLimit::Logic() {
  // Read once, so a change of the active limit during the wait does not alter what ends it.
  const Limits limit = ActionLimitInteractionAdvanced::activeLimitType;
  if (limit == Limits::NoActive) co_return;
  PauseShade(dialogue, true);
  if (dialogue != nullptr) dialogue->SetUIBlockers(blocked);
  if (limit == Limits::MapShop || limit == Limits::MapSpining) {
    // Polling starts after 0.1 s, so a press already released by then does not count.
    co_await host::WaitSeconds{0.1f};
    while (!IsSkipped() && !host::Input::GetMouseButton(0) && !host::Input::AnyKeyDown()) co_yield nullptr;
  } else if (MatchPairEvolveRule* rule = CurrentPairEvolveRule()) {
    const int chips = rule->GetChipCounter();
    const int coins = rule->GetCoinCounter();
    auto changed = [chips, coins, limit](MatchPairEvolveRule& r) {
      // A chip change ends the wait under any limit that gets here; coins count only for Clickable
      // and Coin, and a drag in progress only for TopDraggingToEmpty.
      if (r.GetChipCounter() != chips) return true;
      if ((limit == Limits::Clickable || limit == Limits::Coin) && r.GetCoinCounter() != coins) return true;
      return limit == Limits::TopDraggingToEmpty && r.IsDragging();
    };
    host::Routine watch = WatchRule(*this, changed);
    co_await std::move(watch);
  } else {
    co_await NextMove(*this, skipMatching);
  }
  DialogueHelper::StopActive();
  co_await host::WaitSeconds{0.1f};
  // Blocks the UI again whatever blocked was during the wait.
  if (dialogue != nullptr) dialogue->SetUIBlockers(true);
  PauseShade(dialogue, false);
}
