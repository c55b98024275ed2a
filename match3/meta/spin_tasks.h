#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "host/core/date_time.h"
#include "match3/meta/item_id.h"
#include "match3/meta/scheduled_task.h"

class CurrentUser;

// One free spin a day, at 08:00 local time. Days missed do not add up.
class DailySpinTask : public ScheduledTask {
 public:
  static constexpr int eventHour = 8;
  static constexpr ItemID spinID = ItemID::spin;

  explicit DailySpinTask(CurrentUser& owner);

  CurrentUser* user;
  // Local time of the next free spin.
  std::optional<host::DateTime> nextFreeSpin;
  host::Ticks notificationSpan = std::chrono::hours(4);
  // The local offset in force when nextFreeSpin was computed.
  std::optional<host::Ticks> zone;

  // The first 08:00 at or after the local time.
  static host::DateTime GetNextFreeSpin(host::DateTime time);
  std::string GetTimer() const;
  void Step();
  void UpdateNotification() const;

  std::optional<NextCall> OnStart(host::DateTime time) override;

 protected:
  std::vector<SavedTime> SavedTimes() override { return {{"time", &nextFreeSpin, nullptr}, {"zone", nullptr, &zone}}; }
};

// One spin for a watched rewarded ad, then a wait of four hours.
class RewardedSpinTask : public ScheduledTask {
 public:
  static constexpr ItemID spinID = ItemID::spin;

  explicit RewardedSpinTask(CurrentUser& owner);

  host::Ticks delay = std::chrono::hours(4);
  CurrentUser* user;
  // When the spin is offered again; none while it is.
  std::optional<host::DateTime> nextReward;

  // The clock knows the time, no wait runs and a rewarded ad is ready.
  bool IsAvailable() const;
  // Asks for the ad; its completion grants the spin and starts the wait.
  void Get();
  std::string GetTimer() const;
  void Step();

  std::optional<NextCall> OnStart(host::DateTime time) override;

 protected:
  std::vector<SavedTime> SavedTimes() override { return {{"time", &nextReward, nullptr}}; }
};
