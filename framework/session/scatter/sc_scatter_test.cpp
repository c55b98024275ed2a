// The scatterer: its plane from the renderer's bounds, registering units,
// the placement primitives, the first frame and planes without a map.

#include <gtest/gtest.h>

#include "framework/session/scatter/scatter_test_world.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Scatter::testing {
namespace {

class ScScatterTest : public ScatterWorld {};

// The fine map is 128 cells wide, so a plane of width 10 has cells of 10 / 128 = 0.078125. A
// height of 7 would take 89.6 of them. It is rounded up to 90 rows, which makes the plane 90 *
// 0.078125 = 7.03125 high.
TEST_F(ScScatterTest, PlaneGrowsUpwardToWholeSquareCells) {
  ScScatter& plane = NewPlane(10.0f, 7.0f);
  ASSERT_NE(plane.map, nullptr);
  const ScOneMap* fine = plane.map->GetFineMap();
  ASSERT_NE(fine, nullptr);
  EXPECT_EQ(fine->width, 128);
  EXPECT_EQ(fine->height, 90);
  EXPECT_FLOAT_EQ(plane.sizeOnPlane.y, 7.03125f);
  EXPECT_EQ(CountFull(*plane.map), 0);
  // Four entries are expected for each fine cell, so the size follows the rounded height of 90 and
  // not the requested 7.
  EXPECT_EQ(plane.mapOverlappingPlaces.size(), 4u * 128u * 90u);
  EXPECT_EQ(plane.randomValues.size(), static_cast<std::size_t>(ScScatter::randomValuesNumber));
}

TEST_F(ScScatterTest, WithoutRendererOrWithFlatBoundsThereIsNoMapAndARunDoesNothing) {
  struct Case {
    const char* name;
    bool hasRenderer;
  };
  for (const Case& c : {Case{"no renderer", false}, Case{"flat bounds", true}}) {
    SCOPED_TRACE(c.name);
    host::GameObject& go = Child("Plane", nullptr);
    // A renderer without a sprite has a point for bounds.
    if (c.hasRenderer) go.AddComponent<host::SpriteRenderer>();
    ScScatter& scatter = go.AddComponent<ScScatter>();
    // The plane object is listed as its own unit root, with a source beneath it. The empty source
    // list below is therefore due to the missing map and not to a lack of units.
    scatter.Units = {&go};
    NewUnit("Source", &go, 1.0f, 1.0f);
    Wake(scatter);
    EXPECT_EQ(scatter.map, nullptr);
    EXPECT_TRUE(scatter.SourceUnits().empty());
    EXPECT_TRUE(scatter.mapOverlappingPlaces.empty());
    // The capture begins after waking, so the single entry counted below belongs to the run
    // request.
    host::testing::LogCapture log;
    scatter.SetIsScatteringRunning(true);
    EXPECT_FALSE(scatter.IsScatteringRunning());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("ScScatter: ScatterAllSources:"), std::string::npos);
    // The one child is the source made above; a run that had gone ahead would have added copies
    // beside it.
    EXPECT_EQ(go.transform().childCount(), 1);
    // Nothing to place on either.
    ScUnit& unit = NewUnit("Loose", nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(scatter.TryPlace(&unit, true));
    scatter.RefreshAll();
  }
}

TEST_F(ScScatterTest, RefusedTryPlaceChangesNothing) {
  ScScatter& plane = NewPlane(12.8f, 12.8f);
  ScUnit& first = NewUnit("First", nullptr, 5.0f, 5.0f, 2.0f, 2.0f);
  first.AddToScatter(&plane);
  first.RefreshMap();
  ASSERT_TRUE(plane.TryPlace(&first, false));
  // This is a copy and not a reference, so the comparison after the refusal can show a changed
  // cell.
  const std::vector<std::uint8_t> cells = plane.map->GetFineMap()->fields;
  // In world units the first unit spans 4 to 6 on both axes and this one 4.5 to 6.5, so their
  // footprints must collide.
  ScUnit& second = NewUnit("Second", nullptr, 5.5f, 5.5f, 2.0f, 2.0f);
  second.AddToScatter(&plane);
  second.RefreshMap();
  EXPECT_FALSE(plane.IsAvailableToPlace(&second));
  EXPECT_FALSE(plane.TryPlace(&second, false));
  EXPECT_EQ(plane.map->GetFineMap()->fields, cells);
  EXPECT_FALSE(second.mIsPlacedInScatter);
  // A lock left behind by a refusal would make the next OnUnitWillBePlaced throw.
  EXPECT_FALSE(second.Map()->IsLocked());
  EXPECT_EQ(plane.PlacedUnits(), std::vector<ScUnit*>{&first});
  // A unit of no scatterer is taken in first.
  ScUnit& loose = NewUnit("Loose", nullptr, 10.0f, 10.0f);
  EXPECT_TRUE(plane.IsAvailableToPlace(&loose));
  EXPECT_EQ(loose.Scatter(), &plane);
  EXPECT_FALSE(plane.TryPlace(nullptr, true));
}

TEST_F(ScScatterTest, ClearKeepsForeignCellsUntilSomethingWasPlacedAndRefreshAllForcesStandingUnits) {
  ScScatter& plane = NewPlane(12.8f, 12.8f);
  // The cell is filled by hand, with no unit behind it, and Clear leaves it alone because nothing
  // has been placed yet.
  plane.map->GetFineMap()->fields[0] = static_cast<std::uint8_t>(ScMap::Fields::Full);
  plane.Clear();
  EXPECT_EQ(CountFull(*plane.map), 1);

  ScUnit& a = NewUnit("A", nullptr, 5.0f, 5.0f, 2.0f, 2.0f);
  ScUnit& b = NewUnit("B", nullptr, 5.5f, 5.5f, 2.0f, 2.0f);
  ScUnit& source = NewUnit("Source", nullptr, 9.0f, 9.0f);
  a.IsAutoPlacingInScatter = true;
  b.IsAutoPlacingInScatter = true;
  for (ScUnit* u : {&a, &b, &source}) plane.AddSource(u);
  // The two auto-placing units overlap, yet both end up placed, in the order they were added. The
  // plain source only joins the list.
  plane.RefreshAll();
  EXPECT_EQ(plane.PlacedUnits(), (std::vector<ScUnit*>{&a, &b}));
  EXPECT_TRUE(a.Map()->IsLocked());
  EXPECT_FALSE(source.mIsPlacedInScatter);
  EXPECT_TRUE(plane.map->HasOdds());
  // Both stand on the map, the second over the first.
  EXPECT_GT(CountFull(*plane.map), CountFull(*a.Map()));
  // Cells covered by both units count once on the plane, so the total stays below the sum of the
  // two footprints.
  EXPECT_LT(CountFull(*plane.map), CountFull(*a.Map()) + CountFull(*b.Map()));

  plane.Clear();
  EXPECT_TRUE(plane.PlacedUnits().empty());
  EXPECT_FALSE(a.Map()->IsLocked());
  // Now that units have been placed, Clear empties the whole map, including the cell filled by
  // hand.
  EXPECT_EQ(CountFull(*plane.map), 0);
  plane.RemoveSource(&source);
  EXPECT_EQ(source.Scatter(), nullptr);
  EXPECT_EQ(plane.SourceUnits(), (std::vector<ScUnit*>{&a, &b}));
}

TEST_F(ScScatterTest, PreTestLooksAtThePreTestLevelOnly) {
  ScScatter& plane = NewPlane(12.8f, 12.8f);
  ScUnit& standing = NewUnit("Standing", nullptr, 5.0f, 5.0f, 2.0f, 2.0f);
  standing.AddToScatter(&plane);
  standing.RefreshMap();
  plane.Place(&standing);
  struct Case {
    float x, y, checkingSize;
    bool isFree;
  };
  // The first and third cases share a spot under the standing unit. Only the size differs: 0.2
  // finds the place taken, while -1 switches the pre-test off and so reports it free.
  const Case cases[] = {{5.0f, 5.0f, 0.2f, false}, {9.0f, 9.0f, 0.2f, true}, {5.0f, 5.0f, -1.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << " " << c.checkingSize);
    ScUnit& unit = NewUnit("U", nullptr, c.x, c.y);
    unit.AdvanceCheckingSize = c.checkingSize;
    // Joining already measures the centre and size that the pre-test reads, so the unit needs no
    // RefreshMap here.
    unit.AddToScatter(&plane);
    EXPECT_EQ(plane.CheckPlaceAtCenter(&unit), c.isFree);
  }
  EXPECT_FALSE(plane.CheckPlaceAtCenter(nullptr));
}

TEST_F(ScScatterTest, FirstFrameInPlayAsksForARunAndIsRefused) {
  ScScatter& plane = NewPlane(10.0f, 10.0f);
  plane.Units = {&plane.gameObject()};
  NewUnit("Source", &plane.gameObject(), 1.0f, 1.0f);
  host::Application::SetIsPlaying(true);
  plane.Update();
  // The first-frame flag is used up even though the run is refused.
  EXPECT_FALSE(plane.isFirst);
  EXPECT_FALSE(plane.IsScatteringRunning());
  EXPECT_EQ(plane.gameObject().transform().childCount(), 1);
  EXPECT_TRUE(plane.PlacedUnits().empty());
  // No odds on the map means the refusal came before any were dealt.
  EXPECT_FALSE(plane.map->HasOdds());
}

}  // namespace
}  // namespace Zelvo::Scatter::testing
