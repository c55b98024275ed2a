#pragma once

class LevelRule;

// A content kind that suits some level rules only (the booster panel and
// the level's catalogue ask).
class ILevelRuleExclusive {
 public:
  virtual ~ILevelRuleExclusive() = default;
  virtual bool IsCompatibleWith(const LevelRule* rule) const = 0;
};
