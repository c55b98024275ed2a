/*
 * Checks the edge arithmetic of Rect and Bounds with small numbers. The two types differ at their
 * borders: Rect leaves out its maximum edges and ignores mere touching, while Bounds counts its
 * faces as inside and touching boxes as intersecting. Several tests change one object step by
 * step, so each expectation depends on the calls before it.
 */
#include "host/math/rect.h"

#include <gtest/gtest.h>

#include "host/math/bounds.h"
#include "host/math/math_test_print.h"

namespace host {
namespace {

TEST(RectTest, EdgesCornersAndCentre) {
  Rect r(1, 2, 4, 6);
  EXPECT_EQ(r.XMax(), 5.0f);
  EXPECT_EQ(r.YMax(), 8.0f);
  EXPECT_EQ(r.Center(), Vector2(3, 5));
  EXPECT_EQ(r.Max(), Vector2(5, 8));
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  r.SetXMin(0);  // keeps the right edge
  EXPECT_EQ(r, Rect(0, 2, 5, 6));
  r.SetYMax(10);
  EXPECT_EQ(r, Rect(0, 2, 5, 8));
  // Half the size is taken off the centre: 0 - 5 / 2 = -2.5 and 0 - 8 / 2 = -4.
  r.SetCenter({0, 0});
  EXPECT_EQ(r, Rect(-2.5f, -4, 5, 8));
}

TEST(RectTest, ContainsIsHalfOpenAndTouchingRectsDoNotOverlap) {
  Rect r(0, 0, 2, 2);
  struct Case {
    Vector2 p;
    bool inside;
  } points[] = {{{0, 0}, true}, {{1, 1}, true}, {{2, 1}, false}, {{1, 2}, false}, {{-0.01f, 1}, false}};
  for (const Case& c : points) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_TRUE(r.Contains(Vector3(1, 1, 99)));
  // With width -2 a point would need x >= 0 and x < -2 at once.
  EXPECT_FALSE(Rect(0, 0, -2, 2).Contains(Vector2(-1, 1)));

  EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(r.Overlaps(Rect(2, 0, 2, 2)));  // shares an edge only
  EXPECT_FALSE(r.Overlaps(Rect(0, 3, 2, 2)));
}

TEST(BoundsTest, MinMaxEncapsulateExpand) {
  Bounds b({1, 1, 1}, {2, 4, 6});
  // The second constructor argument is the full size; extents hold half of it.
  EXPECT_EQ(b.extents, Vector3(1, 2, 3));
  EXPECT_EQ(b.Min(), Vector3(0, -1, -2));
  EXPECT_EQ(b.Max(), Vector3(2, 3, 4));
  b.Encapsulate(Vector3(5, 0, 0));
  EXPECT_EQ(b.Min(), Vector3(0, -1, -2));
  EXPECT_EQ(b.Max(), Vector3(5, 3, 4));
  // This box is flat in y and z and lies within b there, so only the x range grows, to -10..10.
  b.Encapsulate(Bounds({0, 0, 0}, {20, 0, 0}));
  EXPECT_EQ(b.Min(), Vector3(-10, -1, -2));
  b.Expand(2);
  // Expand adds to the full size, not to each side: (20, 4, 6) becomes (22, 6, 8).
  EXPECT_EQ(b.Size(), Vector3(22, 6, 8));
  b.Expand({0, 0, -8});
  EXPECT_EQ(b.Size(), Vector3(22, 6, 0));
  b.SetMinMax({0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(b, Bounds({0.5f, 0.5f, 0.5f}, {1, 1, 1}));
}

TEST(BoundsTest, ContainsAndIntersectsIncludeFaces) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_TRUE(b.Contains({0, 0, 0}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Both boxes have a face at x = 1; at 2.1 the other box starts at 1.1 and a gap opens.
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));   // touching faces
  EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
}

}  // namespace
}  // namespace host
