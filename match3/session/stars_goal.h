#pragma once

#include <vector>

#include "host/core/ref.h"
#include "match3/session/level_goal.h"

// Reach the score of the third star. Its counter shows the stars still to reach.
class StarsGoal : public ILevelGoal, public IDefault {
 public:
  host::Ref<TargetCounter> counter;
  host::Ref<TargetCounter> _counter;

  bool IsComplete() override;
  bool IsFailed() override { return false; }
  host::Event<>* GetControlEvent() override;
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                 const LevelGoalInfo* info, PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  int GetAssess(Slot* slot, Slot* movingTo) override;
};
