#pragma once

#include <chrono>

#include "host/core/time.h"

namespace host::testing {

// A wall clock the test sets by hand. While alive it is the clock of
// host::Time; on destruction the clock that was installed before comes back.
// Local time is always UTC plus LocalOffset(), like a device in one zone.
class FakeClock final : public Clock {
 public:
  // Starts at 2020-01-01 00:00 UTC, local time equal to UTC.
  FakeClock();
  explicit FakeClock(UtcTime utc, std::chrono::seconds localOffset = std::chrono::seconds(0));
  ~FakeClock() override;
  FakeClock(const FakeClock&) = delete;
  FakeClock& operator=(const FakeClock&) = delete;

  UtcTime UtcNow() const override { return utc_; }
  LocalTime Now() const override { return LocalTime(utc_.time_since_epoch() + offset_); }

  void SetUtc(UtcTime utc) { utc_ = utc; }
  // Sets the instant whose local reading is `local`, under the current offset.
  void SetLocal(LocalTime local) { utc_ = UtcTime(local.time_since_epoch() - offset_); }
  // A time-zone change: the instant stays, the local reading moves.
  void SetLocalOffset(std::chrono::seconds offset) { offset_ = offset; }
  std::chrono::seconds LocalOffset() const { return offset_; }
  void Advance(std::chrono::system_clock::duration d) { utc_ += d; }

  // Calendar helpers for readable tests.
  static UtcTime Utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                     int second = 0);
  static LocalTime Local(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                         int second = 0);

 private:
  UtcTime utc_;
  std::chrono::seconds offset_;
  Clock* previous_;
};

}  // namespace host::testing
