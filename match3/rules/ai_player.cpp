/*
 * Plays a level without a person: the first registered player kind that suits the session's rule
 * is created and run as a coroutine, which waits until the rule is in Wait mode, asks it for
 * moves, picks one and starts the rule's own routine for it. The plain players score moves by what
 * the unfinished goals say of their slots; the extended ones also walk outward through
 * neighbouring slots with falling weight. A popup may first ask for best or random moves; the pair
 * player does not ask, and the extended players skip the question under autoplay. The rule, the
 * slot tables and the dialogues can change during a wait, so the loops look at them again
 * afterwards.
 */
#include "match3/rules/ai_player.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/side.h"
#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/data/type_registry.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_goal.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/zqk_dialogue.h"
#include "match3/story/question.h"

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

// The goals that still ask for something.
std::vector<ILevelGoal*> IncompleteGoals(SessionInfo* session) {
  // The pointers are borrowed from the session's goals and are collected afresh for each selection
  // or walk, since goals complete as the level goes on. A null session gives an empty list.
  std::vector<ILevelGoal*> goals;
  if (session == nullptr) return goals;
  for (const host::Ref<ILevelGoal>& ref : session->GetGoals())
    if (ILevelGoal* goal = ref.get(); goal != nullptr && !goal->IsComplete()) goals.push_back(goal);
  return goals;
}

// An empty ref counts as not waiting. Loops that wait for this mode therefore test the ref as
// well, or they would go on for ever once the rule is gone.
bool InWait(const host::Ref<LevelRule>& rule) { return rule && rule->GetMode() == PlayingMode::Wait; }

// How a tap player picks by the answer to its question: 0 the best moves by
// `best`, 1 random ones; nothing for any other answer.
MatchClickAIPlayer::TapSelector TapSelectorFor(int answer, SessionInfo* session,
                                               TapMove* (*best)(std::vector<TapMove>&, SessionInfo*)) {
  // Any answer but 0 and 1, such as the -1 of a closed popup, falls through to an empty selector,
  // which the callers test and take as the end of the player.
  if (answer == 0) return [session, best](std::vector<TapMove>& moves) { return best(moves, session); };
  if (answer == 1) return &MatchClickAIPlayer::SelectRandom;
  return {};
}

// Null both when the slot has no entry on that side and when the entry's slot is gone.
Slot* Neighbour(Slot* slot, Side side) {
  auto it = slot->nearSlot.find(side);
  return it != slot->nearSlot.end() ? it->second.get() : nullptr;
}

// Below a block, only blocks down to a slot that holds nothing: clearing the
// column lets chips fall into the hole.
bool StandsAboveHole(Slot* slot) {
  // The caller has already found a block in the slot itself. Block, block, empty gives true;
  // block, chip gives false, since the chip fills the column; running off the lowest slot gives
  // false as well.
  for (Slot* below = Neighbour(slot, Side::Bottom); below != nullptr; below = Neighbour(below, Side::Bottom)) {
    if (below->Content().empty()) return true;
    if (host::ComponentCast<IBlock>(below->GetCurrentContent()) == nullptr) return false;
  }
  return false;
}

// Hands each term of what the neighbour's content and modifiers are worth
// beside the slot to `term`, unweighted: the content's, then its
// modifiers'; a block above a hole counts many times over.
template <class Term>
void ForEachSideTerm(Slot* slot, Slot* neighbour, int blockAboveHoleFactor, Term&& term) {
  // The terms are handed over one at a time and not as a sum, because the receivers weight each
  // with integer division and the rounding would come out differently.
  if (ISlotContent* content = neighbour->GetCurrentContent()) {
    int a = content->GetAssessOnSideOf(slot);
    if (host::ComponentCast<IBlock>(content) != nullptr && StandsAboveHole(neighbour)) a *= blockAboveHoleFactor;
    term(a);
  }
  for (const host::Ref<ISlotModifier>& modifier : neighbour->GetModifiers())
    if (modifier) term(modifier->GetAssessOnSideOf(slot));
}

// The side's terms, each weighted at the ratio (per cent).
int SideAssess(Slot* slot, Slot* neighbour, int currentRatio, int blockAboveHoleFactor) {
  // Each term is cut to a whole number before it is added: two terms of 3 at a ratio of 50 give 1
  // + 1 = 2, where their sum of 6 would give 3.
  int gain = 0;
  ForEachSideTerm(slot, neighbour, blockAboveHoleFactor, [&](int term) { gain += term * currentRatio / 100; });
  return gain;
}

template <class T>
T* RandomOf(std::vector<T>& items) {
  // An empty list has no valid index and is answered first. The draw relies on the integer range
  // leaving out its upper end, as the size itself would be one past the last item.
  if (items.empty()) return nullptr;
  return &items[static_cast<size_t>(host::Random::Range(0, static_cast<int>(items.size())))];
}

// Needs one of the two autoplay modes. A dialogue on screen holds the player back only while it is
// flagged as shading the board.
bool MayActUnderAutoplayer() {
  return (UIAutoplayer::IsAutoplayingForBenefitMeasuring() || UIAutoplayer::IsAutoplayingForFullGame()) &&
         (!Dialogue::IsShowing() || !ZQKDialogue::IsShadedForAutoplayer);
}

}  // namespace

// ---- AIPlayer --------------------------------------------------------------

const std::vector<std::unique_ptr<AIPlayer>>& AIPlayer::players() {
  // Holds one sample of each kind, in the order of the registry, just to ask which one suits a
  // session. It is rebuilt when the number of kinds differs, so kinds registered after the first
  // call are taken in.
  static std::vector<std::unique_ptr<AIPlayer>> list;
  const auto& kinds = host::TypeRegistry::Main().Kinds<AIPlayer>().kinds();
  if (list.size() != kinds.size()) {
    list.clear();
    for (const auto& kind : kinds) list.push_back(kind.create());
  }
  return list;
}

std::unique_ptr<AIPlayer> AIPlayer::Create(SessionInfo* session) {
  const auto& kinds = host::TypeRegistry::Main().Kinds<AIPlayer>().kinds();
  const auto& list = players();
  // The samples and the kinds share their index. The first suitable kind wins, and the caller gets
  // a new instance, not the shared sample; null when none suits.
  for (size_t i = 0; i < list.size() && i < kinds.size(); ++i)
    if (list[i]->IsSuitableFor(session)) return kinds[i].create();
  return nullptr;
}

// The player is taken by value so that the coroutine's frame owns it: Work runs as a member across
// many frames and needs its object alive until it ends.
host::Routine AIPlayer::Play(std::unique_ptr<AIPlayer> player, SessionInfo* session) {
  if (player == nullptr) co_return;
  co_await player->Work(session);
}

Move* AIPlayer::SelectRandom(std::vector<Move>& moves) { return RandomOf(moves); }

// Only a strictly greater potential replaces the best so far, so potentials 5, 9, 9 give the
// second move. Null for an empty list; otherwise the pointer leads into the caller's vector.
Move* AIPlayer::SelectGreatest(std::vector<Move>& moves) {
  Move* best = nullptr;
  for (Move& move : moves)
    if (best == nullptr || move.solution.potential > best->solution.potential) best = &move;
  return best;
}

// The reference is filled after the wait, so the caller must keep its selector alive until then;
// the Work coroutines hold it in their own frames.
host::Routine AIPlayer::AskSelection(MoveSelector best, MoveSelector& selector) {
  int answer = 0;
  co_await AskAnswer(answer);
  if (answer == 0)
    selector = std::move(best);
  else if (answer == 1)
    selector = &AIPlayer::SelectRandom;
  else
    selector = nullptr;
}

host::Routine AIPlayer::AskAnswer(int& answer) {
  // Without a popup this 0 stands, and the best move is played.
  answer = 0;
  if (Question* popup = Question::main()) {
    popup->Ask(kQuestionTitle, kQuestionText, {kBestAnswer, kRandomAnswer});
    co_await Question::WaitForAnswer();
    // A popup destroyed meanwhile was closed without an answer.
    Question* answered = Question::main();
    answer = answered != nullptr ? answered->GetResult() : -1;
  } else {
    host::Log::Info("AIPlayer: AskSelection: no question popup, the best move is played");
  }
}

// A whitelist, when there is one, decides alone, even with a dialogue on screen, and both ends
// must be in it. Without one, any dialogue on screen forbids the move. A tap has the same cell at
// both ends, so one listed cell is enough.
bool AIPlayer::IsAllowed(const Move& move) {
  if (!Slot::interactive.has_value()) return !Dialogue::IsShowing();
  const std::vector<int2>& whitelist = *Slot::interactive;
  auto listed = [&](const int2& p) { return std::find(whitelist.begin(), whitelist.end(), p) != whitelist.end(); };
  return listed(move.from) && listed(move.to);
}

// Null for a position that is not in the table of active slots.
Slot* AIPlayer::ActiveSlot(const int2& position) {
  auto it = Slot::allActive.find(position);
  return it != Slot::allActive.end() ? it->second.get() : nullptr;
}

// ---- MatchThreeSwapAIPlayer ------------------------------------------------

bool MatchThreeSwapAIPlayer::IsSuitableFor(SessionInfo* session) {
  // An extended rule passes the first cast too, so it is ruled out by name and left to the
  // extended player. A null session or rule suits neither.
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  return dynamic_cast<MatchThreeSwapRule*>(rule) != nullptr && dynamic_cast<ExtendedMatchThreeSwapRule*>(rule) == nullptr;
}

// Adds to the potential that the rule's search already gave each move. The sums are written into
// the moves themselves, so a second run over the same list would count the goals twice; Work
// fetches a new list each turn.
Move* MatchThreeSwapAIPlayer::SelectBest(std::vector<Move>& moves, SessionInfo* session) {
  for (ILevelGoal* goal : IncompleteGoals(session))
    for (Move& move : moves)
      for (const host::Ref<ISlotContent>& content : move.solution.contents)
        if (content && content->slot() != nullptr) move.solution.potential += goal->GetAssess(content->slot(), nullptr);
  return SelectGreatest(moves);
}

host::Routine MatchThreeSwapAIPlayer::Work(SessionInfo* session) {
  // Kept as a ref and not as a plain pointer: the rule may go away during one of the waits, and
  // the ref then reads as empty.
  host::Ref<LevelRule> ruleRef = session != nullptr ? session->rule : host::Ref<LevelRule>();
  if (dynamic_cast<MatchThreeSwapRule*>(ruleRef.get()) == nullptr) co_return;
  MoveSelector best = [session](std::vector<Move>& moves) { return SelectBest(moves, session); };
  MoveSelector selector;
  co_await AskSelection(best, selector);
  if (!selector) co_return;
  for (;;) {
    // A shuffle hands the machine back to Wait while its chips still glide
    // to their new slots, and moving chips make no moves: looking then
    // would find none and end the player in the middle of the level.
    while (ruleRef && (!InWait(ruleRef) || IChip::AnyFalling())) co_yield nullptr;
    // Cast again after the wait. If the rule went away meanwhile, the loop above ended because the
    // ref was empty, and the player stops here.
    auto* rule = dynamic_cast<MatchThreeSwapRule*>(ruleRef.get());
    if (rule == nullptr) co_return;
    std::vector<Move> moves = rule->FindMoves(false);
    // Only moves a tutorial lets through; none left ends the player, as a
    // board without moves does.
    std::erase_if(moves, [](const Move& m) { return !IsAllowed(m); });
    Move* move = selector(moves);
    if (move == nullptr) co_return;
    // Different ends mean a swap; equal ends mark a tap on a single slot.
    if (move->from != move->to) {
      Slot* a = ActiveSlot(move->from);
      Slot* b = ActiveSlot(move->to);
      // The swap runs on the rule and is not awaited. The pause gives it time to start, and the
      // top of the loop then waits for the rule to return to Wait.
      rule->StartRoutine(rule->SwapByPlayerRoutine(a, b));
      co_await host::WaitSeconds{1.0f};
    } else {
      // A tap is set off directly and burns no move.
      for (const host::Ref<ISlotContent>& ref : move->solution.contents) {
        ISlotContent* content = ref.get();
        // The refs are looked at one by one, since setting off one content may already have taken
        // away a later one.
        if (content == nullptr) continue;
        if (IBomb* bomb = dynamic_cast<IBomb*>(content))
          bomb->Explode();
        else
          content->Kill();
      }
      rule->matchDate += 1;
      co_yield nullptr;
      co_await host::WaitSeconds{1.0f};
    }
  }
}

// ---- ExtendedMatchThreeSwapAIPlayer ----------------------------------------

bool ExtendedMatchThreeSwapAIPlayer::IsSuitableFor(SessionInfo* session) {
  return session != nullptr && dynamic_cast<ExtendedMatchThreeSwapRule*>(session->rule.get()) != nullptr;
}

// What the walks of one selection read of the board around a slot, read on
// the first visit: the walks of all moves cross the same few dozen slots
// thousands of times, and nothing they ask changes the board or the goals.
struct ExtendedMatchThreeSwapAIPlayer::Board {
  // The two arrays share their index: a side without a neighbour has a null pointer and no terms.
  // The terms are kept unweighted because each visit applies the ratio of its own depth.
  struct Around {
    // The neighbours on the straight sides Right, Top, Left, Bottom, and the
    // unweighted terms of each one's assessment beside the slot (its
    // content's, then its modifiers').
    Slot* near[4] = {nullptr, nullptr, nullptr, nullptr};
    std::vector<int> terms[4];
    bool hasContent = false;
    // Each open goal's assessment of the slot, in the goals' order.
    std::vector<int> goals;
  };

  // The goals' values are stored on the first visit, so the walks that share a board must pass the
  // same goals in the same order. A later visit gets the stored entry without looking at the
  // board.
  const Around& Of(Slot* slot, const std::vector<ILevelGoal*>& goals) {
    auto [it, added] = slots.try_emplace(slot);
    Around& a = it->second;
    if (!added) return a;
    static constexpr Side kSides[4] = {Side::Right, Side::Top, Side::Left, Side::Bottom};
    for (int i = 0; i < 4; ++i) {
      Slot* n = Neighbour(slot, kSides[i]);
      a.near[i] = n;
      if (n != nullptr) ForEachSideTerm(slot, n, kBlockAboveHoleFactor, [&](int term) { a.terms[i].push_back(term); });
    }
    // An empty slot gets no goal values; the flag keeps Assess from adding goal terms there, also
    // when the slot is an end of the move.
    a.hasContent = slot->GetCurrentContent() != nullptr;
    if (a.hasContent)
      for (ILevelGoal* goal : goals) a.goals.push_back(goal->GetAssess(slot, nullptr));
    return a;
  }

  // This kind of map keeps its elements in place when it grows. Assess holds a reference to one
  // entry while its recursion adds more, which a table that moves its elements would break.
  std::unordered_map<Slot*, Around> slots;
};

Move* ExtendedMatchThreeSwapAIPlayer::SelectBest(std::vector<Move>& moves, SessionInfo* session) {
  // These point into the list of moves, which must not grow or shrink until the choice is made.
  std::vector<Move*> considered;
  for (Move& move : moves)
    if (IsAllowed(move)) considered.push_back(&move);
  // One table serves the moves of this selection and is then dropped, because the move played next
  // changes the board it was read from.
  Board board;
  for (Move* move : considered) {
    for (const host::Ref<ISlotContent>& content : move->solution.contents)
      if (content) CollectAssess(move, content->slot(), kStartDepth, kStartRatio, session, board);
  }
  // Null when no move was allowed. Among equal potentials the earliest move wins.
  Move* best = nullptr;
  for (Move* move : considered)
    if (best == nullptr || move->solution.potential > best->solution.potential) best = move;
  return best;
}

void ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(Move* move, Slot* slot, int depth, int currentRatio,
                                                           SessionInfo* session) {
  // A walk asked for on its own gets a table of its own and shares nothing with other walks.
  Board board;
  CollectAssess(move, slot, depth, currentRatio, session, board);
}

void ExtendedMatchThreeSwapAIPlayer::CollectAssess(Move* move, Slot* slot, int depth, int currentRatio,
                                                   SessionInfo* session, Board& board) {
  if (move == nullptr || slot == nullptr || currentRatio < 1 || depth < 1) return;
  // The ends of the move and the open goals are looked up once per walk. The goals' values for the
  // move itself start out unknown and are filled in when first needed.
  Walk walk{move, Slot::HasSlot(move->from), Slot::HasSlot(move->to), IncompleteGoals(session), &board, {}, false};
  Assess(walk, slot, depth, currentRatio, true);
}

// Each level adds the weighted terms of the sides and goals of its slot, then goes on to the
// neighbours with depth one lower and the ratio divided, until either falls below 1. Visited slots
// are not marked, so a slot reached by several paths counts each time, at the weight of that path.
void ExtendedMatchThreeSwapAIPlayer::Assess(Walk& walk, Slot* slot, int depth, int currentRatio, bool countBlast) {
  if (slot == nullptr || currentRatio < 1 || depth < 1) return;
  Move* move = walk.move;
  // A reference into the move: the recursion adds to the total directly and returns nothing.
  int& potential = move->solution.potential;
  // Cuts towards zero, so small values vanish far from the start: 7 at a ratio of 30 gives 2, and
  // 5 at a ratio of 10 gives 0.
  auto weighted = [currentRatio](int value) { return value * currentRatio / 100; };
  Slot* from = walk.from;
  Slot* to = walk.to;

  // Every cell a tapped bomb's blast reaches is worth at least one point.
  // Counted once, where the walk starts: the walk comes back to the bomb's
  // slot through its neighbours and would count the same blast again.
  if (countBlast && move->from == move->to && slot == from) {
    for (const host::Ref<ISlotContent>& ref : move->solution.contents) {
      IBomb* bomb = dynamic_cast<IBomb*>(ref.get());
      if (bomb == nullptr) continue;
      Slot* own = ref->slot();
      for (const int2& cell : bomb->GetExplodingSlots()) {
        // The bomb's own cell is left out, as the walk that starts there values it below.
        if (own != nullptr && cell == own->position) continue;
        Slot* reached = Slot::HasSlot(cell);
        if (reached == nullptr) continue;
        const int before = potential;
        // At depth 1 the reached cell counts its own sides and goals, and the calls for its
        // neighbours return at once.
        Assess(walk, reached, 1, currentRatio, false);
        // When the cell's terms changed nothing, it still earns a point: a potential of 12 before
        // and after becomes 13.
        if (potential == before) potential += 1;
      }
    }
  }

  // The table's entries stay put while the walk below adds others.
  const Board::Around& around = walk.board->Of(slot, walk.goals);
  for (int i = 0; i < 4; ++i) {
    Slot* n = around.near[i];
    if (n == nullptr) continue;
    for (int term : around.terms[i]) potential += weighted(term);
    Assess(walk, n, depth - 1, currentRatio / kRatioDivider, false);
  }

  if (around.hasContent) {
    // At either end of the move the goals are asked about the move as a whole, from one slot to
    // the other, and not about the slot by itself. The answer is the same at both ends, so it is
    // worked out once per walk.
    const bool moving = slot == from || (slot == to && from != nullptr);
    if (moving && !walk.movingKnown) {
      for (ILevelGoal* goal : walk.goals) walk.moving.push_back(goal->GetAssess(from, to));
      walk.movingKnown = true;
    }
    for (int value : moving ? walk.moving : around.goals) potential += weighted(value);
  }
}

host::Routine ExtendedMatchThreeSwapAIPlayer::Work(SessionInfo* session) {
  co_await host::WaitSeconds{3.0f};
  host::Ref<LevelRule> ruleRef = session != nullptr ? session->rule : host::Ref<LevelRule>();
  if (dynamic_cast<ExtendedMatchThreeSwapRule*>(ruleRef.get()) == nullptr) co_return;
  MoveSelector best = [session](std::vector<Move>& moves) { return SelectBest(moves, session); };
  MoveSelector selector;
  // Under autoplay nobody is there to answer, so the question is skipped and the best move is
  // chosen.
  if (UIAutoplayer::IsAutoplayingOn())
    selector = best;
  else
    co_await AskSelection(best, selector);
  if (!selector) co_return;
  auto mayAct = [] { return MayActUnderAutoplayer(); };
  for (;;) {
    if (mayAct()) {
      while (ruleRef && mayAct() && !InWait(ruleRef)) co_yield nullptr;
      auto* rule = dynamic_cast<MatchThreeSwapRule*>(ruleRef.get());
      if (rule == nullptr) co_return;
      // A dialogue that shaded the board while waiting holds the move back.
      if (mayAct() && InWait(ruleRef)) {
        std::vector<Move> moves = rule->FindMoves(true);
        // Finding no move does not end this player, unlike the plain one: it looks again after the
        // pause.
        if (Move* move = selector(moves)) {
          // A tap goes through the rule's click routine, where the plain player sets the contents
          // off itself.
          if (move->from == move->to) {
            for (const host::Ref<ISlotContent>& content : move->solution.contents)
              if (content && content->slot() != nullptr) rule->StartRoutine(rule->ClickOn(content->slot()));
          } else {
            rule->StartRoutine(rule->SwapByPlayerRoutine(ActiveSlot(move->from), ActiveSlot(move->to)));
          }
        }
      }
    }
    // Also the one suspension in a turn that may not act; without it the loop would spin and never
    // hand control back.
    co_await host::WaitSeconds{1.0f};
  }
}

// ---- MatchPairEvolveAIPlayer -----------------------------------------------

bool MatchPairEvolveAIPlayer::IsSuitableFor(SessionInfo* session) {
  return session != nullptr && dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) != nullptr;
}

host::Routine MatchPairEvolveAIPlayer::Work(SessionInfo* session) {
  host::Ref<LevelRule> ruleRef = session != nullptr ? session->rule : host::Ref<LevelRule>();
  auto mayAct = [] { return MayActUnderAutoplayer(); };
  for (;;) {
    // Checked at the start of each turn, so a session without this rule ends the player before it
    // does anything.
    if (dynamic_cast<MatchPairEvolveRule*>(ruleRef.get()) == nullptr) co_return;
    if (mayAct()) {
      while (ruleRef && !InWait(ruleRef)) co_yield nullptr;
      auto* rule = dynamic_cast<MatchPairEvolveRule*>(ruleRef.get());
      if (rule == nullptr) co_return;
      std::vector<EvolveChip*> chips;
      // Looks again each frame until there is something to decide on: a highlight during a
      // dialogue gives the chips to take, no dialogue means a free search, and a dialogue without
      // a highlight is waited out.
      for (;;) {
        rule = dynamic_cast<MatchPairEvolveRule*>(ruleRef.get());
        if (rule == nullptr) co_return;
        if (rule->isHighlighting && Dialogue::IsShowing()) {
          // A tutorial points at these chips.
          for (const host::Ref<EvolveChipPlace>& p : rule->highlightingChipPlaces) {
            // Takes no more places than one match needs, even when more are highlighted.
            if (static_cast<int>(chips.size()) >= rule->MatchNumber) break;
            if (EvolveChipPlace* place = p.get(); place != nullptr && place->Chip) chips.push_back(place->Chip.get());
          }
          break;
        }
        if (!Dialogue::IsShowing()) {
          chips = rule->FindMatchingChips(true);
          break;
        }
        co_yield nullptr;
      }
      // A single coin is collected by itself. Anything else needs a full match, so with a
      // MatchNumber of 3, two chips are left alone until a later turn. No wait lies between
      // finding the chips and using them, so the plain pointers still hold.
      if (chips.size() == 1 && chips.front()->IsCoin) {
        rule->KillHighlight();
        EvolveChipPlace* place = chips.front()->Place();
        rule->SelectChip(place);
        rule->MovePlaceToTop(place);
        chips.front()->CollectCoin();
      } else if (static_cast<int>(chips.size()) >= rule->MatchNumber) {
        rule->KillHighlight();
        rule->Joining(chips);
      }
    }
    co_await host::WaitSeconds{1.0f};
  }
}

// ---- MatchClickAIPlayer ------------------------------------------------------

bool MatchClickAIPlayer::IsSuitableFor(SessionInfo* session) {
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  return dynamic_cast<MatchClickRule*>(rule) != nullptr && dynamic_cast<ExtendedMatchClickRule*>(rule) == nullptr;
}

// A move's score is the sum, over its slots, of what each open goal gives the slot. The first move
// is taken whatever its score, so scores of -4, -2, -2 give the second move, not none.
TapMove* MatchClickAIPlayer::SelectBest(std::vector<TapMove>& moves, SessionInfo* session) {
  const std::vector<ILevelGoal*> goals = IncompleteGoals(session);
  TapMove* best = nullptr;
  int bestScore = 0;
  for (TapMove& move : moves) {
    int score = 0;
    for (Slot* slot : move)
      for (ILevelGoal* goal : goals) score += goal->GetAssess(slot, nullptr);
    if (best == nullptr || score > bestScore) {
      best = &move;
      bestScore = score;
    }
  }
  return best;
}

TapMove* MatchClickAIPlayer::SelectRandom(std::vector<TapMove>& moves) { return RandomOf(moves); }

bool MatchClickAIPlayer::Tap(LevelRule& rule, const TapMove& move) {
  auto* tapRule = dynamic_cast<MatchClickRule*>(&rule);
  // Copied because the random pick needs a list it may change. Any slot of the group will do as
  // the one to tap.
  std::vector<Slot*> slots = move;
  Slot** slot = RandomOf(slots);
  if (tapRule == nullptr || slot == nullptr) return false;
  tapRule->StartRoutine(tapRule->Match(*slot));
  // Tells whether the tap took: the rule has left Wait by the time its routine has started, or it
  // refused.
  return rule.GetMode() != PlayingMode::Wait;
}

host::Routine MatchClickAIPlayer::Work(SessionInfo* session) {
  host::Ref<LevelRule> ruleRef = session != nullptr ? session->rule : host::Ref<LevelRule>();
  if (dynamic_cast<MatchClickRule*>(ruleRef.get()) == nullptr) co_return;
  int answer = -1;
  co_await AskAnswer(answer);
  const TapSelector selector = TapSelectorFor(answer, session, &MatchClickAIPlayer::SelectBest);
  if (!selector) co_return;
  for (;;) {
    while (ruleRef && !InWait(ruleRef)) co_yield nullptr;
    auto* rule = dynamic_cast<MatchClickRule*>(ruleRef.get());
    if (rule == nullptr) co_return;
    std::vector<TapMove> moves = rule->FindMoves(true);
    // A tap the rule refuses (a slot a tutorial holds) leaves the board in
    // Wait: waiting for Wait to end then would wait for ever.
    if (TapMove* move = selector(moves); move != nullptr && !move->empty() && Tap(*rule, *move))
      while (InWait(ruleRef)) co_yield nullptr;
    co_await host::WaitSeconds{1.0f};
  }
}

// ---- ExtendedMatchClickAIPlayer ----------------------------------------------

bool ExtendedMatchClickAIPlayer::IsSuitableFor(SessionInfo* session) {
  return session != nullptr && dynamic_cast<ExtendedMatchClickRule*>(session->rule.get()) != nullptr;
}

TapMove* ExtendedMatchClickAIPlayer::SelectBest(std::vector<TapMove>& moves, SessionInfo* session) {
  TapMove* best = nullptr;
  int bestScore = 0;
  for (TapMove& move : moves) {
    // Each slot of the group must be in the whitelist, since the slot to tap is drawn from the
    // group later. With no whitelist, a dialogue on screen rules out any move.
    bool allowed = true;
    if (Slot::interactive.has_value()) {
      const std::vector<int2>& whitelist = *Slot::interactive;
      for (Slot* slot : move)
        if (std::find(whitelist.begin(), whitelist.end(), slot->position) == whitelist.end()) allowed = false;
    } else if (Dialogue::IsShowing()) {
      return nullptr;
    }
    if (!allowed) continue;
    int score = 0;
    for (Slot* slot : move) score += CollectAssessFromMove(move, slot, ExtendedMatchThreeSwapAIPlayer::kStartDepth,
                                                           ExtendedMatchThreeSwapAIPlayer::kStartRatio, session);
    if (best == nullptr || score > bestScore) {
      best = &move;
      bestScore = score;
    }
  }
  return best;
}

// Returns its sum where the swap walk adds to the move. A slot that is inactive or empty gives 0
// and ends the path there, while the swap walk still passes through empty slots.
int ExtendedMatchClickAIPlayer::CollectAssessFromMove(const TapMove& move, Slot* slot, int depth, int currentRatio,
                                                      SessionInfo* session) {
  if (move.empty() || currentRatio <= 0 || depth <= 0 || slot == nullptr || !slot->isActiveSlot ||
      slot->GetCurrentContent() == nullptr)
    return 0;
  int sum = 0;
  // Cells reached by a blast are valued at depth 1, where bombs are not followed. Without this
  // limit two bombs within each other's reach would call each other for ever.
  if (depth > 1)
    for (ISlotContent* content : slot->Content()) {
      auto* bomb = dynamic_cast<IBomb*>(content);
      if (bomb == nullptr) continue;
      for (const int2& cell : bomb->GetExplodingSlots()) {
        Slot* reached = cell == slot->position ? nullptr : Slot::HasSlot(cell);
        if (reached == nullptr) continue;
        const int gain = CollectAssessFromMove(move, reached, 1, currentRatio, session);
        // A reached cell whose sum is 0 counts as 1, so a wider blast still scores higher where
        // nothing else tells the cells apart.
        sum += gain != 0 ? gain : 1;
      }
    }
  for (Side side : Kestav::GameCore::Utils::straightSides) {
    Slot* n = Neighbour(slot, side);
    if (n == nullptr) continue;
    // The neighbour's worth beside this slot is added here at the current ratio; the call below
    // then adds what lies around the neighbour, at the lower one.
    sum += SideAssess(slot, n, currentRatio, ExtendedMatchThreeSwapAIPlayer::kBlockAboveHoleFactor);
    sum += CollectAssessFromMove(move, n, depth - 1, currentRatio / ExtendedMatchThreeSwapAIPlayer::kRatioDivider,
                                 session);
  }
  for (ILevelGoal* goal : IncompleteGoals(session)) sum += goal->GetAssess(slot, nullptr) * currentRatio / 100;
  return sum;
}

host::Routine ExtendedMatchClickAIPlayer::Work(SessionInfo* session) {
  co_await host::WaitSeconds{3.0f};
  host::Ref<LevelRule> ruleRef = session != nullptr ? session->rule : host::Ref<LevelRule>();
  if (dynamic_cast<MatchClickRule*>(ruleRef.get()) == nullptr) co_return;
  // Under autoplay the question is not asked, and this 0 selects the best move.
  int answer = 0;
  if (!UIAutoplayer::IsAutoplayingOn()) co_await AskAnswer(answer);
  const MatchClickAIPlayer::TapSelector selector = TapSelectorFor(answer, session, &SelectBest);
  if (!selector) co_return;
  for (;;) {
    if (MayActUnderAutoplayer()) {
      while (ruleRef && !InWait(ruleRef)) co_yield nullptr;
      auto* rule = dynamic_cast<MatchClickRule*>(ruleRef.get());
      if (rule == nullptr) co_return;
      std::vector<TapMove> moves = rule->FindMoves(true);
      // The result of the tap is not needed: refused or not, the player pauses and then waits for
      // Wait again.
      if (TapMove* move = selector(moves); move != nullptr && !move->empty()) MatchClickAIPlayer::Tap(*rule, *move);
    }
    co_await host::WaitSeconds{1.0f};
  }
}

// Create takes the first kind that suits, so the order here counts wherever two kinds accept the
// same rule. The plain swap and tap players refuse the extended rules themselves and do not depend
// on standing later.
void RegisterAIPlayers(host::KindList<AIPlayer>& kinds) {
  kinds.Add<ExtendedMatchClickAIPlayer>("ExtendedMatchClickAIPlayer");
  kinds.Add<MatchClickAIPlayer>("MatchClickAIPlayer");
  kinds.Add<MatchPairEvolveAIPlayer>("MatchPairEvolveAIPlayer");
  kinds.Add<ExtendedMatchThreeSwapAIPlayer>("ExtendedMatchThreeSwapAIPlayer");
  kinds.Add<MatchThreeSwapAIPlayer>("MatchThreeSwapAIPlayer");
}
