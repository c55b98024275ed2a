#pragma once

#include <chrono>

namespace host {

// Wall-clock instants. UtcTime is a true instant; LocalTime is the same
// instant read on the device's local calendar (UTC shifted by the local
// offset), for day-based rewards and texts. Both count system_clock ticks.
using UtcTime = std::chrono::sys_time<std::chrono::system_clock::duration>;
using LocalTime = std::chrono::local_time<std::chrono::system_clock::duration>;

// The source of "now" for everything that reads the date or the time of day.
// Tests install a fake one (host/testing/fake_clock.h) through Time::SetClock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime UtcNow() const = 0;
  virtual LocalTime Now() const = 0;

  // The device's clock and time zone.
  static Clock& System();
};

// A wall clock that follows the frames instead of the machine: it reads the
// clock installed when it is made (the device's, unless a test put its own
// there) once, and then moves on only by the real time the
// frames add up (Time::RealtimeSinceStartup). A headless run with a fixed
// step installs it, so whatever the game times by the wall clock (work cut
// into slices, throttles) takes the same frames however busy the machine is.
class FrameClock final : public Clock {
 public:
  FrameClock();
  UtcTime UtcNow() const override;
  LocalTime Now() const override;

 private:
  UtcTime start_;
  std::chrono::system_clock::duration localOffset_;
  double startRealtime_;
};

// Frame time and clocks of the frame loop, all main-thread state.
//
// BeginFrame(dt) is the only thing that advances time, once per frame:
// - the frame step is dt clamped to [0, MaximumDeltaTime()] (a hitch or a
//   debugger pause must not make the game jump);
// - DeltaTime() is that step times TimeScale(), UnscaledDeltaTime() the step
//   itself; TimeSinceStart() and UnscaledTime() add them up;
// - RealtimeSinceStartup() adds up the raw dt as given, without clamping, so
//   real-time waits follow the real clock. It never reads the system clock:
//   a headless run with a fixed step behaves the same as real play.
class Time {
 public:
  static void BeginFrame(float unscaledDt);

  static float DeltaTime() { return deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  static float TimeSinceStart() { return static_cast<float>(time_); }
  static float UnscaledTime() { return static_cast<float>(unscaledTime_); }
  static float RealtimeSinceStartup() { return static_cast<float>(realtime_); }
  // Full precision of the same clocks, for timed waits.
  static double TimeSinceStartAsDouble() { return time_; }
  static double RealtimeSinceStartupAsDouble() { return realtime_; }
  // Frames begun so far: 0 before the first BeginFrame.
  static int FrameCount() { return frameCount_; }

  static float TimeScale() { return timeScale_; }
  // Negative or non-finite scales are refused with a log line.
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime() { return maximumDeltaTime_; }
  static void SetMaximumDeltaTime(float seconds);
  static float FixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(float seconds);

  // nullptr restores the system clock. The clock is not owned.
  static void SetClock(Clock* clock);
  static Clock& GetClock();

  // Back to the start-up state: clocks and frame count zero, scale 1,
  // default maximum and fixed step. The installed clock is left as it is.
  static void ResetForTests();

 private:
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double unscaledTime_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline float maximumDeltaTime_ = 1.0f / 3.0f;
  static inline float fixedDeltaTime_ = 0.02f;
  static inline Clock* clock_ = nullptr;
};

}  // namespace host
