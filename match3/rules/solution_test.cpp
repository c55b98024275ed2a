/*
 * Tests match analysis on small drawn boards, then the routine that resolves the solutions found.
 * The analysis cases run from a table through one parameterised test. The resolving tests set up
 * combination rows and the static lastSwaped list, hand solutions to MatchSolutions, step frames
 * and look at what stands on the board. Tests with several boards call TearDown and SetUp inside
 * their loops, so each case starts on a new fixture state.
 */
#include "match3/rules/solution.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/content.h"
#include "host/core/host.h"
#include "match3/content/content_types.h"
#include "match3/content/simple_bomb.h"
#include "match3/rules/rules_test_board.h"

using Kestav::GameCore::int2;

namespace {

// One board and the solution expected from it. The last string of a board is row y = 0, so the L
// in the table has its corner at (0,0). The slot asked about and the origin reported are separate,
// because they can differ.
struct AnalysisCase {
  const char* name;
  std::vector<std::string> board;
  int2 at;
  bool squares;
  bool extended;
  int count;  // 0: no match
  bool horizontal, vertical, square;
  int2 origin;  // x, y of the solution
};

// A capital letter is a resting chip, a lower-case one a falling chip, a star a universal chip and
// a dot a slot without a chip. In UniversalExtended the analysis is asked at (1,0) but reports its
// origin at (2,0), a slot with a colour of its own.
const AnalysisCase kAnalysisCases[] = {
    {"LineOfThree", {"RRR"}, {1, 0}, true, false, 3, true, false, false, {1, 0}},
    {"LineEnd", {"RRRG"}, {0, 0}, true, false, 3, true, false, false, {0, 0}},
    {"TwoAreNoLine", {"RRG"}, {0, 0}, true, false, 0, false, false, false, {}},
    {"LOfFiveAtCorner", {"R..", "R..", "RRR"}, {0, 0}, true, false, 5, true, true, false, {0, 0}},
    {"SquareOn", {"RR", "RR"}, {0, 0}, true, false, 4, false, false, true, {0, 0}},
    {"SquareOff", {"RR", "RR"}, {0, 0}, false, false, 0, false, false, false, {}},
    {"BlockTwoByThree", {"RRR", "RRR"}, {1, 0}, true, false, 6, true, false, true, {1, 0}},
    {"FallingThirdBreaksTheLine", {"RRrR"}, {0, 0}, true, false, 0, false, false, false, {}},
    {"FallingChipIsNotMatched", {"rRR"}, {2, 0}, true, false, 0, false, false, false, {}},
    {"UniversalBaseOwnSlot", {"R*R"}, {1, 0}, true, false, 0, false, false, false, {}},
    {"UniversalBaseFromRed", {"R*R"}, {0, 0}, true, false, 3, true, false, false, {0, 0}},
    {"UniversalExtended", {"R*R"}, {1, 0}, true, true, 3, true, false, false, {2, 0}},
    {"UniversalExtendedOtherColours", {"G*R"}, {1, 0}, true, true, 0, false, false, false, {}},
    {"OtherColourStops", {"RRGR"}, {0, 0}, true, false, 0, false, false, false, {}},
};

// Uses the extended rule for all rows, since one object can then run both its own analysis and the
// one it inherits.
class AnalysisTest : public rules_test::BoardFixture<ExtendedMatchThreeSwapRule>,
                     public ::testing::WithParamInterface<AnalysisCase> {};

TEST_P(AnalysisTest, Board) {
  const AnalysisCase& c = GetParam();
  Board(c.board);
  swap->squares = c.squares;
  // The qualified call skips the virtual override and runs the base analysis on the same object;
  // the plain call runs the extended one.
  std::optional<Solution> found =
      c.extended ? swap->MatchAnaliz(At(c.at.x, c.at.y)) : swap->MatchThreeSwapRule::MatchAnaliz(At(c.at.x, c.at.y));
  if (c.count == 0) {
    EXPECT_FALSE(found.has_value());
    return;
  }
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->count, c.count);
  EXPECT_EQ(found->potential, c.count);
  EXPECT_EQ(static_cast<int>(found->contents.size()), c.count);
  EXPECT_EQ(found->horizontal, c.horizontal);
  EXPECT_EQ(found->vertical, c.vertical);
  EXPECT_EQ(found->square, c.square);
  EXPECT_EQ(found->x, c.origin.x);
  EXPECT_EQ(found->y, c.origin.y);
  // The rows that expect a match all expect red, including those in which a universal chip takes
  // part.
  EXPECT_EQ(found->color, ItemColor::Red);
  // The analysed slot's content first, no content twice.
  EXPECT_EQ(found->contents[0].get(), At(c.origin.x, c.origin.y)->chip());
  // Compares each pair once. A block of 2 by 3 belongs to a line and to squares at the same time,
  // so its six chips could easily be listed twice.
  for (size_t i = 0; i < found->contents.size(); ++i)
    for (size_t j = i + 1; j < found->contents.size(); ++j) EXPECT_NE(found->contents[i], found->contents[j]);
}

INSTANTIATE_TEST_SUITE_P(Boards, AnalysisTest, ::testing::ValuesIn(kAnalysisCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Shared helpers for resolving: named bomb templates, a driver that runs the routine, and a way to
// tell which template a chip on the board came from.
class ResolveTest : public rules_test::BoardFixture<> {
 protected:
  // A bomb template under a name of its own.
  template <class T = rules_test::TestBomb>
  T& BombTemplate(const std::string& name) {
    return RegisteredTemplate<T>(name);
  }
  // Runs the routine to its end, frame after frame.
  void Resolve(std::vector<Solution> solutions) {
    // Sixty steps of 1/60 give the routine one second of game time. The handle stays in scope
    // until they are done.
    host::RoutineHandle handle = swap->StartRoutine(swap->MatchSolutions(std::move(solutions)));
    for (int i = 0; i < 60; ++i) host::Host::Step(1.0f / 60.0f);
    (void)handle;
  }
  // An empty string stands for an empty slot as well as for a chip without a template, so callers
  // can scan the board without null checks.
  static std::string Template(Slot* slot) {
    IChip* chip = slot->chip();
    return chip != nullptr && chip->original() != nullptr ? chip->original()->name() : "";
  }
};

// Each of the three red slots reports the same line, which gives three solutions with the same
// chips. Resolving one uses the chips up, so the date and the trick count rise by one and not by
// three.
TEST_F(ResolveTest, ThreeOverlappingSolutionsResolveOnce) {
  Board({"RRR", "GBG"});
  AddScoreNumbers();
  std::vector<Solution> solutions = swap->FindSolutions();
  ASSERT_EQ(solutions.size(), 3u);
  for (const Solution& s : solutions) EXPECT_EQ(s.potential, 3);
  const int date = swap->matchDate;
  Resolve(solutions);
  EXPECT_EQ(swap->matchDate, date + 1);
  EXPECT_EQ(swap->matchTrick, 1);
  // One number for the resolved match, in its colour, at full size.
  EXPECT_EQ(ShownScores(), std::vector<std::string>{"30"});
  for (ScoreEffect* number : Kestav::GameCore::ILiveContent::GetAll<ScoreEffect>()) {
    EXPECT_EQ(number->transform().localScale(), host::Vector3::One());
    EXPECT_EQ(number->label->color, RealColors::Get(ItemColor::Red));
  }
  // The matched row is y = 1, the first string; the row below it has no match and must stay.
  for (int x = 0; x < 3; ++x) {
    EXPECT_EQ(At(x, 1)->chip(), nullptr) << x;
    EXPECT_NE(At(x, 0)->chip(), nullptr) << x;
  }
}

// Without a swap the bomb goes to the corner (0,0). With (2,0) and (2,1) as the swapped pair it
// goes to (2,0), since (2,1) is not part of the match.
TEST_F(ResolveTest, CrossBombGoesToTheCornerOrTheSwappedSlot) {
  for (bool swapped : {false, true}) {
    SCOPED_TRACE(swapped);
    TearDown();
    SetUp();
    Board({"R..", "R..", "RRR"});
    swap->combinations.push_back({host::Ref<IChip>(&BombTemplate("CrossBomb")), Combination::Type::Cross, 5});
    if (swapped) MatchThreeSwapRule::lastSwaped = {host::Ref<Slot>(At(2, 0)), host::Ref<Slot>(At(2, 1))};
    Resolve({*swap->MatchAnaliz(At(0, 0))});
    const int2 expected = swapped ? int2(2, 0) : int2(0, 0);
    EXPECT_EQ(Template(At(expected.x, expected.y)), "CrossBomb");
    // The bomb carries the date of the match that made it, which is how it can be told from older
    // bombs.
    EXPECT_EQ(At(expected.x, expected.y)->chip()->birthDate, swap->matchDate);
    // The slot that got the bomb leaves the swapped list; the other stays.
    if (swapped) {
      EXPECT_EQ(MatchThreeSwapRule::lastSwaped.size(), 1u);
    }
  }
}

// Four in a row fit the first row of the table. Five in a row fit both rows and still give
// LineBomb, because it stands first. The L has five chips but is no plain horizontal line, so it
// falls through to AnyBomb, and three chips reach neither minimum.
TEST_F(ResolveTest, FirstFittingCombinationRow) {
  struct Case {
    std::vector<std::string> board;
    int2 at;
    const char* bomb;
  } cases[] = {
      {{"RRRR"}, {0, 0}, "LineBomb"},
      {{"RRRRR"}, {0, 0}, "LineBomb"},
      {{"R..", "R..", "RRR"}, {0, 0}, "AnyBomb"},
      {{"RRR"}, {0, 0}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.board.back());
    TearDown();
    SetUp();
    Board(c.board);
    swap->combinations.push_back({host::Ref<IChip>(&BombTemplate("LineBomb")), Combination::Type::Horizontal, 4});
    swap->combinations.push_back({host::Ref<IChip>(&BombTemplate("AnyBomb")), Combination::Type::Any, 5});
    Solution solution = *swap->MatchAnaliz(At(c.at.x, c.at.y));
    Resolve({solution});
    std::string made;
    // Scans all slots because the case is about which bomb is made and not where it lands.
    for (const auto& [position, ref] : Slot::all)
      if (!Template(ref.get()).empty()) made = Template(ref.get());
    EXPECT_EQ(made, c.bomb);
  }
}

// The sample rule's table: the shape of a match decides its bomb.
TEST_F(ResolveTest, EachShapeLeavesItsBombOfTheSampleTable) {
  struct Case {
    std::vector<std::string> board;
    int2 at;
    const char* bomb;
  } cases[] = {
      {{"R..", "R..", "RRR"}, {0, 0}, "SimpleBomb"}, {{"RRRRR"}, {0, 0}, "ColorBomb"},
      {{"R", "R", "R", "R", "R"}, {0, 0}, "ColorBomb"}, {{"RRRR"}, {0, 0}, "RowBomb"},
      {{"R", "R", "R", "R"}, {0, 0}, "ColumnBomb"},    {{"RR", "RR"}, {0, 0}, "Rocket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bomb);
    TearDown();
    SetUp();
    Board(c.board);
    std::map<std::string, IChip*> templates;
    // Several rows may name the same bomb, so the map makes one template per name and reuses it.
    // The rows are added in table order, which decides between rows that both fit.
    for (const rules_test::CombinationRow& row : rules_test::kSampleCombinations) {
      IChip*& bomb = templates[row.bomb];
      if (bomb == nullptr) bomb = &BombTemplate(row.bomb);
      swap->combinations.push_back({host::Ref<IChip>(bomb), row.type, row.minCount});
    }
    Resolve({*swap->MatchAnaliz(At(c.at.x, c.at.y))});
    std::string made;
    for (const auto& [position, ref] : Slot::all)
      if (!Template(ref.get()).empty()) made = Template(ref.get());
    EXPECT_EQ(made, c.bomb);
  }
}

// Checks the row by itself, without a board. Four chips meet the minimum of 4 and three do not,
// and with squares switched off even a square of sufficient size is refused.
TEST_F(ResolveTest, SquareRowNeedsSquaresOn) {
  Solution square;
  square.count = 4;
  square.square = true;
  const Combination row{nullptr, Combination::Type::Square, 4};
  EXPECT_TRUE(row.IsFit(square, true));
  EXPECT_FALSE(row.IsFit(square, false));
  square.count = 3;
  EXPECT_FALSE(row.IsFit(square, true));
}

TEST_F(ResolveTest, MatchWithABombSetsItOffAndPlacesNoBombOnIt) {
  Board({"RR.R"});
  rules_test::TestBomb& bomb = Make<rules_test::TestBomb>("SimpleBomb", At(2, 0));
  // The red bomb fills the gap at x = 2, which joins the chips on both sides into a line of four.
  bomb.colorValue = ItemColor::Red;
  swap->combinations.push_back({host::Ref<IChip>(&BombTemplate("LineBomb")), Combination::Type::Horizontal, 4});
  MatchThreeSwapRule::lastSwaped = {host::Ref<Slot>(At(2, 0))};
  Solution solution = *swap->MatchAnaliz(At(0, 0));
  ASSERT_EQ(solution.count, 4);
  // No frame is stepped before the checks below, so the bomb has to be set off and the new one
  // placed in the part of the routine that runs on start.
  host::RoutineHandle handle = swap->StartRoutine(swap->MatchSolutions({solution}));
  (void)handle;
  EXPECT_TRUE(bomb.destroying());
  // The swapped slot holds the bomb, so the new bomb goes to the middle.
  EXPECT_EQ(Template(At(2, 0)), "");
  int made = 0;
  for (int x = 0; x < 4; ++x) made += Template(At(x, 0)) == "LineBomb";
  EXPECT_EQ(made, 1);
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60.0f);
}

// The area bomb in a match goes off a little later; the bomb the match
// leaves beside it, born in that match, survives the blast.
TEST_F(ResolveTest, TheBombAMatchLeavesSurvivesTheBlastsOfThatMatch) {
  RegisterContentTypes(host::TypeRegistry::Main());
  Board({"GBGB", "RR.R"});
  SimpleBomb& bomb = Make<SimpleBomb>("SimpleBomb", At(2, 0));
  bomb.SetColor(ItemColor::Red);
  swap->combinations.push_back(
      {host::Ref<IChip>(&BombTemplate<SimpleBomb>("SimpleBomb")), Combination::Type::Horizontal, 4});
  // Names the old bomb's slot as the swapped one, although that slot cannot take the new bomb
  // while the old one stands there.
  MatchThreeSwapRule::lastSwaped = {host::Ref<Slot>(At(2, 0))};
  Solution solution = *swap->MatchAnaliz(At(0, 0));
  ASSERT_EQ(solution.count, 4);
  Resolve({solution});
  for (int i = 0; i < 30; ++i) host::Host::Step(1.0f / 60.0f);
  // The blast took the chips above the old bomb.
  for (int x = 1; x < 4; ++x) EXPECT_EQ(At(x, 1)->chip(), nullptr) << x;
  // The chip at (0,1) is two columns from the old bomb at x = 2 and so lies outside its blast.
  EXPECT_NE(At(0, 1)->chip(), nullptr);
  int made = 0;
  for (int x = 0; x < 4; ++x) {
    auto* left = dynamic_cast<SimpleBomb*>(At(x, 0)->chip());
    if (left == nullptr) continue;
    ++made;
    // Guards the test itself: a new bomb more than one column from the blast's centre would
    // survive without proving anything.
    EXPECT_LE(std::abs(x - 2), 1) << "the new bomb stands outside the blast";
    EXPECT_FALSE(left->destroying());
    EXPECT_EQ(left->color(), ItemColor::Red);
  }
  EXPECT_EQ(made, 1);
}

// The three chips form a valid line, so it is the cleared isPlaying flag alone that keeps them on
// the board.
TEST_F(ResolveTest, NotPlayingResolvesNothing) {
  Board({"RRR"});
  SessionInfo::current()->isPlaying = false;
  Resolve(swap->FindSolutions());
  EXPECT_EQ(swap->matchTrick, 0);
  for (int x = 0; x < 3; ++x) EXPECT_NE(At(x, 0)->chip(), nullptr);
}

TEST_F(ResolveTest, TapSolutionStartsTheTapAndSkipsTheOverlapTest) {
  // Records the tapped slots in place of a real tap, so the test sees that the tap was started
  // without its effects mixing into the counts.
  struct TapRule : MatchThreeSwapRule {
    std::vector<Slot*> taps;
    host::Routine ClickOn(Slot* slot) override {
      taps.push_back(slot);
      co_return;
    }
  };
  auto& tapRule = host::GameObject::Create("TapRule").AddComponent<TapRule>();
  // Both the session and the fixture's pointer must name the new rule before the board is built
  // and the solutions are resolved.
  SessionInfo::current()->rule = host::Ref<LevelRule>(&tapRule);
  swap = &tapRule;
  Board({"RRR"});
  rules_test::TestBomb& bomb = Make<rules_test::TestBomb>("TapBomb", At(1, 0));
  bomb.clickable = true;
  Solution tap;
  tap.count = 1;
  tap.potential = 9;
  tap.contents = {host::Ref<ISlotContent>(&bomb)};
  tap.bombSlot = host::Ref<Slot>(At(1, 0));
  // The line goes first (it needs the tap's cell, still free), the tap then.
  Solution line = *swap->MatchAnaliz(At(0, 0));
  line.potential = 10;
  // The tap is passed first although its potential is lower, 9 against 10, so the order of
  // resolving cannot come from the order of the list.
  Resolve({tap, line});
  EXPECT_EQ(tapRule.taps, std::vector<Slot*>{At(1, 0)});
  // The line alone raises the count, as the overriding ClickOn does nothing but record.
  EXPECT_EQ(swap->matchTrick, 1);
}

}  // namespace
