#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_goal.h"

// Finish the level's other goals before a countdown in seconds runs out; the
// one goal that can fail. A level holds at most one: its completion asks
// every other goal.
class TimerGoal : public ILevelGoal, public ISounded {
 public:
  static constexpr const char* timer_parameter = "timer";
  // From this many seconds left each second ticks.
  static constexpr int kTickFrom = 10;

  host::Ref<TargetCounter> counter;
  int time = 0;
  // Latched the first time the goal is found complete.
  bool complete = false;
  host::Ref<TargetCounter> _counter;

  void SetInfo(LevelGoalInfo& info, SessionInfo* session) override;
  // "m:ss"; a negative value counts as 0.
  static std::string TimerFormat(int seconds);
  bool IsComplete() override;
  bool IsFailed() override { return !complete && time < 1; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo& info) override;
  std::vector<std::string> GetSoundNames() override { return {"TickTock"}; }

  [[nodiscard]] host::Routine Logic();
};
