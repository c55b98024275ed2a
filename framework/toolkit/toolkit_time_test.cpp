/*
 * Checks the clock readings against a fake clock and the duration texts against a replaced
 * language lookup. The language fixture answers any key with one text and records the keys asked
 * for, so a test can see which key a duration led to, or put number tags in the text to see the
 * values passed along. The final test has no lookup installed and shows what remains then.
 */
#include "framework/toolkit/toolkit_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/toolkit/toolkit_tags.h"
#include "host/testing/fake_clock.h"

namespace Zelvo::Common {
namespace {

using host::testing::FakeClock;

// 22:00 UTC plus two hours is local midnight, exactly one day after the origin. The last step sets
// a local time one second before the origin, so the result turns negative.
TEST(ToolkitTimeNow, CountsSecondsFromTheLocalOrigin) {
  // Local midnight of 2 January 2016, on a device two hours ahead of UTC.
  FakeClock clock(FakeClock::Utc(2016, 1, 1, 22, 0, 0), std::chrono::hours(2));
  EXPECT_DOUBLE_EQ(Toolkit::CurrentDateTime(), 86400.0);
  clock.Advance(std::chrono::milliseconds(1500));
  EXPECT_DOUBLE_EQ(Toolkit::CurrentDateTime(), 86401.5);
  clock.SetLocal(FakeClock::Local(2015, 12, 31, 23, 59, 59));
  EXPECT_DOUBLE_EQ(Toolkit::CurrentDateTime(), -1.0);
}

// 23:30 is late enough to show that the time of day does not leak into the number. 1 February is
// day 31 + 1, and 31 December is day 366 in 2020 but 365 in 2019.
TEST(ToolkitTimeNow, YearAndDayFollowTheLocalCalendar) {
  FakeClock clock;
  const struct {
    int year;
    unsigned month;
    unsigned day;
    int expected;
  } cases[] = {
      {2020, 2, 1, 2020032}, {2020, 12, 31, 2020366}, {2019, 12, 31, 2019365}, {2021, 1, 1, 2021001},
  };
  for (const auto& c : cases) {
    clock.SetLocal(FakeClock::Local(c.year, c.month, c.day, 23, 30));
    EXPECT_EQ(Toolkit::CurrentDateYearsAndDays(), c.expected) << c.expected;
  }
  // The same instant is a day later for a device east of UTC.
  clock.SetUtc(FakeClock::Utc(2020, 12, 31, 23, 0));
  // 23:00 UTC plus three hours is 02:00 on 1 January 2021, day 1 of the new year.
  clock.SetLocalOffset(std::chrono::hours(3));
  EXPECT_EQ(Toolkit::CurrentDateYearsAndDays(), 2021001);
}

// From 2019100 to 2024050 there are five year steps and one leap day, less the 50 days by which
// the second day number is lower: 1825 + 1 - 50 = 1776.
TEST(ToolkitTimeDays, ElapsedDaysIgnoreArgumentOrder) {
  const struct {
    int a;
    int b;
    int days;
  } cases[] = {
      {2020001, 2019365, 1}, {2020001, 2020001, 0}, {2020001, 2021001, 366}, {2019001, 2020001, 365},
      {2019100, 2024050, 5 * 365 + 1 - 50},  // 2020 is the one leap year crossed
      {1999001, 2001001, 365 + 366},         // 2000 is a leap year
      {2100001, 2101001, 365},               // 2100 is not
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Toolkit::GetElapsedDaysBetweenYearsAndDays(c.a, c.b), c.days) << c.a << " " << c.b;
    // The same pair swapped must give the same count, not a negative one.
    EXPECT_EQ(Toolkit::GetElapsedDaysBetweenYearsAndDays(c.b, c.a), c.days) << c.b << " " << c.a;
  }
}

// 3599.5 rounds up to 3600 and so changes to the hour form. Hours do not wrap at 24, as 90000
// seconds show, and 3725.9 with a fraction wanted is rounded down without showing one.
TEST(ToolkitTimeText, ClockTexts) {
  const struct {
    double time;
    int millisecDigits;
    const char* text;
  } cases[] = {
      {75.2, 0, "1:16"},       {0.0, 0, "0:00"},        {59.2, 0, "1:00"},        {3725.0, 0, "1:02:05"},
      {3599.5, 0, "1:00:00"},  {90000.0, 0, "25:00:00"}, {75.25, 1, "1:15.250"},  {3725.9, 1, "1:02:05"},
  };
  for (const auto& c : cases) EXPECT_EQ(Toolkit::TimeToInDayShortString(c.time, c.millisecDigits), c.text) << c.time;

  // The same duration rounds up in one format and down in the other, since only the second shows
  // the fraction.
  EXPECT_EQ(Toolkit::TimeToString(59.2, Toolkit::TimeFormats::Dt_HH_MM_SS), "1:00");
  EXPECT_EQ(Toolkit::TimeToString(59.2, Toolkit::TimeFormats::Dt_HH_MM_SS_MS1), "0:59.200");
}

// Replaces the language with a single answer for all keys, so no key is ever missing and the first
// one recorded is the one the duration was turned into.
class ToolkitTimeLanguageText : public ::testing::Test {
 protected:
  void SetUp() override {
    Toolkit::SetLanguageLookup([this](std::string_view key, bool) -> std::optional<std::string> {
      keys_.emplace_back(key);
      return text_;
    });
  }
  void TearDown() override { Toolkit::SetLanguageLookup(nullptr); }

  // The language tag the duration was formatted from.
  std::string Key(double time, Toolkit::TimeFormats format) {
    // Without this, front() below would return the key of an earlier call.
    keys_.clear();
    // This text holds no tags, so it comes back unchanged and causes no further lookups.
    text_ = "formatted";
    EXPECT_EQ(Toolkit::TimeToString(time, format), "formatted") << time;
    // EXPECT_EQ does not stop the helper, so an empty record must be handled before front() is
    // called.
    return keys_.empty() ? std::string() : "[!" + keys_.front() + "]";
  }

  std::vector<std::string> keys_;
  std::string text_;
};

// 0.2 rounds up to 1 second. 541 seconds still name the second beside 9 minutes, while 605 seconds
// do not, and 10861 seconds drop the minute because three hours are reached.
TEST_F(ToolkitTimeLanguageText, ChoosesTheKeyByDuration) {
  const struct {
    double time;
    const char* source;
  } cases[] = {
      {0.0, "[!Time.Text.Second.1]"},
      {1.0, "[!Time.Text.Second.1]"},
      {0.2, "[!Time.Text.Second.1]"},
      {2.0, "[!Time.Text.Second.x]"},
      {60.0, "[!Time.Text.Minute.1]"},
      {61.0, "[!Time.Text.Minute.1.Second.1]"},
      {90.0, "[!Time.Text.Minute.1.Second.x]"},
      {180.0, "[!Time.Text.Minute.x]"},
      {9 * 60 + 1.0, "[!Time.Text.Minute.x.Second.1]"},
      {600.0 + 5, "[!Time.Text.Minute.x]"},
      {3600.0, "[!Time.Text.Hour.1]"},
      {3600.0 + 60, "[!Time.Text.Hour.1.Minute.1]"},
      {2 * 3600.0 + 300, "[!Time.Text.Hour.x.Minute.x]"},
      {3 * 3600.0 + 61, "[!Time.Text.Hour.x]"},
      {86400.0, "[!Time.Text.Day.1]"},
      {86400.0 + 3600, "[!Time.Text.Day.1.Hour.1]"},
      {86400.0 + 5 * 3600, "[!Time.Text.Day.1.Hour.x]"},
      {2 * 86400.0, "[!Time.Text.Day.x]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Key(c.time, Toolkit::TimeFormats::Dt_Ht_Mt_St), c.source) << c.time;
}

TEST_F(ToolkitTimeLanguageText, PassesTheNumbersOfTheDuration) {
  EXPECT_EQ(Key(90.0, Toolkit::TimeFormats::Dt_Ht_Mt_St), "[!Time.Text.Minute.1.Second.x]");

  // Must follow the call to Key, which overwrites text_.
  text_ = "[%#days]d [%#hours]h [%#minutes]m [%#seconds]s";
  // Parts the key does not name are still filled in: days and hours show as 0, not as nothing.
  EXPECT_EQ(Toolkit::TimeToString(90.0, Toolkit::TimeFormats::Dt_Ht_Mt_St), "0d 0h 1m 30s");
  EXPECT_EQ(Toolkit::TimeToString(3 * 86400.0 + 5 * 3600 + 7 * 60 + 8.5, Toolkit::TimeFormats::Dt_Ht_Mt_St),
            "3d 5h 7m 9s");  // seconds rounded up
}

TEST_F(ToolkitTimeLanguageText, ClockFormatsUseDayKeysFromOneDayOn) {
  EXPECT_EQ(Key(86400.0, Toolkit::TimeFormats::Dt_HH_MM_SS), "[!Time.Text.Day.1]");
  EXPECT_EQ(Key(86399.5, Toolkit::TimeFormats::Dt_HH_MM_SS), "[!Time.Text.Day.1]");  // rounds up to a day
  EXPECT_EQ(Key(2 * 86400.0, Toolkit::TimeFormats::Dt_HH_MM_SS_MS1), "[!Time.Text.Day.x]");
  // This format rounds down to 86399 seconds, so it stays below the one-day limit and needs no
  // language text.
  EXPECT_EQ(Toolkit::TimeToString(86399.5, Toolkit::TimeFormats::Dt_HH_MM_SS_MS1), "23:59:59");
  // 7 is no listed format, so the result is empty even though the lookup would answer any key.
  EXPECT_EQ(Toolkit::TimeToString(10.0, static_cast<Toolkit::TimeFormats>(7)), "");
}

// 90000 seconds are more than a day, so even the clock format depends on a language text and comes
// out empty without one.
TEST(ToolkitTimeLanguageTextMissing, GivesTheEmptyText) {
  EXPECT_EQ(Toolkit::TimeToString(90.0, Toolkit::TimeFormats::Dt_Ht_Mt_St), "");
  EXPECT_EQ(Toolkit::TimeToString(90000.0, Toolkit::TimeFormats::Dt_HH_MM_SS), "");
}

}  // namespace
}  // namespace Zelvo::Common
