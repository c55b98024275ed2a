/*
 * Checks tick conversion, parsing, zone offsets and span texts against fixed values, with a fake
 * clock in place of the real one. The last test covers Random::Range instead.
 */
#include "host/core/date_time.h"

#include <chrono>
#include <limits>

#include <gtest/gtest.h>

#include "host/core/random.h"
#include "host/testing/fake_clock.h"

namespace host {
namespace {

using namespace std::chrono;

TEST(DateTimeTest, TicksCountFromYearOneBothWays) {
  EXPECT_EQ(ToTicks(ToDateTime(UtcTime(seconds(0)))), kUnixEpochTicks);
  EXPECT_EQ(ToTicks(kMinDateTime), 0);
  // The trailing 123 would be lost if the count ever passed through a double, which is exact only
  // up to 2^53.
  EXPECT_EQ(ToTicks(FromTicks(638000000000000123)), 638000000000000123);
  EXPECT_EQ(ToTicks(FromTicks(-5)), 0);  // before year 1 the edge holds
  EXPECT_EQ(FormatDateTime(FromTicks(0)), "0001-01-01 00:00:00");
  EXPECT_EQ(FormatDateTime(ToDateTime(testing::FakeClock::Utc(2026, 12, 28, 7, 5, 9))), "2026-12-28 07:05:09");
}

TEST(DateTimeTest, TextsAndNumbersOfTheSavedForms) {
  EXPECT_EQ(ParseTicks("638000000000000001"), FromTicks(638000000000000001));
  // The last text is all digits but exceeds the 64-bit range, so it is refused and not clamped.
  for (const char* bad : {"", "x", "1.5", "99999999999999999999"}) EXPECT_FALSE(ParseTicks(bad).has_value()) << bad;
  // Two hours are 7200 seconds of 10,000,000 ticks each.
  EXPECT_EQ(ParseSpanTicks("-72000000000"), Ticks(hours(-2)));
  EXPECT_EQ(TicksFromNumber(12.9), 12);
  EXPECT_EQ(TicksFromNumber(-12.9), -12);
  EXPECT_FALSE(TicksFromNumber(1e300).has_value());
  EXPECT_FALSE(TicksFromNumber(std::numeric_limits<double>::quiet_NaN()).has_value());
}

TEST(DateTimeTest, ZoneSpansAndTheirTexts) {
  testing::FakeClock clock(testing::FakeClock::Utc(2026, 1, 1), hours(-5) + minutes(-30));
  EXPECT_EQ(Zone(clock), Ticks(hours(-5) + minutes(-30)));
  EXPECT_EQ(FormatSpan(Ticks(hours(2))), "02:00:00");
  EXPECT_EQ(FormatSpan(Zone(clock)), "-05:30:00");
  EXPECT_EQ(FormatSpan(Ticks(hours(26))), "1.02:00:00");
}

TEST(DateTimeTest, AnIntegerRangeMayCoverTheWholeSignedRange) {
  Random::InitState(3);
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 64; ++i) {
    const int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The upper bound is exclusive. The width of this range, 2^32 - 1, does not fit in an int.
    EXPECT_LT(v, std::numeric_limits<int>::max());
    negative |= v < 0;
    positive |= v > 0;
  }
  // The fixed seed makes the draws repeatable, so this cannot fail by chance on some runs.
  EXPECT_TRUE(negative && positive);
}

}  // namespace
}  // namespace host
