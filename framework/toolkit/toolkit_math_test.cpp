#include "framework/toolkit/toolkit_math.h"

#include <gtest/gtest.h>

#include "host/core/time.h"

namespace Zelvo::Common {
namespace {

void ExpectRect(const host::Rect& actual, float x, float y, float w, float h) {
  EXPECT_FLOAT_EQ(actual.x, x);
  EXPECT_FLOAT_EQ(actual.y, y);
  EXPECT_FLOAT_EQ(actual.width, w);
  EXPECT_FLOAT_EQ(actual.height, h);
}

TEST(ToolkitRects, UnionAndSubtract) {
  const host::Rect a(0, 0, 2, 2);
  const host::Rect b(1, 1, 3, 1);
  const host::Rect flat(5, 5, 0, 3);
  ExpectRect(Toolkit::RectUnion(a, b), 0, 0, 4, 2);
  ExpectRect(Toolkit::RectUnion(flat, b), 1, 1, 3, 1);
  ExpectRect(Toolkit::RectUnion(a, flat), 0, 0, 2, 2);
  ExpectRect(Toolkit::RectSubtract(a, b), 1, 1, 1, 1);
  ExpectRect(Toolkit::RectSubtract(a, host::Rect(2, 0, 2, 2)), 0, 0, 0, 0);  // touching edges
  ExpectRect(Toolkit::RectSubtract(a, flat), 0, 0, 0, 0);
}

TEST(ToolkitRects, OverlappingShare) {
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(host::Rect(0, 0, 2, 2), host::Rect(1, 0, 10, 10)), 0.5f);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(host::Rect(2, 2, 1, 1), host::Rect(0, 0, 10, 10)), 1.0f);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(host::Rect(0, 0, 0, 2), host::Rect(0, 0, 10, 10)), 0.0f);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(host::Rect(0, 0, 2, 2), host::Rect(0, 0, 10, -1)), 0.0f);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(host::Rect(20, 0, 2, 2), host::Rect(0, 0, 10, 10)), 0.0f);
  // Moving right, only the container's right edge counts: the part left of it is not clipped.
  const host::Rect moving(-1, 0, 2, 2);
  const host::Rect container(0, 0, 10, 10);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(moving, container, host::Vector2(1, 0), 0.001f), 1.0f);
  EXPECT_FLOAT_EQ(Toolkit::RectOverlapping(moving, container, host::Vector2(-1, 0), 0.001f), 0.5f);
}

TEST(ToolkitRects, CircleDistance) {
  const host::Rect rect(0, 0, 2, 2);
  EXPECT_FLOAT_EQ(Toolkit::CircleDistanceToRect(rect, {1, 1}, 1), -2.0f);
  EXPECT_FLOAT_EQ(Toolkit::CircleDistanceToRect(rect, {4, 1}, 1), 1.0f);
  EXPECT_FLOAT_EQ(Toolkit::CircleDistanceToRect(rect, {5, 6}, 0), 5.0f);    // corner: (3, 4)
  EXPECT_FLOAT_EQ(Toolkit::CircleDistanceToRect(rect, {1.5f, 1}, 0), -0.5f);
  EXPECT_FLOAT_EQ(Toolkit::CircleDistanceToRect(host::Rect(0, 0, 0, 1), {5, 5}, 1), 0.0f);
}

TEST(ToolkitIntegersAndColours, BitsClampAndChannels) {
  EXPECT_EQ(Toolkit::BitIndex(12), 2);
  EXPECT_EQ(Toolkit::BitIndex(0), -1);
  EXPECT_EQ(Toolkit::BitIndex(-2147483647 - 1), 31);
  EXPECT_EQ(Toolkit::BitCount(-1), 32);
  EXPECT_EQ(Toolkit::BitCount(0b1011), 3);
  EXPECT_EQ(Toolkit::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Toolkit::Clamp(-5, 0, 3), 0);
  EXPECT_EQ(Toolkit::Clamp(2, 0, 3), 2);

  const host::Color color(0.1f, 0.2f, 0.3f, 0.4f);
  EXPECT_TRUE(Toolkit::GetRGB(color).Equals(host::Vector3(0.1f, 0.2f, 0.3f)));
  const host::Color changed = Toolkit::ChangeRGB(color, {1, 0, 0.5f});
  EXPECT_EQ(changed.r, 1.0f);
  EXPECT_EQ(changed.b, 0.5f);
  EXPECT_EQ(changed.a, 0.4f);
  EXPECT_EQ(Toolkit::GetColor({1, 1, 1}, 0.25f).a, 0.25f);
}

TEST(ToolkitRatios, EasingCurves) {
  EXPECT_FLOAT_EQ(Toolkit::GetSmoothRatio(0.5f), 0.5f);
  EXPECT_EQ(Toolkit::GetSmoothRatio(-1.0f), 0.0f);
  EXPECT_EQ(Toolkit::GetSmoothRatio(2.0f), 1.0f);
  EXPECT_EQ(Toolkit::GetSmoothRatio(3.0f, 0.0f, 0.7f, true), 0.7f);
  EXPECT_FLOAT_EQ(Toolkit::GetSmoothRatio(1.0f, 4.0f, 0.0f, false), 0.25f);
  EXPECT_FLOAT_EQ(Toolkit::GetSmoothRatio(2.0f, 4.0f, 0.0f, true), 0.5f);
  EXPECT_FLOAT_EQ(Toolkit::GetHalfLoopRatio(0.5f), 1.0f);
  EXPECT_NEAR(Toolkit::GetHalfLoopRatio(1.0f), 0.0f, 1e-6f);

  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(0.5f, 1.5f), 0.1875f);
  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(0.5f, 0.0f), 0.5f);
  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(0.5f, -4.0f), 0.5f);
  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(0.5f, 2.0f), 0.125f);
  EXPECT_EQ(Toolkit::ExpRatio(0.5f, 3.0f), 0.0f);
  EXPECT_EQ(Toolkit::ExpRatio(7.0f, 0.0f, 1.0f), 7.0f);
  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(5.0f, 10.0f, 1.0f), 2.5f);
  EXPECT_FLOAT_EQ(Toolkit::ExpRatio(5.0f, -10.0f, 1.0f), 7.5f);
  EXPECT_FLOAT_EQ(Toolkit::GetSmoothExpRatio(0.5f, 1.0f), 0.5f);
  EXPECT_FLOAT_EQ(Toolkit::GetSmoothExpRatio(1.0f, 1.0f), 1.0f);
}

TEST(ToolkitRatios, LoopIsATriangleWave) {
  const struct {
    float time;
    float expected;
  } cases[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {2.5f, 0.5f}, {3.0f, 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Toolkit::GetLoopRatio(c.time, 2.0f, -1.0f, false), c.expected) << c.time;
  EXPECT_FLOAT_EQ(Toolkit::GetLoopRatio(0.5f, 2.0f, -1.0f, true), 0.5f);
  EXPECT_EQ(Toolkit::GetLoopRatio(1.0f, 0.0f, -1.0f, true), -1.0f);
}

TEST(ToolkitRatios, PoweredValueAndItsInverse) {
  for (float p : {0.0f, 1.0f, 12.5f, 50.0f, 77.0f, 99.9f, 100.0f}) {
    const float value = Toolkit::GetPoweredValue(p, 0.0f, 10.0f, 2);
    EXPECT_NEAR(Toolkit::GetPercentOfPoweredValue(value, 0.0f, 10.0f, 2), p, 1e-3f) << p;
  }
  EXPECT_FLOAT_EQ(Toolkit::GetPoweredValue(50.0f, 0.0f, 10.0f, 2), 0.625f);
  EXPECT_EQ(Toolkit::GetPercentOfPoweredValue(10.0f, 0.0f, 10.0f, 2), 100.0f);
  EXPECT_EQ(Toolkit::GetPoweredValue(50.0f, 5.0f, 5.0f, 1), 5.0f);
  EXPECT_EQ(Toolkit::GetPercentOfPoweredValue(7.0f, 5.0f, 5.0f, 1), 0.0f);
}

TEST(ToolkitRatios, CutBackFollowsTheFrameTime) {
  host::Time::ResetForTests();
  host::Time::BeginFrame(0.25f);
  EXPECT_FLOAT_EQ(Toolkit::GetCutBackRatioOnUpdateDeltaTime(1.0f), 0.75f);
  EXPECT_EQ(Toolkit::GetCutBackRatioOnUpdateDeltaTime(0.1f), 0.0f);
  EXPECT_EQ(Toolkit::GetCutBackRatioOnUpdateDeltaTime(0.0f), 0.0f);
  host::Time::ResetForTests();
}

struct LinearCurve {
  float Evaluate(float t) const { return 2.0f * t; }
};

TEST(ToolkitRatios, LerpFollowsTheCurveAndCorrectsDrift) {
  // On the curve: the value is the eased ratio at the current time.
  const float onCurve = Toolkit::GetSmoothRatio(0.5f);
  EXPECT_FLOAT_EQ(Toolkit::GetLerpBySmooth(Toolkit::GetSmoothRatio(0.4f), 1.0f, 0.0f, 0.1f, 0.5f, 1.0f, 0.2f), onCurve);
  // Off the curve: this step's move plus half the gap (time 0.1 of correction 0.2).
  const float before = Toolkit::GetSmoothRatio(0.4f);
  const float last = before + 0.2f;
  EXPECT_FLOAT_EQ(Toolkit::GetLerpBySmooth(last, 1.0f, 0.0f, 0.1f, 0.5f, 1.0f, 0.2f),
                  last + (before - last) * 0.5f + (onCurve - before));
  // Past the end the curve's end value holds.
  EXPECT_FLOAT_EQ(Toolkit::GetLerpBySmooth(0.3f, 2.0f, 1.0f, 0.1f, 5.0f, 1.0f, 0.2f), 3.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetLerpBySmooth(0.3f, 2.0f, 1.0f, 0.1f, 5.0f, 0.0f, 0.2f), 3.0f);

  const LinearCurve curve;
  EXPECT_FLOAT_EQ(Toolkit::GetLerpOnCurve(0.8f, &curve, 1.0f, 0.0f, 0.1f, 0.5f, 1.0f, 0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetLerpOnCurve<LinearCurve>(0.0f, nullptr, 1.0f, 0.0f, 0.1f, 0.5f, 1.0f, 0.0f), 0.5f);
}

TEST(ToolkitMotion, ValuesMoveTowardTargetsWithinLimits) {
  EXPECT_EQ(Toolkit::MoveLerp(1.0f, 2.0f, 0.5f), 1.5f);
  EXPECT_EQ(Toolkit::MoveLerp(1.0f, 2.0f, 5.0f), 2.0f);
  EXPECT_EQ(Toolkit::MoveLerp(3.0f, 2.0f, 5.0f), 2.0f);

  EXPECT_EQ(Toolkit::ValueTo(0.0f, 1.0f, 2.0f, 1.0f, 0.5f), 0.25f);
  EXPECT_EQ(Toolkit::ValueTo(0.0f, 1.0f, 0.0f, 1.0f, 0.5f), 1.0f);
  EXPECT_EQ(Toolkit::ValueTo(1.0f, 0.0f, 1.0f, 0.25f, 0.5f), 0.0f);
  EXPECT_EQ(Toolkit::ValueTo(1.0f, 0.0f, 1.0f, 4.0f, 1.0f), 0.75f);
  EXPECT_EQ(Toolkit::ValueTo(1.0f, 0.0f, 1.0f, 4.0f, 0.0f), 1.0f);

  EXPECT_EQ(Toolkit::ValueUpAndDown(5.0f, 0.0f, 1.0f, 2.0f, 1.0f, false, 0.0f), 3.0f);
  EXPECT_EQ(Toolkit::ValueUpAndDown(1.0f, 0.0f, 1.0f, 2.0f, 1.0f, false, 0.0f), 0.0f);
  EXPECT_EQ(Toolkit::ValueUpAndDown(-1.0f, 0.0f, 1.0f, 2.0f, 1.0f, false, 0.0f), 0.0f);
  EXPECT_EQ(Toolkit::ValueUpAndDown(9.0f, 1.0f, 2.0f, 0.0f, 1.0f, false, 10.0f), 10.0f);
  EXPECT_EQ(Toolkit::ValueUpAndDown(-9.0f, -1.0f, 2.0f, 0.0f, 1.0f, true, 10.0f), -10.0f);
  EXPECT_EQ(Toolkit::ValueUpAndDown(9.0f, 1.0f, 2.0f, 0.0f, 1.0f, true, 0.0f), 11.0f);  // 0 is no limit
  EXPECT_EQ(Toolkit::SpeedUpAndDown(9.0f, 1.0f, 2.0f, 0.0f, 1.0f, 10.0f), 10.0f);
}

TEST(ToolkitMotion, VectorForms) {
  const host::Vector3 v3 = Toolkit::ValueUpAndDown(host::Vector3(3, 3, 0), host::Vector3(1, 1, 0), 1.0f, 0.0f,
                                                   1.0f, true, 5.0f, true);
  EXPECT_FLOAT_EQ(v3.Magnitude(), 5.0f);  // (4, 4) capped at length 5
  const host::Vector3 free3 =
      Toolkit::SpeedUpAndDown(host::Vector3(3, 3, 0), host::Vector3(1, 1, 0), 1.0f, 0.0f, 1.0f, 0.0f, true);
  EXPECT_TRUE(free3.Equals(host::Vector3(4, 4, 0)));

  // Componentwise unless limited by length.
  EXPECT_TRUE(Toolkit::ValueUpAndDown(host::Vector2(1, 5), host::Vector2(1, 0), 1.0f, 2.0f, 1.0f, false, 0.0f, true)
                  .Equals(host::Vector2(2, 3)));
  // By length: dir zero shrinks the length, a direction pushes along it and caps.
  const host::Vector2 shrunk =
      Toolkit::SpeedUpAndDown(host::Vector2(3, 4), host::Vector2(0, 0), 1.0f, 2.0f, 1.0f, 10.0f, true);
  EXPECT_EQ(shrunk, host::Vector2(1.8f, 2.4f));
  EXPECT_TRUE(Toolkit::SpeedUpAndDown(host::Vector2(0.5f, 0), host::Vector2(0, 0), 1.0f, 2.0f, 1.0f, 10.0f, true)
                  .Equals(host::Vector2(0, 0)));
  const host::Vector2 pushed =
      Toolkit::SpeedUpAndDown(host::Vector2(0, 0), host::Vector2(0, 5), 3.0f, 0.0f, 1.0f, 2.0f, true);
  EXPECT_TRUE(pushed.Equals(host::Vector2(0, 2)));
}

TEST(ToolkitMotion, FitValueIntoLimitsDampsInsideTheZone) {
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(0, 5, 4, 8, 1), 4.6875f);
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(0, 3, 4, 8, 1), 3.0f);    // ends before the zone
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(9, 12, 4, 8, 1), 8.0f);   // already past the limit
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(0, 12, 8, 8, 1), 8.0f);   // no zone
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(0, 7, 8, 8, 1), 7.0f);
  EXPECT_FLOAT_EQ(Toolkit::FitValueIntoLimits(0, -5, -4, -8, -1), -4.6875f);  // toward minus
}

TEST(ToolkitVectors, ProjectionsAndDistances) {
  host::Vector2 p2;
  host::Vector2 pp2;
  Toolkit::GetPP2(p2, pp2, host::Vector2(3, 4), host::Vector2(1, 0));
  EXPECT_TRUE(p2.Equals(host::Vector2(3, 0)));
  EXPECT_TRUE(pp2.Equals(host::Vector2(0, 4)));
  host::Vector3 p3;
  host::Vector3 pp3;
  Toolkit::GetPP3(p3, pp3, host::Vector3(1, 2, 3), host::Vector3(0, 0, 1));
  EXPECT_TRUE(p3.Equals(host::Vector3(0, 0, 3)));
  EXPECT_TRUE(pp3.Equals(host::Vector3(1, 2, 0)));

  float along = 0;
  float across = 0;
  Toolkit::GetDistance(along, across, host::Vector3(1, 1, 0), host::Vector3(-2, 5, 0), host::Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(along, -3.0f);
  EXPECT_FLOAT_EQ(across, 4.0f);
  Toolkit::GetDistance(along, across, host::Vector3(1, 1, 0), host::Vector3(-2, 5, 0), host::Vector3::Zero());
  EXPECT_FLOAT_EQ(along, 5.0f);
  EXPECT_EQ(across, 0.0f);

  EXPECT_TRUE(Toolkit::Abs(host::Vector3(-1, 2, -3)).Equals(host::Vector3(1, 2, 3)));
  EXPECT_TRUE(Toolkit::Abs(host::Vector2(-1, -2)).Equals(host::Vector2(1, 2)));
}

TEST(ToolkitVectors, TsrScalesThenRotatesThenTranslates) {
  const host::Matrix4x4 m = Toolkit::TSR(host::Vector3(10, 0, 0), host::Vector3(0, 0, 90), host::Vector3(2, 1, 1));
  const host::Vector3 p = m.MultiplyPoint3x4(host::Vector3(1, 0, 0));
  EXPECT_NEAR(p.x, 10.0f, 1e-5f);
  EXPECT_NEAR(p.y, 2.0f, 1e-5f);
  EXPECT_NEAR(p.z, 0.0f, 1e-5f);
}

TEST(ToolkitAngles, NormalisationTables) {
  const struct {
    float angle;
    float a360;
    float a180;
  } cases[] = {
      {-360, 0, -180 + 0.0f}, {-90, 270, -90}, {720, 0, 0},     {190, 190, -170},
      {180, 180, 180},        {-180, 180, -180}, {359, 359, -1}, {-540, 180, -180},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Toolkit::GetAngle360(c.angle), c.a360) << c.angle;
    if (c.angle != -360 && c.angle != 720 && c.angle != -540) {
      EXPECT_FLOAT_EQ(Toolkit::GetAngle180(c.angle), c.a180) << c.angle;
    }
  }
  EXPECT_FLOAT_EQ(Toolkit::GetAngle180(-360), 0.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngle180(720), 0.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngle180(-540), -180.0f);
  const host::Vector3 angles = Toolkit::GetAngles360(host::Vector3(-90, 400, 10));
  EXPECT_TRUE(angles.Equals(host::Vector3(270, 40, 10)));
  EXPECT_TRUE(Toolkit::GetAngles180(host::Vector3(190, -190, 10)).Equals(host::Vector3(-170, 170, 10)));
}

TEST(ToolkitAngles, TurnsBetweenAngles) {
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(350, 10, 1), 20.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(10, 350, -1), 20.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(350, 10, 0), 20.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(10, 350, 0), -20.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(10, 350, 1), 340.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngleMoveTo(350, 10, -1), 340.0f);
}

TEST(ToolkitAngles, DirectionsAndRotation) {
  EXPECT_FLOAT_EQ(Toolkit::GetAngle(host::Vector2(0, -1)), 270.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngle(host::Vector2(0, 1)), 90.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngle(host::Vector2(-1, 0)), 180.0f);
  EXPECT_FLOAT_EQ(Toolkit::GetAngle(host::Vector2(1, -1)), 315.0f);
  EXPECT_EQ(Toolkit::GetAngle(host::Vector2(0, 0)), 0.0f);
  const float tiny = Toolkit::GetAngle(host::Vector2(1, -1e-9f));
  EXPECT_GE(tiny, 0.0f);
  EXPECT_LT(tiny, 360.0f);

  const host::Vector2 d = Toolkit::GetDirection(90);
  EXPECT_NEAR(d.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(d.y, 1.0f);
  const host::Vector2 r = Toolkit::Rotate2D(90, host::Vector2(2, 1));
  EXPECT_NEAR(r.x, -1.0f, 1e-6f);
  EXPECT_NEAR(r.y, 2.0f, 1e-6f);
}

}  // namespace
}  // namespace Zelvo::Common
