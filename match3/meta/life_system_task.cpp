/*
 * Refills the player's lives one per cooldown and tracks a spell of unlimited lives. OnStart picks
 * the first wake-up; Step then reschedules itself for the next life, for the end of the unlimited
 * spell, or for a short poll when nothing is pending. The shared state is nextLifeTime and
 * unlimitedLivesEnd, while lives and slots are item counts of the user. When the platform grants
 * unlimited lives, all of this is bypassed and only a slow poll remains.
 */
#include <chrono>

#include "match3/meta/current_user.h"
#include "match3/meta/notifications.h"
#include "match3/meta/true_time.h"
#include "match3/session/item_counter.h"
#include "match3/session/project.h"
#include "match3/ui/localization_assistant.h"
#include "title/zqk_service.h"

using Life = CurrentUser::LifeSystemTask;

namespace {

constexpr float kPollSeconds = 1.0f;
constexpr float kPlatformPollSeconds = 10.0f;

}  // namespace

// Falls back to 30 minutes when there is no main project.
host::Ticks Life::RefillingTime() {
  const Project* project = Project::main();
  return std::chrono::minutes(project != nullptr ? project->refilling_time : 30);
}

Life::LifeSystemTask(CurrentUser& owner) : ScheduledTask("Life"), user(&owner) {}

bool Life::isUnlimitedLifeByPlatform() { return !Qv::ZQKService::IsLife(); }

int Life::Lives() const { return user->GetItemCount(lifeID); }
int Life::Slots() const { return user->GetItemCount(slotID); }

// A nextLifeTime that already lies in the past is passed on as it is; Step works out how many
// lives it covers. A newly chosen time is saved at once, so the wait survives a restart.
std::optional<ScheduledTask::NextCall> Life::OnStart(host::DateTime time) {
  if (isUnlimitedLifeByPlatform()) return NextCall([this] { Step(); }, kPlatformPollSeconds);
  cooldownTime = RefillingTime();
  if (Lives() < Slots()) {
    if (unlimitedLivesEnd) return NextCall([this] { Step(); }, *unlimitedLivesEnd);
    if (!nextLifeTime) {
      nextLifeTime = time + cooldownTime;
      user->Save();
    }
    UpdateNotification();
    return NextCall([this] { Step(); }, *nextLifeTime);
  }
  return NextCall([this] { Step(); }, kPollSeconds);
}

void Life::Step() {
  // A replaced profile's task ends itself.
  if (user == nullptr || user != CurrentUser::main()) {
    TrueTime::Unschedule(*this);
    return;
  }
  const Action step = [this] { Step(); };
  if (isUnlimitedLifeByPlatform()) {
    SetNextCall(step, kPlatformPollSeconds);
    return;
  }
  if (unlimitedLivesEnd) {
    if (*unlimitedLivesEnd <= TrueTime::Now()) {
      // Only the end mark is cleared now; the ordinary refill is taken up by the Step one poll
      // later.
      unlimitedLivesEnd.reset();
      SetNextCall(step, kPollSeconds);
    } else {
      SetNextCall(step, *unlimitedLivesEnd);
      UpdateNotification();
    }
    user->Save();
    return;
  }
  const int lives = Lives();
  const int slots = Slots();
  if (lives < slots) {
    if (!nextLifeTime) {
      nextLifeTime = TrueTime::Now() + cooldownTime;
      UpdateNotification();
    } else {
      // Every life that arrived while nobody looked, up to the slots; the
      // next one counts from the last arrival.
      int count = 0;
      // With 2 lives of 5, a 30-minute cooldown and nextLifeTime at 10:00, a Step at 10:40 counts
      // the arrivals of 10:00 and 10:30: lives become 4 and nextLifeTime 11:00. After a long
      // absence the slot check ends the loop.
      while (*nextLifeTime < TrueTime::Now() && lives + count < slots) {
        ++count;
        *nextLifeTime += cooldownTime;
      }
      (*user)[lifeID] = lives + count;
      // With the slots full there is nothing to wait for. Clearing the time makes IsFull true and
      // lets the next BurnLife start a whole cooldown.
      if (lives + count >= slots) nextLifeTime.reset();
      UpdateNotification();
      ItemCounter::RefreshAll();
    }
    if (nextLifeTime) {
      SetNextCall(step, *nextLifeTime);
      user->Save();
    } else {
      SetNextCall(step, kPollSeconds);
    }
    return;
  }
  // Lives can also reach the slots by other means than this refill, so a leftover time is dropped
  // here.
  nextLifeTime.reset();
  SetNextCall(step, kPollSeconds);
}

// A refill already under way keeps its time, so a second loss does not restart the wait. While the
// time is unknown the life is still taken, and nextLifeTime is left for a later Step to set.
void Life::BurnLife() {
  if (isUnlimitedLifeByPlatform()) return;
  if (TrueTime::IsKnown() && unlimitedLivesEnd) return;
  const int lives = Lives();
  if (lives >= 1) (*user)[lifeID] = lives - 1;
  // The refill starts with the loss and goes into the same save: a game
  // closed right after losing at full lives still counts the time away.
  if (!nextLifeTime && Lives() < Slots() && TrueTime::IsKnown())
    nextLifeTime = TrueTime::Now() + (cooldownTime > host::Ticks::zero() ? cooldownTime : RefillingTime());
  user->Save();
  UpdateNotification();
}

bool Life::HasLife() const { return isUnlimitedLifeByPlatform() || GetUnlimitedHours() > 0.0f || Lives() > 0; }

// Lives above the slots are kept, not cut down. Step runs after nextLifeTime is cleared, so the
// task is rescheduled at once from the new state.
void Life::Refuel() {
  if (Lives() < Slots()) (*user)[lifeID] = Slots();
  nextLifeTime.reset();
  Step();
  user->Save();
  UpdateNotification();
}

// Counts from now and replaces an earlier end instead of adding to it. The end is set before
// Refuel because the Step inside it schedules on that end.
void Life::SetUnlimitedLives(int hours) {
  unlimitedLivesEnd = TrueTime::Now() + std::chrono::hours(hours);
  Refuel();
}

// Ninety minutes left gives 1.5. The result is negative between the end of the spell and the Step
// that clears it, so callers test for more than zero.
float Life::GetUnlimitedHours() const {
  if (isUnlimitedLifeByPlatform() || !TrueTime::IsKnown() || !unlimitedLivesEnd) return 0.0f;
  return static_cast<float>(std::chrono::duration<double, std::ratio<3600>>(*unlimitedLivesEnd - TrueTime::Now()).count());
}

// Judged by the pending time, not by comparing lives with slots.
bool Life::IsFull() const { return isUnlimitedLifeByPlatform() || !nextLifeTime; }

float Life::GetLifeProgression() const {
  if (isUnlimitedLifeByPlatform()) return 1.0f;
  if (!TrueTime::IsKnown()) return 0.0f;
  if (!nextLifeTime) return 1.0f;
  if (Lives() < Slots() && *nextLifeTime > TrueTime::Now() && cooldownTime > host::Ticks::zero()) {
    const double left = static_cast<double>((*nextLifeTime - TrueTime::Now()).count());
    // With a 30-minute cooldown and 10 minutes left this is 1 - 10/30, about 0.67.
    return static_cast<float>(1.0 - left / static_cast<double>(cooldownTime.count()));
  }
  return 1.0f;
}

// The unlimited spell takes precedence over the refill. An overdue life shows the whole cooldown
// until Step has counted it, and the dots stand for an unknown time or no pending life.
std::string Life::GetTimer() const {
  if (GetUnlimitedHours() > 0.0f) return TimerText(*unlimitedLivesEnd - TrueTime::Now());
  if (TrueTime::IsKnown() && nextLifeTime) {
    if (Lives() < Slots() && *nextLifeTime > TrueTime::Now()) return TimerText(*nextLifeTime - TrueTime::Now());
    return TimerText(cooldownTime);
  }
  return "...";
}

void Life::UpdateNotification() const {
  if (!isUnlimitedLifeByPlatform() && !unlimitedLivesEnd && nextLifeTime) {
    // nextLifeTime already brings the first of the absent lives, hence the - 1. With 5 slots, 2
    // lives, a 30-minute cooldown and the next life at 10:00, two more cooldowns follow and the
    // lives are full at 11:00.
    const host::DateTime full = *nextLifeTime + cooldownTime * (Slots() - 1 - Lives());
    Notifications::ScheduleNotificationUTC("Lives", full, LocalizationAssistant::Phrase("notifications/lives-title"),
                                           LocalizationAssistant::Phrase("notifications/lives-message"));
  } else {
    Notifications::CancelNotification("Lives");
  }
}
