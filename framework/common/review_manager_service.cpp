/*
 * Logs prompt requests, passes a prompt's outcome on to the listener, and decides from day numbers
 * whether a timed prompt is due. The outcome methods meet in Close, the requests in LogRequest.
 * The schedule reads the first-run and last-prompt days from the user record, turns them into
 * plain day counts, compares them with the configured distances and, when a prompt is due, writes
 * the new day back and saves it.
 */
#include "framework/common/review_manager_service.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/toolkit/toolkit_time.h"
#include "host/core/log.h"
#include "host/text/number_format.h"

namespace Zelvo::Services {

namespace {

// Day numbers are stored as year * 1000 + day of the year, which is not a
// count of days: across a year end they jump by some 636. The schedule
// counts on a real calendar (proleptic Gregorian, day 0 the first of year
// 0) and writes its day back in the stored form.
bool IsLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days in all years before this one. The three rounded-up quotients count the leap years from year
// 0 on: for 2025 it is 739125 + 507 - 21 + 6 = 739617.
std::int64_t DaysBeforeYear(std::int64_t year) {
  return 365 * year + (year + 3) / 4 - (year + 99) / 100 + (year + 399) / 400;
}

// Only for numbers of 0 and above.
std::int64_t DayCount(int yearsAndDays) {
  const std::int64_t year = yearsAndDays / 1000;
  // Day of the year starts at 1, hence the - 1. 2024366 gives 739616 and 2025001 gives 739617:
  // neighbours, as the dates are.
  return DaysBeforeYear(year) + yearsAndDays % 1000 - 1;
}

int YearsAndDays(std::int64_t dayCount) {
  // A negative count has no stored form; -1 reads as "no day", since the schedule accepts only
  // stored values of 0 and above.
  if (dayCount < 0) return -1;
  constexpr std::int64_t DaysIn400Years = 146097;
  // The calendar repeats every 400 years, so whole blocks are skipped and the loop below walks at
  // most 399 years.
  std::int64_t year = dayCount / DaysIn400Years * 400;
  std::int64_t day = dayCount % DaysIn400Years;
  for (std::int64_t length = IsLeap(year) ? 366 : 365; day >= length; length = IsLeap(year) ? 366 : 365) {
    day -= length;
    ++year;
  }
  return static_cast<int>(std::min<std::int64_t>(year * 1000 + day + 1, std::numeric_limits<int>::max()));
}

constexpr const char* TimedLine = "ReviewManager: ShowTimedRatingByIOSNativeRating: ";

}  // namespace

void ReviewManager::LogRequest(const char* what, bool flag) const {
  if (!IsReviewing || !isLoaded || !Common::PersistenceGlobals::IsConsoleOn()) return;
  host::Log::Info(std::string("ReviewManager: ") + what + ":" + host::text::ToString(flag));
}

void ReviewManager::UserDidSignificantEvent(bool canPromptForRating) {
  LogRequest("UserDidSignificantEvent", canPromptForRating);
}
void ReviewManager::ShowRating(bool isForced) { LogRequest("ShowRating", isForced); }
void ReviewManager::GoRating(bool isForced) { LogRequest("GoRating", isForced); }

void ReviewManager::OnDisplayAlert() {
  if (Common::PersistenceGlobals::IsConsoleOn()) host::Log::Info("ReviewManager: OnDisplayAlert");
  if (Listener != nullptr) Listener->OnReviewIsDisplaying();
}

// Tells the listener even when IsReviewing is off or no frame has run yet; only the log line
// depends on the console switch. The listener is called through a plain pointer, so it must empty
// the slot before it goes away.
void ReviewManager::Close(Results result, const char* line) {
  if (Common::PersistenceGlobals::IsConsoleOn()) host::Log::Info(line);
  if (Listener != nullptr) Listener->OnReviewIsClosed(result);
}

void ReviewManager::OnDeclineToRate() { Close(Results::DeclineToRate, "ReviewManager: OnDeclineToRate"); }
void ReviewManager::OnRate() { Close(Results::Rated, "ReviewManager: OnRate"); }
void ReviewManager::OnRemindLater() { Close(Results::RemindLater, "ReviewManager: OnRemindLater"); }

void ReviewManager::ShowTimedRatingByIOSNativeRating() {
  if (!IsReviewing || !isLoaded || xIOSNative_CurrentDays <= 0) return;
  const bool console = Common::PersistenceGlobals::IsConsoleOn();
  if (console) host::Log::Info(std::string(TimedLine) + "It is supported.");
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  // Without a user record there is nowhere to keep the day of the prompt.
  if (user == nullptr) return;

  // Without a stored first run, today stands in for it in this call only; the record's first-run
  // day is not written here.
  const int first =
      user->FirstRunYearsAndDays >= 0 ? user->FirstRunYearsAndDays : Common::Toolkit::CurrentDateYearsAndDays();
  const std::int64_t firstDay = DayCount(first);
  const std::int64_t currentDay = firstDay + xIOSNative_CurrentDays;
  // The day before the first run means "never prompted", so l below becomes -1 and lies before
  // each distance.
  std::int64_t lastDay = firstDay - 1;
  if (user->LastReviewingYearsAndDays >= 0) lastDay = std::max(lastDay, DayCount(user->LastReviewingYearsAndDays));
  const int current = YearsAndDays(currentDay);

  using host::text::ToString;
  if (console) {
    host::Log::Info(std::string(TimedLine) + "current days:" + ToString(current) + ", first:" + ToString(first) +
                    ", last:" + ToString(YearsAndDays(lastDay)));
  }
  if (currentDay == lastDay) return;

  const std::int64_t c = currentDay - firstDay;
  const std::int64_t l = lastDay - firstDay;
  const std::int64_t F = IOSNative_FirstAfterDays;
  const std::int64_t S = IOSNative_SecondAfterDays;
  const std::int64_t R = IOSNative_RepeatAfterDays;
  // A prompt is due when a threshold lies after the last prompt and not after today. With F 3, S
  // 10 and R 30, c = 10 and l = 3 is due through S; c = 12 and l = 10 is not; c = 30 and l = 12
  // is, as 30 / 30 exceeds 12 / 30. A distance of 0 switches its part off, which also keeps R from
  // dividing by zero.
  const bool isRating = (F > 0 && l < F && c >= F) || (S > 0 && l < S && c >= S) || (R > 0 && c / R > l / R);
  if (console) host::Log::Info(std::string(TimedLine) + "Is rating now:" + ToString(isRating));
  if (!isRating) return;
  // Storing the day stops the same threshold from firing again on the next call.
  user->LastReviewingYearsAndDays = current;
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->SaveForced();
}

}  // namespace Zelvo::Services
