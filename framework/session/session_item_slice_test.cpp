/*
 * Drives slices through a session built by the fixture: sources and slices are added, the Loading
 * state prepares the slices and lays out the map, and LoadItem then makes items from them. Map
 * settings and slice fields are therefore written before SetState, except where a test adds or
 * moves a slice later and prepares or reloads it by hand. The checks cover map cells, sizes, item
 * limits, names and the texts of errors.
 */
#include "framework/session/session_item_slice.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/session_test_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Session {
namespace {

using testing::ErrorOf;
using testing::SessionFixture;
using testing::TestSlice;
using testing::TraceItem;
using States = Session::States;

class SliceTest : public SessionFixture {
 protected:
  // A map of 10 x 6 world units cut at 3 x 3: 5 x 3 cells of 2 x 2, its
  // lower-left corner at (-5, -3) since the session sits at the origin.
  void UseMap() {
    // Has to run before the Loading state, which reads both values and builds the cells from them.
    session->SlicesMapSize = {10.0f, 6.0f};
    session->SlicesMapUnit = {3.0f, 3.0f};
  }
  // The cells that list the slice, as "x,y" texts, row by row.
  std::vector<std::string> CellsOf(const SessionItemSlice* slice) const {
    // A slice listed twice in one cell gives that cell's text twice, so comparing the result also
    // catches duplicate listings.
    std::vector<std::string> cells;
    for (int y = 0; y < session->SlicesMapHeight(); ++y) {
      for (int x = 0; x < session->SlicesMapWidth(); ++x) {
        for (const auto& listed : session->MapCell(x, y)) {
          if (listed.get() == slice) cells.push_back(std::to_string(x) + "," + std::to_string(y));
        }
      }
    }
    return cells;
  }
};

TEST_F(SliceTest, MapCellsCoverTheMapSizeExactly) {
  UseMap();
  session->SetState(States::Loading);
  EXPECT_EQ(session->SlicesMapWidth(), 5);
  EXPECT_EQ(session->SlicesMapHeight(), 3);
  // Loading writes the fitted unit back over the 3 that was asked for: 10 / 5 and 6 / 3 are both
  // 2.
  EXPECT_FLOAT_EQ(session->SlicesMapUnit.x, 2.0f);
  EXPECT_FLOAT_EQ(session->SlicesMapUnit.y, 2.0f);
  EXPECT_FLOAT_EQ(session->SlicesMapOffset().x, -5.0f);
  EXPECT_FLOAT_EQ(session->SlicesMapOffset().y, -3.0f);
}

TEST_F(SliceTest, AMapTooLargeToHoldIsLeftOut) {
  // About 1e11 cells along each side, more than a 32-bit int can count. The map is dropped with
  // one log line and the session still reaches Loaded.
  session->SlicesMapSize = {1e9f, 1e9f};
  session->SlicesMapUnit = {0.01f, 0.01f};
  host::testing::LogCapture log;
  session->SetState(States::Loading);
  EXPECT_EQ(session->SlicesMapWidth(), 0);
  EXPECT_EQ(log.Count("Session: LoadSlices: a slice map of "), 1);
  EXPECT_EQ(session->CurrentState(), States::Loaded);
}

TEST_F(SliceTest, RectanglesOnTheMap) {
  UseMap();
  session->SetState(States::Loading);
  struct Case {
    host::Rect rect;
    bool result;
    int x0, y0, xs, ys;
  };
  // Columns count from -5 and rows from -3 in steps of 2. For the second case (-4 + 5) / 2 = 0.5
  // and (-2 + 5) / 2 = 1.5, so it spans columns 0 and 1. A far edge lying exactly on a border does
  // not take the next cell: the first case ends at (-3 + 5) / 2 = 1 and still covers one column.
  // The clipped case starts at column 3 and row 1, leaving 5 - 3 = 2 columns and 3 - 1 = 2 rows.
  const std::vector<Case> cases = {
      {host::Rect::MinMaxRect(-5.0f, -3.0f, -3.0f, -1.0f), true, 0, 0, 1, 1},  // the first cell
      {host::Rect::MinMaxRect(-4.0f, -2.0f, -2.0f, 0.0f), true, 0, 0, 2, 2},   // across four cells
      {host::Rect::MinMaxRect(-20.0f, -1.0f, -6.0f, 1.0f), false, 0, 0, 0, 0}, // left of the map
      {host::Rect::MinMaxRect(-1.0f, -9.0f, 1.0f, -4.0f), false, 0, 0, 0, 0},  // below the map
      {host::Rect::MinMaxRect(2.0f, 0.0f, 40.0f, 30.0f), true, 3, 1, 2, 2},    // clipped on the right and top
      {host::Rect::MinMaxRect(-30.0f, -30.0f, 30.0f, 30.0f), true, 0, 0, 5, 3},
      {host::Rect(0.0f, 0.0f, 0.0f, 1.0f), false, 0, 0, 0, 0},                 // no width
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that a refused rectangle also writes its outputs, as zeros.
    int x0 = -1, y0 = -1, xs = -1, ys = -1;
    EXPECT_EQ(session->GetSlicesMapRect(c.rect, x0, y0, xs, ys), c.result) << c.rect.x << "," << c.rect.y;
    EXPECT_EQ((std::vector<int>{x0, y0, xs, ys}), (std::vector<int>{c.x0, c.y0, c.xs, c.ys}))
        << c.rect.x << "," << c.rect.y;
  }
  // Far beyond the range of int, where converting the float to an int would be undefined, so such
  // rectangles have to be turned away by other means.
  const float far = 1e30f;
  const std::vector<host::Rect> outside = {host::Rect::MinMaxRect(far, far, far * 2.0f, far * 2.0f),
                                           host::Rect::MinMaxRect(-far * 2.0f, -far * 2.0f, -far, -far)};
  for (const host::Rect& rect : outside) {
    int x0 = -1, y0 = -1, xs = -1, ys = -1;
    EXPECT_FALSE(session->GetSlicesMapRect(rect, x0, y0, xs, ys));
  }
  int x0 = -1, y0 = -1, xs = -1, ys = -1;
  // A null slice is answered like a rectangle off the map: false, with the four outputs zeroed.
  EXPECT_FALSE(session->GetSliceRectOnMap(nullptr, x0, y0, xs, ys));
  EXPECT_EQ((std::vector<int>{x0, y0, xs, ys}), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SliceTest, SizesFromTheSourceScaledTheSameBeforeAndAfterPreparation) {
  Source("tree", {1.0f, 3.0f});
  TestSlice& slice = Slice("s", "tree", {1.0f, 1.0f});
  slice.SizeScale = {2.0f, 2.0f};
  session->SetState(States::Loading);
  // Added after loading, so it is still unprepared; its template is set by hand because
  // PrepareSlice is called directly.
  TestSlice& late = Slice("late", "tree", {1.0f, 1.0f});
  late.SizeScale = {2.0f, 2.0f};
  late.SourceTemplate = session->GetItemSource("tree");
  // Taken before PrepareSlice, so it exercises the size computed for an unprepared slice.
  const host::Rect before = late.Rect();
  session->PrepareSlice(&late, false);
  EXPECT_FLOAT_EQ(late.Size.x, 2.0f);
  EXPECT_FLOAT_EQ(late.Size.y, 6.0f);
  EXPECT_FLOAT_EQ(slice.Size.y, 6.0f);
  const host::Rect after = late.Rect();
  EXPECT_EQ((std::vector<float>{before.x, before.y, before.width, before.height}),
            (std::vector<float>{after.x, after.y, after.width, after.height}));
  // The source's 1 x 3 scaled by 2 is 2 x 6, centred on (1, 1): the corner is 1 - 1 = 0 and 1 - 3
  // = -2.
  EXPECT_EQ((std::vector<float>{after.x, after.y, after.width, after.height}),
            (std::vector<float>{0.0f, -2.0f, 2.0f, 6.0f}));
}

TEST_F(SliceTest, AReloadStartsFromTheDesignersSize) {
  Source("tree");
  TestSlice& slice = Slice("s", "tree");
  slice.Size = {4.0f, 4.0f};
  slice.SizeScale = {0.5f, 0.5f};
  session->SetState(States::Loading);
  EXPECT_FLOAT_EQ(slice.Size.x, 2.0f);
  // Scaling the already scaled 2 again would give 1; staying at 2 shows that the reload begins
  // from the 4 kept in DefinedSize.
  session->ReloadSliceByNewSource(&slice);
  EXPECT_FLOAT_EQ(slice.Size.x, 2.0f);
  EXPECT_FLOAT_EQ(slice.Size.y, 2.0f);
  EXPECT_FLOAT_EQ(slice.DefinedSize.x, 4.0f);
}

TEST_F(SliceTest, AMovedSliceReloadedLeavesItsOldCellsAndKeepsItsFilters) {
  UseMap();
  Source("tree");
  TestSlice& slice = Slice("s", "tree", {-4.0f, -2.0f});  // the first cell
  slice.MoreFilters = "red";
  session->SetState(States::Loading);
  EXPECT_EQ(CellsOf(&slice), (std::vector<std::string>{"0,0"}));
  // The centre falls on borders in both directions: (3 + 5) / 2 = 4 between columns 3 and 4, and
  // (1 + 3) / 2 = 2 between rows 1 and 2.
  slice.transform().SetPosition({3.0f, 1.0f, 0.0f});  // across the four cells (3..4, 1..2)
  session->ReloadSliceByNewSource(&slice);
  EXPECT_EQ(CellsOf(&slice), (std::vector<std::string>{"3,1", "4,1", "3,2", "4,2"}));
  // Now (0 + 3) / 2 = 1.5, the middle of row 1, so row 2 has to be given up.
  slice.transform().SetPosition({3.0f, 0.0f, 0.0f});  // now 3..4, 1 only
  session->ReloadSliceByNewSource(&slice);
  EXPECT_EQ(CellsOf(&slice), (std::vector<std::string>{"3,1", "4,1"}));
  ASSERT_EQ(slice.Filters().size(), 1u);
  EXPECT_EQ(slice.Filters()[0]->Name, "red");
  // After two reloads the filter still lists the slice once, so reloading does not add it again.
  EXPECT_EQ(slice.Filters()[0]->Slices.size(), 1u);
}

TEST_F(SliceTest, ItemLimitsAndTheOrderOfCreatedItems) {
  Source("tree");
  TestSlice& two = Slice("two", "tree");
  two.ItemsNumber = 2;
  TestSlice& any = Slice("any", "tree");
  // Zero means no limit.
  any.ItemsNumber = 0;
  session->SetState(States::Loading);
  SessionItem* first = session->LoadItem(&two);
  SessionItem* second = session->LoadItem(&two);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(two.IsCreatingItem());
  EXPECT_EQ(two.ItemsLeft(), 0);
  EXPECT_EQ(session->LoadItem(&two), nullptr);
  EXPECT_EQ(two.ItemsCreated(), (std::vector<SessionItem*>{first, second}));
  EXPECT_EQ(two.GetItemsCreated(second), (std::vector<SessionItem*>{first}));
  EXPECT_EQ(two.GetIndexOfItemCreated(second), 1);
  EXPECT_EQ(first->Slice(), &two);
  // Once full, the slice's own object is switched off.
  EXPECT_FALSE(two.gameObject().activeSelf());
  session->RemoveItem(first);
  EXPECT_TRUE(two.IsCreatingItem());
  // Removal closes the gap: the second item moves from index 1 to 0, and index 1 is empty again.
  EXPECT_EQ(two.OneItem(), second);
  EXPECT_EQ(two.GetItemCreatedAt(1), nullptr);

  for (int i = 0; i < 3; ++i) EXPECT_NE(session->LoadItem(&any), nullptr);
  // Items of an unlimited slice are not counted, so the counter can't tell how many were made.
  EXPECT_EQ(any.ItemsCounter(), 0);
  EXPECT_EQ(any.ItemsLeft(), -1);
  EXPECT_TRUE(any.IsCreatingItem());
}

TEST_F(SliceTest, NamesOfSlicesAndOfTheirItems) {
  TraceItem& tree = Source("tree");
  // The four pads take numbers 0 to 3, which leaves 4 for the named slice and 5 for the bare one.
  for (int i = 0; i < 4; ++i) Slice("pad" + std::to_string(i), "tree");
  TestSlice& named = Slice("S", "tree");
  TestSlice& bare = Slice("", "");
  // With no source name the template is given directly, and the slice's name falls back to the
  // word Slice and its number.
  bare.SourceTemplate = &tree;
  session->SetState(States::Loading);
  EXPECT_EQ(named.Name(), "tree-4");
  EXPECT_EQ(bare.Name(), "Slice-5");
  SessionItem* item = session->LoadItem(&named);
  ASSERT_NE(item, nullptr);
  // The item's name joins the source, a fixed "-s-" and the slice's own name, and the session can
  // find the item by it.
  EXPECT_EQ(item->Name, "tree-s-S");
  EXPECT_EQ(session->GetItem("tree-s-S"), item);
}

TEST_F(SliceTest, ItemsBySlicesSkipsAOneItemSliceWithoutItsItem) {
  Source("tree");
  TestSlice& made = Slice("made", "tree");
  TestSlice& waiting = Slice("waiting", "tree");
  session->SetState(States::Loading);
  SessionItem* item = session->LoadItem(&made);
  std::vector<SessionItem*> items;
  // The slice still waiting for its item adds nothing, not even a null entry.
  session->GetItemsBySlices({&waiting, &made}, items);
  EXPECT_EQ(items, (std::vector<SessionItem*>{item}));
}

TEST_F(SliceTest, TheFourMisuseTexts) {
  Source("tree");
  TestSlice& slice = Slice("s", "tree");
  TestSlice& loose = Slice("loose", "tree");
  // Asked before the Loading state, while the slice is still unprepared; the next check relies on
  // the same moment.
  EXPECT_EQ(ErrorOf([&] { (void)loose.ID(); }), "Slice is not loaded so ID can not be asked:" + loose.ToString());
  TraceItem& someItem = AddItem("x", predefined);
  EXPECT_EQ(ErrorOf([&] { loose.OnSessionItemIsCreated(&someItem); }),
            "Item slice must be prepared before creating an item from it:" + loose.ToString());
  session->SetState(States::Loading);
  // Loading has already put the slice into the session, so a second time is an error.
  EXPECT_EQ(ErrorOf([&] { slice.OnSessionItemSliceIsLoading(session); }),
            "This slice is already putted into a session!");
  // Uses up the default limit of one, which makes the next creation fail as full.
  session->LoadItem(&slice);
  EXPECT_EQ(ErrorOf([&] { slice.OnSessionItemIsCreated(&someItem); }),
            "Item slice is full, new items can't be created:" + slice.ToString());
}

TEST_F(SliceTest, ASourceOfAnotherKindIsAnError) {
  Source("tree");
  TestSlice& slice = Slice("s", "tree");
  session->SetState(States::Loading);
  // Asking for a kind the source does not have throws instead of returning null.
  EXPECT_EQ(ErrorOf([&] { session->LoadItem<testing::OtherItem>(&slice); }),
            "Invalid item type was set for slice:" + slice.ToString());
}

TEST_F(SliceTest, ASliceWithoutASourceStaysUnprepared) {
  TestSlice& slice = Slice("nothing", "nothing");
  // A source name that matches nothing does not stop the loading; the slice stays without a
  // session and LoadItem gives null.
  session->SetState(States::Loading);
  EXPECT_FALSE(slice.IsPrepared());
  EXPECT_EQ(session->LoadItem(&slice), nullptr);
}

}  // namespace
}  // namespace Zelvo::Session
