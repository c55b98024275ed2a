#include "match3/meta/true_time.h"

#include <algorithm>
#include <stdexcept>

#include "host/core/time.h"
#include "host/data/application.h"
#include "match3/meta/scheduled_task.h"
#include "match3/session/item_counter.h"
#include "match3/ui/debug_panel.h"

namespace {

void Erase(std::vector<ScheduledTask*>& list, const ScheduledTask* task) {
  list.erase(std::remove(list.begin(), list.end(), task), list.end());
}

bool Contains(const std::vector<ScheduledTask*>& list, const ScheduledTask* task) {
  return std::find(list.begin(), list.end(), task) != list.end();
}

}  // namespace

host::DateTime TrueTime::Now() {
  if (!now_) throw std::runtime_error(kUnknownTime);
  return *now_;
}

host::DateTime TrueTime::NowLocal() { return Now() + timeZone_; }

std::optional<host::DateTime> TrueTime::GetTime() { return host::ToDateTime(host::Time::GetClock().UtcNow()); }

void TrueTime::Schedule(ScheduledTask& task) {
  if (!host::Application::IsPlaying()) return;
  // Until the scene's clock has started, other objects of the scene may
  // still be waking up: the task starts with the clock.
  if (!Running()) {
    if (!Contains(L().deferred, &task)) L().deferred.push_back(&task);
    return;
  }
  if (!task.uniqueID.empty()) {
    std::erase_if(L().tasks, [&](const ScheduledTask* t) { return t->uniqueID == task.uniqueID; });
  }
  // Scheduled again after an unschedule this frame: it stays.
  Erase(L().unscheduled, &task);
  L().tasks.push_back(&task);
  task.Initialize(Now());
}

void TrueTime::Unschedule(ScheduledTask& task) {
  if (!host::Application::IsPlaying()) return;
  if (!Contains(L().unscheduled, &task)) L().unscheduled.push_back(&task);
}

void TrueTime::Forget(ScheduledTask& task) {
  Erase(L().tasks, &task);
  Erase(L().unscheduled, &task);
  Erase(L().deferred, &task);
}

bool TrueTime::IsScheduled(const ScheduledTask& task) { return Contains(L().tasks, &task); }

std::uint64_t TrueTime::SwapEndianness(std::uint64_t value) {
  const std::uint64_t low = value & 0xFFFFFFFFull;
  return ((low & 0x000000FFull) << 24) | ((low & 0x0000FF00ull) << 8) | ((low & 0x00FF0000ull) >> 8) |
         ((low & 0xFF000000ull) >> 24);
}

void TrueTime::Start() { StartRoutine(Run()); }

host::Routine TrueTime::Run() {
  timeZone_ = host::Zone(host::Time::GetClock());
  std::optional<host::DateTime> time = GetTime();
  while (!time) {
    co_await host::WaitRealSeconds{20.0f};
    time = GetTime();
  }
  const bool first = !IsKnown();
  now_ = *time;
  started_ = true;
  TimeIsRead(*time, first);
}

bool TrueTime::Running() {
  const TrueTime* clock = main();
  return IsKnown() && clock != nullptr && clock->started_;
}

void TrueTime::TimeIsRead(host::DateTime time, bool first) {
  now_ = time;
  std::vector<ScheduledTask*> waiting;
  waiting.swap(L().deferred);
  for (ScheduledTask* task : waiting) {
    // A task destroyed by an earlier one's start is gone from the copy's source.
    Schedule(*task);
  }
  if (first) onGetTime.Raise(Now());
  ItemCounter::RefreshAll();
}

void TrueTime::OnDestroy() {
  if (main() != this && main() != nullptr) return;
  for (ScheduledTask* task : L().unscheduled) Erase(L().tasks, task);
  L().unscheduled.clear();
  for (ScheduledTask* task : L().tasks)
    if (!Contains(L().deferred, task)) L().deferred.push_back(task);
  L().tasks.clear();
}

void TrueTime::Update() {
  // One clock: a second component in the scene does not run the tasks twice.
  if (main() != this || !IsKnown()) return;
  Tick();
  if (host::Application::IsEditor() || host::Application::IsDebugBuild()) {
    DebugPanel::Log("True Time", "System", host::FormatDateTime(Now()));
    DebugPanel::Log("True Time Local", "System", host::FormatDateTime(NowLocal()));
    DebugPanel::Log("Time Zone", "System", host::FormatSpan(timeZone_));
  }
}

void TrueTime::Tick() {
  if (host::Time::FrameCount() == lastTickFrame_) return;
  lastTickFrame_ = host::Time::FrameCount();
  // Read once at the start; from then on the clock only moves by frame time.
  now_ = *now_ + FrameSpan();
  for (ScheduledTask* task : L().unscheduled) Erase(L().tasks, task);
  L().unscheduled.clear();
  const std::vector<ScheduledTask*> running = L().tasks;
  for (ScheduledTask* task : running) {
    // A task destroyed or replaced by an earlier one's action is skipped.
    if (!Contains(L().tasks, task)) continue;
    task->Check(Now());
  }
}

host::Ticks TrueTime::FrameSpan() {
  return std::chrono::duration_cast<host::Ticks>(
      std::chrono::duration<double>(static_cast<double>(host::Time::UnscaledDeltaTime())));
}

void TrueTime::ResetForTests() {
  L().tasks.clear();
  L().unscheduled.clear();
  L().deferred.clear();
  timeZone_ = host::Ticks(0);
  now_.reset();
  lastTickFrame_ = -1;
  onGetTime.RemoveAll();
}
