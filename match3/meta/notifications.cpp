/*
 * Turns a requested moment into a delay from now and hands it to a single delivery point. A local
 * time is moved to UTC and continues through the UTC form, which drops unusable times and writes
 * the debug line. The span overload goes straight to the delivery point, with no check and no
 * debug line.
 */
#include "match3/meta/notifications.h"

#include "host/text/number_format.h"
#include "match3/meta/meta_seams.h"
#include "match3/meta/true_time.h"

void Notifications::ScheduleNotificationUTC(const std::string& name, host::DateTime when, const std::string& title,
                                            const std::string& message) {
  // The clock is tested first, so Now is not read while it is unknown. A time equal to the current
  // reading still passes.
  if (!TrueTime::IsKnown() || when < TrueTime::Now()) return;
  MetaSeams::DebugLog("N@" + name, "Notifications",
                      host::text::FormatComposite("({0})\n\t{1}\n\t{2}", host::FormatDateTime(when), title, message));
  Notification(name, when - TrueTime::Now(), title, message);
}

void Notifications::ScheduleNotification(const std::string& name, host::DateTime when, const std::string& title,
                                         const std::string& message) {
  // Local time is UTC plus the zone, so 15:00 in a +2 h zone becomes 13:00 UTC.
  if (TrueTime::IsKnown()) ScheduleNotificationUTC(name, when - TrueTime::Zone(), title, message);
}

void Notifications::ScheduleNotification(const std::string& name, host::Ticks span, const std::string& title,
                                         const std::string& message) {
  Notification(name, span, title, message);
}

void Notifications::Notification(const std::string& name, host::Ticks span, const std::string& title,
                                 const std::string& message) {
  (void)name;
  (void)span;
  (void)title;
  (void)message;
}

void Notifications::CancelNotification(const std::string& name) {
  // Uses the same "N@" key as scheduling, so both messages for a name share one key.
  MetaSeams::DebugLog("N@" + name, "Notifications", "REMOVED");
}

void Notifications::AndroidRepeatingNotification(int id, host::Ticks delay, host::Ticks timeout,
                                                 const std::string& title, const std::string& message,
                                                 const std::string& color, bool sound, bool vibrate, bool lights,
                                                 const std::string& bigIcon) {
  (void)id, (void)delay, (void)timeout, (void)title, (void)message, (void)color, (void)sound, (void)vibrate,
      (void)lights, (void)bigIcon;
}
