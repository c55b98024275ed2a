/*
 * Implements a task that the clock polls and that saves its times as XML attributes or JSON
 * values. Initialize stores the first call from OnStart; afterwards Check runs the stored call
 * once its time has come, and if nothing replaces it, the same call is due again at the next
 * check. Both saved forms walk the list a derived task gives through SavedTimes, whose pointers
 * lead to the fields themselves, so one list serves writing and reading. The base does not save
 * nextCall.
 */
#include "match3/meta/scheduled_task.h"

#include <chrono>
#include <cmath>
#include <exception>

#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/meta/true_time.h"

using Kestav::GameCore::JSONUtility;

ScheduledTask::NextCall::NextCall(Action a, host::DateTime t) : time(t), action(std::move(a)) {}

ScheduledTask::NextCall::NextCall(Action a, host::Ticks span) : time(TrueTime::Now() + span), action(std::move(a)) {}

// Rounding is done in double after the multiplication: 1.5 s becomes 1500 ms, and 0.0004 s becomes
// 0, which is due at the current time.
ScheduledTask::NextCall::NextCall(Action a, float seconds)
    : NextCall(std::move(a), std::chrono::duration_cast<host::Ticks>(std::chrono::milliseconds(
                                 static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) * 1000.0))))) {}

ScheduledTask::NextCall::NextCall(Action a) : time(host::kMinDateTime), action(std::move(a)) {
  // Runs inside the constructor, before the caller can store this call, so an exception here
  // reaches the caller, unlike one raised in Check.
  if (action) action();
}

// The derived part is already gone at this point, so the clock can use only what the base holds,
// such as uniqueID; a virtual call would no longer reach the derived task.
ScheduledTask::~ScheduledTask() { TrueTime::Forget(*this); }

void ScheduledTask::Initialize(host::DateTime time) { nextCall = OnStart(time); }

void ScheduledTask::Check(host::DateTime currentTime) {
  if (!nextCall) {
    TrueTime::Unschedule(*this);
    return;
  }
  if (nextCall->time > currentTime) return;
  // The action usually sets the next call, which replaces the one running.
  const Action action = nextCall->action;
  if (!action) return;
  try {
    // The local copy keeps the running closure alive when it calls SetNextCall, whose emplace
    // destroys the stored one.
    action();
  } catch (const std::exception& e) {
    host::Log::Error("ScheduledTask: Check: " + uniqueID + ": " + e.what());
  } catch (...) {
    host::Log::Error("ScheduledTask: Check: " + uniqueID + ": an unknown error");
  }
}

void ScheduledTask::Serialize(pugi::xml_node element) const {
  for (const SavedTime& t : SavedTimesToWrite()) {
    if (t.time) WriteTime(element, t.name, *t.time);
    if (t.span) WriteSpan(element, t.name, *t.span);
  }
}

// Each listed field is overwritten: one whose attribute is absent ends up unset, even if it held a
// time before.
void ScheduledTask::Deserialize(const pugi::xml_node& element) {
  for (const SavedTime& t : SavedTimes()) {
    if (t.time) *t.time = ReadTime(element, t.name);
    if (t.span) *t.span = ReadSpan(element, t.name);
  }
}

JSONUtility::Object ScheduledTask::Serialize() const {
  JSONUtility::Object values;
  for (const SavedTime& t : SavedTimesToWrite())
    values.insert_or_assign(t.name, t.time ? TimeValue(*t.time) : SpanValue(t.span ? *t.span : std::nullopt));
  return values;
}

void ScheduledTask::Deserialize(const JSONUtility::Object& values) {
  for (const SavedTime& t : SavedTimes()) {
    if (t.time) *t.time = ReadTime(values, t.name);
    if (t.span) *t.span = ReadSpan(values, t.name);
  }
}

std::string ScheduledTask::TimerText(host::Ticks span) {
  using namespace std::chrono;
  // The duration types are spelled in full because the locals hide their names. Each unit is
  // floored from what the larger ones leave: 25 h 3 min 7.9 s gives 25:03:07.
  const auto hours = floor<std::chrono::hours>(span);
  const auto minutes = floor<std::chrono::minutes>(span - hours);
  const auto seconds = floor<std::chrono::seconds>(span - hours - minutes);
  return host::text::FormatComposite("{0:00}:{1:00}:{2:00}", static_cast<std::int64_t>(hours.count()),
                                     static_cast<std::int64_t>(minutes.count()),
                                     static_cast<std::int64_t>(seconds.count()));
}

void ScheduledTask::WriteTime(pugi::xml_node element, const char* name, const std::optional<host::DateTime>& time) {
  // append_attribute does not look for an existing attribute, so the element must not carry this
  // name yet, or it would hold it twice.
  if (time) element.append_attribute(name).set_value(host::text::ToString(host::ToTicks(*time)).c_str());
}

void ScheduledTask::WriteSpan(pugi::xml_node element, const char* name, const std::optional<host::Ticks>& span) {
  if (span) element.append_attribute(name).set_value(host::text::ToString(span->count()).c_str());
}

std::optional<host::DateTime> ScheduledTask::ReadTime(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute a = element.attribute(name);
  // Absence is normal for an unset time, so only a present but unreadable value is logged.
  if (!a) return std::nullopt;
  std::optional<host::DateTime> time = host::ParseTicks(a.value());
  if (!time) host::Log::Warning(std::string("ScheduledTask: Deserialize: \"") + name + "\" is not a tick count");
  return time;
}

std::optional<host::Ticks> ScheduledTask::ReadSpan(const pugi::xml_node& element, const char* name) {
  const pugi::xml_attribute a = element.attribute(name);
  if (!a) return std::nullopt;
  std::optional<host::Ticks> span = host::ParseSpanTicks(a.value());
  if (!span) host::Log::Warning(std::string("ScheduledTask: Deserialize: \"") + name + "\" is not a tick count");
  return span;
}

JSONUtility::Value ScheduledTask::TimeValue(const std::optional<host::DateTime>& time) {
  return time ? JSONUtility::Value(host::ToTicks(*time)) : JSONUtility::Value();
}

JSONUtility::Value ScheduledTask::SpanValue(const std::optional<host::Ticks>& span) {
  return span ? JSONUtility::Value(static_cast<std::int64_t>(span->count())) : JSONUtility::Value();
}

namespace {

// A JSON tick count: an integer, or a number whose fraction is dropped.
std::optional<std::int64_t> TickCount(const JSONUtility::Object& values, const char* key) {
  auto it = values.find(key);
  if (it == values.end() || it->second.IsNull()) return std::nullopt;
  // Integers are taken as they are; passing through a double could lose digits above 2^53.
  if (it->second.IsInteger()) return it->second.AsInteger();
  if (it->second.IsDouble()) return host::TicksFromNumber(it->second.AsDouble());
  host::Log::Warning(std::string("ScheduledTask: Deserialize: \"") + key + "\" is not a tick count");
  return std::nullopt;
}

}  // namespace

std::optional<host::DateTime> ScheduledTask::ReadTime(const JSONUtility::Object& values, const char* key) {
  const std::optional<std::int64_t> ticks = TickCount(values, key);
  if (!ticks) return std::nullopt;
  return host::FromTicks(*ticks);
}

std::optional<host::Ticks> ScheduledTask::ReadSpan(const JSONUtility::Object& values, const char* key) {
  const std::optional<std::int64_t> ticks = TickCount(values, key);
  if (!ticks) return std::nullopt;
  return host::Ticks(*ticks);
}
