/*
 * Checks the Mathf float helpers with small hand-worked inputs, one test for each family of
 * functions. Bit-exact expectations use EXPECT_EQ, where a change in evaluation order would show
 * up as a failure, while results that may pick up rounding use EXPECT_FLOAT_EQ or EXPECT_NEAR.
 * Table-driven cases print their inputs on failure. The tests are independent of one another; only
 * the damping test carries state, from frame to frame.
 */
#include "host/math/mathf.h"

#include <gtest/gtest.h>

#include <limits>

namespace host {
namespace {

TEST(MathfTest, LerpIsComputedAsStartPlusScaledDifferenceInFloat) {
  // a * (1 - t) + b * t gives 0.166000009 here; the engine form gives 0.165999994.
  EXPECT_EQ(Mathf::Lerp(0.1f, 0.7f, 0.11f), 0.165999994f);
  EXPECT_EQ(Mathf::LerpUnclamped(0.1f, 0.7f, 0.11f), 0.165999994f);
  // Lerp clamps t, so 1.5 acts as 1 and gives 2 + 2 * 1 = 4; the unclamped form below goes on to
  // 5.
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
  EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
  // Equal ends skip the division, which would be 0 / 0 here and give NaN.
  EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(MathfTest, MoveTowardsStepsByAtMostDeltaAndLandsExactly) {
  struct Case {
    float current, target, delta, expected;
  } cases[] = {
      {0.0f, 1.0f, 0.25f, 0.25f}, {0.9f, 1.0f, 0.25f, 1.0f},   {1.0f, -1.0f, 0.5f, 0.5f},
      {-0.8f, -1.0f, 0.5f, -1.0f}, {0.3f, 0.3f, 0.0f, 0.3f},   {0.1f, 0.7f, 0.6f, 0.7f},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mathf::MoveTowards(c.current, c.target, c.delta), c.expected)
        << c.current << " -> " << c.target << " by " << c.delta;
}

TEST(MathfTest, AngleHelpers) {
  struct Case {
    float a, b, delta;
  } deltas[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 90, 90}, {0, 190, -170}};
  // 10 to 350 is 340 after wrapping, above 180, so it becomes -20. Both 180 and -180 wrap to
  // exactly 180 and stay positive, because only values above 180 are reduced.
  for (const Case& c : deltas) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta) << c.a << " " << c.b;

  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);  // not wrapped
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10.0f, 350.0f, 0.25f), 5.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);  // lands on the target as given

  EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(-90.0f, 360.0f), 270.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
  // 2.25 wraps to 0.25 within the period of 2, and 1 - |0.25 - 1| = 0.25, on the rising half
  // again.
  EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
  EXPECT_EQ(Mathf::Deg2Rad, Mathf::PI / 180.0f);
  EXPECT_EQ(Mathf::PI, 3.1415927f);
}

TEST(MathfTest, RoundingHalvesToEvenAndSafeIntConversion) {
  struct Case {
    float value;
    int round, floor, ceil;
  } cases[] = {
      {0.5f, 0, 0, 1}, {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
      {-2.7f, -3, -3, -2}, {3.0f, 3, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
  }
  EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
  const int kMin = std::numeric_limits<int>::min();
  EXPECT_EQ(Mathf::RoundToInt(3e9f), kMin);
  EXPECT_EQ(Mathf::FloorToInt(-3e9f), kMin);
  // NaN fails both range comparisons, so it takes the same exit as values that are too large.
  EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::quiet_NaN()), kMin);
  EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), kMin);
}

TEST(MathfTest, SmallHelpers) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
  EXPECT_EQ(Mathf::Clamp(5, 1, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
  EXPECT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
  // The relative tolerance vanishes near zero; the absolute floor of eight denormals is what
  // accepts this pair.
  EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
  EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
  EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
  // 65 - 1 = 64 smears to 127, and adding 1 gives 128. Subtracting first is what keeps 64 itself
  // at 64.
  EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
  EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
}

TEST(MathfTest, SmoothDampApproachesWithoutOvershoot) {
  float value = 0.0f;
  float velocity = 0.0f;
  float previous = value;
  for (int frame = 0; frame < 300; ++frame) {
    value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
    // ASSERT stops at the first bad frame, so one overshoot doesn't produce hundreds of follow-on
    // failures.
    ASSERT_LE(value, 10.0f);
    ASSERT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // A speed limit caps the move per frame.
  velocity = 0.0f;
  // The remaining distance is clamped to maxSpeed * smoothTime = 1 * 0.1, so the spring aims at
  // 0.1 rather than 100 in this step.
  EXPECT_LE(Mathf::SmoothDamp(0.0f, 100.0f, velocity, 0.1f, 1.0f, 0.1f), 0.1f + 1e-6f);
}

}  // namespace
}  // namespace host
