#pragma once

#include <optional>
#include <vector>

#include "host/core/ref.h"
#include "match3/content/complete_bonus.h"
#include "match3/content/i_level_rule_exclusive.h"

class CollectionEffect;
class IBomb;
class IChip;
class IEffect;
class RocketEffect;
class Slot;

// How bonuses spend the moves left over their targets, so that they last
// about maxRounds turns of bombsCount targets: a target costs ceil(m / T)
// with m the moves left and T = bombsCount x (maxRounds - 1) + the targets
// of this turn not yet served (this one included); at least one while
// moves are left, none without.
int SpreadCost(int movesLeft, int bombsCount, int maxRounds, int targetsLeft);

// The default bonus: the moves left become bombs on plain chips, which are
// then set off.
class BombsBonus : public CompleteBonus {
 public:
  int bombsCount = 8;
  int maxRounds = 3;
  std::vector<host::Ref<IChip>> bombTypes;
  int maxRoundsAfterBombs = 3;
  // Consecutive turns that found no target.
  int countRoundsAfterBombs = 0;
  // Carries each bomb to its slot; without it the bombs appear at once.
  host::Ref<CollectionEffect> nodeEffect;

  host::Routine Logic() override;
  bool IsComplete() override;
  // Sets off every bomb on the board, one at a time.
  host::Routine CollapseAllPowerups();
  static std::vector<IBomb*> FindPowerups();
};

// The moves left become rocket strikes, top-right cells first.
class AirstrikeBonus : public CompleteBonus {
 public:
  int bombsCount = 8;
  int maxRounds = 3;
  host::Ref<RocketEffect> rocketEffect;

  host::Routine Logic() override;
  bool IsComplete() override;
  // One rocket's impact: a move spent and the 3 x 3 cells around the slot hit.
  void Hit(Slot& slot);
  // The turn's targets in firing order: highest x + y first, cells of equal
  // sum in the board's order.
  static void SortTargets(std::vector<Slot*>& targets);
};

// The moves left are played out automatically at ten times the speed.
class AutoPlayBonus : public CompleteBonus, public ILevelRuleExclusive {
 public:
  static constexpr float kTimeScale = 10.0f;
  static constexpr int kPointsPerMove = 10;

  host::Routine Logic() override;
  bool IsComplete() override;
  void OnKill() override;
  // Only the swap rule (and its kinds) plays swap moves.
  bool IsCompatibleWith(const LevelRule* rule) const override;

 private:
  // Puts back the time scale the bonus found.
  void RestoreTimeScale();
  std::optional<float> oldTimeScale_;
};
