#pragma once

#include "host/core/component.h"

class ILevelGoal;

// The HUD counter of one goal: the goal writes its value into it until the
// counter is completed. The counter's look and its panel build on this.
class TargetCounter : public host::Component {
 public:
  // Set once the counter shows its goal as reached; it then takes no more values.
  bool complete = false;

  // Binds the counter to a live goal (the running level's HUD).
  virtual void SetGoal(ILevelGoal* goal) { (void)goal; }
  // Binds the counter to a goal template for a preview.
  virtual void ReviewGoal(ILevelGoal* goal) { (void)goal; }
  // Shows the goal as reached.
  virtual void Complete() { complete = true; }
};

// The previews the level popups show of a goal.
class TargetPanelPreview {
 public:
  enum class PreviewType : int { Target = 0, Complete = 1, Current = 2 };
};
