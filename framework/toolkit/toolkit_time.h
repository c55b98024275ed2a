#pragma once

// Compact forms of "now" and texts for durations.

#include <chrono>
#include <string>
#include <string_view>

namespace Zelvo::Common::Toolkit {

// Origin of CurrentDateTime: 2016-01-01 00:00:00 on the local calendar.
inline constexpr std::chrono::local_days NullDateTime{std::chrono::year{2016} / 1 / 1};

// Parts of the duration language keys ("Time.Text.Day.x", ...).
inline constexpr std::string_view TimePrefix = "Time.Text.";
inline constexpr std::string_view TimeDaysText = "Day";
inline constexpr std::string_view TimeHoursText = "Hour";
inline constexpr std::string_view TimeMinutesText = "Minute";
inline constexpr std::string_view TimeSecondsText = "Second";
// Number identifiers the duration language texts show.
inline constexpr std::string_view TimeDaysValue = "days";
inline constexpr std::string_view TimeHoursValue = "hours";
inline constexpr std::string_view TimeMinutesValue = "minutes";
inline constexpr std::string_view TimeSecondsValue = "seconds";

enum class TimeFormats {
  Dt_HH_MM_SS = 0,      // clock text
  Dt_HH_MM_SS_MS1 = 1,  // clock text with a fraction part
  Dt_Ht_Mt_St = 2,      // language text
};

// Seconds from 2016-01-01 00:00 to the device's local date and time, with the
// fraction (100 ns resolution). Reads host::Time's clock on every use.
double CurrentDateTime();

// Today on the local calendar as year * 1000 + day of the year (1 to 366).
int CurrentDateYearsAndDays();

// Days from the earlier to the later of two year-and-day numbers; never negative.
int GetElapsedDaysBetweenYearsAndDays(int yd1, int yd2);

// Clock text of a duration in seconds: "m:ss" under an hour ("m:ss.fff" with
// millisecDigits above 0: the seconds rounded down and the milliseconds of
// the fraction), else "h:mm:ss". Whole seconds are rounded up when
// millisecDigits is 0 or less.
std::string TimeToInDayShortString(double time, int millisecDigits);

// A clock text, or the language text of a "Time.Text." key filled with the
// numbers "days", "hours", "minutes" and "seconds" by the tag language.
// Durations from one day on always use a language text; a missing one gives
// the empty text.
std::string TimeToString(double time, TimeFormats format);

}  // namespace Zelvo::Common::Toolkit
