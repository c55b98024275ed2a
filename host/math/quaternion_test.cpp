/*
 * Checks quaternion building, composition, interpolation and comparison against results worked out
 * by hand or by a second route. Rotations are mostly judged by what they do to vectors, because q
 * and -q turn a vector alike and several Euler triples can describe one rotation. Where a test
 * uses EXPECT_EQ on quaternions it goes through the approximate operator==, while Equals is used
 * where the components must match exactly.
 */
#include "host/math/quaternion.h"

#include <gtest/gtest.h>

#include "host/math/math_test_print.h"

namespace host {
namespace {

// Compares each component on its own with an absolute tolerance, so a failure names the axis that
// is off. The default suits vectors a few units long; callers working through angles pass a wider
// one.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A rotation is linear, so the three unit axes already fix it; the last probe mixes signs and
// sizes to exercise all matrix terms at once.
const Vector3 kProbes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2.0f, 1.5f}};

TEST(QuaternionTest, EulerRotatesAboutZThenXThenY) {
  const Vector3 angles[] = {{30, 40, 50}, {0, 0, 90}, {90, 0, 0}, {-45, 120, 10}, {10, 0, 80}};
  for (const Vector3& a : angles) {
    Quaternion q = Quaternion::Euler(a);
    Quaternion qx = Quaternion::AngleAxis(a.x, Vector3::Right());
    Quaternion qy = Quaternion::AngleAxis(a.y, Vector3::Up());
    Quaternion qz = Quaternion::AngleAxis(a.z, Vector3::Forward());
    for (const Vector3& v : kProbes) {
      // The innermost product acts first, so this applies z, then x, then y. The composed form
      // below lists the factors in the same left-to-right order.
      Vector3 stepwise = qy * (qx * (qz * v));
      ExpectNear(q * v, stepwise);
      ExpectNear((qy * qx * qz) * v, stepwise);
    }
  }
  // Any other order gives a different result for these angles.
  Quaternion xyz = Quaternion::AngleAxis(50, Vector3::Forward()) *
                   Quaternion::AngleAxis(40, Vector3::Up()) * Quaternion::AngleAxis(30, Vector3::Right());
  // Uses Vector3's approximate comparison, so the two results must lie at least about 1e-5 apart,
  // not merely differ by rounding.
  EXPECT_NE(Quaternion::Euler(30, 40, 50) * Vector3(1, 0, 0), xyz * Vector3(1, 0, 0));
}

TEST(QuaternionTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vector3 in, out;
  } cases[] = {
      {{30, 40, 50}, {30, 40, 50}},   {{0, 0, 0}, {0, 0, 0}},     {{-30, 200, 370}, {330, 200, 10}},
      {{0, -90, 0}, {0, 270, 0}},     {{45, 0, 180}, {45, 0, 180}}, {{80, 359, 1}, {80, 359, 1}},
  };
  // Inputs outside the range come back wrapped: -30 reads as 330 and 370 as 10. The tolerance is
  // in degrees and absorbs the trip through float trigonometry.
  for (const Case& c : cases) {
    Vector3 e = Quaternion::Euler(c.in).EulerAngles();
    ExpectNear(e, c.out, 2e-3f);
    EXPECT_GE(e.x, 0.0f);
    EXPECT_LT(e.x, 360.0f);
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
    EXPECT_GE(e.z, 0.0f);
    EXPECT_LT(e.z, 360.0f);
  }
  // At gimbal lock the angles differ but describe the same rotation.
  for (const Vector3& in : {Vector3(90, 30, 20), Vector3(-90, 10, 70)}) {
    Quaternion q = Quaternion::Euler(in);
    Vector3 e = q.EulerAngles();
    // An exact comparison: at gimbal lock z must be a true 0, not a small remainder.
    EXPECT_EQ(e.z, 0.0f);
    for (const Vector3& v : kProbes) ExpectNear(Quaternion::Euler(e) * v, q * v, 1e-4f);
  }
}

TEST(QuaternionTest, AxisRotationsAndInverse) {
  ExpectNear(Quaternion::AngleAxis(90, Vector3::Up()) * Vector3::Forward(), Vector3::Right());
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
  // Only the direction of the axis counts, so length 5 gives the same turn as the unit axis.
  ExpectNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::Forward(), Vector3::Right());
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::Zero()).Equals(Quaternion::Identity()));

  Quaternion q = Quaternion::Euler(30, 40, 50);
  EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::Identity());
  ExpectNear(Quaternion::Inverse(q) * (q * Vector3(0.3f, -2, 1.5f)), {0.3f, -2, 1.5f});
  EXPECT_TRUE((Quaternion::Identity() * Vector3(1, 2, 3)).Equals({1, 2, 3}));
}

TEST(QuaternionTest, InterpolationAndAngles) {
  Quaternion a = Quaternion::Identity();
  Quaternion b = Quaternion::AngleAxis(90, Vector3::Up());
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-3f);
  // Slerp clamps t = 2 to 1 and so ends at b; the unclamped call below carries on past b to 1.5 *
  // 90 = 135 degrees.
  EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-3f);
  // At t = 0.5 the normalised linear blend falls on the middle of the arc by symmetry, so it
  // agrees with Slerp here.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Lerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // Shorter arc even when b is given with the opposite sign.
  Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // Without the switch to the shorter arc the path to negB would span 270 degrees and its middle
  // would lie at 135, not 45.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, negB, 0.5f)), 45.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30.0f, 1e-3f);
  EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
}

TEST(QuaternionTest, LookAndFromToRotations) {
  // Includes both directions parallel to the default up vector, where up cannot fix the roll, and
  // one that is not of unit length, hence the comparison with Normalized().
  const Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 2, 3}, {0, -1, 0}, {0, 1, 0}};
  for (const Vector3& d : dirs) {
    ExpectNear(Quaternion::LookRotation(d) * Vector3::Forward(), d.Normalized());
    ExpectNear(Quaternion::FromToRotation(Vector3::Right(), d) * Vector3::Right(), d.Normalized());
  }
  ExpectNear(Quaternion::LookRotation({1, 0, 0}) * Vector3::Up(), Vector3::Up());
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
}

TEST(QuaternionTest, ComparisonIsBySameRotation) {
  Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(q, Quaternion::Normalize({q.x * 2, q.y * 2, q.z * 2, q.w * 2}));
  // One degree apart gives a dot product of cos(0.5 degrees), about 0.99996, which is below the
  // limit of 0.999999.
  EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
  // The all-zero quaternion is no rotation and equals nothing; Equals finds it.
  Quaternion zero;
  EXPECT_NE(zero, zero);
  EXPECT_TRUE(zero.Equals(Quaternion(0, 0, 0, 0)));
  EXPECT_TRUE(Quaternion::Normalize(zero).Equals(Quaternion::Identity()));
}

}  // namespace
}  // namespace host
