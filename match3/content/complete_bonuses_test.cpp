#include "match3/content/complete_bonuses.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "match3/content/bomb_test_board.h"
#include "match3/content/simple_bomb.h"
#include "match3/rules/i_bomb.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/rules/rules_test_board.h"
#include "match3/session/level_design.h"

namespace {

using Kestav::GameCore::int2;
using bomb_test::HitLog;
using bomb_test::HitSeen;

class CompleteBonusTest : public bomb_test::BombBoard {
 protected:
  void SetUp() override {
    BombBoard::SetUp();
    SessionInfo::current()->SetDesign(std::make_unique<LevelDesign>());
  }
  void Moves(int n) {
    SessionInfo* session = SessionInfo::current();
    while (session->GetMovesCount() < n) session->AddMove();
    while (session->GetMovesCount() > n) session->BurnMove();
  }
  static int MovesLeft() { return SessionInfo::current()->GetMovesCount(); }
  void PlainBoard(int w, int h) {
    std::vector<std::string> rows(static_cast<std::size_t>(h), std::string(static_cast<std::size_t>(w), 'p'));
    Board(rows, [this](char, Slot* slot) { Plain(slot, ItemColor::Red); });
  }
  // Runs one bonus turn to its end; false when it did not end within the time.
  bool Turn(CompleteBonus& bonus, float seconds = 10.0f) {
    const host::RoutineHandle turn = bonus.StartRoutine(bonus.Logic());
    for (float t = 0.0f; t < seconds; t += kFrame) {
      if (!host::RoutineScheduler::Main().IsRunning(turn)) return true;
      host::Host::Step(kFrame);
    }
    return !host::RoutineScheduler::Main().IsRunning(turn);
  }
};

TEST_F(CompleteBonusTest, MovesAreSpreadOverAboutMaxRoundsTurns) {
  EXPECT_EQ(SpreadCost(50, 8, 3, 8), 3);
  EXPECT_EQ(SpreadCost(0, 8, 3, 8), 0);
  EXPECT_EQ(SpreadCost(1, 8, 3, 1), 1);
  // One turn of 8 targets with 10 moves left: the cost of each, in order.
  int m = 10;
  std::vector<int> costs;
  for (int left = 8; left >= 1; --left) {
    const int cost = SpreadCost(m, 8, 3, left);
    costs.push_back(cost);
    m -= cost;
  }
  EXPECT_EQ(costs, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(m, 2);
  // 40 moves, 8 targets: the costs shrink as the targets of the turn are served.
  m = 40;
  costs.clear();
  for (int left = 8; left >= 1; --left) {
    const int cost = SpreadCost(m, 8, 3, left);
    costs.push_back(cost);
    m -= cost;
  }
  EXPECT_EQ(costs, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(CompleteBonusTest, BombsBonusPlacesOneBombPerMoveAndSetsThemOff) {
  PlainBoard(4, 4);
  SimpleBomb& bomb = Template<SimpleBomb>("SimpleBomb");
  BombsBonus& bonus = host::GameObject::Create("Bonus").AddComponent<BombsBonus>();
  Registry({&bomb.gameObject()});
  bonus.bombTypes = {host::Ref<IChip>(&bomb)};
  Moves(3);
  ASSERT_FALSE(bonus.IsComplete());
  // Bombs appear one every 0.05 s, then go off one every 0.2 s.
  ASSERT_TRUE(Turn(bonus));
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_GE(Blast().size(), 3u);
  EXPECT_TRUE(BombsBonus::FindPowerups().empty());
  EXPECT_TRUE(bonus.IsComplete());
}

TEST_F(CompleteBonusTest, BombsBonusCompletesWithoutTargetsOrBombTypes) {
  // Only blocks and bombs: no plain chip to turn into a bomb.
  Board({"bb"}, [this](char, Slot* slot) { Make<field_test::TestBlock>("Block", slot); });
  SimpleBomb& bomb = Template<SimpleBomb>("SimpleBomb");
  Registry({&bomb.gameObject()});
  BombsBonus& bonus = host::GameObject::Create("Bonus").AddComponent<BombsBonus>();
  EXPECT_TRUE(bonus.IsComplete());
  bonus.bombTypes = {host::Ref<IChip>(&bomb)};
  Moves(5);
  for (int turn = 1; turn <= 3; ++turn) {
    EXPECT_FALSE(bonus.IsComplete()) << "turn " << turn;
    ASSERT_TRUE(Turn(bonus));
  }
  EXPECT_EQ(bonus.countRoundsAfterBombs, 3);
  EXPECT_TRUE(bonus.IsComplete());
  EXPECT_EQ(MovesLeft(), 5);
}

TEST_F(CompleteBonusTest, AnAirstrikeTurnSpendsEveryMoveAndEachRocketHitsThreeByThree) {
  PlainBoard(5, 5);
  AirstrikeBonus& bonus = host::GameObject::Create("Bonus").AddComponent<AirstrikeBonus>();
  Registry({});
  // One impact: a move, its cell, then its neighbours from the right round.
  Moves(6);
  bonus.Hit(*At(2, 2));
  EXPECT_EQ(MovesLeft(), 5);
  EXPECT_EQ(Cells(Blast()), (std::vector<int2>{{2, 2}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}}));
  seen.clear();
  ASSERT_TRUE(Turn(bonus));
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_TRUE(bonus.IsComplete());
  // Five impacts of at least a corner's four cells each.
  EXPECT_GE(Blast().size(), 20u);
}

TEST_F(CompleteBonusTest, EqualSumTargetsKeepTheBoardOrder) {
  PlainBoard(3, 3);
  std::vector<Slot*> targets;
  for (const auto& [position, ref] : Slot::allActive) targets.push_back(ref.get());
  std::vector<Slot*> sorted = targets;
  AirstrikeBonus::SortTargets(sorted);
  for (std::size_t k = 1; k < sorted.size(); ++k) {
    const int a = sorted[k - 1]->x() + sorted[k - 1]->y();
    const int b = sorted[k]->x() + sorted[k]->y();
    EXPECT_GE(a, b);
    if (a == b) {
      const auto ia = std::find(targets.begin(), targets.end(), sorted[k - 1]);
      const auto ib = std::find(targets.begin(), targets.end(), sorted[k]);
      EXPECT_LT(ia, ib);
    }
  }
}

TEST_F(CompleteBonusTest, AutoPlayCashesMovesAsPointsWhenNoMoveCanBeMadeAndRestoresTheTimeScale) {
  // A swap rule on a board of uncoloured chips: no move, no shuffle helps.
  PlainBoard(2, 2);
  auto& swap = host::GameObject::Create("SwapRule").AddComponent<MatchThreeSwapRule>();
  SessionInfo::current()->rule = host::Ref<LevelRule>(&swap);
  AutoPlayBonus& bonus = host::GameObject::Create("Bonus").AddComponent<AutoPlayBonus>();
  EXPECT_TRUE(bonus.IsCompatibleWith(&swap));
  EXPECT_FALSE(bonus.IsCompatibleWith(rule));
  Moves(3);
  host::Time::SetTimeScale(1.0f);
  const int score = SessionInfo::current()->GetScore();
  const host::RoutineHandle turn = bonus.StartRoutine(bonus.Logic());
  host::Host::Step(kFrame);
  EXPECT_EQ(host::Time::TimeScale(), AutoPlayBonus::kTimeScale);
  for (int i = 0; i < 100 && host::RoutineScheduler::Main().IsRunning(turn); ++i) host::Host::Step(kFrame);
  EXPECT_EQ(MovesLeft(), 0);
  EXPECT_EQ(SessionInfo::current()->GetScore(), score + 30);
  EXPECT_TRUE(bonus.IsComplete());
  EXPECT_EQ(host::Time::TimeScale(), 1.0f);
}

// A bomb that goes off by hitting its own slot, as every kind does.
class TestBombChip : public rules_test::TestBomb {
 public:
  void Explode() override { IBomb::Explode(); }
};

TEST_F(CompleteBonusTest, BombsGoOffOneEveryFifthOfASecondAndTheRoundEndsAFifthAfterTheLast) {
  Board({"b.b.b"}, [this](char, Slot* slot) { Make<TestBombChip>("Bomb", slot); });
  BombsBonus& bonus = host::GameObject::Create("Bonus").AddComponent<BombsBonus>();
  ASSERT_EQ(BombsBonus::FindPowerups().size(), 3u);
  const float start = host::Time::TimeSinceStart();
  for (HitLog* log : Kestav::GameCore::ILiveContent::GetAll<HitLog>()) log->start = start;
  const host::RoutineHandle round = bonus.StartRoutine(bonus.CollapseAllPowerups());
  float end = -1.0f;
  for (float t = 0.0f; t < 3.0f && end < 0.0f; t += kFrame) {
    host::Host::Step(kFrame);
    if (!host::RoutineScheduler::Main().IsRunning(round)) end = host::Time::TimeSinceStart() - start;
  }
  // The hits that set the bombs off come without a context.
  std::vector<float> times;
  for (const HitSeen& s : seen)
    if (!s.reason) times.push_back(s.time);
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[0], 0.0f, kTimeTolerance);
  EXPECT_NEAR(times[1] - times[0], 0.2f, kTimeTolerance);
  EXPECT_NEAR(times[2] - times[1], 0.2f, kTimeTolerance);
  EXPECT_TRUE(BombsBonus::FindPowerups().empty());
  // The last bomb's 0.2 s, then the empty look's 0.2 s.
  ASSERT_GE(end, 0.0f);
  EXPECT_NEAR(end - times[2], 0.4f, kTimeTolerance);
}

TEST_F(CompleteBonusTest, AnAirstrikeTurnHitsTopRightFirstATenthApartEachImpactCentreFirst) {
  PlainBoard(4, 4);
  AirstrikeBonus& bonus = host::GameObject::Create("Bonus").AddComponent<AirstrikeBonus>();
  Registry({});
  Moves(16);
  bonus.bombsCount = 16;  // every slot is a target, one move each
  const float start = host::Time::TimeSinceStart();
  for (HitLog* log : Kestav::GameCore::ILiveContent::GetAll<HitLog>()) log->start = start;
  ASSERT_TRUE(Turn(bonus));
  EXPECT_EQ(MovesLeft(), 0);
  // The impacts, each the hits of one frame: its centre first.
  std::vector<std::vector<HitSeen>> impacts;
  for (const HitSeen& s : Blast()) {
    if (impacts.empty() || s.time > impacts.back().front().time + 1e-4f) impacts.emplace_back();
    impacts.back().push_back(s);
  }
  ASSERT_EQ(impacts.size(), 16u);
  for (std::size_t k = 0; k < impacts.size(); ++k) {
    SCOPED_TRACE(k);
    const int2 centre = impacts[k].front().cell;
    if (k == 0) {
      EXPECT_EQ(centre, int2(3, 3));
    } else {
      const int2 before = impacts[k - 1].front().cell;
      EXPECT_LE(centre.x + centre.y, before.x + before.y);
      EXPECT_NEAR(impacts[k].front().time - impacts[k - 1].front().time, 0.1f, kTimeTolerance);
    }
    // The centre and every neighbour on the board.
    std::size_t around = 0;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        around += At(centre.x + dx, centre.y + dy) != nullptr ? 1u : 0u;
    EXPECT_EQ(impacts[k].size(), around);
  }
  EXPECT_EQ(impacts.back().front().cell, int2(0, 0));
}

// The automatic moves of the bonus on a swap board that has four separate
// swaps and nothing else.
struct AutoPlayCase {
  int moves;
  int swaps;
  std::vector<int> movesAfterEachTurn;
};

class AutoPlaySwapTest : public rules_test::BoardFixture<>, public ::testing::WithParamInterface<AutoPlayCase> {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    auto design = std::make_unique<LevelDesign>();
    design->movesCount = GetParam().moves;
    SessionInfo::current()->SetDesign(std::move(design));
    swap->mode = PlayingMode::Bonus;
    successes = Project::onSwapSuccess.Add([this] { ++swaps; });
  }
  int swaps = 0;
  host::ScopedConnection successes;
};

// Each turn spends a move and its swap another, so an odd last move is
// spent on a turn whose swap cannot start.
TEST_P(AutoPlaySwapTest, EachSwapCostsTwoMovesAndALastOddMoveIsSpentWithoutOne) {
  const AutoPlayCase& c = GetParam();
  Board({"GRGKGRGKGRGKGRG", "RGRKRGRKRGRKRGR"});
  ASSERT_EQ(SessionInfo::current()->GetMovesCount(), c.moves);
  AutoPlayBonus& bonus = host::GameObject::Create("Bonus").AddComponent<AutoPlayBonus>();
  std::vector<int> movesAfterEachTurn;
  for (int turn = 0; turn < 8 && !bonus.IsComplete(); ++turn) {
    const host::RoutineHandle running = bonus.StartRoutine(bonus.Logic());
    for (int frame = 0; frame < 600 && host::RoutineScheduler::Main().IsRunning(running); ++frame)
      host::Host::Step(1.0f / 60.0f);
    ASSERT_FALSE(host::RoutineScheduler::Main().IsRunning(running));
    movesAfterEachTurn.push_back(SessionInfo::current()->GetMovesCount());
  }
  EXPECT_EQ(swaps, c.swaps);
  EXPECT_EQ(movesAfterEachTurn, c.movesAfterEachTurn);
  EXPECT_TRUE(bonus.IsComplete());
}

INSTANTIATE_TEST_SUITE_P(MovesLeft, AutoPlaySwapTest,
                         ::testing::Values(AutoPlayCase{4, 2, {2, 0}}, AutoPlayCase{3, 1, {1, 0}},
                                           AutoPlayCase{1, 0, {0}}));

}  // namespace
