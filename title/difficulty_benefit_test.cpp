/*
 * Runs the service's moves benefit, a stored number from 0 to 100 that makes a level start with
 * more or fewer moves, through whole levels and through its helpers. The table test sends the
 * notices in playing order: started, then target reached and win or else lose, then finished, and
 * checks the session's design and the profile between them. The other tests cover clamping and
 * saving, a rule that opts out, the weighing of unfinished goals, and the interpolation both ways.
 * The fixture supplies the service, the session and the profile, so a step depends on what the
 * earlier steps left there.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/live_content.h"
#include "match3/field/slot.h"
#include "match3/session/collection_goal.h"
#include "match3/session/color_collection_goal.h"
#include "match3/content/glass.h"
#include "match3/content/ingredients.h"
#include "match3/content/obstacle_chips.h"
#include "match3/content/sandwich.h"
#include "match3/session/item_counter.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_goal.h"
#include "title/grelm_match_pair_evolve_rule.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

// A goal that is never complete and lacks nothing the benefit counts.
class OpenGoal : public ILevelGoal {
 public:
  bool IsComplete() override { return false; }
};

// An unfinished colour goal still lacking the counts.
ColorCollectionGoal& OpenColorGoal(std::initializer_list<std::pair<ItemColor, int>> lacking) {
  // The goal belongs to its new game object, so callers may keep its address in a session. A
  // colour given twice keeps its last count.
  auto& goal = host::GameObject::Create("Colours").AddComponent<ColorCollectionGoal>();
  for (const auto& [color, count] : lacking) goal.colorTarget.insert_or_assign(color, count);
  return goal;
}

// Rows fill the fields by position, so a new field belongs at the end. For example {20, 15, 25,
// 50, Win, 5, 3, 0, 20, 43} after the name is a design of 20 moves in 15 to 25 at benefit 50, won
// with 5 bought and 3 left, starting at 20 and ending at benefit 43.
struct BenefitCase {
  const char* name;
  int moves, movesMin, movesMax;  // the design
  int benefit;
  enum Outcome { StartOnly, Win, Lose } outcome;
  int added = 0, left = 0;     // moves bought, moves left at the end
  int colorMissing = 0;        // pieces of an open colour goal
  int expectStartMoves = 0;
  int expectBenefit = -1;      // after the outcome; -1: unchanged
  // The marker is -2 because -1 already stands for an absent range in movesMin and movesMax.
  int expectRangeMin = -2, expectRangeMax = -2;  // -2: not checked
};

class BenefitTable : public testing::ZQKServiceFixture, public ::testing::WithParamInterface<BenefitCase> {};

TEST_P(BenefitTable, StartMovesAndBlend) {
  const BenefitCase& c = GetParam();
  ZQKService& service = MakeService();
  SetItem(ZQKService::BenefitItemID, c.benefit);
  SessionInfo& session = MakeSession(c.moves, c.movesMin, c.movesMax);
  // The blue entry of 0 gives the goal a colour with nothing missing beside the red one that still
  // lacks pieces.
  if (c.colorMissing > 0)
    session.goals.emplace_back(&OpenColorGoal({{ItemColor::Red, c.colorMissing}, {ItemColor::Blue, 0}}));

  service.OnBenefitNoteAboutLevelStarted(session);
  LevelDesign& design = *session.design();
  EXPECT_EQ(design.movesCountAtStart, c.expectStartMoves);
  EXPECT_EQ(design.movesCount, c.expectStartMoves);
  EXPECT_TRUE(User().isSkipCoinLog);
  // Only the minimum is tested for the marker, so a row that gives one end of the range must give
  // both.
  if (c.expectRangeMin != -2) {
    int lo = 0, centre = 0, hi = 0;
    service.GetOriginalMovesRange(session, lo, centre, hi);
    EXPECT_EQ(lo, c.expectRangeMin);
    EXPECT_EQ(centre, c.moves);
    EXPECT_EQ(hi, c.expectRangeMax);
  }
  // Rows with StartOnly end here; their -1 for the benefit is only a filler to reach the range
  // columns.
  if (c.outcome == BenefitCase::StartOnly) return;

  // The level is played from the designed moves, whatever the benefit gave.
  design.movesCountAtStart = c.moves;
  design.movesCountAdded = c.added;
  design.movesCount = c.left;
  // A win is told in two notices, target reached first; a loss has one.
  if (c.outcome == BenefitCase::Win) {
    service.OnBenefitNoteAboutAtTargetReached(session);
    service.OnBenefitNoteAboutAtYouWin(session);
  } else {
    service.OnBenefitNoteAboutAtYouLose(session);
  }
  EXPECT_EQ(service.Benefit(), c.expectBenefit == -1 ? c.benefit : c.expectBenefit);
  EXPECT_FALSE(User().isSkipCoinLog);

  service.OnBenefitNoteAboutLevelFinished(session);
  EXPECT_EQ(design.movesCountAtStart, c.moves);
  // Once the level has finished, the service reports -1 in place of a remembered start count.
  EXPECT_EQ(service.BenefitMovesCountAtStartOriginal(), -1);
}

// Benefit 0 starts at the maximum, 25, and 100 at the minimum, 15. Benefit 25 lies halfway from 25
// to 20, so 22.5 is expected as 23, and benefit 75 gives 17.5, expected as 18. Winning in 18 moves
// of 20 lifts the benefit from 50 to 57, while 20 + 5 - 3 = 22 moves lowers it to 43.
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

// The starting 2 is small enough for one loss to pass the lower bound. Then -10 clamps to the 0
// already stored and 0 equals it, so neither saves, while 250 becomes 100 and does.
TEST_F(BenefitTest, SetterClampsToBoundsAndSavesOnlyOnChange) {
  ZQKService& service = MakeService();
  int refreshes = 0;
  // The connection is declared after the counter it captures by reference, so it is destroyed
  // first.
  host::ScopedConnection counting(ItemCounter::refresh.Add([&] { ++refreshes; }));
  SetItem(ZQKService::BenefitItemID, 2);
  SessionInfo& session = MakeSession(20, 15, 25);
  service.ModifyBenefitByLose(session);
  EXPECT_EQ(service.Benefit(), 0);  // not -3
  EXPECT_TRUE(TakeSave());
  // Reading the profile back from the device shows that the clamped value was written, not just
  // held in memory.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(static_cast<ItemID>(ZQKService::BenefitItemID)), 0);
  service.SetBenefit(-10);
  service.SetBenefit(0);
  EXPECT_FALSE(TakeSave());
  service.SetBenefit(250);
  EXPECT_EQ(service.Benefit(), 100);
  EXPECT_TRUE(TakeSave());
  // One refresh for 2 to 0 and one for 0 to 100.
  EXPECT_EQ(refreshes, 2);

  // Without a profile the benefit reads 0 and setting it stores nothing.
  CurrentUser::ResetForTests();
  service.SetBenefit(60);
  EXPECT_EQ(service.Benefit(), 0);
  EXPECT_FALSE(TakeSave());
}

// A loss with no moves left would count against the player on a plain level; here the benefit
// stays 50 and nothing is saved.
TEST_F(BenefitTest, PairEvolveLevelIsLeftAloneButCoinLogStillFollows) {
  ZQKService& service = MakeService();
  SetItem(ZQKService::BenefitItemID, 50);
  SessionInfo& session = MakeSession(20, 15, 25);
  // The rule is set before the start notice, so the service meets it from its first look at the
  // session.
  session.rule = host::Ref<LevelRule>(&host::GameObject::Create("Rule").AddComponent<GrelmMatchPairEvolveRule>());
  service.OnBenefitNoteAboutLevelStarted(session);
  EXPECT_TRUE(User().isSkipCoinLog);
  session.design()->movesCount = 0;
  service.OnBenefitNoteAboutAtYouLose(session);
  EXPECT_FALSE(User().isSkipCoinLog);
  service.OnBenefitNoteAboutLevelFinished(session);
  EXPECT_EQ(session.design()->movesCountAtStart, 20);
  EXPECT_EQ(service.Benefit(), 50);
  EXPECT_FALSE(TakeSave());
}

// Stands in for the pieces a collection goal counts.
class Piece : public ISlotContent {
 public:
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent&) override {}
};

// Registers the piece as live content, which is where the goals' pieces are counted. It stays
// there until KillEverything, so a test using this must end with that call.
template <class T = Piece>
T& LivePiece(const char* name) {
  T& piece = host::GameObject::Create(name).AddComponent<T>();
  Kestav::GameCore::ILiveContent::Add(piece);
  return piece;
}

TEST_F(BenefitTest, MovesUsedCountsEveryUnfinishedGoalsPieces) {
  ZQKService& service = MakeService();
  SessionInfo& session = MakeSession(20, 15, 25);
  session.design()->movesCount = 10;  // 10 used

  // Colours: only counts of 1 or more; a complete goal counts nothing.
  session.goals.emplace_back(&OpenColorGoal({{ItemColor::Red, 3}, {ItemColor::Green, 0}, {ItemColor::Blue, -2}}));
  session.goals.emplace_back(&OpenColorGoal({{ItemColor::Yellow, 0}}));

  // Ingredients: the way left of every ingredient chip on a path, counted
  // once however many ingredients goals are open.
  const int distances[] = {4, 0, 2, -1};  // -1: the slot has no path
  // The slots get distances 4, 0 and 2, and the last one no path at all, so the chips have 6 steps
  // left between them.
  for (int x = 0; x < 4; ++x) {
    Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
    slot.position = {x, 0};
    if (distances[x] >= 0) {
      auto& path = LivePiece<IngredientPath>("Path");
      path.DistanceToHolder = distances[x];
      slot.AttachContent(&path);
    }
    LivePiece<IngredientChip>("Ingredient").SetSlot(&slot);
  }
  LivePiece<IngredientChip>("Ingredient");  // not on the board
  // Two open goals show the single counting: the chips add 0.5 * 6 = 3, where counting per goal
  // would add 6.
  for (int i = 0; i < 2; ++i) {
    auto& ingredients = host::GameObject::Create("Ingredients").AddComponent<IngredientsGoal>();
    ingredients.targetCount = 1;
    session.goals.emplace_back(&ingredients);
  }

  // Collection: every live content of exactly the target's type, by its
  // kind: stones by count, glass and sandwiches by their layers.
  auto collect = [&](ISlotContent& target) {
    // The count of 4 does not enter the sum below, which is made of the live pieces and their
    // layers.
    auto& collection = host::GameObject::Create("Collection").AddComponent<CollectionGoal>();
    collection.target = host::Ref<ISlotContent>(&target);
    collection.count = 4;
    session.goals.emplace_back(&collection);
  };
  collect(LivePiece("Target"));
  collect(LivePiece<StoneChip>("Stone"));
  Glass& glass = LivePiece<Glass>("Glass");
  glass.SetLayer(2);
  collect(glass);
  Sandwich& sandwich = LivePiece<Sandwich>("Sandwich");
  sandwich.SetLayer(3);
  collect(sandwich);

  // 10 + colours 0.5 * 3 + ingredients 0.5 * (4 + 2) + the collected
  // pieces: some 0.5 + stone 0.65 + glass 0.5 * 2 + sandwich 0.5 * 3 = 18.15
  EXPECT_EQ(service.GetMovesUsed(session, true), 18);
  // Empties the shared registry so that later tests do not count these pieces.
  Kestav::GameCore::ILiveContent::KillEverything();
}

// The stored benefit 75 is halfway from the centre 50 to 100, so the value is halfway from 20 to
// 40, which is 30, or from 20 to 10 when the ends are swapped.
TEST_F(BenefitTest, ValueAndBenefitHelpersFollowEitherOrientation) {
  ZQKService& service = MakeService();
  SetItem(ZQKService::BenefitItemID, 75);
  EXPECT_EQ(service.GetValueByBenefit(50, 10, 20, 40), 30);
  EXPECT_EQ(service.GetValueByBenefit(50, 40, 20, 10), 15);
  EXPECT_FLOAT_EQ(service.GetValueByBenefit(50, 10.0f, 20.0f, 40.0f), 30.0f);
  // The inverse takes the value last: 5 lies below the low end and gives 0, 15 is halfway from 10
  // to 20 and gives half of 50, and 40 gives 100.
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 5), 0);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 15), 25);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 10, 20, 40, 40), 100);
  EXPECT_EQ(ZQKService::GetBenefitValue(50, 25, 20, 15, 25), 0);
}

}  // namespace
}  // namespace Qv
