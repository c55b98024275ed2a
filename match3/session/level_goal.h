#pragma once

#include "core/live_content.h"

class LevelGoalInfo;
class SessionInfo;

// Base of the level goals: one live goal object per goal record of the
// running design. The goal kinds and their counters extend it.
class ILevelGoal : public Kestav::GameCore::ILiveContent {
 public:
  virtual bool IsComplete() { return true; }
  virtual bool IsFailed() { return false; }
};
