#pragma once

class ILevelGoal;

// A content kind that belongs to some goals only (the booster panel asks).
class IGoalExclusive {
 public:
  virtual ~IGoalExclusive() = default;
  virtual bool IsCompatibleWithGoal(const ILevelGoal* goal) const = 0;
};
