/*
 * Puts spins into the player's profile from two timers, one tied to an hour of the local day and
 * one started by a completed rewarded ad. OnStart hands the scheduler a call to Step; the daily
 * Step books its own next call, while the rewarded one leaves the schedule once its wait is over.
 * Both hold a pointer to the profile they belong to and stop when another profile has become
 * current. Changes are saved before the item counters refresh.
 */
#include "match3/meta/spin_tasks.h"

#include <memory>

#include "match3/meta/advertising.h"
#include "match3/meta/current_user.h"
#include "match3/meta/meta_seams.h"
#include "match3/meta/notifications.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/meta/true_time.h"
#include "match3/session/item_counter.h"


namespace {

// A replaced profile's task ends itself instead of writing into the
// current profile's slot.
bool OwnedByCurrent(ScheduledTask& task, const CurrentUser* user) {
  if (user != nullptr && user == CurrentUser::main()) return true;
  TrueTime::Unschedule(task);
  return false;
}

}  // namespace

// ---- Daily spin ----------------------------------------------------------------

DailySpinTask::DailySpinTask(CurrentUser& owner) : ScheduledTask("DailySpin"), user(&owner) {}

// Takes midnight of the given day, adds the hour and moves on by days while that lies in the past:
// 07:30 gives 08:00 today, 08:00 gives itself, 08:01 gives 08:00 tomorrow.
host::DateTime DailySpinTask::GetNextFreeSpin(host::DateTime time) {
  host::DateTime spin = std::chrono::floor<std::chrono::days>(time) + std::chrono::hours(eventHour);
  while (spin < time) spin += std::chrono::days(1);
  return spin;
}

std::optional<ScheduledTask::NextCall> DailySpinTask::OnStart(host::DateTime time) {
  (void)time;
  // A local time without its offset names no definite instant, so a stored spin time is dropped
  // here and computed anew below.
  if (!zone) {
    zone = TrueTime::Zone();
    nextFreeSpin.reset();
  } else if (nextFreeSpin && *zone != TrueTime::Zone()) {
    // The device changed its zone: the same instant, read in the new one.
    nextFreeSpin = *nextFreeSpin - *zone + TrueTime::Zone();
    // Replaced after the conversion above, which needs the old offset: 08:00 stored at +2 becomes
    // 09:00 at +3.
    zone = TrueTime::Zone();
    user->Save();
    UpdateNotification();
  }
  if (!nextFreeSpin) {
    nextFreeSpin = GetNextFreeSpin(TrueTime::NowLocal());
    user->Save();
    UpdateNotification();
  }
  // Step compares the time itself, so a call before the free spin is due grants nothing and just
  // books the right moment.
  return NextCall([this] { Step(); });
}

void DailySpinTask::Step() {
  if (!OwnedByCurrent(*this, user)) return;
  // One spin however late the call comes: due Monday 08:00 and run Thursday 10:00, it adds one and
  // sets Friday 08:00.
  if (nextFreeSpin && *nextFreeSpin <= TrueTime::NowLocal()) {
    (*user)[spinID] += 1;
    zone = TrueTime::Zone();
    host::DateTime next = GetNextFreeSpin(TrueTime::NowLocal());
    // Called exactly at 08:00, GetNextFreeSpin returns that same 08:00, a gap of zero, and the
    // added day stops a second grant. The same holds for a short gap after a zone change: from
    // 23:00 to 08:00 is nine hours, so the next spin moves a day on.
    if (next - *nextFreeSpin < std::chrono::hours(12)) next += std::chrono::days(1);
    nextFreeSpin = next;
    user->Save();
    ItemCounter::RefreshAll();
  }
  // The scheduler works in the time of TrueTime::Now, so the offset is taken off: 08:00 local at
  // +2 is booked for 06:00.
  if (nextFreeSpin) SetNextCall([this] { Step(); }, *nextFreeSpin - zone.value_or(TrueTime::Zone()));
  UpdateNotification();
}

std::string DailySpinTask::GetTimer() const {
  if (TrueTime::IsKnown() && nextFreeSpin) return TimerText(*nextFreeSpin - TrueTime::NowLocal());
  return "...";
}

void DailySpinTask::UpdateNotification() const {
  if (nextFreeSpin) {
    // With the default span the reminder is set for 12:00, four hours after the spin became free.
    Notifications::ScheduleNotification("DailyBonus", *nextFreeSpin + notificationSpan,
                                        MetaSeams::Phrase("notifications/daily-title"),
                                        MetaSeams::Phrase("notifications/daily-message"));
  } else {
    Notifications::CancelNotification("DailyBonus");
  }
}

// ---- Rewarded spin -------------------------------------------------------------

RewardedSpinTask::RewardedSpinTask(CurrentUser& owner) : ScheduledTask("RewardedSpin"), user(&owner) {}

std::optional<ScheduledTask::NextCall> RewardedSpinTask::OnStart(host::DateTime time) {
  (void)time;
  // A wait restored from the save resumes here. Without one there is nothing to call, as the spin
  // is already on offer.
  if (nextReward) return NextCall([this] { Step(); }, *nextReward);
  return std::nullopt;
}

// Grants nothing: the spin was added when the ad completed. Clearing nextReward is what lets
// IsAvailable offer the next ad.
void RewardedSpinTask::Step() {
  if (!OwnedByCurrent(*this, user)) return;
  if (nextReward && *nextReward <= TrueTime::Now()) {
    nextReward.reset();
    user->Save();
    ItemCounter::RefreshAll();
  }
  TrueTime::Unschedule(*this);
}

bool RewardedSpinTask::IsAvailable() const {
  return TrueTime::IsKnown() && !nextReward && Advertising::CountOfReadyAds(AdType::Rewarded) > 0;
}

void RewardedSpinTask::Get() {
  if (!IsAvailable()) return;
  QuorbAnalytics::Event("Rewarded Ads Spin");
  // The ad may complete after this profile was replaced: the reward then
  // goes nowhere.
  CurrentUser* owner = user;
  // The callback keeps the owner's address just to compare it, and reaches the task through the
  // current profile, so it does not touch the task of a replaced one.
  Advertising::ShowAdsOfMain(
      [owner] {
        CurrentUser* current = CurrentUser::main();
        if (current == nullptr || current != owner) return;
        RewardedSpinTask& task = *current->rewardedSpin;
        (*current)[spinID] += 1;
        // Set before Schedule, because OnStart asks for no call while nextReward is empty. An ad
        // completed at 10:00 brings the offer back at 14:00.
        task.nextReward = TrueTime::Now() + task.delay;
        current->Save();
        TrueTime::Schedule(task);
        ItemCounter::RefreshAll();
      },
      false);
}

std::string RewardedSpinTask::GetTimer() const {
  if (TrueTime::IsKnown() && nextReward) return TimerText(*nextReward - TrueTime::Now());
  return "...";
}
