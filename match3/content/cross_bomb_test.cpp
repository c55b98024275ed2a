#include "match3/content/cross_bomb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/testing/log_capture.h"
#include "match3/content/bomb_test_board.h"

namespace {

using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

class CrossBombTest : public bomb_test::BombBoard {
 protected:
  // 'L' a red line bomb, 'K' a clickable grey line bomb; `setUp` sets its
  // directions and thickness.
  CrossBombBase* Board(const std::vector<std::string>& rows, const std::function<void(CrossBombBase&)>& setUp) {
    CrossBombBase* made = nullptr;
    BombBoard::Board(rows, [&](char letter, Slot* slot) {
      if (letter == 'L') {
        CrossBomb& bomb = Make<CrossBomb>("CrossBomb", slot);
        bomb.SetColor(ItemColor::Red);
        made = &bomb;
      } else if (letter == 'K') {
        made = &Make<ClickableGreyCrossBomb>("ClickableGreyCrossBomb", slot);
      } else {
        FAIL() << letter;
      }
    });
    if (made != nullptr) setUp(*made);
    return made;
  }
  static void LeftRight(CrossBombBase& b) { b.left = b.right = true; }
};

// Per case the cells hit, in order, each with the wave (1 = the first,
// 0.06 s apart), the group size and when the bomb leaves its slot.
TEST_F(CrossBombTest, WavesHitTheirCellsOneStepPerWave) {
  struct Hit {
    int2 cell;
    int wave;
  };
  struct Case {
    const char* name;
    std::vector<std::string> board;
    int2 bomb;
    std::function<void(CrossBombBase&)> setUp;
    std::vector<Hit> hits;
    size_t group;
    int waves;  // the waves the routine runs, the last one dropping the lines
  };
  const std::vector<Case> cases = {
      {"left and right at the left edge", {"L...."}, {0, 0}, LeftRight,
       {{{1, 0}, 1}, {{2, 0}, 2}, {{3, 0}, 3}, {{4, 0}, 4}}, 5, 5},
      {"horizontal with offset 1: three rows from one cell beside it",
       {".....", "..L..", "....."}, {2, 1},
       [](CrossBombBase& b) {
         LeftRight(b);
         b.offset = 1;
       },
       {{{3, 1}, 1}, {{3, 0}, 1}, {{3, 2}, 1}, {{1, 1}, 1}, {{1, 2}, 1}, {{1, 0}, 1},
        {{4, 1}, 2}, {{4, 0}, 2}, {{4, 2}, 2}, {{0, 1}, 2}, {{0, 2}, 2}, {{0, 0}, 2}},
       13, 3},
      {"a hole: skipped, the wave goes on behind it", {"L. .."}, {0, 0},
       [](CrossBombBase& b) { b.right = true; }, {{{1, 0}, 1}, {{3, 0}, 3}, {{4, 0}, 4}}, 4, 5},
      {"no direction: nothing", {".L."}, {1, 0}, [](CrossBombBase&) {}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    SetUp();
    seen.clear();
    Board(c.board, c.setUp);
    const float gone = SetOff(c.bomb.x, c.bomb.y);
    const std::vector<bomb_test::HitSeen> blast = Blast();
    std::vector<int2> expected;
    for (const Hit& h : c.hits) expected.push_back(h.cell);
    EXPECT_EQ(Cells(blast), expected);
    for (size_t i = 0; i < blast.size() && i < c.hits.size(); ++i) {
      EXPECT_NEAR(blast[i].time, kLead + (c.hits[i].wave - 1) * CrossBombBase::kWaveDelay, kTimeTolerance) << i;
      EXPECT_EQ(blast[i].groupSize, c.group);
    }
    EXPECT_NEAR(gone, kLead + c.waves * CrossBombBase::kWaveDelay, 2 * kTimeTolerance);
  }
}

// All eight lines through the middle of a 9 x 9 area: each cell of the
// row, the column and both diagonals once; its own cell is in the group
// but no wave hits it; four waves reach the edge and a fifth ends the lines.
TEST_F(CrossBombTest, AStarBombHitsRowColumnAndDiagonalsOnce) {
  std::vector<std::string> rows(9, std::string(9, '.'));
  rows[4][4] = 'L';
  Board(rows, [](CrossBombBase& b) {
    b.top = b.topRight = b.right = b.bottomRight = b.bottom = b.bottomLeft = b.left = b.topLeft = true;
  });
  const float gone = SetOff(4, 4);
  std::map<std::pair<int, int>, int> hits;
  float last = 0.0f;
  for (const bomb_test::HitSeen& s : Blast()) {
    ++hits[{s.cell.x, s.cell.y}];
    last = std::max(last, s.time);
    EXPECT_EQ(s.groupSize, 33u);
  }
  EXPECT_EQ(hits.size(), 32u);
  for (const auto& [cell, count] : hits) {
    const int dx = cell.first - 4, dy = cell.second - 4;
    EXPECT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy)) << cell.first << "," << cell.second;
    EXPECT_EQ(count, 1);
  }
  EXPECT_FALSE(hits.contains({4, 4}));
  EXPECT_NEAR(last, kLead + 3 * CrossBombBase::kWaveDelay, kTimeTolerance);
  EXPECT_NEAR(gone, kLead + 5 * CrossBombBase::kWaveDelay, 2 * kTimeTolerance);
}

TEST_F(CrossBombTest, SidesComeInTheirFixedOrder) {
  CrossBombBase* bomb = Board({"L"}, [](CrossBombBase& b) { b.left = b.top = b.bottomRight = true; });
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->Sides(), (std::vector<Side>{Side::Top, Side::BottomRight, Side::Left}));
}

// The clickable kind reports its cells ahead, wave by wave, with repeats and
// with the cells across its lines that lie outside the area.
TEST_F(CrossBombTest, TheClickableLineBombReportsItsWaveCells) {
  auto* bomb = dynamic_cast<ClickableGreyCrossBomb*>(Board({"...", "...", "K.."}, [](CrossBombBase& b) {
    b.top = b.right = true;
    b.offset = 1;
  }));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->GetExplodingSlots(), (std::vector<int2>{{0, 0},
                                                           {1, 0}, {1, -1}, {1, 1},
                                                           {0, 1}, {1, 1}, {-1, 1},
                                                           {2, 0}, {2, -1}, {2, 1},
                                                           {0, 2}, {1, 2}, {-1, 2}}));
  EXPECT_EQ(bomb->GetPotential(), 10);
  EXPECT_TRUE(bomb->IsClickable());
  EXPECT_EQ(bomb->destroyReward(), 3);
}

// A wind-up flag that never clears would hold the bomb, and gravity with
// it, for good: the hold ends after its longest time, with a warning, and
// the waves fire.
TEST_F(CrossBombTest, AHoldThatNeverEndsIsCutShortAndTheBombFires) {
  CrossBombBase* bomb = Board({"L.."}, [](CrossBombBase& b) {
    b.right = true;
    b.animating = true;
  });
  ASSERT_NE(bomb, nullptr);
  host::testing::LogCapture log;
  const float gone = SetOff(0, 0, CrossBombBase::kMaxHold + 1.0f);
  const std::vector<bomb_test::HitSeen> blast = Blast();
  EXPECT_EQ(Cells(blast), (std::vector<int2>{{1, 0}, {2, 0}}));
  ASSERT_FALSE(blast.empty());
  EXPECT_NEAR(blast[0].time, kLead + CrossBombBase::kMaxHold, 3 * kTimeTolerance);
  EXPECT_GT(gone, CrossBombBase::kMaxHold);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "CrossBomb: Destroying: still animating after 3 s; the waves start");
}

}  // namespace
