/*
 * Drives the three followers through simulated time and checks where they stand after a step. A
 * test sets or resets a target, then alternates Frame, which fixes the length of the step, with an
 * update call that takes no time of its own. The angle tests add wrapping at 360 degrees. The
 * overshoot tests also look into the chain of swings behind the value: unit is the newest, Prev
 * leads to the older ones, and ended ones wait in freeUnits for reuse.
 */
#include "framework/toolkit/follower_value.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "framework/toolkit/follower_value_by_overshoot.h"
#include "host/core/time.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

class FollowerTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    // The tests step by up to half a second, and a lower cap would shorten those frames and change
    // the expected values.
    host::Time::SetMaximumDeltaTime(1.0f);
  }
  static void Frame(float dt) { host::Time::BeginFrame(dt); }
};

TEST_F(FollowerTest, ValueCoversItsShareOfTheDistanceThenSnaps) {
  FollowerValue follower;
  follower.ResetValue(0.0f);
  follower.SetValue(10.0f);
  EXPECT_TRUE(follower.IsFollowing());
  // A frame covers half of what is left: 10 leaves 5, then 2.5, then 1.25. After 9.84375 another
  // half step would leave 0.078125, and the follower lands on 10 instead.
  const float expected[] = {5.0f, 7.5f, 8.75f, 9.375f, 9.6875f, 9.84375f, 10.0f};
  for (float value : expected) {
    Frame(0.5f);
    follower.UpdateValue();
    EXPECT_FLOAT_EQ(follower.CurrentValue(), value);
  }
  EXPECT_FALSE(follower.IsFollowing());

  // A share above the whole distance arrives in one update.
  follower.Friction = 5.0f;
  follower.SetNextValue(-3.0f);
  // No new frame begins here, so the step is still 0.5 seconds. The value must stop at the target
  // and not run past it.
  follower.UpdateValue();
  EXPECT_EQ(follower.CurrentValue(), -3.0f);

  follower.SetCurrentValue(2.0f);
  EXPECT_EQ(follower.NextValue(), 2.0f);
  EXPECT_FALSE(follower.IsFollowing());
}

TEST_F(FollowerTest, AngleTakesTheShorterArcAndWraps) {
  FollowerAngle follower;
  follower.ResetAngle(-10.0f);
  EXPECT_FLOAT_EQ(follower.CurrentAngle(), 350.0f);
  follower.SetAngle(370.0f);
  EXPECT_FLOAT_EQ(follower.NextAngle(), 10.0f);
  int updates = 0;
  // The cap on updates turns a follower that never settles into a failed check instead of an
  // endless loop.
  while (follower.IsFollowing() && updates < 100) {
    Frame(0.25f);
    follower.UpdateAngle();
    ++updates;
    float a = follower.CurrentAngle();
    // From 350 to 10 the short way is 20 degrees through 0. An angle between 10 and 350 would mean
    // the follower took the 340 degree way round.
    EXPECT_TRUE(a >= 350.0f || a <= 10.0f) << a;
    EXPECT_LT(a, 360.0f);
  }
  EXPECT_EQ(follower.CurrentAngle(), 10.0f);
}

TEST_F(FollowerTest, AngleSettlesOnZeroFromBelow) {
  // Approaching 0 from 359.x the plain difference stays near 360; the
  // follower must still snap instead of creeping forever.
  FollowerAngle follower;
  follower.SetCurrentAngle(350.0f);
  follower.SetNextAngle(0.0f);
  int updates = 0;
  while (follower.IsFollowing() && updates < 2000) {
    Frame(1.0f / 60.0f);
    follower.UpdateAngle();
    ++updates;
  }
  EXPECT_FALSE(follower.IsFollowing());
  EXPECT_EQ(follower.CurrentAngle(), 0.0f);
  // 300 updates are five seconds at this frame rate, so the angle must arrive well before the
  // loop's own cap of 2000.
  EXPECT_LT(updates, 300);
}

class OvershootTest : public FollowerTest {
 protected:
  // Swings of one second with one oscillation, sized by the jump.
  static FollowerValueByOvershoot Swinging() {
    // OvershootBase stays 0, so with a ratio of 1 the swing is as large as the jump. TimeMin and
    // TimeReference are both 1, so the size of the swing does not alter its time.
    FollowerValueByOvershoot follower;
    follower.OvershootRatio = 1.0f;
    return follower;
  }
  // Updates until it rests; the largest value seen.
  static float RunToRest(FollowerValueByOvershoot& follower, float dt, int& frames) {
    float highest = follower.CurrentValue();
    frames = 0;
    while (follower.IsFollowing() && frames < 1000) {
      Frame(dt);
      follower.UpdateValue();
      ++frames;
      highest = std::max(highest, follower.CurrentValue());
    }
    return highest;
  }
};

// The default limits (-1, -1) would clamp every target to -1: they stand
// for no limits.
TEST_F(OvershootTest, DefaultLimitsMeanNoLimits) {
  host::testing::LogCapture log;
  FollowerValueByOvershoot follower = Swinging();
  follower.SetValue(5.0f, 1.0f);
  EXPECT_EQ(follower.NextValue(), 5.0f);
  follower.SetNextValue(-40.0f);
  EXPECT_EQ(follower.NextValue(), -40.0f);
  follower.ResetValue(123.0f);
  EXPECT_EQ(follower.CurrentValue(), 123.0f);
  // SetNextValue goes through SetValue and is logged like it, while ResetValue writes no line: two
  // entries for three calls.
  EXPECT_EQ(log.Count("OVERSHOOT:"), 2);
}

// Every new target writes its line; one already set writes none.
TEST_F(OvershootTest, LimitsClampTargetsAndEveryNewTargetIsLogged) {
  host::testing::LogCapture log;
  FollowerValueByOvershoot follower = Swinging();
  follower.LimitMin = 0.0f;
  follower.LimitMax = 10.0f;
  follower.SetValue(4.0f, 1.0f);
  EXPECT_EQ(log.Count("OVERSHOOT:"), 1);
  follower.SetValue(4.0f, 1.0f);
  EXPECT_EQ(log.Count("OVERSHOOT:"), 1);
  follower.SetValue(20.0f, 1.0f);
  EXPECT_EQ(follower.NextValue(), 10.0f);
  ASSERT_EQ(log.Count("OVERSHOOT:"), 2);
  // The swing starts at the old target 4. At full size 6 around 10 it would reach 16, so it is
  // fitted between 4 and the limit 10: centre 7, size 3.
  EXPECT_EQ(log.Entries().back().text, "OVERSHOOT: current:4, next:10, overshoot:7/3 t:1");
  follower.ResetValue(-5.0f);
  EXPECT_EQ(follower.CurrentValue(), 0.0f);
}

TEST_F(OvershootTest, SwingPassesTheTargetAndSettlesOnItInItsTime) {
  FollowerValueByOvershoot follower = Swinging();
  follower.ResetValue(0.0f);
  follower.SetValue(10.0f, 1.0f);
  EXPECT_TRUE(follower.IsFollowing());
  EXPECT_EQ(follower.unit->OvershootOffset, 10.0f);
  EXPECT_EQ(follower.unit->Time, 1.0f);

  Frame(0.0625f);
  follower.UpdateValue();
  EXPECT_LT(follower.CurrentValue(), 1.5f);  // it starts where it was
  EXPECT_NEAR(FollowerValueByOvershoot::GetTimeRatio(*follower.unit), 0.0625f, 1e-6f);

  int frames = 0;
  float highest = RunToRest(follower, 0.0625f, frames);
  EXPECT_GT(highest, 12.0f);
  EXPECT_EQ(follower.CurrentValue(), 10.0f);
  // The extra frame is the one run before RunToRest. 0.0625 is a power of two, so sixteen steps
  // add up to exactly 1 and the count does not depend on rounding.
  EXPECT_EQ(frames + 1, 16);  // one second of frames in all
  EXPECT_EQ(FollowerValueByOvershoot::GetTimeRatio(*follower.unit), -1.0f);
}

TEST_F(OvershootTest, LimitsKeepTheSwingInsideThem) {
  FollowerValueByOvershoot follower = Swinging();
  follower.LimitMin = 0.0f;
  follower.LimitMax = 10.0f;
  follower.ResetValue(0.0f);
  follower.SetValue(10.0f, 1.0f);
  // Without limits the size would be 10, as in the test above. Here the swing has only the span
  // from 0 to 10, and half of that is 5.
  EXPECT_EQ(follower.unit->OvershootOffset, 5.0f);
  int frames = 0;
  EXPECT_LE(RunToRest(follower, 0.05f, frames), 10.0f + 1e-4f);
  EXPECT_EQ(follower.CurrentValue(), 10.0f);
}

TEST_F(OvershootTest, NewTargetsRideOnOlderSwingsWithoutJumping) {
  FollowerValueByOvershoot follower = Swinging();
  follower.ResetValue(0.0f);
  follower.SetValue(10.0f, 1.0f);
  // Five frames make 0.25 seconds, so the first swing is still running when the next target
  // arrives.
  for (int i = 0; i < 5; ++i) {
    Frame(0.05f);
    follower.UpdateValue();
  }
  // Each new target starts a swing from the previous target, and the value
  // adds what the older swings still deviate: no jump, however many pile up.
  for (float target : {4.0f, 12.0f}) {
    float before = follower.CurrentValue();
    float lastTarget = follower.NextValue();
    follower.SetValue(target, 1.0f);
    // The new swing's own value is the old target, not what the caller sees. CurrentValue() adds
    // the deviation of the older swings, which keeps the sum where it was.
    EXPECT_EQ(follower.unit->CurrentValue, lastTarget);
    ASSERT_NE(follower.unit->Prev, nullptr);
    EXPECT_NEAR(follower.CurrentValue(), before, 1e-4f);
    for (int i = 0; i < 3; ++i) {
      Frame(0.05f);
      follower.UpdateValue();
    }
  }
  EXPECT_NE(follower.unit->Prev->Prev, nullptr);

  int frames = 0;
  RunToRest(follower, 0.05f, frames);
  EXPECT_EQ(follower.CurrentValue(), 12.0f);
  EXPECT_EQ(follower.unit->Prev, nullptr);
  // Three targets made three records. The newest stays in unit, and the two it rode on came back
  // as spares.
  EXPECT_EQ(follower.freeUnits.size(), 2u);

  // A swing started while another runs takes a spare record.
  follower.SetValue(0.0f, 1.0f);
  follower.SetValue(6.0f, 1.0f);
  // The first of the two targets found the follower at rest and used the record in unit. Only the
  // second needed a spare, so 2 became 1, and ResetValue below hands it back.
  EXPECT_EQ(follower.freeUnits.size(), 1u);
  follower.ResetValue(3.0f);
  EXPECT_EQ(follower.CurrentValue(), 3.0f);
  EXPECT_FALSE(follower.IsFollowing());
  EXPECT_EQ(follower.unit->Prev, nullptr);
  EXPECT_EQ(follower.freeUnits.size(), 2u);
}

TEST_F(OvershootTest, SwingSizeSetsItsTimeAndLimitsWidenByTheSwing) {
  FollowerValueByOvershoot follower;
  follower.OvershootBase = 1.0f;
  follower.OvershootRatio = 0.5f;
  follower.OvershootReference = 10.0f;
  follower.TimeMin = 0.5f;
  follower.TimeReference = 2.0f;
  follower.ResetValue(0.0f);
  follower.SetValue(8.0f, 1.0f);  // s = 1 + 0.5 * 8 = 5, half the reference
  // Half the reference gives the time halfway from TimeMin to TimeReference: 0.5 + 0.5 * 1.5 =
  // 1.25.
  EXPECT_FLOAT_EQ(follower.unit->Time, 1.25f);
  follower.SetValue(-20.0f, 1.0f);  // s = 1 + 0.5 * 28 = 15, beyond the reference
  EXPECT_FLOAT_EQ(follower.unit->Time, 2.0f);
  // The time stops growing at the reference, but the size does not: it keeps its full 15 and takes
  // the sign of the jump.
  EXPECT_FLOAT_EQ(follower.unit->OvershootOffset, -15.0f);

  follower.SetLimitsOvershooted(0.0f, 10.0f, 2.0f, 99.0f);
  // A bound moves outward by the ratio times the swing for its own size: 2 * (1 + 0.5 * 0) = 2
  // below 0, and 2 * (1 + 0.5 * 10) = 12 above 10.
  EXPECT_FLOAT_EQ(follower.LimitMin, -2.0f);
  EXPECT_FLOAT_EQ(follower.LimitMax, 22.0f);
}

}  // namespace
}  // namespace Zelvo::Common
