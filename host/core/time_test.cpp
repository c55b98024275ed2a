/*
 * Checks that Time's clocks add up frame by frame, that bad settings are refused, and that the
 * wall clocks follow the frames or a fake as intended. Time keeps its state in statics shared by
 * the whole process, so the fixture resets the process state both before and after a test. A test
 * sets the scale or limits first, then calls BeginFrame, then reads the clocks. A FakeClock takes
 * over as the installed clock for as long as it lives.
 */
#include "host/core/time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"

namespace host {
namespace {

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetProcessState(); }
  void TearDown() override { testing::ResetProcessState(); }
};

TEST_F(TimeTest, FramesAdvanceTheClocks) {
  struct Frame {
    float dt;
    float scale;
    float delta, unscaledDelta;
    float time, unscaledTime, realtime;
  };
  // The maximum frame time (1/3 s) clamps the game's step but not real time.
  const float third = 1.0f / 3.0f;
  // Each row builds on the sums of the rows before it. In the third, 1.5 s is clamped to 1/3 s and
  // halved by the scale to 1/6 s, while real time goes from 0.5 to 2.0. The negative and NaN
  // frames add nothing to any clock, yet still count as frames.
  const Frame frames[] = {
      {0.25f, 1.0f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
      {0.25f, 0.5f, 0.125f, 0.25f, 0.375f, 0.5f, 0.5f},
      {1.5f, 0.5f, third * 0.5f, third, 0.375f + third * 0.5f, 0.5f + third, 2.0f},
      {-1.0f, 1.0f, 0.0f, 0.0f, 0.375f + third * 0.5f, 0.5f + third, 2.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f, 0.375f + third * 0.5f,
       0.5f + third, 2.0f},
      {0.25f, 0.0f, 0.0f, 0.25f, 0.375f + third * 0.5f, 0.75f + third, 2.25f},
  };
  int count = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(++count);
    Time::SetTimeScale(f.scale);
    Time::BeginFrame(f.dt);
    EXPECT_EQ(Time::FrameCount(), count);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), f.delta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), f.unscaledDelta);
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), f.time);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), f.unscaledTime);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), f.realtime);
  }
  // The last row left the scale at 0, so reading 1 afterwards shows that the reset restores it.
  Time::ResetForTests();
  EXPECT_EQ(Time::FrameCount(), 0);
  EXPECT_EQ(Time::TimeSinceStart(), 0.0f);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(TimeTest, SettersRefuseBadValues) {
  testing::LogCapture logs;
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 1.0f / 3.0f);
  Time::SetTimeScale(-1.0f);
  Time::SetTimeScale(std::numeric_limits<float>::infinity());
  Time::SetFixedDeltaTime(0.0f);
  Time::SetMaximumDeltaTime(-0.5f);
  // One line for each refused call; a fixed step of exactly 0 is among them.
  EXPECT_EQ(logs.Entries().size(), 4u);
  EXPECT_TRUE(logs.Contains("Time: SetTimeScale: "));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);

  Time::SetMaximumDeltaTime(0.1f);
  Time::SetFixedDeltaTime(0.01f);
  // The 0.5 s frame is longer than the new maximum, so at scale 1 the step comes out as 0.1.
  Time::BeginFrame(0.5f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.01f);
}

// However long the machine takes over the frames, the frame clock moves on
// by the frames' real time only, and keeps the device's local offset.
TEST_F(TimeTest, TheFrameClockMovesOnlyWithTheFrames) {
  using namespace std::chrono;
  // Real time already stands at 0.5 s when the clock is made, so the differences below are
  // measured from a start other than zero.
  Time::BeginFrame(0.5f);
  const FrameClock clock;
  const UtcTime start = clock.UtcNow();
  const auto before = Clock::System().UtcNow();
  EXPECT_LE(abs(start - before), seconds(5));
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(clock.UtcNow(), start);
  // Quarter seconds are exact in binary, so the sum can be compared for equality: 4 * 0.25 is 1 s.
  for (int i = 0; i < 4; ++i) Time::BeginFrame(0.25f);
  EXPECT_EQ(clock.UtcNow() - start, seconds(1));
  // A clamped step still counts as the real time it stood for.
  Time::BeginFrame(2.0f);
  EXPECT_EQ(clock.UtcNow() - start, seconds(3));
  // Now() and UtcNow() read the device clock at slightly different moments; rounding to minutes
  // removes that gap and leaves the zone offset.
  const auto offset =
      round<minutes>(Clock::System().Now().time_since_epoch() - Clock::System().UtcNow().time_since_epoch());
  EXPECT_EQ(clock.Now().time_since_epoch() - clock.UtcNow().time_since_epoch(), offset);
}

TEST_F(TimeTest, TheFrameClockStartsFromTheClockInstalledBeforeIt) {
  using namespace std::chrono;
  // The fake has to exist before the FrameClock, which reads the installed clock only while it is
  // being made.
  host::testing::FakeClock fake(host::testing::FakeClock::Utc(2030, 5, 6, 7), hours(2));
  const FrameClock clock;
  EXPECT_EQ(clock.UtcNow(), host::testing::FakeClock::Utc(2030, 5, 6, 7));
  EXPECT_EQ(clock.Now().time_since_epoch() - clock.UtcNow().time_since_epoch(), hours(2));
}

TEST_F(TimeTest, TheFakeClockStandsInForTheWallClock) {
  using namespace std::chrono;
  EXPECT_EQ(&Time::GetClock(), &Clock::System());
  {
    // 23:30 UTC in a zone two hours ahead is already the next local day.
    testing::FakeClock clock(testing::FakeClock::Utc(2020, 12, 31, 23, 30), hours(2));
    EXPECT_EQ(&Time::GetClock(), &clock);
    year_month_day local{floor<days>(Time::GetClock().Now())};
    EXPECT_EQ(local, 2021y / January / 1);
    EXPECT_EQ(Time::GetClock().Now(), testing::FakeClock::Local(2021, 1, 1, 1, 30));

    clock.Advance(minutes(45));
    // 23:30 plus 45 minutes passes midnight in UTC too.
    EXPECT_EQ(Time::GetClock().UtcNow(), testing::FakeClock::Utc(2021, 1, 1, 0, 15));
    // A zone change moves the local reading, not the instant.
    clock.SetLocalOffset(hours(-5));
    EXPECT_EQ(Time::GetClock().UtcNow(), testing::FakeClock::Utc(2021, 1, 1, 0, 15));
    // 00:15 UTC less five hours is 19:15 on the day before.
    EXPECT_EQ(Time::GetClock().Now(), testing::FakeClock::Local(2020, 12, 31, 19, 15));
    clock.SetLocal(testing::FakeClock::Local(2021, 3, 1, 8));
    // Setting the local time keeps the offset of -5 hours, so 08:00 local is 13:00 UTC.
    EXPECT_EQ(Time::GetClock().UtcNow(), testing::FakeClock::Utc(2021, 3, 1, 13));
  }
  EXPECT_EQ(&Time::GetClock(), &Clock::System());
  // The system clock's local reading is UTC shifted by a whole zone offset.
  auto utc = Clock::System().UtcNow().time_since_epoch();
  auto offset = Clock::System().Now().time_since_epoch() - utc;
  // Real zone offsets lie between -12 and +14 hours, so the bound holds wherever the test runs.
  EXPECT_LT(std::abs(duration_cast<hours>(offset).count()), 15);
}

}  // namespace
}  // namespace host
