#pragma once

#include <string>

#include "host/core/date_time.h"

// The local notifications the game would ask the device for (lives full, the
// daily spin, reminders). This build delivers none: each one computed is
// written to the debug panel as "N@" and its name, and the delivery point
// does nothing.
class Notifications {
 public:
  // At a clock (UTC) time; nothing when the clock is unknown or the time passed.
  static void ScheduleNotificationUTC(const std::string& name, host::DateTime when, const std::string& title,
                                      const std::string& message);
  // At a local time.
  static void ScheduleNotification(const std::string& name, host::DateTime when, const std::string& title,
                                   const std::string& message);
  static void ScheduleNotification(const std::string& name, host::Ticks span, const std::string& title,
                                   const std::string& message);
  // The platform's delivery point; nothing in this build.
  static void Notification(const std::string& name, host::Ticks span, const std::string& title,
                           const std::string& message);
  static void CancelNotification(const std::string& name);
  // The repeating form of one platform; nothing in this build.
  static void AndroidRepeatingNotification(int id, host::Ticks delay, host::Ticks timeout, const std::string& title,
                                           const std::string& message, const std::string& color, bool sound,
                                           bool vibrate, bool lights, const std::string& bigIcon);
};
