/*
 * Checks the scatter maps from the plane frame up: positions become level-0 cells, levels are
 * built and summarised, shapes and silhouettes are drawn, and two maps are compared for overlap.
 * Most tests take a 128 x 96 scatterer from the fixture, so one plane unit is one fine cell and
 * the expected cells can be worked out by hand. Tests that write level-0 cells directly call
 * RefreshMapsAboveFine before they rely on the levels above. Refusals are observed through ErrorOf
 * or a log capture, followed by checks that the old state survived.
 */
#include "framework/session/scatter/sc_map.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/scatter/sc_map_test_fixture.h"
#include "host/render/texture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Scatter {
namespace {

using testing::ErrorOf;
using D = ScScatter::Dividings;
using F = ScMap::Fields;

class ScMapTest : public testing::ScMapFixture {};

// ---------------------------------------------------------------- plane frame

TEST_F(ScMapTest, EachPlaneTakesItsOwnWorldAxes) {
  ScScatter& s = NewScatter(10, 10);
  // The three components differ so that the expected world positions show which one was used. Only
  // the component along the plane's normal may appear: for xy, height 1 gives z = 300 + 1, while x
  // and y stay 7 and 8.
  s.offset = {100, 200, 300};
  struct Case {
    ScScatter::Planes plane;
    host::Vector2 offsetOnPlane;
    host::Vector3 backToWorld;  // plane (7, 8) at height 1
    float angleOnPlane;
    host::Vector3 angleBack;  // plane angle 45
  };
  const host::Vector3 world{1, 2, 3};
  const host::Vector3 euler{10, 20, 30};
  // On zy the plane's x is world z and its y is world y, hence (1, 2, 3) becomes (3, 2). The last
  // row casts a number that names no plane, and every conversion must then give zero.
  const Case cases[] = {
      {ScScatter::Planes::xy, {1, 2}, {7, 8, 301}, 30, {0, 0, 45}},
      {ScScatter::Planes::zy, {3, 2}, {101, 8, 7}, 10, {45, 0, 0}},
      {ScScatter::Planes::xz, {1, 3}, {7, 201, 8}, 20, {0, 45, 0}},
      {static_cast<ScScatter::Planes>(7), {0, 0}, {0, 0, 0}, 0, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.plane));
    s.Plane = c.plane;
    EXPECT_EQ(s.ConvertWorldOffsetToPlane(world), c.offsetOnPlane);
    EXPECT_EQ(s.ConvertPlaneOffsetToWorld({7, 8}, 1), c.backToWorld);
    EXPECT_EQ(s.ConvertWorldAngleToPlane(euler), c.angleOnPlane);
    EXPECT_EQ(s.ConvertPlaneAngleToWorld(45), c.angleBack);
  }
}

TEST_F(ScMapTest, PlanePositionsMapOntoFineCellsFromThePlanesCorner) {
  // 10 x 7.5 at D16: 16 x 12 cells of 0.625, the plane's corner at (-5, 2).
  ScScatter& s = NewScatter(10, 7.5f, D::D16, D::D16, {-5, 2});
  // The fine unit is 10 / 16 = 0.625, and the height follows from it: 7.5 / 0.625 = 12 cells.
  EXPECT_EQ(s.sizeOnFineMap, host::Vector2(16, 12));
  EXPECT_FLOAT_EQ(s.FineUnit(), 0.625f);
  int x = 0;
  int y = 0;
  s.ConvertPlanePosToFineMap(x, y, {-5, 2});
  EXPECT_EQ(std::pair(x, y), std::pair(0, 0));
  s.ConvertPlanePosToFineMap(x, y, {-3.75f, 2.624f});  // exactly two cells right, just below one up
  EXPECT_EQ(std::pair(x, y), std::pair(2, 0));
  // (-5.1 + 5) / 0.625 is -0.16. Truncation would turn that into cell 0 and pull a position
  // outside the plane into its first column.
  s.ConvertPlanePosToFineMap(x, y, {-5.1f, 1.9f});  // left of and below the plane: floors, not truncates
  EXPECT_EQ(std::pair(x, y), std::pair(-1, -1));
  // 1.25 / 0.625 is exactly 2 and stays 2, while 1.3 / 0.625 = 2.08 needs a third cell.
  s.ConvertPlaneSizeToFineMap(x, y, {1.25f, 1.3f});  // sizes round up
  EXPECT_EQ(std::pair(x, y), std::pair(2, 3));
  // A position adds the plane's corner, -5 + 2 * 0.625 = -3.75, but a size does not: 2 * 0.625 =
  // 1.25.
  EXPECT_EQ(s.ConvertFineMapPosToPlane(2, 4), host::Vector2(-3.75f, 4.5f));
  EXPECT_EQ(s.ConvertFineMapSizeToPlane(2, 4), host::Vector2(1.25f, 2.5f));

  // x and y still hold 2 and 3 from the size conversion, so the first check below shows that the
  // outputs are written as zero and not merely left alone.
  s.map.reset();  // no map: every conversion gives zero
  s.ConvertPlanePosToFineMap(x, y, {3, 3});
  EXPECT_EQ(std::pair(x, y), std::pair(0, 0));
  s.ConvertPlaneSizeToFineMap(x, y, {3, 3});
  EXPECT_EQ(std::pair(x, y), std::pair(0, 0));
  EXPECT_EQ(s.ConvertFineMapPosToPlane(2, 4), host::Vector2::Zero());
  EXPECT_EQ(s.ConvertFineMapSizeToPlane(2, 4), host::Vector2::Zero());
}

TEST_F(ScMapTest, ResolutionHelpersCountLevelsFromTheFinest) {
  ScScatter& s = NewScatter(128, 96);  // D128 .. D16, fine unit 1
  EXPECT_EQ(s.GetDividingsNumber(), 4);
  EXPECT_EQ(s.GetDivindingsInOrder(0), D::D128);
  EXPECT_EQ(s.GetDivindingsInOrder(3), D::D16);
  // With four levels the valid indices are 0 to 3; the neighbours on both sides must throw.
  EXPECT_EQ(ErrorOf([&] { s.GetDivindingsInOrder(4); }), "Wrong dividing index!");
  EXPECT_EQ(ErrorOf([&] { s.GetDivindingsInOrder(-1); }), "Wrong dividing index!");

  struct Case {
    D dividing;
    int divider;
    int index;
  };
  // The divider is the fine resolution over the requested one, 128 / 32 = 4, and the index is its
  // power of two, here 2. A request finer than the map, D256, is clamped to level 0.
  const Case cases[] = {
      {D::D256, 1, 0}, {D::D128, 1, 0}, {D::D64, 2, 1}, {D::D32, 4, 2}, {D::D16, 8, 3},
      {static_cast<D>(3), 8, 3},  // below the rough resolution: the rough one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dividing));
    EXPECT_EQ(s.GetDividerToFine(c.dividing), c.divider);
    EXPECT_EQ(s.GetDividingIndex(c.dividing), c.index);
  }

  // The answer is the roughest level whose cell still fits into the size. Cells measure 1, 2, 4
  // and 8 here, so 5 takes level 2 (cell 4) and 1000 stops at the last level. A negative size
  // gives -1, but zero still gives level 0.
  const std::pair<float, int> sizes[] = {{-0.1f, -1}, {0, 0}, {1.99f, 0}, {2, 1}, {5, 2}, {8, 3}, {1000, 3}};
  for (const auto& [size, index] : sizes) EXPECT_EQ(s.GetDividingIndexForSize(size), index) << size;
}

// ---------------------------------------------------------------- levels

TEST_F(ScMapTest, LevelsHalveUpToTheRoughResolution) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  EXPECT_EQ(map.GetOneMapsNumber(), 0);
  EXPECT_EQ(map.GetFineMap(), nullptr);
  map.CreateMaps(128, 96);
  // Each level has half the cells of the one below plus one: 128 / 2 + 1 = 65, then 65 / 2 + 1 =
  // 33. The extra cell is needed when the corner is odd: four fine cells from position 1 cover
  // 1..4 and touch the three upper cells 0, 1 and 2.
  const std::pair<int, int> sizes[] = {{128, 96}, {65, 49}, {33, 25}, {17, 13}};
  ASSERT_EQ(map.GetOneMapsNumber(), 4);
  for (int i = 0; i < 4; ++i) {
    const ScOneMap& level = *map.GetOneMap(i);
    EXPECT_EQ(level.dividingIndex, i);
    EXPECT_EQ(std::pair(level.width, level.height), sizes[i]);
    EXPECT_EQ(level.fields.size(), static_cast<std::size_t>(sizes[i].first * sizes[i].second));
    EXPECT_EQ(testing::ScMapFixture::CountFull(level), 0);
  }
  // An index outside the levels gives null here, whereas GetDivindingsInOrder throws for one.
  EXPECT_EQ(map.GetOneMap(-1), nullptr);
  EXPECT_EQ(map.GetOneMap(4), nullptr);

  map.DeleteMaps();
  EXPECT_EQ(map.GetOneMapsNumber(), 0);
  EXPECT_EQ(std::pair(map.FineMapWidth(), map.FineMapHeight()), std::pair(-1, -1));
}

TEST_F(ScMapTest, ALockedMapKeepsItsLevels) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.CreateMaps(8, 8);
  // This cell is a marker: levels built anew would lose it, so finding it Full later proves that
  // the call with the current size left them alone.
  testing::ScMapFixture::SetFine(map, 1, 1, F::Full);
  map.SetIsLocked(true);
  map.CreateMaps(8, 8);  // the current size: nothing to do, so nothing refused
  EXPECT_EQ(map.GetFineFieldMapAt(1, 1), F::Full);
  EXPECT_EQ(ErrorOf([&] { map.CreateMaps(9, 8); }), "Maps are locked, can't be recreate!");
  EXPECT_EQ(ErrorOf([&] { map.DeleteMaps(); }), "Maps are locked, can't be recreate!");
  EXPECT_EQ(ErrorOf([&] { map.RefreshMapsAboveFine(); }), "Maps are locked, can't be refreshed!");
  // The refusals must come before anything is released or resized, or a caller that catches the
  // error would be left with half a map.
  EXPECT_EQ(map.GetOneMapsNumber(), 4);
  EXPECT_EQ(map.FineMapWidth(), 8);

  map.AwakeMaps();  // unlocks and forgets the size; the levels stay
  EXPECT_FALSE(map.IsLocked());
  EXPECT_EQ(map.FineMapWidth(), -1);
  EXPECT_EQ(map.GetOneMapsNumber(), 4);
}

TEST_F(ScMapTest, AVeryWideLevelIsLogged) {
  // With equal fine and rough resolutions there is a single level, so the logged dividing index
  // can only be 0.
  ScScatter& s = NewScatter(128, 96, D::D16, D::D16);
  ScMap map(&s);
  host::testing::LogCapture log;
  map.CreateMaps(10000, 1);
  EXPECT_FALSE(log.Contains("map create:"));
  // A width of exactly 10000 stays silent and one more cell is logged.
  map.CreateMaps(10001, 2);
  EXPECT_TRUE(log.Contains("map create:10001*2, dividingIndex:0"));
}

TEST_F(ScMapTest, AnUpperCellSummarisesItsFourFinerCells) {
  ScScatter& s = NewScatter(128, 96, D::D32, D::D16);  // two levels
  ScMap map(&s);
  map.CreateMaps(5, 4);  // level 1: 3 x 3; its column 2 covers fine column 4 and the missing 5
  for (int x = 0; x < 2; ++x)
    for (int y = 0; y < 2; ++y) testing::ScMapFixture::SetFine(map, x, y, F::Full);
  testing::ScMapFixture::SetFine(map, 2, 0, F::Full);  // one of four
  for (int y = 0; y < 2; ++y) testing::ScMapFixture::SetFine(map, 4, y, F::Full);  // two of four, two outside
  map.RefreshMapsAboveFine();
  const ScOneMap& upper = *map.GetOneMap(1);
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 0, 0), F::Full);
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 1, 0), F::Partly);
  // Fine column 5 does not exist and counts as empty, so an upper cell hanging over the edge
  // cannot become Full even when all of its real cells are.
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 2, 0), F::Partly);
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 0, 1), F::Empty);

  // A negative corner moves the upper corner down, not toward zero.
  map.GetFineMap()->posX = -3;
  // Only the corner changes, not a single fine cell. The refresh must still regroup them, because
  // the pairing follows absolute positions and not the level's own cell numbers.
  map.GetFineMap()->posY = 3;
  map.RefreshMapsAboveFine();
  // Halving rounds down: -3 becomes -2, where truncation would give -1 and shift the whole upper
  // level by one cell against the fine one.
  EXPECT_EQ(std::pair(upper.posX, upper.posY), std::pair(-2, 1));
  // Upper cell (0, 0) is absolute (-2, 1): fine absolute (-4..-3, 2..3), of
  // which only fine cell (0, 0) lies inside the level; upper (1, 1) takes
  // fine cells (1..2, 1..2), of which (1, 1) is Full.
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 0, 0), F::Partly);
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 1, 1), F::Partly);
  // Upper (2, 2) takes fine cells (3..4, 3..4): row 3 is empty there and row 4 lies outside the
  // level.
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 2, 2), F::Empty);
}

// ---------------------------------------------------------------- shapes

TEST_F(ScMapTest, ASphereCellIsFullUpToRadiusPlusBorderFromItsLowerCorner) {
  ScScatter& s = NewScatter(128, 96);  // fine unit 1
  ScMap map(&s);
  map.SetBySphere({10, 10}, 2, 1, true);  // r = 3: a 6 x 6 container from (7, 7)
  // For a sphere this is radius plus border, half the side of the 6 x 6 level; a rectangle reports
  // its whole sides.
  EXPECT_EQ(map.ContainerSize(), host::Vector2(3, 3));
  // The reference is read again after the move below, which works because a shape of unchanged
  // size keeps its levels in place.
  const ScOneMap& fine = *map.GetFineMap();
  ASSERT_EQ(std::pair(fine.width, fine.height), std::pair(6, 6));
  EXPECT_EQ(std::pair(fine.posX, fine.posY), std::pair(7, 7));
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 3, 0), F::Full);  // corner (10, 7): distance exactly 3
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 3), F::Full);  // corner (7, 10)
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 3, 3), F::Full);
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 1, 1), F::Full);   // corner (8, 8): sqrt 8
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 1), F::Empty);  // (7, 8): sqrt 13
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 0), F::Empty);  // (7, 7): sqrt 18
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 4, 1), F::Full);   // (11, 8): sqrt 5
  const int full = testing::ScMapFixture::CountFull(fine);

  // A sphere that only moves keeps its cells and shifts its corner.
  map.SetBySphere({20.5f, 10}, 2, 1, true);
  // The corner is 20.5 - 3 = 17.5 rounded down.
  EXPECT_EQ(std::pair(fine.posX, fine.posY), std::pair(17, 7));
  // Drawing again around x = 20.5 would sample other distances and fill 23 cells by the same rule
  // instead of 27, so the equal count shows that the old cells were kept.
  EXPECT_EQ(testing::ScMapFixture::CountFull(fine), full);
  // The upper levels have to follow a move as well: 17 / 2 gives 8. With stale corners the overlap
  // test would start from the wrong rough cells.
  EXPECT_EQ(map.GetOneMap(1)->posX, 8);

  ScMap hollow(&s);
  // The border of -1 is raised to zero, so the container stays at the radius of 2. Passing false
  // for isFull still creates the levels, but leaves their cells Empty.
  hollow.SetBySphere({10, 10}, 2, -1, false);  // a negative border adds nothing
  EXPECT_EQ(hollow.ContainerSize(), host::Vector2(2, 2));
  EXPECT_EQ(testing::ScMapFixture::CountFull(*hollow.GetFineMap()), 0);
}

TEST_F(ScMapTest, AShapeBelowOneCellLeavesTheMapAsItWas) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  // One side without a cell is enough to skip the shape, although the other would be three cells
  // long. No levels are created, and nothing is thrown.
  map.SetByRect({5, 5}, {0, 3}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_EQ(map.GetOneMapsNumber(), 0);
  map.SetBySphere({5, 5}, 0, 0, true);
  EXPECT_EQ(map.GetOneMapsNumber(), 0);
}

TEST_F(ScMapTest, AnUnturnedRectangleFillsItsContainerBorderIncluded) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  // The border is added on both sides, giving 4 + 2 by 2 + 2, and the corner is the centre minus
  // half of that: (10 - 3, 10 - 2).
  map.SetByRect({10, 10}, {4, 2}, 0, 1, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_EQ(map.ContainerSize(), host::Vector2(6, 4));
  const ScOneMap& fine = *map.GetFineMap();
  EXPECT_EQ(std::pair(fine.width, fine.height), std::pair(6, 4));
  EXPECT_EQ(std::pair(fine.posX, fine.posY), std::pair(7, 8));
  EXPECT_EQ(testing::ScMapFixture::CountFull(fine), 24);
  EXPECT_EQ(std::pair(map.FineMapCenterX(), map.FineMapCenterY()), std::pair(10, 10));
  // The level's first cell is absolute (0, 1), that is fine (0..7, 8..15). The rectangle reaches
  // only column 7 and rows 8..11 of it, 4 cells of 64.
  EXPECT_EQ(testing::ScMapFixture::Cell(*map.GetOneMap(3), 0, 0), F::Partly);  // 8 x 8 fine cells, partly covered

  // The centre is known also when the first corner happens to be (0, 0).
  ScMap atOrigin(&s);
  atOrigin.SetByRect({2, 1}, {4, 2}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_EQ(atOrigin.GetFineMap()->posX, 0);
  EXPECT_EQ(std::pair(atOrigin.FineMapCenterX(), atOrigin.FineMapCenterY()), std::pair(2, 1));
}

TEST_F(ScMapTest, TheContainerOfATurnedRectangleIsItsAxisAlignedBox) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  // A quarter turn swaps the sides. The comparison needs a tolerance because the cosine of 90
  // degrees does not come out as exactly zero in floating point.
  const host::Vector2 c90 = map.GetContainerSizeByRect({}, {8, 2}, 90, 0);
  EXPECT_NEAR(c90.x, 2, 1e-5);
  EXPECT_NEAR(c90.y, 8, 1e-5);
  // The sides are turned first and the border is added afterwards, unturned: 4 * (cos 45 + sin 45)
  // + 2 is about 7.66.
  const host::Vector2 c45 = map.GetContainerSizeByRect({}, {4, 4}, 45, 1);
  EXPECT_NEAR(c45.x, 4 * std::sqrt(2.0f) + 2, 1e-5);
  EXPECT_NEAR(c45.y, 4 * std::sqrt(2.0f) + 2, 1e-5);
}

TEST_F(ScMapTest, BorderPassesGrowByFourFineCellsAndEndOnTheBorder) {
  struct Case {
    float border;
    float fineUnit;
    std::vector<float> passes;
  };
  // The step is four fine cells in plane units, so a fine unit of 0.5 steps by 2. A border that
  // falls on a step is not listed twice, and a negative one gives a single pass with the border
  // itself.
  const Case cases[] = {
      {10, 1, {0, 4, 8, 10}},
      {0, 1, {0}},
      {-1, 1, {-1}},
      {4, 1, {0, 4}},
      {3, 0.5f, {0, 2, 3}},
  };
  for (const Case& c : cases) EXPECT_EQ(ScMap::GetBorderPasses(c.border, c.fineUnit), c.passes) << c.border;
}

TEST_F(ScMapTest, ATurnedRectangleIsDrawnWithItsBorder) {
  ScScatter& s = NewScatter(128, 96);
  // Maps cannot be copied, so the helper hands each one back behind a pointer.
  auto diamond = [&](float border) {
    auto map = std::make_unique<ScMap>(&s);
    map->SetByRect({20, 20}, {4, 4}, 45, border, true, nullptr, {}, false, {}, 0, 0, 1);
    return map;
  };
  // The square turned by 45 degrees is the diamond |dx| + |dy| <= 2.83; its
  // border of 2 widens it to 5.66. Cells are sampled at their lower corners.
  auto bare = diamond(0);
  auto wide = diamond(2);
  EXPECT_TRUE(bare->IsFullFieldOnFineMapAt(20 - bare->GetFineMap()->posX, 20 - bare->GetFineMap()->posY));
  // This query takes level-0 plane positions and subtracts the corner itself, unlike
  // IsFullFieldOnFineMapAt above, where the caller has to do it.
  auto at = [](const ScMap& m, int x, int y) {
    return m.GetOneMapFieldAtFinePos(m.GetFineMap(), x, y);
  };
  // Two cells from the centre lies within 2.83 and three does not; with the border the limit is
  // 5.66, so four is still inside.
  EXPECT_EQ(at(*bare, 22, 20), F::Full);
  EXPECT_EQ(at(*bare, 23, 20), F::Empty);
  EXPECT_EQ(at(*wide, 23, 20), F::Full);
  EXPECT_EQ(at(*wide, 24, 20), F::Full);
  EXPECT_EQ(at(*wide, 23, 23), F::Empty);  // 6 away
  EXPECT_EQ(at(*wide, 22, 23), F::Full);   // 5 away
  const ScOneMap& fine = *wide->GetFineMap();
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 0), F::Empty);  // the container's corners lie outside
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, fine.width - 1, fine.height - 1), F::Empty);
}

TEST_F(ScMapTest, AMovedRectangleKeepsItsCellsATurnedOneIsDrawnAgain) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.SetByRect({20, 20}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  const ScOneMap& fine = *map.GetFineMap();
  testing::ScMapFixture::SetFine(map, 0, 0, F::Partly);  // a marker a redraw would wipe

  map.SetByRect({40.5f, 30}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 0), F::Partly);
  EXPECT_EQ(std::pair(map.FineMapCenterX(), map.FineMapCenterY()), std::pair(40, 30));
  EXPECT_EQ(fine.posX, static_cast<int>(std::floor(40.5f - map.ContainerSize().x / 2)));

  // Both angles need 7 x 6 cells, since 6.70 x 5.60 and 6.69 x 5.66 round up alike. The size
  // therefore cannot reveal the turn, and the stored angle has to trigger the redraw.
  map.SetByRect({40.5f, 30}, {6, 3}, 31, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_EQ(map.angle, 31);
  EXPECT_NE(testing::ScMapFixture::Cell(fine, 0, 0), F::Partly);
  map.SetByRect({40.5f, 30}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  ScMap fresh(&s);  // drawn again: as a map drawn there in the first place
  fresh.SetByRect({40.5f, 30}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  // Comparing the whole vectors would expose any cell left over from the drawing at 31 degrees.
  EXPECT_EQ(fine.fields, fresh.GetFineMap()->fields);

  testing::ScMapFixture::SetFine(map, 0, 0, F::Partly);
  // Position, size and angle match the previous drawing, so the flag alone must force the redraw.
  map.SetByRect({40.5f, 30}, {6, 3}, 30, 0, true, nullptr, {}, true, {}, 0, 0, 1);  // the texture changed
  EXPECT_NE(testing::ScMapFixture::Cell(fine, 0, 0), F::Partly);
}

TEST_F(ScMapTest, ALockedShapeRefusesToMoveOrRedrawAndStaysAsItWas) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.SetByRect({20, 20}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  // These are copies and not references, so they keep the state from before the refused calls.
  const ScOneMap fineBefore = *map.GetFineMap();
  const ScOneMap upperBefore = *map.GetOneMap(1);
  map.SetIsLocked(true);
  map.SetByRect({20, 20}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1);  // no change: fine
  // A plain move only shifts the corner and refreshes the upper levels, hence the refresh message.
  // A turn or another size needs new cells and reports the recreate message instead.
  EXPECT_EQ(ErrorOf([&] { map.SetByRect({30, 20}, {6, 3}, 30, 0, true, nullptr, {}, false, {}, 0, 0, 1); }),
            "Maps are locked, can't be refreshed!");
  EXPECT_EQ(ErrorOf([&] { map.SetByRect({20, 20}, {6, 3}, 45, 0, true, nullptr, {}, false, {}, 0, 0, 1); }),
            "Maps are locked, can't be recreate!");
  EXPECT_EQ(ErrorOf([&] { map.SetBySphere({30, 20}, 2, 0, true); }), "Maps are locked, can't be recreate!");
  EXPECT_EQ(map.GetFineMap()->posX, fineBefore.posX);
  EXPECT_EQ(map.GetFineMap()->fields, fineBefore.fields);
  EXPECT_EQ(map.GetOneMap(1)->fields, upperBefore.fields);
  // The angle must not be stored before the lock is checked. Otherwise a later call with 45
  // degrees on the unlocked map would look unchanged and keep the drawing made at 30.
  EXPECT_EQ(map.angle, 30);
}

// A 4 x 4 picture whose lower right quarter (pixels x 2..3, y 0..1) is the silhouette.
TEST_F(ScMapTest, ASilhouetteComesFromTheAlphaMapOrElseTheTexturesAlpha) {
  ScScatter& s = NewScatter(128, 96);
  host::Texture2D quarter(4, 4);
  host::Texture2D opaque(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // The opaque picture alone would fill the whole rectangle, so the third case can pass only
      // if the alpha map takes precedence over the texture.
      quarter.SetPixel32(x, y, {255, 255, 255, static_cast<std::uint8_t>(x >= 2 && y < 2 ? 255 : 0)});
      opaque.SetPixel32(x, y, {255, 255, 255, 255});
    }
  // Bit x of a row's word is block column x, so 0b10 in the first word marks the right block of
  // the lowest row: texels 2..3 in both directions from (2, 0).
  const std::vector<int> alphaMap = {0b10, 0b00};  // 2 x 2 blocks of 2 x 2 texels, one word a row
  struct Case {
    const char* name;
    const host::Texture2D* texture;
    std::vector<int> alpha;
  };
  const Case cases[] = {
      {"alpha map", nullptr, alphaMap},
      {"texture alpha", &quarter, {}},
      {"alpha map before the texture", &opaque, alphaMap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScMap map(&s);
    // 8 x 8 cells from (4, 4): cell columns 4..7 and rows 0..3 sample the quarter.
    map.SetByRect({8, 8}, {8, 8}, 0, 0, true, c.texture, host::Rect(0, 0, 4, 4), true, c.alpha, 2, 2, 2);
    // Eight cells span four texels, two cells each. Cell column 4 samples texel 2, which belongs
    // to block 1 of the alpha map.
    const ScOneMap& fine = *map.GetFineMap();
    ASSERT_EQ(std::pair(fine.width, fine.height), std::pair(8, 8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(testing::ScMapFixture::Cell(fine, x, y), x >= 4 && y < 4 ? F::Full : F::Empty) << x << "," << y;
  }
}

TEST_F(ScMapTest, ADamagedAlphaMapOrDividerDrawsWhatItCanWithoutReadingPastIt) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  host::testing::LogCapture log;
  // The map claims 64 x 64 blocks but holds one word: the rest reads as clear.
  map.SetByRect({8, 8}, {8, 8}, 0, 0, true, nullptr, host::Rect(0, 0, 64, 64), true, std::vector<int>{-1}, 64, 64,
                0);
  EXPECT_TRUE(log.Contains("ScMap: SetByRect:"));
  const ScOneMap& fine = *map.GetFineMap();
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 0), F::Full);   // texels 0..7 of row 0: set bits
  // A cell spans 8 texels here. With one texel to a block, a row of 64 blocks takes two words, so
  // row 8 would start at word 16 while the span holds only word 0.
  EXPECT_EQ(testing::ScMapFixture::Cell(fine, 0, 1), F::Empty);  // row 8: past the one word

  // A texture whose pixels were given up gives the plain rectangle.
  log.Clear();
  host::Texture2D sealed(4, 4);
  sealed.Apply(false, true);
  ScMap plain(&s);
  plain.SetByRect({8, 8}, {8, 8}, 0, 0, true, &sealed, host::Rect(0, 0, 4, 4), true, {}, 0, 0, 1);
  EXPECT_TRUE(log.Contains("ScMap: SetByRect: the texture's pixels cannot be read"));
  EXPECT_EQ(testing::ScMapFixture::CountFull(*plain.GetFineMap()), 64);
}

TEST_F(ScMapTest, AShapeTooLargeForMemoryIsRefusedWithALogLine) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.SetByRect({2, 1}, {4, 2}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  host::testing::LogCapture log;
  map.SetByRect({0, 0}, {20000, 20000}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
  EXPECT_TRUE(log.Contains("ScMap: CreateMaps: a map of 20000*20000 cells is too large"));
  // 400 million cells are turned down with a log line and no exception. The earlier 4 x 2
  // rectangle must survive whole, so the size has to be judged before the old levels are replaced.
  EXPECT_EQ(map.FineMapWidth(), 4);
  EXPECT_EQ(testing::ScMapFixture::CountFull(*map.GetFineMap()), 8);
}

// ---------------------------------------------------------------- fill, add, overlap

TEST_F(ScMapTest, FillSetsEveryFineCellAndTheLevelsAbove) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.Fill(true);  // without levels: nothing
  EXPECT_EQ(map.GetOneMapsNumber(), 0);
  map.CreateMaps(16, 16);
  map.Fill(true);
  EXPECT_EQ(testing::ScMapFixture::CountFull(*map.GetFineMap()), 256);
  // Level 3 is 3 x 3 here. Cells 0 and 1 cover fine 0..15 completely, while cell 2 begins at fine
  // 16, past the last column.
  EXPECT_EQ(testing::ScMapFixture::Cell(*map.GetOneMap(3), 1, 1), F::Full);
  EXPECT_EQ(testing::ScMapFixture::Cell(*map.GetOneMap(3), 2, 2), F::Empty);  // beyond the fine level
  map.Fill(false);
  EXPECT_EQ(testing::ScMapFixture::Cell(*map.GetOneMap(3), 1, 1), F::Empty);
}

TEST_F(ScMapTest, AddWritesTheOtherMapsCellsAtTheirPlaceNeverOverFull) {
  ScScatter& s = NewScatter(128, 96);
  ScMap plane(&s);
  plane.CreateMaps(32, 32);
  plane.RefreshMapsAboveFine();
  testing::ScMapFixture::SetFine(plane, 12, 11, F::Full);
  // Cells are stored row by row, x + width * y, and level 1 is 32 / 2 + 1 = 17 wide. Cell (6, 5)
  // covers fine (12..13, 10..11), which the unit below touches only in its upper row.
  plane.GetOneMap(1)->fields[6 + 17 * 5] = static_cast<std::uint8_t>(F::Full);  // stays Full under a Partly

  ScMap unit(&s);
  unit.SetByRect({13, 12}, {2, 2}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);  // fine (12..13, 11..12)
  plane.Add(&unit);
  plane.Add(nullptr);
  for (int y = 11; y <= 12; ++y)
    for (int x = 12; x <= 13; ++x) EXPECT_EQ(plane.GetFineFieldMapAt(x, y), F::Full);
  EXPECT_EQ(plane.GetFineFieldMapAt(14, 12), F::Empty);
  const ScOneMap& upper = *plane.GetOneMap(1);
  // Working this cell out from the fine level would give Partly, as row 10 is empty. Full shows
  // that Add merges each level by itself and never lowers a cell.
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 6, 5), F::Full);
  EXPECT_EQ(testing::ScMapFixture::Cell(upper, 6, 6), F::Partly);
}

TEST_F(ScMapTest, RoughFullOverPartlyOverlapsAtOnce) {
  ScScatter& s = NewScatter(128, 96);
  ScMap a(&s);
  ScMap b(&s);
  a.CreateMaps(16, 16);
  b.CreateMaps(16, 16);
  // Only the rough levels say anything: the finer ones are empty, so any
  // descent would find nothing.
  a.GetOneMap(3)->fields[0] = static_cast<std::uint8_t>(F::Full);
  b.GetOneMap(3)->fields[0] = static_cast<std::uint8_t>(F::Partly);
  // A Full rough cell means that everything under it is taken, and a Partly one that something
  // under it is, so the two must meet and no descent is needed. The rule has to hold whichever map
  // asks.
  EXPECT_TRUE(a.IsOverlapping(&b));
  EXPECT_TRUE(b.IsOverlapping(&a));
  b.GetOneMap(3)->fields[0] = static_cast<std::uint8_t>(F::Empty);
  EXPECT_FALSE(a.IsOverlapping(&b));
  EXPECT_FALSE(a.IsOverlapping(nullptr));
}

TEST_F(ScMapTest, PartlyCellsOverlapOnlyWhereFineFullCellsMeet) {
  struct Case {
    const char* name;
    bool sizedBuffer;
  };
  for (const Case c : {Case{"the scatterer's buffer", true}, Case{"no buffer", false}}) {
    SCOPED_TRACE(c.name);
    ScScatter& s = NewScatter(128, 96);
    // The descent must give the same answers when the scatterer's shared list of places starts out
    // with no entries.
    if (!c.sizedBuffer) s.mapOverlappingPlaces.clear();
    ScMap plane(&s);
    plane.CreateMaps(128, 96);
    testing::ScMapFixture::SetFine(plane, 40, 40, F::Full);
    plane.RefreshMapsAboveFine();

    ScMap unit(&s);  // a 1 x 1 square at fine (41, 40): Partly above, the same upper cells
    unit.SetByRect({41.5f, 40.5f}, {1, 1}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
    ASSERT_EQ(unit.GetFineMap()->posX, 41);
    EXPECT_EQ(testing::ScMapFixture::Cell(*unit.GetOneMap(3), 0, 0), F::Partly);
    // Fine columns 40 and 41 share the upper columns 20, 10 and 5, so every upper level reports
    // Partly against Partly. Only level 0 can tell the two cells apart.
    EXPECT_FALSE(plane.IsOverlapping(&unit));

    unit.SetByRect({40.5f, 40.5f}, {1, 1}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);
    EXPECT_TRUE(plane.IsOverlapping(&unit));
  }
}

// The descent from the roughest level must agree with the plain answer:
// some level-0 position is Full in both maps. Shapes of every kind, turned,
// bordered and reaching over the plane's lower edges (negative corners).
TEST_F(ScMapTest, TheOverlapTestAgreesWithComparingEveryFineCell) {
  ScScatter& s = NewScatter(64, 48, D::D64, D::D16);
  // The fixed seed repeats the same shapes on the next run, so a failing trial, named by the
  // trace, can be looked at again.
  std::mt19937 random(12345);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto randomShape = [&](ScMap& map) {
    const host::Vector2 center(uniform(-4, 68), uniform(-4, 52));
    if (random() % 3 == 0) {
      map.SetBySphere(center, uniform(0.5f, 6), uniform(-1, 2), true);
    } else {
      map.SetByRect(center, {uniform(0.5f, 12), uniform(0.5f, 12)}, random() % 2 ? uniform(0, 360) : 0.0f,
                    uniform(-1, 2), true, nullptr, {}, false, {}, 0, 0, 1);
    }
  };
  // Counts the positive answers; the bounds at the end demand that each answer makes up more than
  // a tenth of the 300 trials, so a test that always says yes or no cannot slip through.
  int overlaps = 0;
  for (int trial = 0; trial < 300; ++trial) {
    SCOPED_TRACE(trial);
    ScMap plane(&s);
    plane.CreateMaps(64, 48);
    // Brings the empty levels above into line with level 0 before shapes are added, since Add
    // merges into whatever they already hold.
    plane.RefreshMapsAboveFine();
    for (int i = 0; i < 4; ++i) {
      ScMap placed(&s);
      randomShape(placed);
      plane.Add(&placed);
    }
    ScMap unit(&s);
    randomShape(unit);
    // The reference answer walks the unit's fine cells and stops at the first meeting. Positions
    // beyond the plane read as not Full, so the parts of a shape that hang over its edge never
    // count as an overlap.
    bool expected = false;
    const ScOneMap& u = *unit.GetFineMap();
    for (int y = 0; y < u.height && !expected; ++y)
      for (int x = 0; x < u.width && !expected; ++x)
        expected = testing::ScMapFixture::Cell(u, x, y) == F::Full &&
                   plane.IsFullFieldOnFineMapAt(u.posX + x, u.posY + y);
    EXPECT_EQ(plane.IsOverlapping(&unit), expected);
    overlaps += expected ? 1 : 0;
  }
  EXPECT_GT(overlaps, 30);  // both answers were put to the test
  EXPECT_LT(overlaps, 270);
}

TEST_F(ScMapTest, MapsWithDifferentLevelCountsDoNotOverlap) {
  ScScatter& s = NewScatter(128, 96);
  ScMap plane(&s);
  plane.CreateMaps(16, 16);
  plane.Fill(true);
  ScScatter& coarse = NewScatter(128, 96, D::D32, D::D16);
  ScMap unit(&coarse);
  unit.CreateMaps(4, 4);
  // Both maps are Full and start at the same corner, so only the difference between four levels
  // and two can lead to the negative answer.
  unit.Fill(true);
  EXPECT_FALSE(plane.IsOverlapping(&unit));  // the plane's roughest level is missing in the unit
}

// ---------------------------------------------------------------- queries

TEST_F(ScMapTest, CellQueriesReadInsideTheirLevelOnly) {
  ScScatter& s = NewScatter(128, 96);
  ScMap map(&s);
  map.SetByRect({22, 13}, {4, 2}, 0, 0, true, nullptr, {}, false, {}, 0, 0, 1);  // fine (20..23, 12..13)
  const ScOneMap* level2 = map.GetOneMap(2);
  EXPECT_EQ(map.GetOneMapFieldAtFinePos(map.GetFineMap(), 20, 12), F::Full);
  EXPECT_EQ(map.GetOneMapFieldAtFinePos(map.GetFineMap(), 24, 12), F::Empty);
  // The position itself lies above the rectangle, whose rows are 12..13. The query reports the
  // whole level-2 cell around it, of which 8 fine cells out of 16 are Full.
  EXPECT_EQ(map.GetOneMapFieldAtFinePos(level2, 23, 15), F::Partly);  // level-2 cell (5, 3): fine (20..23, 12..15)
  EXPECT_EQ(map.GetOneMapFieldAtFinePos(level2, 19, 12), F::Empty);  // cell (4, 3): outside the level
  EXPECT_EQ(map.GetOneMapFieldAtFinePos(nullptr, 20, 12), F::Empty);
  // The fine queries use the level's own cells, not plane cells.
  EXPECT_EQ(map.GetFineFieldMapAt(0, 0), F::Full);
  EXPECT_TRUE(map.IsFullFieldOnFineMapAt(3, 1));
  // Each coordinate has to be checked on its own. In a level 4 cells wide, (4, 0) would otherwise
  // be index 4, which is cell (0, 1) and Full.
  EXPECT_FALSE(map.IsFullFieldOnFineMapAt(4, 0));
  EXPECT_FALSE(map.IsFullFieldOnFineMapAt(-1, 0));
  // (20, 12) is the rectangle's corner on the plane, but read as the level's own cell it lies far
  // outside the 4 x 2 cells.
  EXPECT_EQ(map.GetFineFieldMapAt(20, 12), F::Empty);
}

}  // namespace
}  // namespace Zelvo::Scatter
