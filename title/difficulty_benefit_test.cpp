#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match3/session/level_goal.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

// A goal that is never complete; what it lacks comes through the seam.
class OpenGoal : public ILevelGoal {
 public:
  bool IsComplete() override { return false; }
};

struct BenefitCase {
  const char* name;
  int moves, movesMin, movesMax;  // the design
  int benefit;
  enum Outcome { StartOnly, Win, Lose } outcome;
  int added = 0, left = 0;     // moves bought, moves left at the end
  int colorMissing = 0;        // pieces of an open colour goal
  int expectStartMoves = 0;
  int expectBenefit = -1;      // after the outcome; -1: unchanged
  int expectRangeMin = -2, expectRangeMax = -2;  // -2: not checked
};

class BenefitTable : public testing::ZQKServiceFixture, public ::testing::WithParamInterface<BenefitCase> {};

TEST_P(BenefitTable, StartMovesAndBlend) {
  const BenefitCase& c = GetParam();
  ZQKService& service = MakeService();
  items[ZQKService::BenefitItemID] = c.benefit;
  SessionInfo& session = MakeSession(c.moves, c.movesMin, c.movesMax);
  if (c.colorMissing > 0) {
    session.goals.emplace_back(&host::GameObject::Create("Goal").AddComponent<OpenGoal>());
    ZQKServiceSeams::DescribeGoal = [n = c.colorMissing](ILevelGoal&) {
      ZQKServiceSeams::GoalFacts facts;
      facts.kind = ZQKServiceSeams::GoalFacts::Kinds::ColorCollection;
      facts.colorCounts = {n, 0};
      return facts;
    };
  }

  service.OnBenefitNoteAboutLevelStarted(session);
  LevelDesign& design = *session.design();
  EXPECT_EQ(design.movesCountAtStart, c.expectStartMoves);
  EXPECT_EQ(design.movesCount, c.expectStartMoves);
  EXPECT_TRUE(skipCoinLog);
  if (c.expectRangeMin != -2) {
    int lo = 0, centre = 0, hi = 0;
    service.GetOriginalMovesRange(session, lo, centre, hi);
    EXPECT_EQ(lo, c.expectRangeMin);
    EXPECT_EQ(centre, c.moves);
    EXPECT_EQ(hi, c.expectRangeMax);
  }
  if (c.outcome == BenefitCase::StartOnly) return;

  // The level is played from the designed moves, whatever the benefit gave.
  design.movesCountAtStart = c.moves;
  design.movesCountAdded = c.added;
  design.movesCount = c.left;
  if (c.outcome == BenefitCase::Win) {
    service.OnBenefitNoteAboutAtTargetReached(session);
    service.OnBenefitNoteAboutAtYouWin(session);
  } else {
    service.OnBenefitNoteAboutAtYouLose(session);
  }
  EXPECT_EQ(service.Benefit(), c.expectBenefit == -1 ? c.benefit : c.expectBenefit);
  EXPECT_FALSE(skipCoinLog);

  service.OnBenefitNoteAboutLevelFinished(session);
  EXPECT_EQ(design.movesCountAtStart, c.moves);
  EXPECT_EQ(service.BenefitMovesCountAtStartOriginal(), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BenefitTable,
    ::testing::Values(
        BenefitCase{"Benefit0", 20, 15, 25, 0, BenefitCase::StartOnly, 0, 0, 0, 25},
        BenefitCase{"Benefit25", 20, 15, 25, 25, BenefitCase::StartOnly, 0, 0, 0, 23},
        BenefitCase{"Benefit50", 20, 15, 25, 50, BenefitCase::StartOnly, 0, 0, 0, 20},
        BenefitCase{"Benefit75", 20, 15, 25, 75, BenefitCase::StartOnly, 0, 0, 0, 18},
        BenefitCase{"Benefit100", 20, 15, 25, 100, BenefitCase::StartOnly, 0, 0, 0, 15},
        BenefitCase{"NarrowRangeWidens", 20, 15, 18, 0, BenefitCase::StartOnly, 0, 0, 0, 25, -1, 15, 25},
        BenefitCase{"RangeAboveMovesWidensDown", 20, 22, 30, 50, BenefitCase::StartOnly, 0, 0, 0, 20, -1, 20, 30},
        BenefitCase{"NoRangeKeepsMoves", 8, -1, -1, 0, BenefitCase::StartOnly, 0, 0, 0, 8, -1, 8, 8},
        BenefitCase{"WinWithMovesLeft", 20, 15, 25, 50, BenefitCase::Win, 0, 2, 0, 20, 57},
        BenefitCase{"WinWithMovesBought", 20, 15, 25, 50, BenefitCase::Win, 5, 3, 0, 20, 43},
        BenefitCase{"LossWithColoursMissing", 20, 15, 25, 50, BenefitCase::Lose, 0, 0, 6, 20, 36},
        // Without a range a fast winner earns fewer moves, a slow one more.
        BenefitCase{"NoRangeFastWin", 8, -1, -1, 50, BenefitCase::Win, 0, 2, 0, 8, 67},
        BenefitCase{"NoRangeSlowWin", 8, -1, -1, 50, BenefitCase::Win, 3, 1, 0, 8, 32},
        BenefitCase{"NoRangeExactWin", 8, -1, -1, 50, BenefitCase::Win, 0, 0, 0, 8, 50}),
    [](const ::testing::TestParamInfo<BenefitCase>& info) { return std::string(info.param.name); });

using BenefitTest = testing::ZQKServiceFixture;

TEST_F(BenefitTest, SetterClampsToBoundsAndSavesOnlyOnChange) {
  ZQKService& service = MakeService();
  int refreshes = 0;
  ZQKServiceSeams::RefreshItemCounters = [&] { ++refreshes; };
  items[ZQKService::BenefitItemID] = 2;
  SessionInfo& session = MakeSession(20, 15, 25);
  service.ModifyBenefitByLose(session);
  EXPECT_EQ(service.Benefit(), 0);  // not -3
  EXPECT_EQ(saves, 1);
  service.SetBenefit(-10);
  service.SetBenefit(0);
  EXPECT_EQ(saves, 1);
  service.SetBenefit(250);
  EXPECT_EQ(service.Benefit(), 100);
  EXPECT_EQ(saves, 2);
  EXPECT_EQ(refreshes, 2);
}

TEST_F(BenefitTest, PairEvolveLevelIsLeftAloneButCoinLogStillFollows) {
  ZQKService& service = MakeService();
  items[ZQKService::BenefitItemID] = 50;
  SessionInfo& session = MakeSession(20, 15, 25);
  session.rule = host::Ref<LevelRule>(&host::GameObject::Create("Rule").AddComponent<LevelRule>());
  ZQKServiceSeams::IsPairEvolveRule = [](const LevelRule&) { return true; };
  service.OnBenefitNoteAboutLevelStarted(session);
  EXPECT_TRUE(skipCoinLog);
  session.design()->movesCount = 0;
  service.OnBenefitNoteAboutAtYouLose(session);
  EXPECT_FALSE(skipCoinLog);
  service.OnBenefitNoteAboutLevelFinished(session);
  EXPECT_EQ(session.design()->movesCountAtStart, 20);
  EXPECT_EQ(service.Benefit(), 50);
  EXPECT_EQ(saves, 0);
}

TEST_F(BenefitTest, MovesUsedCountsEachIngredientOnceAndCollectionPiecesByKind) {
  ZQKService& service = MakeService();
  SessionInfo& session = MakeSession(20, 15, 25);
  session.design()->movesCount = 10;  // 10 used
  for (const char* name : {"Ingredients1", "Ingredients2", "Collection"})
    session.goals.emplace_back(&host::GameObject::Create(name).AddComponent<OpenGoal>());
  ZQKServiceSeams::DescribeGoal = [](ILevelGoal& goal) {
    ZQKServiceSeams::GoalFacts facts;
    using Piece = ZQKServiceSeams::GoalFacts::Piece;
    using Pieces = ZQKServiceSeams::GoalFacts::Pieces;
    if (goal.name() == "Collection") {
      facts.kind = ZQKServiceSeams::GoalFacts::Kinds::Collection;
      facts.pieces = {Piece{Pieces::Stone, 1}, Piece{Pieces::Glass, 2}, Piece{Pieces::Sandwich, 3},
                      Piece{Pieces::Some, 1}};
    } else {
      facts.kind = ZQKServiceSeams::GoalFacts::Kinds::Ingredients;
    }
    return facts;
  };
  ZQKServiceSeams::IngredientDistances = [] { return std::vector<int>{4, 0, 2}; };
  // 10 + ingredients 0.5 * (4 + 2) once + 0.65 + 0.5 * 2 + 0.5 * 3 + 0.5 = 16.65
  EXPECT_EQ(service.GetMovesUsed(session, true), 16);
}

TEST_F(BenefitTest, ValueAndBenefitHelpersFollowEitherOrientation) {
  ZQKService& service = MakeService();
  items[ZQKService::BenefitItemID] = 75;
  EXPECT_EQ(service.GetValueByBenefit(50, 10, 20, 40), 30);
  EXPECT_EQ(service.GetValueByBenefit(50, 40, 20, 10), 15);
  EXPECT_FLOAT_EQ(service.GetValueByBenefit(50, 10.0f, 20.0f, 40.0f), 30.0f);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 5), 0);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 15), 25);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 40), 100);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 25, 20, 15, 25), 0);
}

}  // namespace
}  // namespace Qv
