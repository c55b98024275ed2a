/*
 * Installs itself as the clock of Time on construction and puts the former one back on
 * destruction, so nested fakes must end in reverse order.
 */
#include "host/testing/fake_clock.h"

namespace host::testing {
namespace {

std::chrono::system_clock::duration SinceEpoch(int year, unsigned month, unsigned day, int hour,
                                               int minute, int second) {
  using namespace std::chrono;
  // sys_days counts days from 1970-01-01, so 2020-01-01 gives 18262; the time of day is added to
  // that.
  auto days = sys_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
  return days.time_since_epoch() + hours(hour) + minutes(minute) + seconds(second);
}

}  // namespace

FakeClock::FakeClock() : FakeClock(Utc(2020, 1, 1)) {}

// previous_ is read in the initializer list, before SetClock replaces the clock it has to
// remember.
FakeClock::FakeClock(UtcTime utc, std::chrono::seconds localOffset)
    : utc_(utc), offset_(localOffset), previous_(&Time::GetClock()) {
  Time::SetClock(this);
}

FakeClock::~FakeClock() {
  Time::SetClock(previous_ == &Clock::System() ? nullptr : previous_);
}

UtcTime FakeClock::Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  return UtcTime(SinceEpoch(year, month, day, hour, minute, second));
}

LocalTime FakeClock::Local(int year, unsigned month, unsigned day, int hour, int minute,
                           int second) {
  return LocalTime(SinceEpoch(year, month, day, hour, minute, second));
}

}  // namespace host::testing
