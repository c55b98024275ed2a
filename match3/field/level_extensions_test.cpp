/*
 * Sets up boards with anti-gravity and wall extensions and checks how these change the links
 * between slots, the falling directions and the drawn borders. A test fills the design and the
 * board first, then builds a record of named switches per position and hands it to the extension's
 * setup. The last test needs no board and covers the record's own lookup and editing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils.h"
#include "match3/field/anti_gravitation.h"
#include "match3/field/border_renderer.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot.h"
#include "match3/field/wall.h"
#include "match3/session/session_info.h"

using namespace field_test;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;
using Kestav::GameCore::Utils;
using Info = ILevelExtension::LevelExtensionInfo;

namespace {

class LevelExtensionsTest : public FieldFixture {
 protected:
  // A w x h board with one slot record per cell in the running design.
  void Board(int w, int h) {
    // The design gets its slot records before the board is made and before an extension is set up;
    // a wall acts only where the slot on its other side has a record.
    auto design = std::make_unique<LevelDesign>();
    *design->fieldSize = int2(w, h);
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) design->slots.emplace_back(x, y);
    SessionInfo::current()->SetDesign(std::move(design));
    MakeBoard(w, h);
  }
  template <class T>
  T& Extension(const Info& record) {
    host::GameObject& object = host::GameObject::Create("Extension");
    object.AddComponent<host::MeshFilter>();
    object.AddComponent<host::MeshRenderer>();
    // Kept for the wall tests, which read the border lists from it. Each call replaces the
    // pointer, so it belongs to the latest extension.
    borders = &object.AddComponent<BorderRenderer>();
    T& extension = object.AddComponent<T>();
    extension.info = record;
    extension.Setup(record);
    return extension;
  }
  static Info Record(std::vector<std::tuple<int2, const char*, bool>> values) {
    Info record;
    // Get with true creates the entry if needed, so two values for one position, such as a
    // vertical and a horizontal wall at (0, 0), end up in the same entry.
    for (const auto& [coord, name, on] : values) (*record.Get(coord, true))[name].SetBool(on);
    record.Refresh();
    return record;
  }
  // The slot at p must exist, as it is dereferenced; only its neighbour may be missing.
  static bool Linked(int2 p, Side side) { return Slot::HasSlot(p)->nearSlot[side].get() != nullptr; }

  BorderRenderer* borders = nullptr;
};

TEST_F(LevelExtensionsTest, AntiGravityEntryFallsUpAndEveryOtherCellStops) {
  Board(5, 6);
  Extension<AntiGravitation>(Record({{int2(2, 3), "Top", true}}));
  for (const auto& [p, ref] : Slot::all) {
    Slot& slot = *ref.get();
    if (p == int2(2, 3)) {
      ASSERT_EQ(slot.falling.size(), 1u);
      EXPECT_EQ(slot.falling.begin()->first, Side::Top);
      EXPECT_EQ(slot.falling.begin()->second.get(), Slot::HasSlot(2, 4));
    } else {
      EXPECT_TRUE(slot.falling.empty()) << p.ToString();
    }
  }
}

// The horizontal key at (4, 5) stands for that cell's bottom edge, which is also the top edge of
// (4, 4). Both directions are cut, yet the border is listed once, under (4, 5). The diagonals
// survive because each can still go round the end of the wall.
TEST_F(LevelExtensionsTest, HorizontalWallCutsBothWaysListsOnceAndKeepsTheDiagonalsRoundIt) {
  Board(9, 9);
  Extension<Wall>(Record({{int2(4, 5), Wall::horizKey, true}}));
  EXPECT_FALSE(Linked(int2(4, 5), Side::Bottom));
  EXPECT_FALSE(Linked(int2(4, 4), Side::Top));
  for (Side side : {Side::BottomLeft, Side::BottomRight}) EXPECT_TRUE(Linked(int2(4, 5), side));
  for (Side side : {Side::TopLeft, Side::TopRight}) EXPECT_TRUE(Linked(int2(4, 4), side));
  // The chip above the wall no longer falls through it.
  EXPECT_EQ(Slot::HasSlot(4, 5)->falling[Side::Bottom].get(), nullptr);
  EXPECT_EQ(*borders->horizontalBorders, std::vector<int2>{int2(4, 5)});
  EXPECT_TRUE(borders->verticalBorders->empty());
}

// From (2, 2) to (3, 3) there are two ways round: right then up, or up then right. The diagonal
// link stays while at least one way has both its edges open. In the third case the first way is
// shut at its first edge and the second way by the left edge of (3, 3), so the link is cut.
TEST_F(LevelExtensionsTest, DiagonalCases) {
  struct Case {
    const char* name;
    std::vector<std::tuple<int2, const char*, bool>> walls;
    bool topRightOpen;
  } cases[] = {
      // The right edge of (2, 2) is the left edge of (3, 2); its top edge the bottom edge of (2, 3).
      {"right and top", {{int2(3, 2), Wall::vertKey, true}, {int2(2, 3), Wall::horizKey, true}}, false},
      {"right only, way round by the top open", {{int2(3, 2), Wall::vertKey, true}}, true},
      {"right, and the top neighbour walled on its right", {{int2(3, 2), Wall::vertKey, true}, {int2(3, 3), Wall::vertKey, true}}, false},
      {"top only, way round by the right open", {{int2(2, 3), Wall::horizKey, true}}, true},
      {"top, and the right neighbour walled on its top", {{int2(2, 3), Wall::horizKey, true}, {int2(3, 3), Wall::horizKey, true}}, false},
      {"values off", {{int2(3, 2), Wall::vertKey, false}, {int2(2, 3), Wall::horizKey, false}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case on a new field, so that links cut by the walls of the case before do not
    // count.
    Reset();
    FieldFixture::SetUp();
    Board(5, 5);
    Extension<Wall>(Record(c.walls));
    EXPECT_EQ(Linked(int2(2, 2), Side::TopRight), c.topRightOpen);
  }
}

// The left and bottom edges of (0, 0) lie on the rim with no slot beyond them, so each link must
// exist exactly where a neighbour does.
TEST_F(LevelExtensionsTest, AWallFacingNoSlotRecordDoesNothing) {
  Board(3, 3);
  Extension<Wall>(Record({{int2(0, 0), Wall::vertKey, true}, {int2(0, 0), Wall::horizKey, true}}));
  for (const auto& [p, ref] : Slot::all)
    for (Side side : Utils::allSides)
      EXPECT_EQ(Linked(p, side), Slot::HasSlot(p + side) != nullptr) << p.ToString();
  EXPECT_TRUE(borders->horizontalBorders->empty());
  EXPECT_TRUE(borders->verticalBorders->empty());
  Wall::SlotRecords none;
  EXPECT_FALSE(Wall::GetCoord(int2(1, 1), Side::Top, none).exist);
  // The top edge of (1, 1) is stored as the bottom edge of (1, 2), so that record decides. Its
  // presence is enough, even with a null value, while a diagonal side has no edge of its own.
  Wall::SlotRecords one{{int2(1, 2), nullptr}};
  EXPECT_FALSE(Wall::GetCoord(int2(1, 1), Side::TopRight, one).exist);
  const Wall::Coord top = Wall::GetCoord(int2(1, 1), Side::Top, one);
  EXPECT_TRUE(top.exist);
  EXPECT_EQ(top.coord, int2(1, 2));
  EXPECT_FALSE(top.vert);
}

TEST(LevelExtensionInfoTest, TheFirstEntryOfAPositionWinsAndEditingKeepsOnePerPosition) {
  Info record;
  record.slotParameters = {SlotExtension(int2(1, 1)), SlotExtension(int2(2, 2)), SlotExtension(int2(1, 1))};
  // Marks the first of the two entries at (1, 1), to tell later which one survived.
  record.slotParameters[0]["v"].SetBool(true);
  EXPECT_EQ(record.GetSlot(int2(1, 1)), &record.slotParameters[0]);
  EXPECT_EQ(record.slotParameters.size(), 3u);  // GetSlot builds no index
  ASSERT_NE(record.Get(int2(1, 1), false), nullptr);
  EXPECT_TRUE((*record.Get(int2(1, 1), false))["v"].Bool());
  // Get, unlike GetSlot, has dropped the later duplicate, taking the list from three entries to
  // two.
  EXPECT_EQ(record.slotParameters.size(), 2u);
  EXPECT_EQ(record.Get(int2(5, 5), false), nullptr);

  SlotExtension moved(int2(9, 9));
  record.Set(int2(2, 2), moved);  // another position: nothing changes
  EXPECT_EQ(record.slotParameters.size(), 2u);
  SlotExtension replacement(int2(1, 1));
  replacement["h"].SetBool(true);
  record.Set(int2(1, 1), replacement);
  ASSERT_EQ(record.slotParameters.size(), 2u);
  // A replaced entry moves to the end of the list.
  EXPECT_EQ(record.slotParameters.back().coord, int2(1, 1));
  EXPECT_TRUE((*record.Get(int2(1, 1), false))["h"].Bool());
  EXPECT_EQ(record.Get(int2(2, 2), false)->coord, int2(2, 2));
  EXPECT_TRUE(record.ContainsSlot([](const SlotExtension& e) { return e.HasParameter("h"); }));
  EXPECT_EQ(record.FindSlot([](const SlotExtension& e) { return e.coord.x == 2; })->coord, int2(2, 2));
  // An empty optional removes the entry of that position.
  record.Set(int2(2, 2), std::nullopt);
  EXPECT_EQ(record.Get(int2(2, 2), false), nullptr);
  int count = 0;
  for (SlotExtension& entry : record) count += entry.coord == int2(1, 1);
  EXPECT_EQ(count, 1);
  record.ClearSlots();
  EXPECT_FALSE(record.ContainsSlot([](const SlotExtension&) { return true; }));
  EXPECT_NE(record.Get(int2(3, 3), true), nullptr);
  EXPECT_EQ(record.slotParameters.size(), 1u);
}

}  // namespace
