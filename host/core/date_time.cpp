/*
 * Converts between clock readings, saved tick counts and text. Everything passes through DateTime,
 * which counts from 1970, so only ToTicks and FromTicks apply the year 1 offset. Numbers out of
 * range are either clamped or refused, depending on the function.
 */
#include "host/core/date_time.h"

#include <cmath>
#include <limits>

#include "host/text/number_format.h"
#include "host/text/number_parse.h"

namespace host {

std::int64_t ToTicks(DateTime time) { return time.time_since_epoch().count() + kUnixEpochTicks; }

DateTime FromTicks(std::int64_t ticks) {
  // Below year 1 and beyond the range the offset leaves, the edge holds.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max() - kUnixEpochTicks;
  if (ticks < 0) ticks = 0;
  if (ticks > kMax) ticks = kMax;
  return DateTime(Ticks(ticks - kUnixEpochTicks));
}

// Floor goes to the earlier tick on both sides of 1970, where a plain cast would round towards
// zero.
DateTime ToDateTime(UtcTime time) { return std::chrono::floor<Ticks>(time); }

DateTime ToDateTime(LocalTime time) { return DateTime(std::chrono::floor<Ticks>(time.time_since_epoch())); }

std::optional<DateTime> ParseTicks(std::string_view text) {
  std::int64_t ticks = 0;
  if (!text::TryParseInt64(text, ticks)) return std::nullopt;
  // A number that parses but lies out of range is clamped, not refused: "-5" gives tick 0.
  return FromTicks(ticks);
}

std::optional<Ticks> ParseSpanTicks(std::string_view text) {
  std::int64_t ticks = 0;
  if (!text::TryParseInt64(text, ticks)) return std::nullopt;
  return Ticks(ticks);
}

std::optional<std::int64_t> TicksFromNumber(double value) {
  // Must come before the range test: NaN compares false with both bounds and would reach the cast.
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // 2^63 is the first double above the range.
  if (whole < -9223372036854775808.0 || whole >= 9223372036854775808.0) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

Ticks Zone(const Clock& clock) {
  return std::chrono::floor<Ticks>(clock.Now().time_since_epoch() - clock.UtcNow().time_since_epoch());
}

std::string FormatDateTime(DateTime time) {
  using namespace std::chrono;
  // Floor keeps the time of day from going negative before 1970: one second before the epoch gives
  // 1969-12-31 and 23:59:59.
  const sys_days day = floor<days>(time);
  const year_month_day ymd(day);
  const hh_mm_ss<Ticks> clock(time - day);
  return text::FormatComposite("{0:0000}-{1:00}-{2:00} {3:00}:{4:00}:{5:00}", static_cast<int>(ymd.year()),
                               static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                               clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::string FormatSpan(Ticks span) {
  using namespace std::chrono;
  const bool negative = span < Ticks::zero();
  // The sign is split off first, because flooring -1.5 hours to days would give day -1 and 22:30.
  const Ticks length = negative ? -span : span;
  const auto wholeDays = floor<days>(length);
  const hh_mm_ss<Ticks> clock(length - wholeDays);
  std::string result = negative ? "-" : "";
  // 26 hours split into 1 day and 2 hours, giving "1." and then "02:00:00".
  if (wholeDays.count() > 0) result += text::ToString(static_cast<std::int64_t>(wholeDays.count())) + ".";
  return result + text::FormatComposite("{0:00}:{1:00}:{2:00}", clock.hours().count(), clock.minutes().count(),
                                        clock.seconds().count());
}

}  // namespace host
