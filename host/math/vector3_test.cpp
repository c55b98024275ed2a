/*
 * Checks Vector3 together with matching parts of Vector2 and Vector4, so that the three types keep
 * the same rules for equality, stepping and conversion. EXPECT_EQ on vectors goes through the
 * approximate operator==, while EXPECT_TRUE with Equals demands identical components. Expected
 * values come from easy triangles such as 3-4-5 and 3-4-12-13.
 */
#include "host/math/vector3.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/math/math_test_print.h"
#include "host/math/vector2.h"
#include "host/math/vector4.h"

namespace host {
namespace {

TEST(VectorTest, EqualityIsBelowSquaredDistanceOfOneTenBillionth) {
  struct Case {
    float offset;
    bool equal;
  } cases[] = {{0.0f, true}, {0.5e-5f, true}, {0.9e-5f, true}, {1.1e-5f, false}, {1e-3f, false}};
  const Vector3 base(1.0f, -2.0f, 3.0f);
  for (const Case& c : cases) {
    // The offset spread over all axes: squared length 3 * (offset / sqrt(3))^2 = offset^2.
    float k = c.offset / Mathf::Sqrt(3.0f);
    EXPECT_EQ(base == base + Vector3(k, k, k), c.equal) << c.offset;
    // Tested apart from == because each operator is its own function and the two must stay
    // opposites.
    EXPECT_EQ(base != base + Vector3(k, k, k), !c.equal) << c.offset;
    EXPECT_EQ(Vector2(1, 2) == Vector2(1, 2) + Vector2(c.offset, 0), c.equal) << c.offset;
    EXPECT_EQ(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4 + c.offset), c.equal) << c.offset;
  }
  // The same pair is unequal here and equal below: the gap of about 1e-6 is a different float but
  // squares to about 1e-12.
  EXPECT_FALSE(Vector3(1, 2, 3).Equals(Vector3(1, 2, 3.000001f)));
  EXPECT_TRUE(Vector3(1, 2, 3) == Vector3(1, 2, 3.000001f));
}

TEST(VectorTest, MoveTowardsLandsExactlyOnTarget) {
  const Vector3 target(1.1f, 2.2f, -3.3f);
  struct Case {
    Vector3 start;
    float step;
  } cases[] = {{{0, 0, 0}, 0.37f}, {{1.1f, 2.2f, -3.29f}, 0.5f}, {{-5, 7, 2}, 1.0f}, {target, 0.0f}};
  for (const Case& c : cases) {
    Vector3 p = c.start;
    int steps = 0;
    // The step cap turns a walk that never lands into a failure below instead of an endless loop.
    while (!p.Equals(target) && steps < 1000) {
      Vector3 next = Vector3::MoveTowards(p, target, c.step);
      // The small factor allows for rounding in the step. ASSERT ends the test at the first step
      // that is too long.
      ASSERT_LE(Vector3::Distance(p, next), c.step * 1.0001f);
      p = next;
      ++steps;
    }
    EXPECT_TRUE(p.Equals(target)) << steps;  // bit for bit, not just approximately
  }
  // A step that reaches exactly the distance lands too.
  EXPECT_TRUE(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 5.0f).Equals({3, 4, 0}));
  // The distance is 0.5, so a step of 0.6 must stop at target and not overshoot.
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {0.3f, 0.4f}, 0.6f).Equals({0.3f, 0.4f}));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {3, 4, 0}, 1.0f), Vector3(0.6f, 0.8f, 0));
  // The distance is sqrt(4) = 2, exactly the step.
  EXPECT_TRUE(Vector4::MoveTowards({0, 0, 0, 0}, {1, 1, 1, 1}, 2.0f).Equals({1, 1, 1, 1}));
}

TEST(VectorTest, LengthsAndNormalisation) {
  EXPECT_EQ(Vector3(3, 4, 12).Magnitude(), 13.0f);
  EXPECT_EQ(Vector3(3, 4, 12).SqrMagnitude(), 169.0f);
  EXPECT_EQ(Vector3(0, 0, 5).Normalized(), Vector3::Forward());
  // A length of 1e-6 is under the 1e-5 limit, so the result is exactly zero and not the unit x
  // axis.
  EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::Zero()));
  Vector2 v(0, -3);
  v.Normalize();
  EXPECT_EQ(v, Vector2::Down());
  EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2.0f), Vector3(0, 2, 0));
  // Already short enough, so the vector must come back untouched.
  EXPECT_TRUE(Vector3::ClampMagnitude({0, 1, 0}, 2.0f).Equals({0, 1, 0}));
  EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5.0f), Vector2(3, 4));
}

TEST(VectorTest, ProductsAnglesAndProjections) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Dot({1, 2, 3}, {4, 5, 6}), 32.0f);
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), Vector3(4, 10, 18));
  EXPECT_EQ(Vector3::Min({1, 5, 3}, {4, 2, 6}), Vector3(1, 2, 3));
  EXPECT_EQ(Vector3::Max({1, 5, 3}, {4, 2, 6}), Vector3(4, 5, 6));
  EXPECT_EQ(Vector3::Project({2, 3, 4}, {0, 0, 10}), Vector3(0, 0, 4));
  EXPECT_EQ(Vector3::Project({2, 3, 4}, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), Vector3(1, 1, 0));
  // Lerp clamps t = 2 to 1 and stops at the end point, while the unclamped call below runs
  // backwards past the start.
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 2.0f), Vector3(2, 4, 6));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -0.5f), Vector3(-1, -2, -3));

  struct Case {
    Vector2 from, to;
    float signedAngle;
  } cases[] = {{{1, 0}, {0, 1}, 90},   {{1, 0}, {0, -1}, -90}, {{1, 0}, {-1, 0}, 180},
               {{1, 1}, {1, 1}, 0},    {{0, 0}, {1, 0}, 0},    {{1, 0}, {1, 1}, 45}};
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f);
    // The unsigned angle must equal the size of the signed one, so one table serves both
    // functions. The zero vector case expects 0 from each.
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), Mathf::Abs(c.signedAngle), 1e-4f);
  }
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {0, 0, 1}), 90.0f, 1e-4f);
  // The cross product of x and z points along -y, against the axis, so the turn counts as
  // negative.
  EXPECT_NEAR(Vector3::SignedAngle({1, 0, 0}, {0, 0, 1}, Vector3::Up()), -90.0f, 1e-4f);
  EXPECT_EQ(Vector2::Perpendicular({1, 0}), Vector2(0, 1));
}

TEST(VectorTest, ConversionsAndIndexing) {
  Vector3 v3(Vector2(1, 2));
  EXPECT_TRUE(v3.Equals({1, 2, 0}));
  EXPECT_TRUE(Vector3(Vector2(1, 2), 5).Equals({1, 2, 5}));
  EXPECT_TRUE(static_cast<Vector2>(Vector3(1, 2, 3)).Equals({1, 2}));
  EXPECT_TRUE(static_cast<Vector3>(Vector4(1, 2, 3, 4)).Equals({1, 2, 3}));
  EXPECT_TRUE(Vector4(Vector3(1, 2, 3), 1).Equals({1, 2, 3, 1}));
  // Writes through the reference returned by the non-const operator[].
  v3[2] = 9;
  EXPECT_EQ(v3[2], 9.0f);
  EXPECT_THROW(v3[3], std::out_of_range);
  // A negative index takes the same default branch as one that is too large.
  EXPECT_THROW(Vector2()[-1], std::out_of_range);
  // (2, 4, 6) / 4 is (0.5, 1, 1.5), so the difference is zero.
  EXPECT_EQ((Vector3(1, 2, 3) * 2.0f) / 4.0f - Vector3(0.5f, 1, 1.5f), Vector3::Zero());
  EXPECT_EQ(-Vector3::Left(), Vector3::Right());
}

}  // namespace
}  // namespace host
