/*
 * Turns the clock into compact numbers and durations into text. TimeToString splits a duration
 * into days, hours, minutes and seconds, picks a language key from the largest parts and passes it
 * as a single tag to FormatWithTags; clock formats below one day go to TimeToInDayShortString
 * instead. Both take their seconds from WholeSeconds and must round the same way for a format, or
 * the one-day limit and the shown text would disagree.
 */
#include "framework/toolkit/toolkit_time.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "framework/toolkit/toolkit_tags.h"
#include "framework/toolkit/toolkit_values.h"
#include "host/core/time.h"
#include "host/text/number_format.h"

namespace Zelvo::Common::Toolkit {

namespace {

// Whole seconds of a duration; a duration that is no number counts as none.
std::int64_t WholeSeconds(double time, bool isRoundingUp) {
  // Converting NaN or an infinity to an integer is undefined in C++, so they are caught before the
  // cast; the limits below do the same for huge values.
  if (!std::isfinite(time)) return 0;
  const double whole = isRoundingUp ? std::ceil(time) : std::floor(time);
  constexpr double kLimit = 9.0e15;  // far beyond any duration, and exact in a double
  if (whole > kLimit) return static_cast<std::int64_t>(kLimit);
  if (whole < -kLimit) return -static_cast<std::int64_t>(kLimit);
  return static_cast<std::int64_t>(whole);
}

// C++ division cuts toward zero; this rounds down. For -1 and 4, q starts as 0 and, with a
// remainder and differing signs, becomes -1.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Leap years from year 1 up to and including `year` (proleptic Gregorian).
std::int64_t LeapYearsThrough(std::int64_t year) {
  // For 2020 this is 505 - 20 + 5 = 490 and for 2019 it is 489, so the difference marks 2020 as a
  // leap year.
  return FloorDiv(year, 4) - FloorDiv(year, 100) + FloorDiv(year, 400);
}

std::string TwoDigits(std::int64_t value) { return host::text::Format(value, "D2"); }

// Zero gets ".x", so callers add a second part only when its count is at least 1.
std::string CountEnding(std::int64_t count) { return count == 1 ? ".1" : ".x"; }

}  // namespace

double CurrentDateTime() {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
  // Floored to whole ticks, also before 2016, where the count is negative; 15,000,000 ticks give
  // 1.5 seconds.
  const auto elapsed = std::chrono::floor<Ticks>(host::Time::GetClock().Now() - NullDateTime);
  return static_cast<double>(elapsed.count()) / 1.0e7;
}

int CurrentDateYearsAndDays() {
  using namespace std::chrono;
  const auto today = floor<days>(host::Time::GetClock().Now());
  const year_month_day date{today};
  // The distance from 1 January plus 1: 1 February 2020 is 31 + 1 = 32, giving 2020032.
  const auto dayOfYear = (today - local_days{date.year() / 1 / 1}).count() + 1;
  return static_cast<int>(date.year()) * 1000 + static_cast<int>(dayOfYear);
}

int GetElapsedDaysBetweenYearsAndDays(int yd1, int yd2) {
  const std::int64_t a = std::min(yd1, yd2);
  const std::int64_t b = std::max(yd1, yd2);
  const std::int64_t yearA = a / 1000;
  const std::int64_t yearB = b / 1000;
  // The leap years from yearA up to yearB - 1 each add a day. From 2020001 to 2021001 that is 365
  // + 490 - 489 = 366, and the day parts cancel out.
  const std::int64_t wholeYears =
      365 * (yearB - yearA) + LeapYearsThrough(yearB - 1) - LeapYearsThrough(yearA - 1);
  const std::int64_t result = (b % 1000) - (a % 1000) + wholeYears;
  // Day parts beyond a real year can push the sum below zero: 2019999 and 2020001 give 1 - 999 +
  // 365 = -633, returned as 0.
  return static_cast<int>(std::clamp<std::int64_t>(result, 0, std::numeric_limits<int>::max()));
}

std::string TimeToInDayShortString(double time, int millisecDigits) {
  // Rounds up only when no fraction is shown; with one, the seconds must be rounded down for the
  // fraction to add to them, as in 75.25 to "1:15.250". From an hour on the fraction is dropped
  // but the rounding stays down.
  const std::int64_t s = WholeSeconds(time, millisecDigits <= 0);
  if (s < 3600) {
    std::string text = host::text::ToString(s / 60) + ":" + TwoDigits(s % 60);
    if (millisecDigits > 0) {
      double fraction = std::isfinite(time) ? time - static_cast<double>(s) : 0.0;
      const int millis = std::clamp(static_cast<int>(std::floor(fraction * 1000.0)), 0, 999);
      text += "." + host::text::Format(millis, "D3");
    }
    return text;
  }
  return host::text::ToString(s / 3600) + ":" + TwoDigits((s / 60) % 60) + ":" + TwoDigits(s % 60);
}

std::string TimeToString(double time, TimeFormats format) {
  const std::int64_t s = WholeSeconds(time, format != TimeFormats::Dt_HH_MM_SS_MS1);
  const std::int64_t days = s / 86400;
  const std::int64_t hours = (s / 3600) % 24;
  const std::int64_t minutes = (s / 60) % 60;
  const std::int64_t seconds = s % 60;

  const std::string day = std::string(TimePrefix) + std::string(TimeDaysText);
  const std::string hour = std::string(TimeHoursText);
  const std::string minute = std::string(TimeMinutesText);
  const std::string second = std::string(TimeSecondsText);

  std::string key;
  switch (format) {
    case TimeFormats::Dt_HH_MM_SS:
    case TimeFormats::Dt_HH_MM_SS_MS1:
      // The 1 only switches the fraction on; it is written with three digits regardless.
      if (s < 86400) return TimeToInDayShortString(time, format == TimeFormats::Dt_HH_MM_SS_MS1 ? 1 : 0);
      key = day + (s >= 2 * 86400 ? ".x" : ".1");
      break;
    case TimeFormats::Dt_Ht_Mt_St:
      // Larger parts win, and a second part is named only beside one day, one or two hours, or one
      // to nine minutes. 7500 seconds give "Time.Text.Hour.x.Minute.x"; 605 seconds give just
      // "Time.Text.Minute.x".
      if (s >= 2 * 86400) {
        key = day + ".x";
      } else if (s >= 86400) {
        key = day + ".1";
        if (hours >= 1) key += "." + hour + CountEnding(hours);
      } else if (hours >= 3) {
        key = std::string(TimePrefix) + hour + ".x";
      } else if (hours >= 1) {
        key = std::string(TimePrefix) + hour + CountEnding(hours);
        if (minutes >= 1) key += "." + minute + CountEnding(minutes);
      } else if (minutes >= 10) {
        key = std::string(TimePrefix) + minute + ".x";
      } else if (minutes >= 1) {
        key = std::string(TimePrefix) + minute + CountEnding(minutes);
        if (seconds >= 1) key += "." + second + CountEnding(seconds);
      } else {
        // Zero seconds share the ".1" form here, unlike in CountEnding.
        key = std::string(TimePrefix) + second + (seconds <= 1 ? ".1" : ".x");
      }
      break;
    default:
      // No key: the language tag would name nothing, which reads as the empty text.
      return {};
  }

  const std::string source =
      std::string(1, SplitCharBegin) + std::string(TagPrefix_Language) + key + std::string(1, SplitCharEnd);
  // All four numbers go in whatever the key, so a translation may show parts the key does not
  // name. The formatter writes to this table, which is local and dropped afterwards.
  NumbersById numbers{
      {std::string(TimeDaysValue), static_cast<float>(days)},
      {std::string(TimeHoursValue), static_cast<float>(hours)},
      {std::string(TimeMinutesValue), static_cast<float>(minutes)},
      {std::string(TimeSecondsValue), static_cast<float>(seconds)},
  };
  return FormatWithTags(source, nullptr, &numbers, {});
}

}  // namespace Zelvo::Common::Toolkit
