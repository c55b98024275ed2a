// The difficulty benefit of the game service: a level's start moves follow
// the player's benefit, and the benefit follows the moves the player needed.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/live_content.h"
#include "match3/content/glass.h"
#include "match3/content/ingredients.h"
#include "match3/content/obstacle_chips.h"
#include "match3/content/sandwich.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"
#include "match3/meta/current_user.h"
#include "match3/session/item_counter.h"
#include "match3/session/collection_goal.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "title/zqk_service.h"

namespace Qv {

using Kestav::GameCore::ILiveContent;

namespace {

// Without a profile every count reads 0 and nothing is stored.
int ItemCount(int itemId) {
  CurrentUser* user = CurrentUser::main();
  return user != nullptr ? user->GetItemCount(static_cast<ItemID>(itemId)) : 0;
}

void SkipCoinLog(bool value) {
  if (CurrentUser* user = CurrentUser::main()) user->isSkipCoinLog = value;
}

}  // namespace

// The benefit is stored as an inventory count, so it is saved with the profile and reads 0 without
// one.
int ZQKService::Benefit() const { return ItemCount(BenefitItemID); }

// Clamps before comparing, so a value beyond a bound the benefit already sits on causes no save. A
// real change is stored and saved before the counters refresh, which lets them show the new count.
void ZQKService::SetBenefit(int value) {
  const int clamped = std::clamp(value, BenefitMin, BenefitMax);
  CurrentUser* user = CurrentUser::main();
  if (clamped == Benefit() || user == nullptr) return;
  user->SetItemCount(static_cast<ItemID>(BenefitItemID), clamped);
  user->Save();
  ItemCounter::RefreshAll();
}

bool ZQKService::IsPairEvolveLevel(const SessionInfo& sessionInfo) const {
  const LevelRule* rule = sessionInfo.rule.get();
  return rule != nullptr && rule->IsPairEvolveRule();
}

// Works from the moves noted at level start rather than the design's current start moves, which
// the benefit has overwritten by then. All three results are -1 when no start is noted or there is
// no design.
void ZQKService::GetOriginalMovesRange(const SessionInfo& sessionInfo, int& movesMin, int& movesCentre,
                                       int& movesMax) const {
  const int original = mBenefitMovesCountAtStartOriginal;
  const LevelDesign* design = sessionInfo.design();
  if (original < 0 || design == nullptr) {
    movesMin = movesCentre = movesMax = -1;
    return;
  }
  movesCentre = original;
  movesMin = design->movesCountMin;
  movesMax = design->movesCountMax;
  // Without designed limits the range shrinks to one point, which leaves the start moves unchanged
  // and which ModifyBenefitByMovesUsed treats separately.
  if (movesMin < 0 || movesMax < 0) {
    movesMin = movesMax = original;
    return;
  }
  // The upper end can only grow, up to the smaller of two caps. With 20 original moves, a maximum
  // of 22, an offset of 5 and a ratio of 1.5, the caps are 25 and 30 and the maximum becomes 25. A
  // cap that is switched off falls back to the designed maximum, so both must be set for the range
  // to widen.
  const int a = BenefitMoveRangeMaxOffset >= 1 ? original + BenefitMoveRangeMaxOffset : movesMax;
  const int b = BenefitMoveRangeMaxRatio > 0.0f
                    ? static_cast<int>(BenefitMoveRangeMaxRatio * static_cast<float>(original))
                    : movesMax;
  movesMax = std::max(movesMax, std::min(a, b));
  // The original moves must lie inside the range. The last step keeps it at least one move wide,
  // so equal ends come only from the early returns above.
  if (movesMin > original) movesMin = original;
  if (movesMax < original) movesMax = original;
  if (movesMax <= movesMin) movesMax = movesMin + 1;
}

// Two straight lines joined at `c`: benefit 0 gives `min`, `c` gives `centre` and 100 gives `max`.
// A falling range is negated, solved as a rising one and negated back. For c 50 and 30, 20, 15,
// benefit 25 gives 25 moves; benefit 75 gives 18, as the division drops the half.
int ZQKService::GetValueByBenefit(int c, int min, int centre, int max) const {
  if (max < min) return -GetValueByBenefit(c, -min, -centre, -max);
  const int m = std::clamp(centre, min, max);
  const int benefit = Benefit();
  if (benefit < c) return c < 1 ? min : min + ((m - min) * benefit) / c;
  // At 100 the divisor `100 - c` would be zero, so such a centre goes straight to `max`.
  return c > 99 ? max : m + ((max - m) * (benefit - c)) / (100 - c);
}

// Same two lines without the rounding: benefit 75 in the example above gives 17.5.
float ZQKService::GetValueByBenefit(int c, float min, float centre, float max) const {
  if (max < min) return -GetValueByBenefit(c, -min, -centre, -max);
  const float m = std::clamp(centre, min, max);
  const float benefit = static_cast<float>(Benefit());
  if (benefit < static_cast<float>(c)) return c < 1 ? min : min + ((m - min) * benefit) / static_cast<float>(c);
  return c > 99 ? max : m + ((max - m) * (benefit - static_cast<float>(c))) / static_cast<float>(100 - c);
}

// Runs the lines backwards, from a value to a benefit, with values beyond the ends giving 0 or
// 100. For c 50 and 30, 20, 15, a value of 25 gives 25 and 18 gives 70, so a round trip through
// whole moves may lose a few points.
int ZQKService::GetBenefitValue(int c, int min, int centre, int max, int value) {
  if (max < min) {
    min = -min;
    centre = -centre;
    max = -max;
    value = -value;
  }
  const int m = std::clamp(centre, min, max);
  // The early results also guard the divisions: a value strictly between `min` and `m`, or from
  // `m` to below `max`, leaves a positive divisor.
  if (value < m) return value <= min ? 0 : ((value - min) * c) / (m - min);
  return value >= max ? 100 : c + ((value - m) * (100 - c)) / (max - m);
}

void ZQKService::SetMovesCountAtStartByBenefit(SessionInfo& sessionInfo) {
  LevelDesign* design = sessionInfo.design();
  if (design == nullptr || IsPairEvolveLevel(sessionInfo) || mBenefitMovesCountAtStartOriginal < 0) return;
  int lo = 0, centre = 0, hi = 0;
  GetOriginalMovesRange(sessionInfo, lo, centre, hi);
  // The ends are passed in reverse, so a low benefit gives the most start moves and a high one the
  // fewest.
  const int moves = GetValueByBenefit(BenefitCentreValueForMoves, hi, centre, lo);
  design->movesCountAtStart = moves;
  design->movesCount = moves;
}

int ZQKService::GetMovesUsed(const SessionInfo& sessionInfo, bool isUsingGoals) const {
  (void)isUsingGoals;  // unfinished goals always count
  const LevelDesign* design = sessionInfo.design();
  if (design == nullptr) return 0;
  // Start 20, added 5 and 3 left means 22 moves used. Unfinished goals then add the moves they are
  // estimated to still need, which makes a lost level measure worse than its move count alone.
  float used = static_cast<float>(design->movesCountAtStart + design->movesCountAdded - design->movesCount);
  // Several unfinished ingredient goals share the same chips: each chip counts once.
  bool ingredientsCounted = false;
  for (const host::Ref<ILevelGoal>& ref : sessionInfo.goals) {
    ILevelGoal* goal = ref.get();
    if (goal == nullptr || goal->IsComplete()) continue;
    if (const auto* colors = dynamic_cast<const ColorCollectionGoal*>(goal)) {
      for (const auto& [color, count] : colors->colorTarget)
        if (count >= 1) used += BenefitMeasuringLoseMovesForColorGoal * static_cast<float>(count);
    } else if (dynamic_cast<const IngredientsGoal*>(goal) != nullptr) {
      if (ingredientsCounted) continue;
      ingredientsCounted = true;
      used += IngredientsLeftWay();
    } else if (const auto* collection = dynamic_cast<const CollectionGoal*>(goal)) {
      used += CollectionLeft(*collection);
    }
  }
  // Fractions from the weights are dropped: 22.9 counts as 22 moves.
  return static_cast<int>(std::trunc(used));
}

float ZQKService::IngredientsLeftWay() const {
  float way = 0.0f;
  for (ISlotContent* content : ILiveContent::GetAll<ISlotContent>()) {
    // Only ingredient chips lying in a slot count, each weighted by its remaining distance; one
    // already at distance 0 adds nothing.
    if (dynamic_cast<IngredientChip*>(content) == nullptr || content->slot() == nullptr) continue;
    const IngredientPath* path = IngredientPath::In(content->slot());
    if (path != nullptr && path->DistanceToHolder >= 1)
      way += BenefitMeasuringLoseMovesForIngredientGoal * static_cast<float>(path->DistanceToHolder);
  }
  return way;
}

float ZQKService::CollectionLeft(const CollectionGoal& goal) const {
  const ISlotContent* target = goal.target.get();
  if (target == nullptr) return 0.0f;
  float left = 0.0f;
  for (ISlotContent* content : ILiveContent::GetAll<ISlotContent>()) {
    // Compares exact types, so content of a class derived from the target's does not count. What
    // is left is measured from the live content, not from a counter in the goal.
    if (typeid(*content) != typeid(*target)) continue;
    if (dynamic_cast<const StoneChip*>(content) != nullptr) {
      left += BenefitMeasuringLoseMovesForStoneGoal;
    } else if (const auto* glass = dynamic_cast<const Glass*>(content)) {
      // Layered content weighs once per layer: a glass with 3 layers adds three times the weight.
      left += BenefitMeasuringLoseMovesForGlassGoal * static_cast<float>(glass->layer());
    } else if (const auto* sandwich = dynamic_cast<const Sandwich*>(content)) {
      left += BenefitMeasuringLoseMovesForSandwichGoal * static_cast<float>(sandwich->layer());
    } else {
      left += BenefitMeasuringLoseMovesForSome;
    }
  }
  return left;
}

void ZQKService::ModifyBenefitByMovesUsed(SessionInfo& sessionInfo, int movesUsed) {
  if (IsPairEvolveLevel(sessionInfo) || mBenefitMovesCountAtStartOriginal < 0) return;
  int lo = 0, centre = 0, hi = 0;
  GetOriginalMovesRange(sessionInfo, lo, centre, hi);
  int measured = 0;
  if (lo == hi) {
    // No moves range: fewer moves than designed is a fast win, more a struggle,
    // as in a ranged level; the designed moves themselves are the centre.
    measured = movesUsed < centre ? BenefitMax : (movesUsed > centre ? BenefitMin : BenefitCentreValueForMoves);
  } else {
    // Ends reversed as in SetMovesCountAtStartByBenefit, so needing few moves measures as a high
    // benefit.
    measured = GetBenefitValue(BenefitCentreValueForMoves, hi, centre, lo, movesUsed);
  }
  // Moves the benefit only part of the way to the measured one. With a ratio of 30, a measured 80
  // and a benefit of 50 give (2400 + 3500) / 100 = 59.
  const int p = BenefitByMoveUsedRatioP;
  SetBenefit((measured * p + (100 - p) * Benefit()) / 100);
}

void ZQKService::ModifyBenefitByLose(SessionInfo& sessionInfo) {
  if (IsPairEvolveLevel(sessionInfo)) return;
  SetBenefit(Benefit() + BenefitAtLoseAddition);
}

// ---- the notes of the playing-mode machine ----

void ZQKService::OnBenefitNoteAboutLevelStarted(SessionInfo& sessionInfo) {
  // Set ahead of the early return, so it holds for pair-evolve levels too; the win, lose and
  // finish notes clear it in the same position.
  SkipCoinLog(true);
  LevelDesign* design = sessionInfo.design();
  if (IsPairEvolveLevel(sessionInfo) || design == nullptr) return;
  // Has to be noted before the next call overwrites the design's start moves; the range, the
  // measurement and the final restore rely on it.
  mBenefitMovesCountAtStartOriginal = design->movesCountAtStart;
  SetMovesCountAtStartByBenefit(sessionInfo);
  xTest("Benefit at start the level:" + std::to_string(sessionInfo.level()) + ", benefit: " +
        std::to_string(Benefit()) + ", moves:" + std::to_string(design->movesCount) + ", original range:" +
        std::to_string(design->movesCountMin) + ">" + std::to_string(mBenefitMovesCountAtStartOriginal) + ">" +
        std::to_string(design->movesCountMax) + ", coins:" + std::to_string(ItemCount(CoinItemID)));
}

void ZQKService::OnBenefitNoteAboutAtTargetReached(SessionInfo& sessionInfo) {
  LevelDesign* design = sessionInfo.design();
  if (IsPairEvolveLevel(sessionInfo) || design == nullptr) return;
  // Measured before the benefit changes, with `before` kept only for the log line.
  const int used = GetMovesUsed(sessionInfo, true);
  const int before = Benefit();
  ModifyBenefitByMovesUsed(sessionInfo, used);
  xTest("Benefit at TARGET REACHED the level:" + std::to_string(sessionInfo.level()) + ", new benefit: " +
        std::to_string(Benefit()) + ", last benefit:" + std::to_string(before) + ", moves used:" +
        std::to_string(used) + ", start:" + std::to_string(design->movesCountAtStart) + ", count:" +
        std::to_string(design->movesCount) + ", added:" + std::to_string(design->movesCountAdded) +
        ", coins:" + std::to_string(ItemCount(CoinItemID)));
}

// Only logs: the win has already changed the benefit when the target was reached.
void ZQKService::OnBenefitNoteAboutAtYouWin(SessionInfo& sessionInfo) {
  SkipCoinLog(false);
  if (IsPairEvolveLevel(sessionInfo)) return;
  xTest("Benefit at YOU WIN the level:" + std::to_string(sessionInfo.level()) + ", benefit: " +
        std::to_string(Benefit()) + ", coins:" + std::to_string(ItemCount(CoinItemID)));
}

void ZQKService::OnBenefitNoteAboutAtYouLose(SessionInfo& sessionInfo) {
  SkipCoinLog(false);
  LevelDesign* design = sessionInfo.design();
  if (IsPairEvolveLevel(sessionInfo) || design == nullptr) return;
  const int before = Benefit();
  // The loss addition comes first and the measured moves are blended into its result. From 50, an
  // addition of -10 gives 40; a measured 0 at a ratio of 30 then gives 28.
  ModifyBenefitByLose(sessionInfo);
  const int byLose = Benefit();
  const int used = GetMovesUsed(sessionInfo, true);
  ModifyBenefitByMovesUsed(sessionInfo, used);
  xTest("Benefit at YOU LOSE the level:" + std::to_string(sessionInfo.level()) + ", new benefit: " +
        std::to_string(Benefit()) + ", last benefit:" + std::to_string(before) + ", benefit by lose:" +
        std::to_string(byLose) + ", moves used:" + std::to_string(used) + ", start:" +
        std::to_string(design->movesCountAtStart) + ", count:" + std::to_string(design->movesCount) +
        ", added:" + std::to_string(design->movesCountAdded));
}

void ZQKService::OnBenefitNoteAboutLevelFinished(SessionInfo& sessionInfo) {
  SkipCoinLog(false);
  LevelDesign* design = sessionInfo.design();
  if (IsPairEvolveLevel(sessionInfo) || design == nullptr || mBenefitMovesCountAtStartOriginal < 0) return;
  xTest("Benefit at finished the level:" + std::to_string(sessionInfo.level()) + ", benefit: " +
        std::to_string(Benefit()) + ", coins:" + std::to_string(ItemCount(CoinItemID)));
  // Gives the design its own start moves back, then marks that no level is noted. A second finish
  // note returns early on the -1, as do the methods that need a noted start.
  design->movesCountAtStart = mBenefitMovesCountAtStartOriginal;
  mBenefitMovesCountAtStartOriginal = -1;
}

}  // namespace Qv
