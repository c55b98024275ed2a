/*
 * Checks the integer grid on small maps whose results can be worked out by hand. The cases
 * concentrate on the borders: points and rectangles partly or wholly outside, empty maps, sizes
 * near INT_MAX and blocks cut off at the edge. Expected offsets follow x + y * Width, so they also
 * pin down the row-by-row order of the results.
 */
#include "framework/toolkit/value_map.h"

#include <climits>

#include <gtest/gtest.h>

namespace Zelvo::Common {
namespace {

TEST(ValueMapTest, AccessInsideAndOutside) {
  ValueMap map(3, 2, 7);
  EXPECT_EQ(map.Values.size(), 6u);
  EXPECT_EQ(map.Get(2, 1, -1), 7);
  EXPECT_EQ(map.Get(3, 0, -1), -1);
  EXPECT_EQ(map.Get(-1, 0, -1), -1);
  int x = 0, y = 0;
  map.GetXY(x, y, 5);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 1);
  map.GetXY(x, y, 6);
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
  EXPECT_EQ(map.GetOffset(1, 1), 4);
  EXPECT_EQ(map.GetOffset(0, 2), -1);

  map.Set(1, 1, 9);
  map.Set(5, 5, 9);  // ignored
  map.Set(100, 9);   // ignored
  EXPECT_EQ(map[4], 9);
  EXPECT_EQ(map[-1], 0);
  EXPECT_EQ(map[6], 0);

  // The negative width becomes 0, which empties the map although the height stays 4.
  ValueMap negative(-2, 4, 1);
  EXPECT_EQ(negative.Width, 0);
  EXPECT_TRUE(negative.Values.empty());
  int lx = 3, ly = 3;
  EXPECT_FALSE(negative.Limit(lx, ly));
  EXPECT_EQ(lx, -1);
}

TEST(ValueMapTest, LimitClipsRectangles) {
  ValueMap map(4, 3, 0);
  int x0 = -2, y0 = 1, x1 = 9, y1 = 2;
  EXPECT_TRUE(map.Limit(x0, y0, x1, y1));
  EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{0, 1, 4, 2}));
  // The rectangle starts right of the last column, so all four values turn to -1, even the y range
  // that would have fitted.
  x0 = 5, y0 = 0, x1 = 8, y1 = 3;
  EXPECT_FALSE(map.Limit(x0, y0, x1, y1));
  EXPECT_EQ((std::vector<int>{x0, y0, x1, y1}), (std::vector<int>{-1, -1, -1, -1}));
  int px = 10, py = -3;
  EXPECT_TRUE(map.Limit(px, py));
  EXPECT_EQ(px, 3);
  EXPECT_EQ(py, 0);
}

TEST(ValueMapTest, FillAndCountAreClipped) {
  ValueMap map(4, 4, 0);
  map.Fill(2, 2, 10, 10, 5);
  map.FillLine(-1, 0, 2, 3);
  // Covers the whole map with 0 and so wipes both fills above; all 16 cells count as 0 and the
  // fills are repeated below.
  map.Fill(0, 0, INT_MAX, INT_MAX, 0);  // no overflow
  EXPECT_EQ(map.CountValues(0, 0, 4, 4, 0, 0), 16);
  map.Fill(2, 2, 10, 10, 5);
  map.FillLine(-1, 0, 2, 3);
  EXPECT_EQ(map.CountValues(0, 0, 4, 4, 5, 5), 4);
  // Four cells hold 5, and the line from x = -1 with width 2 leaves a single 3 at (0, 0), making
  // 5.
  EXPECT_EQ(map.CountValues(-5, -5, 100, 100, 3, 5), 5);
  EXPECT_EQ(map.Get(0, 0, -1), 3);
  EXPECT_EQ(map.Get(1, 0, -1), 0);
  EXPECT_EQ(map.CountValues(4, 0, 2, 2, 0, 10), 0);
}

TEST(ValueMapTest, UnitMapCountsBlocks) {
  ValueMap ones(3, 3, 1);
  ValueMap unit = ones.UnitMap(2, 1, 1);
  EXPECT_EQ(unit.Width, 2);
  EXPECT_EQ(unit.Height, 2);
  // One full block of 4 cells, two edge blocks of 2 and a corner block of 1.
  EXPECT_EQ(unit.Values, (std::vector<int>{4, 2, 2, 1}));
  ValueMap copy = ones.UnitMap(1, 1, 1);
  EXPECT_EQ(copy.Values, ones.Values);

  int x0, y0, w, h;
  ones.GetRectByPosOnUnitMap(x0, y0, w, h, 2, 1, 1);
  EXPECT_EQ((std::vector<int>{x0, y0, w, h}), (std::vector<int>{2, 2, 1, 1}));
  // Block 2 would start at column 4, past the 3 columns.
  ones.GetRectByPosOnUnitMap(x0, y0, w, h, 2, 2, 0);
  EXPECT_EQ((std::vector<int>{x0, y0, w, h}), (std::vector<int>{-1, -1, 0, 0}));
  ones.GetRectByPosOnUnitMap(x0, y0, w, h, 1, 0, 0);
  EXPECT_EQ((std::vector<int>{x0, y0, w, h}), (std::vector<int>{-1, -1, 0, 0}));
}

TEST(ValueMapTest, CollectsPlacesInRectAndCircle) {
  ValueMap map(5, 5, 0);
  map.Set(1, 0, 2);
  map.Set(3, 1, 2);
  map.Set(0, 2, 2);
  // The 99 already in the list must survive, since the call appends.
  std::vector<int> offsets{99};
  map.CollectPlacesInRect(0, 0, 5, 5, 2, 2, offsets);
  EXPECT_EQ(offsets, (std::vector<int>{99, 1, 8, 10}));

  // Cells within [xc - r, xc + r) whose squared distance lies in [rMin^2, rMax^2].
  ValueMap zeros(5, 5, 0);
  // The upper ends are exclusive: (3, 2) lies at distance 1 but outside [1, 3).
  EXPECT_EQ(zeros.CollectPlacesInCircle(2, 2, 1, 1, 0, 0), (std::vector<int>{7, 11}));
  // With a minimum radius of 0 the centre counts. The box [-1, 1) is cut to [0, 1), so (1, 0) and
  // (0, 1) drop out although their distance is 1.
  EXPECT_EQ(zeros.CollectPlacesInCircle(0, 0, 0, 1, 0, 0), (std::vector<int>{0}));
  EXPECT_TRUE(zeros.CollectPlacesInCircle(2, 2, 0, 0, 0, 0).empty());
}

}  // namespace
}  // namespace Zelvo::Common
