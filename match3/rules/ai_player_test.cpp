#include "match3/rules/ai_player.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"

#include <gtest/gtest.h>

#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/core/random.h"
#include "host/testing/log_capture.h"
#include "match3/rules/autoplayer.h"
#include "match3/rules/rules_test_board.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"
#include "match3/story/question_test_fixture.h"

using Kestav::GameCore::int2;

namespace {

// A goal that values destroying the content of chosen cells.
class AssessGoal : public ILevelGoal {
 public:
  bool complete = false;
  std::vector<std::pair<int2, int>> assess;
  int moving = 0;
  // The move's worth by the slot it starts from, where listed.
  std::vector<std::pair<int2, int>> movingFrom;
  bool IsComplete() override { return complete; }
  int GetAssess(Slot* slot, Slot* movingTo) override {
    if (movingTo != nullptr) {
      for (const auto& [cell, value] : movingFrom)
        if (slot != nullptr && cell == slot->position) return value;
      return moving;
    }
    for (const auto& [cell, value] : assess)
      if (cell == slot->position) return value;
    return 0;
  }
};

// A block worth ten to a move beside it.
class HeavyBlock : public field_test::TestBlock {
 public:
  int GetAssessOnSideOf(Slot*) override { return 10; }
};

// A tap bomb whose blast covers the 3x3 square around it.
class SquareBomb : public rules_test::TestBomb {
 public:
  std::vector<int2> GetExplodingSlots() override {
    std::vector<int2> cells;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) cells.emplace_back(slot()->x() + dx, slot()->y() + dy);
    return cells;
  }
};

template <class Rule>
class AIFixture : public rules_test::BoardFixture<Rule> {
 protected:
  void SetUp() override {
    rules_test::BoardFixture<Rule>::SetUp();
    RegisterAutoplayerTypes(host::TypeRegistry::Main());
  }
  // The game's popup and a player answering it; a frame passes so that the
  // page manager has collected its panels.
  story_test::QuestionAnswerer& BuildPopup() {
    popup.Build();
    auto& answerer = popup.root->AddComponent<story_test::QuestionAnswerer>();
    host::Host::Step(1.0f / 60.0f);
    return answerer;
  }
  story_test::QuestionPopup popup;

  AssessGoal& AddGoal() {
    AssessGoal& goal = host::GameObject::Create("CollectionGoal").AddComponent<AssessGoal>();
    SessionInfo::current()->goals.emplace_back(&goal);
    return goal;
  }
  // A move whose solution is the chips of the given cells.
  static Move MoveOf(int2 from, int2 to, const std::vector<int2>& cells, int potential) {
    Move move;
    move.from = from;
    move.to = to;
    for (const int2& c : cells) move.solution.contents.emplace_back(Slot::HasSlot(c)->GetCurrentContent());
    move.solution.potential = potential;
    return move;
  }
};

using PlainAITest = AIFixture<MatchThreeSwapRule>;
using ExtendedAITest = AIFixture<ExtendedMatchThreeSwapRule>;

TEST(AIPlayerRegistryTest, EachRuleGetsItsOwnPlayer) {
  host::TypeRegistry::Main().Clear();
  RegisterAutoplayerTypes(host::TypeRegistry::Main());
  host::GameObject& object = host::GameObject::Create("Rules");
  SessionInfo session;
  struct Case {
    LevelRule* rule;
    bool plain;
    bool extended;
    bool plainTap = false;
    bool extendedTap = false;
  } cases[] = {
      {&object.AddComponent<MatchThreeSwapRule>(), true, false},
      {&object.AddComponent<ExtendedMatchThreeSwapRule>(), false, true},
      {&object.AddComponent<LevelRule>(), false, false},
      {&object.AddComponent<MatchPairEvolveRule>(), false, false},
      {&object.AddComponent<MatchClickRule>(), false, false, true, false},
      {&object.AddComponent<ExtendedMatchClickRule>(), false, false, false, true},
  };
  for (const Case& c : cases) {
    session.rule = host::Ref<LevelRule>(c.rule);
    std::unique_ptr<AIPlayer> player = AIPlayer::Create(&session);
    EXPECT_EQ(dynamic_cast<MatchThreeSwapAIPlayer*>(player.get()) != nullptr, c.plain);
    EXPECT_EQ(dynamic_cast<ExtendedMatchThreeSwapAIPlayer*>(player.get()) != nullptr, c.extended);
    EXPECT_EQ(dynamic_cast<MatchClickAIPlayer*>(player.get()) != nullptr, c.plainTap);
    EXPECT_EQ(dynamic_cast<ExtendedMatchClickAIPlayer*>(player.get()) != nullptr, c.extendedTap);
    EXPECT_EQ(dynamic_cast<MatchPairEvolveAIPlayer*>(player.get()) != nullptr,
              dynamic_cast<MatchPairEvolveRule*>(c.rule) != nullptr);
    // A fresh player each time, not the registry's instance.
    for (const auto& listed : AIPlayer::players()) EXPECT_NE(listed.get(), player.get());
  }
  EXPECT_EQ(AIPlayer::players().size(), 5u);
  host::Host::ResetForTests();
  host::TypeRegistry::Main().Clear();
}

TEST(AIPlayerSelectTest, RandomlyCoversEveryMoveTapsIncluded) {
  host::Random::InitState(7);
  std::vector<Move> moves(3);
  moves[0].from = moves[0].to = int2(1, 1);  // a tap
  moves[1].to = int2(1, 0);
  moves[2].to = int2(0, 1);
  std::vector<int> hits(3, 0);
  for (int i = 0; i < 600; ++i) ++hits[static_cast<size_t>(AIPlayer::SelectRandom(moves) - moves.data())];
  for (int h : hits) EXPECT_GT(h, 150);
  std::vector<Move> none;
  EXPECT_EQ(AIPlayer::SelectRandom(none), nullptr);
}

TEST_F(PlainAITest, BestMoveAddsIncompleteGoalsAssessOfTheSolution) {
  Board({"RGB", "YPO", "GBK"});
  std::vector<Move> moves = {MoveOf(int2(0, 0), int2(1, 0), {int2(0, 0)}, 5),
                             MoveOf(int2(0, 1), int2(1, 1), {int2(0, 1), int2(1, 1)}, 5),
                             MoveOf(int2(0, 2), int2(1, 2), {int2(2, 2)}, 3)};
  // No goals: the greatest match, the earliest on a tie.
  EXPECT_EQ(MatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[0]);
  AssessGoal& goal = AddGoal();
  goal.assess = {{int2(2, 2), 4}, {int2(1, 1), 1}};
  AssessGoal& done = AddGoal();
  done.complete = true;
  done.assess = {{int2(0, 0), 100}};
  EXPECT_EQ(MatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[2]);
  EXPECT_EQ(moves[0].solution.potential, 5);
  EXPECT_EQ(moves[1].solution.potential, 6);
  EXPECT_EQ(moves[2].solution.potential, 7);
}

TEST_F(PlainAITest, PlaysTheBestMoveAfterTheQuestion) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RGR", "YRO", "GBY"});
  swap->mode = PlayingMode::Wait;
  story_test::QuestionAnswerer& player = BuildPopup();
  player.answers = {0};
  player.delay = 2;

  SessionInfo* session = SessionInfo::current();
  swap->StartRoutine(AIPlayer::Play(AIPlayer::Create(session), session));
  // Asked through the plain question: no exit button.
  EXPECT_EQ(story_test::QuestionPopup::Read(*popup.q),
            (story_test::Asked{"AI", "How to select the move?", -1, {"Best of avaliale", "Randomly"}}));
  EXPECT_TRUE(popup.PanelShown());
  for (int i = 0; i < 2; ++i) host::Host::Step(1.0f / 60.0f);
  EXPECT_FALSE(swap->swaping);
  host::Host::Step(1.0f / 60.0f);  // answered: the player goes on in the same frame
  EXPECT_FALSE(popup.PanelShown());
  EXPECT_TRUE(swap->swaping);
}

TEST_F(PlainAITest, ClosedQuestionEndsThePlayerAndNoPopupPlaysTheBest) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RGR", "YRO", "GBY"});
  swap->mode = PlayingMode::Wait;
  BuildPopup();
  SessionInfo* session = SessionInfo::current();
  MatchThreeSwapAIPlayer player;
  // Closed without an answer, or the popup gone while it asks: no moves.
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "popup destroyed" : "closed");
    host::Routine work = player.Work(session);
    ASSERT_TRUE(work.MoveNext());
    ASSERT_TRUE(popup.q->Wait());
    EXPECT_TRUE(work.MoveNext());
    if (destroyed) {
      host::Object::DestroyImmediate(popup.q);
      popup.q = nullptr;
    } else {
      popup.q->SetResult(-1);
    }
    EXPECT_FALSE(work.MoveNext());
    EXPECT_FALSE(swap->swaping);
  }

  host::testing::LogCapture log;
  host::Routine work = player.Work(session);
  // Without a popup the question ends at once: the player goes on to play.
  EXPECT_TRUE(work.MoveNext());
  EXPECT_TRUE(log.Contains("AIPlayer: AskSelection: no question popup"));
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(swap->swaping);
}

// After a shuffle the machine is back in Wait while chips still glide to
// their slots; moving chips offer no move, and the player must not take that
// for a board without moves and give up.
TEST_F(PlainAITest, WaitsForMovingChipsBeforeItLooksForAMove) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RGR", "YRO", "GBY"});
  swap->mode = PlayingMode::Wait;
  auto setGliding = [](bool value) {
    for (const auto& [position, slot] : Slot::all)
      if (IChip* chip = slot ? slot->chip() : nullptr) chip->falling = value;
  };
  setGliding(true);
  SessionInfo* session = SessionInfo::current();
  MatchThreeSwapAIPlayer player;
  host::Routine work = player.Work(session);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(work.MoveNext());
  EXPECT_FALSE(swap->swaping);
  setGliding(false);
  EXPECT_TRUE(work.MoveNext());
  EXPECT_TRUE(swap->swaping || session->GetMovesCount() == 9);
}

// The plain player keeps to the cells a tutorial lets through; when they
// let no move through it ends, as on a board without moves.
TEST_F(PlainAITest, EndsWhenTheAllowedCellsLetNoMoveThrough) {
  struct Case {
    const char* name;
    std::vector<int2> allowed;
    bool plays;
  } cases[] = {
      {"NoMoveInside", {int2(0, 0), int2(2, 0)}, false},
      {"OneMoveInside", {int2(1, 1), int2(1, 2)}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    auto design = std::make_unique<LevelDesign>();
    design->movesCount = 10;
    SessionInfo::current()->SetDesign(std::move(design));
    Board({"RGR", "YRO", "GBY"});
    swap->mode = PlayingMode::Wait;
    Slot::interactive = c.allowed;
    MatchThreeSwapAIPlayer player;
    host::Routine work = player.Work(SessionInfo::current());
    EXPECT_EQ(work.MoveNext(), c.plays);
    EXPECT_EQ(swap->swaping || SessionInfo::current()->GetMovesCount() == 9, c.plays);
    Slot::interactive.reset();
  }
}

TEST_F(ExtendedAITest, SurroundingsWeighFullyThenAQuarterThenASixteenth) {
  // A row of slots with the content slot at x = 0 and a heavy block at x = d;
  // below the block a slot that is empty, holds a chip, or is missing.
  struct Case {
    int d;
    char below;
    int gain;
  } cases[] = {
      // Next to it: 10 x 10 at full weight, plus the two walks that come back
      // to the block at the third step (6 per cent each).
      {1, '.', 100 + 6 + 6},
      {2, '.', 25},
      {3, '.', 6},
      // Only an empty slot below gives the factor: 10, and 10 x 6 / 100 = 0.
      {1, 'G', 10},
      {1, ' ', 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d << " '" << c.below << "'");
    TearDown();
    SetUp();
    std::string top = "R" + std::string(static_cast<size_t>(c.d - 1), 'G') + ".";
    std::string bottom = std::string(static_cast<size_t>(c.d), ' ') + c.below;
    Board({top, bottom});
    Make<HeavyBlock>("Block", At(c.d, 1));
    Move move = MoveOf(int2(0, 1), int2(0, 1), {int2(0, 1)}, 3);
    move.to = int2(5, 5);
    ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(0, 1), 3, 100, SessionInfo::current());
    EXPECT_EQ(move.solution.potential, 3 + c.gain);
  }
}

TEST_F(ExtendedAITest, EveryBlastCellIsWorthAtLeastOne) {
  Board({"RGB", "YPO", "GBK"});
  At(1, 1)->chip()->Kill();
  At(1, 1)->SetChip(nullptr);
  SquareBomb& bomb = Make<SquareBomb>("SquareBomb", At(1, 1));
  bomb.clickable = true;
  Move move = MoveOf(int2(1, 1), int2(1, 1), {int2(1, 1)}, 9);
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(1, 1), 3, 100, SessionInfo::current());
  EXPECT_EQ(move.solution.potential, 9 + 8);

  // A goal at a blast cell counts there instead of the one point.
  AssessGoal& goal = AddGoal();
  goal.assess = {{int2(0, 0), 5}};
  move = MoveOf(int2(1, 1), int2(1, 1), {int2(1, 1)}, 9);
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(1, 1), 3, 100, SessionInfo::current());
  // 7 plain cells + 5 at (0, 0); the walk from the bomb's slot reaches (0, 0)
  // only two steps out, where 5 x 6 / 100 rounds to nothing.
  EXPECT_EQ(move.solution.potential, 9 + 7 + 5);
}

TEST_F(ExtendedAITest, GoalsAssessTheMoveAtItsOwnSlots) {
  Board({"RG", "BY"});
  AssessGoal& goal = AddGoal();
  goal.moving = 7;
  goal.assess = {{int2(1, 0), 2}};
  // At `from`, and at `to` (from exists), the goal sees the move; elsewhere the slot.
  Move move = MoveOf(int2(0, 0), int2(0, 1), {int2(0, 0)}, 0);
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(0, 1), 1, 100, SessionInfo::current());
  EXPECT_EQ(move.solution.potential, 7);
  move.solution.potential = 0;
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(1, 0), 1, 100, SessionInfo::current());
  EXPECT_EQ(move.solution.potential, 2);
  // Weighted, rounding towards zero; a ratio below 1 or no depth adds nothing.
  move.solution.potential = 0;
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(0, 0), 1, 20, SessionInfo::current());
  EXPECT_EQ(move.solution.potential, 1);
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(0, 0), 0, 100, SessionInfo::current());
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, At(0, 0), 3, 0, SessionInfo::current());
  ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(nullptr, At(0, 0), 3, 100, SessionInfo::current());
  EXPECT_EQ(move.solution.potential, 1);
}

TEST_F(ExtendedAITest, TheSelectionWeighsEachMoveAsItsOwnWalkWould) {
  // The walks of one selection share what they read of the board; each
  // move must still get exactly the potential its walk alone gives it: its
  // own worth at its own slots, the blocks and goals around it.
  Board({"RGBY", "YPOR", "GBKP"});
  Make<HeavyBlock>("Block", At(2, 1));
  AssessGoal& goal = AddGoal();
  goal.assess = {{int2(0, 0), 40}, {int2(3, 2), 30}, {int2(1, 1), 20}};
  goal.moving = 5;
  goal.movingFrom = {{int2(1, 0), 60}, {int2(3, 1), 90}};
  std::vector<Move> moves = {MoveOf(int2(1, 0), int2(1, 1), {int2(1, 0), int2(0, 0)}, 0),
                             MoveOf(int2(0, 1), int2(0, 2), {int2(0, 1)}, 4),
                             MoveOf(int2(3, 1), int2(3, 2), {int2(3, 1), int2(3, 0)}, 1),
                             MoveOf(int2(1, 2), int2(0, 2), {int2(1, 2)}, 2)};
  std::vector<int> alone;
  for (Move move : moves) {
    for (const host::Ref<ISlotContent>& content : move.solution.contents)
      ExtendedMatchThreeSwapAIPlayer::CollectAssessFromMove(&move, content->slot(), 3, 100, SessionInfo::current());
    alone.push_back(move.solution.potential);
  }
  ExtendedMatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current());
  for (size_t i = 0; i < moves.size(); ++i) EXPECT_EQ(moves[i].solution.potential, alone[i]) << "move " << i;
  // The moves differ, so the sharing has something to get wrong.
  EXPECT_NE(alone[0], alone[1]);
  EXPECT_NE(alone[2], alone[3]);
}

TEST_F(ExtendedAITest, WhitelistLimitsTheMovesAndADialogueWithoutOneStopsThem) {
  Board({"RGB", "YPO", "GBK"});
  std::vector<Move> moves = {MoveOf(int2(0, 0), int2(1, 0), {int2(0, 0)}, 50),
                             MoveOf(int2(1, 1), int2(2, 1), {int2(1, 1)}, 3)};
  Slot::interactive = std::vector<int2>{int2(1, 1), int2(2, 1), int2(0, 0)};
  EXPECT_EQ(ExtendedMatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[1]);
  Slot::interactive.reset();
  Dialogue::dialogShowingCounter = 1;
  EXPECT_EQ(ExtendedMatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current()), nullptr);
  Dialogue::dialogShowingCounter = 0;
  EXPECT_EQ(ExtendedMatchThreeSwapAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[0]);
}

TEST_F(ExtendedAITest, MovesOnlyWhileTheAutoplayerPlays) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RGR", "YRO", "GBY"});
  swap->mode = PlayingMode::Wait;
  UIAutoplayer& autoplayer = host::GameObject::Create("Autoplayer").AddComponent<UIAutoplayer>();
  autoplayer.IsOn = true;
  autoplayer.LoadIt();
  // Switched on, it takes the best selector without asking.
  story_test::QuestionAnswerer& player = BuildPopup();

  SessionInfo* session = SessionInfo::current();
  swap->StartRoutine(AIPlayer::Play(AIPlayer::Create(session), session));
  auto run = [](float seconds) {
    for (float t = 0; t < seconds; t += 0.1f) host::Host::Step(0.1f);
  };
  run(4.5f);
  EXPECT_TRUE(player.asked.empty());
  EXPECT_FALSE(popup.q->Wait());
  EXPECT_FALSE(swap->swaping);
  EXPECT_EQ(session->GetMovesCount(), 10);
  autoplayer.StartAutoplaying();
  run(1.05f);
  EXPECT_TRUE(swap->swaping || session->GetMovesCount() == 9);
}

// ---- Tap players -------------------------------------------------------------

// A stone: worth a hundred to a move beside it.
class Stone : public field_test::TestChip {
 public:
  int GetAssessOnSideOf(Slot*) override { return 100; }
};

using PlainTapAITest = AIFixture<MatchClickRule>;
using ExtendedTapAITest = AIFixture<ExtendedMatchClickRule>;

TEST_F(ExtendedTapAITest, StonesWeighFullyThenAQuarterThenASixteenthAndBlocksAboveHolesTenfold) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    bool block;  // a heavy block (10) instead of a stone (100) at `at`
    int2 at;
    int expected;
  } cases[] = {
      // Beside the move: 100, and 6 where the walk comes back at the third step.
      {"stone beside", {"R."}, false, {1, 0}, 100 + 6},
      {"stone two away", {"RG."}, false, {2, 0}, 25},
      {"stone three away", {"RGG."}, false, {3, 0}, 6},
      {"block above a hole", {"R.", " ."}, true, {1, 1}, 10 * 10 + 6},
      {"block above a chip", {"R.", " G"}, true, {1, 1}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Board(c.board);
    if (c.block)
      Make<HeavyBlock>("Block", At(c.at.x, c.at.y));
    else
      Make<Stone>("Stone", At(c.at.x, c.at.y));
    Slot* first = At(0, static_cast<int>(c.board.size()) - 1);
    const TapMove move = {first};
    EXPECT_EQ(ExtendedMatchClickAIPlayer::CollectAssessFromMove(move, first, 3, 100, SessionInfo::current()),
              c.expected);
  }
}

TEST_F(ExtendedTapAITest, WhitelistKeepsMovesInsideItAndTiesGoToTheFirst) {
  Board({"RRG", "BBG"});
  std::vector<TapMove> moves = {{At(0, 1), At(1, 1)}, {At(0, 0), At(1, 0)}, {At(2, 0), At(2, 1)}};
  EXPECT_EQ(ExtendedMatchClickAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[0]);
  Slot::interactive = std::vector<int2>{int2(0, 0), int2(1, 0), int2(2, 0)};
  EXPECT_EQ(ExtendedMatchClickAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[1]);
  Slot::interactive.reset();
  Dialogue::dialogShowingCounter = 1;
  EXPECT_EQ(ExtendedMatchClickAIPlayer::SelectBest(moves, SessionInfo::current()), nullptr);
  Dialogue::dialogShowingCounter = 0;
  // The plain player weighs the goals only; the first wins a tie too.
  AssessGoal& goal = AddGoal();
  EXPECT_EQ(MatchClickAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[0]);
  goal.assess = {{int2(2, 1), 4}};
  EXPECT_EQ(MatchClickAIPlayer::SelectBest(moves, SessionInfo::current()), &moves[2]);
}

TEST_F(ExtendedTapAITest, UnderTheAutoplayerItNeverAsksAndStartsAfterThreeSeconds) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RRG", "BYB"});
  for (auto* chip : Kestav::GameCore::ILiveContent::GetAll<field_test::TestChip>()) chip->showFrames = 100;
  swap->mode = PlayingMode::Wait;
  UIAutoplayer& autoplayer = host::GameObject::Create("Autoplayer").AddComponent<UIAutoplayer>();
  autoplayer.IsOn = true;
  autoplayer.LoadIt();
  story_test::QuestionAnswerer& player = BuildPopup();
  autoplayer.StartAutoplaying();
  SessionInfo* session = SessionInfo::current();
  swap->StartRoutine(AIPlayer::Play(AIPlayer::Create(session), session));
  auto run = [](float seconds) {
    for (float t = 0; t < seconds; t += 0.05f) host::Host::Step(0.05f);
  };
  run(2.9f);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Wait);
  EXPECT_EQ(session->GetMovesCount(), 10);
  run(0.7f);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  EXPECT_EQ(session->GetMovesCount(), 9);
  EXPECT_TRUE(player.asked.empty());
}

// A tap the rule refuses (no slot takes input) leaves the board waiting; the
// player tries again a second later instead of waiting for ever.
TEST_F(PlainTapAITest, ARefusedTapIsTriedAgainLater) {
  auto design = std::make_unique<LevelDesign>();
  design->movesCount = 10;
  SessionInfo::current()->SetDesign(std::move(design));
  Board({"RRG", "BYB"});
  for (auto* chip : Kestav::GameCore::ILiveContent::GetAll<field_test::TestChip>()) chip->showFrames = 100;
  swap->mode = PlayingMode::Wait;
  story_test::QuestionAnswerer& player = BuildPopup();
  player.answers = {0};
  player.delay = 1;
  Slot::interactive = std::vector<int2>{};
  SessionInfo* session = SessionInfo::current();
  swap->StartRoutine(AIPlayer::Play(AIPlayer::Create(session), session));
  for (int i = 0; i < 30; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(session->GetMovesCount(), 10);
  Slot::interactive.reset();
  for (int i = 0; i < 30; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(session->GetMovesCount(), 9);
  EXPECT_EQ(player.asked.size(), 1u);
}

}  // namespace
