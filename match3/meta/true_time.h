#pragma once

#include <optional>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/date_time.h"
#include "host/core/event.h"
#include "host/core/routine.h"

class ScheduledTask;

// The game's wall clock: lives refill, unlimited lives end and spins come
// back by it. It reads the device's time when it starts and then advances
// it by each frame's unscaled duration (time away between runs counts at
// the next start), and lets every scheduled task check whether its next
// call is due. All state is
// process-wide; the scene's component drives it.
class TrueTime : public Kestav::GameCore::SingletonAssistant<TrueTime> {
 public:
  static constexpr const char* kUnknownTime = "Current time is unknow. NTP servers are not avaliable.";

  // Raised once, when the first time is read.
  static inline host::Event<host::DateTime> onGetTime;

  static bool IsKnown() { return now_.has_value(); }
  // The clock's current time (UTC); throws std::runtime_error with
  // kUnknownTime before the first reading.
  static host::DateTime Now();
  static host::DateTime NowLocal();
  // How far local time is ahead of UTC, as measured when the clock started.
  static host::Ticks Zone() { return timeZone_; }
  // The device clock's current UTC time.
  static std::optional<host::DateTime> GetTime();

  // Adds the task (replacing one of the same identifier) and starts it at
  // Now; before the first reading it waits for it. Nothing outside play mode.
  static void Schedule(ScheduledTask& task);
  // The task leaves at the start of the next frame.
  static void Unschedule(ScheduledTask& task);
  // Drops every mention of a task that is going away.
  static void Forget(ScheduledTask& task);
  static bool IsScheduled(const ScheduledTask& task);

  // The low 32 bits with their four bytes in reverse order.
  static std::uint64_t SwapEndianness(std::uint64_t value);

  // Reads the time before the first frame, once every object of the scene
  // is awake (the lives ask the game service what the platform counts).
  void Start() override;
  void Update() override;
  // The clock stops with its component (a scene unloading): its tasks wait
  // for the next clock, which reads the time again once its scene is awake.
  // The time stays known.
  void OnDestroy() override;

  static void ResetForTests();
  // What one frame adds to the clock: the frame's unscaled duration.
  static host::Ticks FrameSpan();

 private:
  host::Routine Run();
  // Schedules what waited for a running clock; the first reading also
  // raises onGetTime.
  static void TimeIsRead(host::DateTime time, bool first);
  // A clock component of this run has read the time: tasks start at once.
  static bool Running();
  // One frame of the clock: the new time, then the due calls.
  static void Tick();

  struct Lists {
    std::vector<ScheduledTask*> tasks;
    std::vector<ScheduledTask*> unscheduled;
    // Scheduled before the first reading, in that order.
    std::vector<ScheduledTask*> deferred;
  };
  // Never destroyed: profiles still alive at exit forget their tasks here.
  static Lists& L() {
    static Lists* lists = new Lists;
    return *lists;
  }
  static inline host::Ticks timeZone_{0};
  static inline std::optional<host::DateTime> now_;
  static inline int lastTickFrame_ = -1;
  bool started_ = false;
};
