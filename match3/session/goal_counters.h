#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/core/ref.h"
#include "match3/field/item_color.h"
#include "match3/session/level_goal.h"

class CollectionEffect;
class ISlotContent;
class LevelGoalInfo;

// What the counting goals share: the counters they clone from their
// templates, and the flight of a collected content's icon to a counter.
struct GoalCounters {
  // A new copy of the counter template (by its registry name); none when the
  // template is missing or not registered.
  static TargetCounter* Clone(const TargetCounter* counterTemplate);
  // The single HUD counter of a goal: cloned, kept in `live`, bound to the goal.
  static std::vector<TargetCounter*> Current(ILevelGoal& goal, const TargetCounter* counterTemplate,
                                             host::Ref<TargetCounter>& live);
  // The single preview counter of a goal: cloned, reviewed (when `review`),
  // then showing the target value, the live goal's value or completed.
  static std::vector<TargetCounter*> Preview(ILevelGoal& self, const TargetCounter* counterTemplate, ILevelGoal* goal,
                                             ILevelGoal::PreviewType type, int targetValue, bool review = true);
  // The value in decimal, or the counter completed for a value below 1.
  static void ShowCount(TargetCounter& counter, int value);
  // The record's integer parameter; a missing one (or no record) reads 0.
  static int RecordInt(const LevelGoalInfo* info, std::string_view name);
};

struct CollectionFlight {
  // Runs the count step when the icon of `content` reaches `counter`: a copy
  // of the effect template flies from the content (tinted when a tint is
  // given). Without a template the step runs at once. The step is dropped
  // when the effect dies before it lands.
  static void Launch(CollectionEffect* effectTemplate, ISlotContent* content, TargetCounter* counter,
                     std::optional<ItemColor> tint, std::function<void()> countStep);
};
