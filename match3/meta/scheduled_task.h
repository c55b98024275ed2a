#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/json_utility.h"
#include "host/core/date_time.h"

// Base of the timed tasks a profile carries (lives refill, daily and rewarded
// spins). The clock (TrueTime) checks every scheduled task each frame and runs
// its next call once it is due. A task forgets the clock when destroyed, so a
// profile may go while its tasks are still scheduled.
class ScheduledTask {
 public:
  using Action = std::function<void()>;

  // The next due action of a task.
  class NextCall {
   public:
    // Due at the time.
    NextCall(Action action, host::DateTime time);
    // Due at the clock's now plus the span.
    NextCall(Action action, host::Ticks span);
    // Due in that many seconds, rounded to whole milliseconds.
    NextCall(Action action, float seconds);
    // Runs the action at once and is due at the earliest time, so the
    // clock's next frame runs it again.
    explicit NextCall(Action action);

    host::DateTime time;
    Action action;
  };

  explicit ScheduledTask(std::string id) : uniqueID(std::move(id)) {}
  virtual ~ScheduledTask();
  ScheduledTask(const ScheduledTask&) = delete;
  ScheduledTask& operator=(const ScheduledTask&) = delete;

  // Scheduling replaces a task of the same identifier.
  std::string uniqueID;
  std::optional<NextCall> nextCall;

  // nextCall = the first call for the time the task is scheduled at.
  void Initialize(host::DateTime time);
  // The clock's check of each frame: a task without a next call leaves the
  // clock; a due call runs (an error it raises is logged).
  void Check(host::DateTime currentTime);
  void SetNextCall(Action action, host::DateTime time) { nextCall.emplace(std::move(action), time); }
  void SetNextCall(Action action, host::Ticks span) { nextCall.emplace(std::move(action), span); }
  void SetNextCall(Action action, float seconds) { nextCall.emplace(std::move(action), seconds); }

  // The first call for the time; none leaves the clock at the next frame.
  virtual std::optional<NextCall> OnStart(host::DateTime time) = 0;
  // Adds the task's attributes to its element of the profile XML; the base
  // writes the saved times.
  virtual void Serialize(pugi::xml_node element) const;
  virtual void Deserialize(const pugi::xml_node& element);
  // The task's object of the cloud JSON form, likewise.
  virtual Kestav::GameCore::JSONUtility::Object Serialize() const;
  virtual void Deserialize(const Kestav::GameCore::JSONUtility::Object& values);

  // One saved time of a task: an instant or a span, under its name in both forms.
  struct SavedTime {
    const char* name;
    std::optional<host::DateTime>* time = nullptr;
    std::optional<host::Ticks>* span = nullptr;
  };

  // "{hours:00}:{minutes:00}:{seconds:00}" of the span (hours not capped at 99).
  static std::string TimerText(host::Ticks span);
  // Times of the saved forms: an XML attribute only when set, a JSON key
  // always (null when unset); reading leaves unset what is absent or null.
  static void WriteTime(pugi::xml_node element, const char* name, const std::optional<host::DateTime>& time);
  static void WriteSpan(pugi::xml_node element, const char* name, const std::optional<host::Ticks>& span);
  static std::optional<host::DateTime> ReadTime(const pugi::xml_node& element, const char* name);
  static std::optional<host::Ticks> ReadSpan(const pugi::xml_node& element, const char* name);
  static Kestav::GameCore::JSONUtility::Value TimeValue(const std::optional<host::DateTime>& time);
  static Kestav::GameCore::JSONUtility::Value SpanValue(const std::optional<host::Ticks>& span);
  static std::optional<host::DateTime> ReadTime(const Kestav::GameCore::JSONUtility::Object& values, const char* key);
  static std::optional<host::Ticks> ReadSpan(const Kestav::GameCore::JSONUtility::Object& values, const char* key);

 protected:
  // The times the saved forms carry, in their order; none in the base.
  virtual std::vector<SavedTime> SavedTimes() { return {}; }

 private:
  // The saved times for writing: the list is the same, only read.
  std::vector<SavedTime> SavedTimesToWrite() const { return const_cast<ScheduledTask*>(this)->SavedTimes(); }
};
