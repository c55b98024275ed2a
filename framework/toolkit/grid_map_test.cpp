/*
 * Checks GridMap's layout, its conversion between world and cells, the item lookup and the search
 * for free places. Most tests share a 10 by 10 area that starts at the origin and has 11 by 11
 * cells of 10/11, which the expected counts follow from. The boxes live on the test's stack, and
 * the map only holds pointers to them.
 */
#include "framework/toolkit/grid_map.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

using host::Rect;
using host::Vector2;

class Box : public GridItem {
 public:
  Box(int id, Rect rect) : id_(id), rect_(rect) {}
  int GetGridID() const override { return id_; }
  Rect GetGridRect() const override { return rect_; }

 private:
  int id_;
  Rect rect_;
};

// A second type, so that a lookup for Marked must pass over a plain Box while a lookup for Box
// finds both.
class Marked : public Box {
  using Box::Box;
};

// A 10 by 10 area centred on (5, 5): the grid starts at the origin.
GridMap& NewMap(Vector2 position = {0, 0}) {
  host::GameObject& object = host::GameObject::Create("Grid");
  object.transform().SetPosition({position.x, position.y, 0});
  return object.AddComponent<GridMap>();
}
// Position and size have to be set before LoadComponent, because loading lays the grid out from
// them.
GridMap& LoadedMap() {
  GridMap& map = NewMap({5, 5});
  map.MapSize = {10, 10};
  map.LoadComponent();
  return map;
}

class GridMapTest : public host::testing::HostFixture {};

TEST_F(GridMapTest, LoadGetsOneMoreCellEachWay) {
  GridMap& map = LoadedMap();
  EXPECT_EQ(map.mapWidth, 11);
  EXPECT_EQ(map.mapHeight, 11);
  EXPECT_FLOAT_EQ(map.MapUnit.x, 10.0f / 11);
  EXPECT_EQ(map.Position(), Vector2(0, 0));
  EXPECT_EQ(map.map.size(), 121u);

  GridMap& empty = NewMap();
  empty.MapUnit = {0, 1};
  // A zero unit makes LoadMap return before it changes anything, so the map stays empty and the
  // width keeps its 0.
  empty.LoadMap({0, 0});
  EXPECT_TRUE(empty.map.empty());
  EXPECT_EQ(empty.mapWidth, 0);
}

TEST_F(GridMapTest, MapRectClipsOrFails) {
  GridMap& map = LoadedMap();
  int x0, y0, xs, ys;
  ASSERT_TRUE(map.GetMapRect(Rect(-5, 1, 7, 1), x0, y0, xs, ys, false));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 1);
  EXPECT_EQ(xs, 3);  // ceil(2 / (10/11)) = 3
  // The rows run from 1.1 to 2.2 in cells, rounded outward to 1 and 3.
  EXPECT_EQ(ys, 2);
  EXPECT_FALSE(map.GetMapRect(Rect(-5, 1, 7, 1), x0, y0, xs, ys, true));
  // A failed call resets its outputs, so the 3 from the call before must be gone.
  EXPECT_EQ(xs, 0);
  EXPECT_TRUE(map.GetMapRect(Rect(1, 1, 2, 2), x0, y0, xs, ys, true));
  EXPECT_FALSE(map.GetMapRect(Rect(1, 1, 0, 2), x0, y0, xs, ys, false));
  EXPECT_FALSE(map.GetMapRect(Rect(20, 20, 2, 2), x0, y0, xs, ys, false));
  // These edges lie far beyond the int range and must not turn into cell numbers that look valid.
  EXPECT_FALSE(map.GetMapRect(Rect(-1e30f, 0, 2e30f, 1), x0, y0, xs, ys, true));
}

TEST_F(GridMapTest, ItemsAreFoundInCellOrder) {
  GridMap& map = LoadedMap();
  Box upper(1, Rect(2, 6, 2, 2));
  Marked lower(2, Rect(3, 2, 2, 2));
  map.AddItem(&upper);
  map.AddItem(&lower);
  map.AddItem(&lower);  // no duplicates
  map.AddItem(nullptr);
  const Rect both(0, 0, 10, 10);
  EXPECT_EQ(map.GetItemFrom<Box>(both, -1), &lower);  // the lower row comes first
  EXPECT_EQ(map.GetItemFrom<Marked>(both, -1), &lower);
  // The upper box was added first but is listed second: the order follows the rows from the
  // bottom, not the order of adding.
  EXPECT_EQ(map.GetItemsFrom<Box>(both, -1, false), (std::vector<GridItem*>{&lower, &upper}));
  EXPECT_EQ(map.GetItemsFrom<Marked>(both, -1, false), (std::vector<GridItem*>{&lower}));
  // An overlap minimum skips items that lie mostly outside the rectangle.
  EXPECT_EQ(map.GetItemsFrom<Box>(Rect(3.5f, 2, 10, 10), 0.9f, false), (std::vector<GridItem*>{}));
  // The lower box spans x from 3 to 5, so 1.5 of its 2 units lie inside: a share of 0.75 passes
  // 0.6 but not 0.9. The upper box has only 0.25 inside and fails both.
  EXPECT_EQ(map.GetItemsFrom<Box>(Rect(3.5f, 2, 10, 10), 0.6f, false), (std::vector<GridItem*>{&lower}));
  std::vector<GridItem*> known{&lower};
  // Items already in the list are matched by ID and not added twice, so only the upper box is
  // appended.
  map.GetItemsFrom<Box>(both, -1, known, false);
  EXPECT_EQ(known, (std::vector<GridItem*>{&lower, &upper}));

  map.RemoveItem(&lower);
  EXPECT_EQ(map.GetItemFrom<Box>(both, -1), &upper);
  EXPECT_EQ(map.GetItemFrom<Marked>(both, -1), nullptr);
}

TEST_F(GridMapTest, SizesAndRects) {
  GridMap& map = LoadedMap();
  int xs, ys;
  ASSERT_TRUE(map.GetMapSize({2, 1}, xs, ys, false));
  EXPECT_EQ(xs, 3);
  EXPECT_EQ(ys, 2);
  ASSERT_TRUE(map.GetMapSize({2, 1}, xs, ys, true));
  EXPECT_EQ(xs, 4);
  EXPECT_TRUE(map.GetMapSize({10, 10}, xs, ys, false));
  EXPECT_EQ(xs, 11);
  EXPECT_TRUE(map.GetMapSize({10, 10}, xs, ys, true));  // 12 cells: at most 11 + 1
  EXPECT_EQ(xs, 11);
  // 11 units need 12.1 cells, rounded up to 13, which is more than the one extra cell allowed over
  // 11.
  EXPECT_FALSE(map.GetMapSize({11, 11}, xs, ys, false));
  EXPECT_FALSE(map.GetMapSize({0, 1}, xs, ys, false));
  EXPECT_EQ(map.GetRect(1, 1, 0, 2, 0), Rect::Zero());
  const Rect r = map.GetRect(11, 0, 11, 1, 0.5f);
  // 11 cells of 10/11 make 10, plus the inset of 0.5. The width loses the inset on both sides: 10
  // - 2 * 0.5 = 9.
  EXPECT_FLOAT_EQ(r.x, 10.5f);
  EXPECT_FLOAT_EQ(r.width, 9.0f);
}

TEST_F(GridMapTest, FindsFreePlaces) {
  GridMap& map = NewMap();
  map.MapSize = {3, 3};
  map.LoadMap({1.5f, 1.5f});  // 4 by 4 cells of 0.75
  ASSERT_EQ(map.mapWidth, 4);
  // Fill the whole lower half: the free places lie in the upper two rows.
  Box block(1, Rect(0.1f, 0.1f, 2.8f, 1.2f));
  // In cells the block reaches from 0.13 to 3.87 across and to 1.73 up, so rounding outward fills
  // all four columns of rows 0 and 1.
  map.AddItem(&block);
  map.RefreshVerticalPlacingMap();
  EXPECT_EQ(map.verticalPlacingMap[0], 0);
  EXPECT_EQ(map.verticalPlacingMap[static_cast<size_t>(0 + 2 * 4)], 2);
  EXPECT_EQ(map.verticalPlacingMap[static_cast<size_t>(0 + 3 * 4)], 1);

  const Rect place = map.FindPlaceFor({0.75f, 0.75f}, 0);
  EXPECT_NEAR(place.x, 0.001f, 1e-5f);
  // Row 2 is the first free one: 2 * 0.75 plus the inset of 0.001.
  EXPECT_NEAR(place.y, 1.501f, 1e-5f);
  EXPECT_GT(place.width, 0.0f);
  EXPECT_TRUE(map.FindPlacesFor({10, 10}, 0, true).empty());
  map.RemoveItem(&block);
  // No refresh is called here: RemoveItem marked the table dirty, and the search rebuilds it
  // before looking.
  const Rect whole = map.FindPlaceFor({0.75f, 0.75f}, 0);
  EXPECT_NEAR(whole.y, 0.001f, 1e-5f);
}

}  // namespace
}  // namespace Zelvo::Common
