/*
 * Picks the icon set of a level within the rule's range, by the design's number if it has one and
 * else at random, and finds the current level's helper through the service.
 */
#include "match3/session/level_rule_helper.h"

#include <algorithm>

#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_design.h"
#include "title/zqk_service.h"

void LevelRuleHelper::Initialize(const LevelDesign* levelSelected, const ExtendedMatchThreeSwapRule* rule) {
  int min = rule != nullptr ? rule->IconRangeMin : 0;
  int max = rule != nullptr ? rule->IconRangeMax : 0;
  // The size is cast before subtracting because it is unsigned. Without sets this gives -1, and
  // the last clamp lifts max back to min, so length is at least 1 and the modulo below is valid.
  max = std::min(max, static_cast<int>(IconSetIndices.size()) - 1);
  min = std::max(min, 0);
  max = std::max(max, min);
  const int length = max - min + 1;

  int index = min;
  if (min == max) {
    index = min;
  } else if (levelSelected != nullptr && levelSelected->iconSet >= 0) {
    // Numbers past the range wrap: with 1..3, set 4 gives 1 + 4 % 3 = 2.
    index = min + levelSelected->iconSet % length;
  } else if (mLastIconSetIndex < min || mLastIconSetIndex > max) {
    index = min + Qv::ZQKService::RandomRange(0, length - 1);
  } else {
    // Draw among the other sets: skip over the last one.
    const int r = min + Qv::ZQKService::RandomRange(0, length - 2);
    // With 1..3 and last set 2, r is 1 or 2, giving 1 or 3.
    index = r < mLastIconSetIndex ? r : r + 1;
  }
  mIconSetIndex = index;
  mLastIconSetIndex = index;
  mIconOfIngredient = -1;
}

int LevelRuleHelper::CurrentIconSetIndex() {
  const LevelRuleHelper* helper = Current();
  return helper != nullptr ? helper->GetIconSetIndex() : -1;
}

LevelRuleHelper* LevelRuleHelper::Current() {
  Qv::ZQKService* service = Qv::ZQKService::main();
  if (service == nullptr) return nullptr;
  return service->GetLevelRuleHelper();
}
