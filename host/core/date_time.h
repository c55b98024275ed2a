#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include "host/core/time.h"

namespace host {

// The saved form of instants and spans: 100 ns ticks, instants counted from
// 00:00 of 1 January of year 1. A DateTime holds every instant from year 1
// on (system_clock's own ticks cannot reach that far back); UTC and local
// readings share the type, as the saved forms do.
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
using DateTime = std::chrono::sys_time<Ticks>;

// Ticks from year 1 to 1970-01-01.
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000;

// The earliest instant a DateTime stands for in the saved form (tick 0).
inline constexpr DateTime kMinDateTime{Ticks(-kUnixEpochTicks)};

std::int64_t ToTicks(DateTime time);
DateTime FromTicks(std::int64_t ticks);
DateTime ToDateTime(UtcTime time);
// The local reading of an instant as a DateTime on the local calendar.
DateTime ToDateTime(LocalTime time);

// Decimal tick text; nullopt for anything else.
std::optional<DateTime> ParseTicks(std::string_view text);
std::optional<Ticks> ParseSpanTicks(std::string_view text);
// A tick count that came as a number with a fraction: the fraction is
// dropped; nullopt when it is not finite or out of the 64-bit range.
std::optional<std::int64_t> TicksFromNumber(double value);

// How far the clock's local reading is ahead of UTC.
Ticks Zone(const Clock& clock);

// "2026-12-28 07:05:09" (fraction left out).
std::string FormatDateTime(DateTime time);
// "02:00:00", "-01:30:00", "1.02:00:00" from one day on.
std::string FormatSpan(Ticks span);

}  // namespace host
