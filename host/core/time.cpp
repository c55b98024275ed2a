/*
 * Keeps the program's frame time and its wall clocks. BeginFrame turns each raw frame length into
 * scaled, unscaled and real time, held in static state that the setters adjust. FrameClock reads
 * the current Clock once, then derives later times from Time's realtime.
 */
#include "host/core/time.h"

#include <cmath>
#include <ctime>

#include "host/core/log.h"

namespace host {
namespace {

class SystemClock final : public Clock {
 public:
  UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }

  LocalTime Now() const override {
    UtcTime now = UtcNow();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    long offset = 0;
    if (localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff;
    // The offset is seconds east of UTC, so a zone two hours ahead adds 7200; if localtime_r fails
    // it stays 0 and the result equals UTC.
    return LocalTime(now.time_since_epoch() + std::chrono::seconds(offset));
  }
};

bool PositiveFinite(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

Clock& Clock::System() {
  static SystemClock clock;
  return clock;
}

// localOffset_ is computed from start_, so start_ must be declared before it in the class. The
// offset stays fixed for this clock's lifetime.
FrameClock::FrameClock()
    : start_(Time::GetClock().UtcNow()),
      // Two readings a moment apart: zones are whole minutes, so the
      // moment between them is rounded away.
      localOffset_(std::chrono::round<std::chrono::minutes>(Time::GetClock().Now().time_since_epoch() -
                                                            start_.time_since_epoch())),
      startRealtime_(Time::RealtimeSinceStartupAsDouble()) {}

UtcTime FrameClock::UtcNow() const {
  const std::chrono::duration<double> elapsed(Time::RealtimeSinceStartupAsDouble() - startRealtime_);
  return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

LocalTime FrameClock::Now() const { return LocalTime(UtcNow().time_since_epoch() + localOffset_); }

void Time::BeginFrame(float unscaledDt) {
  // NaN, infinite and negative lengths count as 0, yet the frame is still counted.
  float raw = (std::isfinite(unscaledDt) && unscaledDt > 0.0f) ? unscaledDt : 0.0f;
  // Only realtime_ escapes the cap: with a maximum of 0.25 and a scale of 2, a 0.5 s frame adds
  // 0.25 to unscaledTime_, 0.5 to time_ and 0.5 to realtime_.
  float step = raw < maximumDeltaTime_ ? raw : maximumDeltaTime_;
  unscaledDeltaTime_ = step;
  deltaTime_ = step * timeScale_;
  time_ += deltaTime_;
  unscaledTime_ += step;
  realtime_ += raw;
  ++frameCount_;
}

void Time::SetTimeScale(float scale) {
  // A scale of 0 is accepted and stops time_ while the unscaled times run on; a rejected value
  // leaves the old scale.
  if (!std::isfinite(scale) || scale < 0.0f) {
    Log::Error("Time: SetTimeScale: the time scale must be a finite number, 0 or more");
    return;
  }
  timeScale_ = scale;
}

void Time::SetMaximumDeltaTime(float seconds) {
  if (!PositiveFinite(seconds)) {
    Log::Error("Time: SetMaximumDeltaTime: the maximum frame time must be more than 0");
    return;
  }
  maximumDeltaTime_ = seconds;
}

void Time::SetFixedDeltaTime(float seconds) {
  if (!PositiveFinite(seconds)) {
    Log::Error("Time: SetFixedDeltaTime: the fixed step must be more than 0");
    return;
  }
  fixedDeltaTime_ = seconds;
}

// Only the pointer is kept, so the clock must outlive its use; null brings back the system clock.
void Time::SetClock(Clock* clock) { clock_ = clock; }

Clock& Time::GetClock() { return clock_ != nullptr ? *clock_ : Clock::System(); }

void Time::ResetForTests() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  time_ = 0.0;
  unscaledTime_ = 0.0;
  realtime_ = 0.0;
  frameCount_ = 0;
  timeScale_ = 1.0f;
  maximumDeltaTime_ = 1.0f / 3.0f;
  fixedDeltaTime_ = 0.02f;
}

}  // namespace host
