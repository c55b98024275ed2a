/*
 * Checks Bezier segments and point equality, and also how CrossRange interpolates over its default
 * points.
 */
#include "framework/toolkit/bezier_point.h"

#include <gtest/gtest.h>

#include "framework/toolkit/cross_range.h"

namespace Zelvo::Common {
namespace {

using host::Vector3;

TEST(BezierPointTest, PointsAlongTheSegment) {
  BezierPoint a(Vector3(0, 0, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0), host::Color::Red(), Vector3::One());
  BezierPoint b(Vector3(4, 2, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0), host::Color::Blue(), Vector3::One());
  EXPECT_EQ(a.GetPointAtTime(0.5f, nullptr), a.P);
  EXPECT_EQ(a.GetPointAtTime(2.0f, &b), b.P);
  EXPECT_EQ(a.GetPointAtTime(-1.0f, &b), a.P);
  // u = t = 0.5: P/8 + 3/8 (P + HNext) + 3/8 (pN.P + pN.HPrev) + pN.P/8.
  const Vector3 mid = a.GetPointAtTime(0.5f, &b);
  // The control points are (0, 0), (1, 0), (3, 2) and (4, 2), so the middle of the curve is (2,
  // 1).
  EXPECT_FLOAT_EQ(mid.x, 0.375f * 1 + 0.375f * 3 + 0.125f * 4);
  EXPECT_FLOAT_EQ(mid.y, 0.375f * 2 + 0.125f * 2);
}

TEST(BezierPointTest, EqualityIgnoresColourAndSize) {
  BezierPoint a;
  EXPECT_EQ(a.Color, host::Color::White());
  EXPECT_EQ(a.Size, Vector3::One());
  BezierPoint b(a);
  b.Color = host::Color::Black();
  b.Size = Vector3(2, 2, 2);
  EXPECT_TRUE(a == b);
  b.P.x += 1e-6f;  // within the host's vector equality
  EXPECT_TRUE(a == b);
  b.HNext.y = 0.1f;
  EXPECT_TRUE(a != b);
}

TEST(CrossRangeTest, InterpolatesOverTheDefaultPoints) {
  CrossRange range(9.0f);
  EXPECT_EQ(range.GetValueAt(50), 9.0f);  // no values
  range.Values = {1, 2, 3};
  // Three values use only the points 0, 10 and 25. 17.5 lies halfway between 10 and 25, giving
  // 2.5, while 30 is past the last point that has a value and gives 3.
  const std::pair<float, float> cases[] = {{5, 1.5f}, {10, 2}, {-3, 1}, {30, 3}, {0, 1}, {17.5f, 2.5f}, {1000, 3}};
  for (auto [point, expected] : cases) EXPECT_FLOAT_EQ(range.GetValueAt(point), expected) << point;
  range.Values = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_FLOAT_EQ(range.GetValueAt(600), 10);  // past the last sample point
  // 400 is halfway between the points 300 and 500, whose values are 8 and 9.
  EXPECT_FLOAT_EQ(range.GetValueAt(400), 8.5f);
}

}  // namespace
}  // namespace Zelvo::Common
