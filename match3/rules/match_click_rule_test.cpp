/*
 * Checks the tap rule on small boards written as strings, where the first string is the highest
 * row. Two table tests call Matcher and CombinationBoxFits directly; the tests that tap start
 * Match as a routine and, where the outcome takes time, step the host by hand at 60 frames a
 * second. The fixture gives a session of 10 moves and puts the rule in Wait, so spent moves, the
 * matching flag and the mode can be read after a tap.
 */
#include "match3/rules/match_click_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "match3/rules/chip_mix.h"
#include "match3/rules/rules_test_board.h"
#include "match3/rules/rules_types.h"
#include "match3/session/level_design.h"

using Kestav::GameCore::int2;

namespace {

// A mix that lasts a few frames and counts its runs.
class FramesMix : public IChipMix {
 public:
  static inline int runs = 0;
  void Prepare(IChip*, IChip*) override {}
  host::Routine Destroying() override {
    ++runs;
    // The run is counted before the first yield, so runs goes up as soon as the mix starts, while
    // the routine itself lasts three more frames.
    for (int i = 0; i < 3; ++i) co_yield nullptr;
  }
};

class TapFixture : public rules_test::BoardFixture<MatchClickRule> {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    auto design = std::make_unique<LevelDesign>();
    design->movesCount = 10;
    SessionInfo::current()->SetDesign(std::move(design));
    // Match does nothing unless the board waits, so without this line a tap in these tests would
    // have no effect.
    swap->mode = PlayingMode::Wait;
  }
  static void Frames(int count) {
    for (int i = 0; i < count; ++i) host::Host::Step(1.0f / 60.0f);
  }
  static int Moves() { return SessionInfo::current()->GetMovesCount(); }
  // The positions of a group, sorted.
  static std::vector<int2> Cells(const std::vector<Slot*>& slots) {
    std::vector<int2> cells;
    for (Slot* s : slots) cells.push_back(s->position);
    // Sorted by row, then column, so the expected lists do not depend on the order in which the
    // search visits the slots.
    std::sort(cells.begin(), cells.end(), [](int2 a, int2 b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return cells;
  }
  // StartRoutine runs Match up to its first yield at once; the tests rely on it when they read the
  // mode and the moves right after a tap, before any frame.
  void Tap(int x, int y) { swap->StartRoutine(swap->Match(At(x, y))); }
  // Chips of the board that stay a while once hit.
  static void Linger() {
    for (auto* chip : Kestav::GameCore::ILiveContent::GetAll<field_test::TestChip>()) chip->showFrames = 100;
  }
};

TEST_F(TapFixture, MatcherFindsGroupsThroughStraightSidesOnly) {
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int2 first;
    std::vector<int2> expected;
  } cases[] = {
      {"straight pair", {"RR"}, {0, 0}, {{0, 0}, {1, 0}}},
      {"corner pair", {".R", "R."}, {0, 0}, {{0, 0}}},
      {"red, universal, blue", {"R*B"}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}}},
      {"lone chip", {"RG"}, {0, 0}, {{0, 0}}},
      {"empty slot", {".R"}, {0, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row needs a fresh board. Tearing down first keeps the calls paired, since the test
    // framework has already run SetUp once and will run TearDown after the last row.
    TearDown();
    SetUp();
    Board(c.board);
    std::vector<Slot*> group;
    MatchClickRule::Matcher(group, At(c.first.x, c.first.y));
    EXPECT_EQ(Cells(group), c.expected);
  }
}

TEST_F(TapFixture, CombinationBoxTable) {
  struct Case {
    const char* name;
    std::vector<int2> cells;
    int minCount, minV, minH;
    bool vert, inCells, expected;
  } cases[] = {
      {"4 in a row, default row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, 1, 1, false, false, false},
      {"2x2, default row", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4, 1, 1, false, false, true},
      {"too few", {{0, 0}, {1, 0}, {0, 1}}, 4, 1, 1, false, false, false},
      {"upright wanted, upright box", {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, 4, 2, 1, true, false, true},
      {"upright wanted, lying box", {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 2}}, 4, 2, 1, true, false, false},
      {"lying wanted, lying box", {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, 4, 1, 2, false, false, true},
      {"lying wanted, square box", {{0, 0}, {1, 0}, {2, 0}, {2, 2}}, 4, 1, 2, false, false, false},
      // Counted in cells a row of 4 is 4 wide and 1 high.
      {"cells: 4 in a row, 1x4 row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, 1, 4, false, true, true},
      {"cells: 4 in a row, 2x2 row", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, 2, 2, false, true, false},
      {"cells: square", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 4, 2, 2, false, true, true},
  };
  // Four cells in a row measure 3 by 0 as distances, so a least height of 1 refuses them; counted
  // in cells they measure 4 by 1 and pass. Cells that reach 2 both ways fail the lying row, which
  // needs width strictly above height.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CombinationBoxFits(c.cells, c.minCount, c.minV, c.minH, c.vert, c.inCells), c.expected);
  }
}

TEST_F(TapFixture, ALoneChipSpendsNothingAndAGroupSpendsOneMove) {
  Board({"RRG", "BYB"});
  Linger();
  // The green chip touches only a red and a blue one, so its group has one chip and the tap must
  // leave the moves, the flag and the mode as they were.
  Tap(2, 1);
  Frames(2);
  EXPECT_EQ(Moves(), 10);
  EXPECT_FALSE(swap->matching);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Wait);
  Tap(0, 1);
  EXPECT_TRUE(swap->matching);
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
  EXPECT_TRUE(At(0, 1)->chip()->destroying());
  EXPECT_TRUE(At(1, 1)->chip()->destroying());
  EXPECT_FALSE(At(2, 1)->chip()->destroying());
  // Twelve frames are 0.2 s, far fewer than the 100 the hit chips linger, so the tap must be over
  // before the chips are.
  Frames(12);
  EXPECT_EQ(Moves(), 9);
  EXPECT_FALSE(swap->matching);
}

// The tapped slot holds a coloured block, so it does not fly: the chips
// gather in the slot of one of the flying chips.
TEST_F(TapFixture, ChipsFlyIntoAFlyingChipsSlotWhenTheTappedOneDoesNotFly) {
  Board({".RR"});
  Linger();
  field_test::TestBlock& block = Make<field_test::TestBlock>("Block", At(0, 0));
  block.colorValue = ItemColor::Red;
  block.showFrames = 100;
  // Positions and chip pointers are taken before the tap, because the chips move once it starts.
  const host::Vector3 own[] = {At(1, 0)->transform().position(), At(2, 0)->transform().position()};
  IChip* chips[] = {At(1, 0)->chip(), At(2, 0)->chip()};
  Tap(0, 0);
  Frames(30);
  ASSERT_NE(chips[0], nullptr);
  const host::Vector3 a = chips[0]->transform().position(), b = chips[1]->transform().position();
  EXPECT_EQ(a, b);
  // Either flying chip's slot is accepted; the test does not fix which of the two is picked.
  EXPECT_TRUE(a == own[0] || a == own[1]);
  EXPECT_EQ(Moves(), 9);
}

TEST_F(TapFixture, ABombTappedAloneSpendsOneMove) {
  Board({"G.B"});
  auto& bomb = Make<rules_test::TestBomb>("Bomb", At(1, 0));
  Tap(1, 0);
  EXPECT_EQ(Moves(), 9);
  EXPECT_TRUE(bomb.destroying());
  EXPECT_EQ(swap->GetMode(), PlayingMode::Matching);
}

TEST_F(TapFixture, ABombWithAListedNeighbourSlidesInAndMixes) {
  auto& reg = host::TypeRegistry::Main();
  // The registry is shared by the whole process, so the rule types are registered only if an
  // earlier test has not done it.
  if (reg.Find(typeid(IChipMix)) == nullptr) RegisterRulesTypes(reg);
  host::Reflect<FramesMix>(reg, "FramesMix", "IChipMix");
  FramesMix::runs = 0;
  BombMix row;
  // The row names templates, not live chips; SetOriginal below ties the two bombs on the board to
  // them so that the row applies.
  row.firstBomb = host::Ref<IChip>(&RegisteredTemplate<rules_test::TestBomb>("A"));
  row.secondBomb = host::Ref<IChip>(&RegisteredTemplate<rules_test::TestBomb>("B"));
  row.mix = host::Ref<IChipMix>(&RegisteredTemplate<FramesMix>("Mix"));
  swap->bombMixes = {row};
  Board({"..G"});
  Make<rules_test::TestBomb>("A", At(0, 0)).SetOriginal(&row.firstBomb->gameObject());
  auto& partner = Make<rules_test::TestBomb>("B", At(1, 0));
  partner.SetOriginal(&row.secondBomb->gameObject());
  const host::Vector3 start = partner.transform().position();
  Tap(0, 0);
  EXPECT_TRUE(swap->matching);
  EXPECT_EQ(Moves(), 9);
  Frames(6);  // 0.1 s: half way
  const float half = (start.x + At(0, 0)->transform().position().x) / 2.0f;
  EXPECT_NEAR(partner.transform().position().x, half, 0.05f);
  // Fourteen frames in all are about 0.23 s, past the 0.2 s slide, so the mix has started and both
  // slots are empty.
  Frames(8);
  EXPECT_EQ(FramesMix::runs, 1);
  EXPECT_EQ(At(0, 0)->chip(), nullptr);
  EXPECT_EQ(At(1, 0)->chip(), nullptr);
  EXPECT_TRUE(swap->mixTrick);
  // Six more frames outlast the three yields of the mix, after which the tap is over; the move
  // spent at its start is not spent again.
  Frames(6);
  EXPECT_FALSE(swap->matching);
  EXPECT_EQ(Moves(), 9);
}

TEST_F(TapFixture, ClickableChipsAreTheOnlyMovesAndABombKeepsMovesAlive) {
  Board({"RRG", "BYB"});
  EXPECT_EQ(swap->FindMoves(false).size(), 1u);
  // The bomb takes a corner and leaves the red pair in place, yet the pair drops out of the list:
  // one clickable chip is enough to hide the groups.
  auto& bomb = Make<rules_test::TestBomb>("Bomb", At(2, 0));
  bomb.clickable = true;
  const auto moves = swap->FindMoves(false);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(Cells(moves[0]), (std::vector<int2>{{2, 0}}));

  TearDown();
  SetUp();
  Board({"RG", "BY"});
  EXPECT_FALSE(swap->IsThereAnyMoves());
  // The bomb has no colour to match, so the move found here can only come from the bomb itself.
  At(1, 0)->chip()->Kill();
  Make<rules_test::TestBomb>("Bomb", At(1, 0)).colorValue = ItemColor::Uncolored;
  EXPECT_TRUE(swap->IsThereAnyMoves());
}

}  // namespace
