/*
 * Turns goal values into HUD and preview counters, and ties a goal's count to the landing of an
 * icon. Current and Preview both start from Clone and hand back a one-element list, or an empty
 * one when no copy could be made. Launch sends a copy of the effect from the content to the
 * counter and hangs the count step on its onReach callback.
 */
#include "match3/session/goal_counters.h"

#include <utility>

#include "core/content.h"
#include "core/utils.h"
#include "host/text/number_format.h"
#include "match3/field/collection_effect.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_slot_content.h"
#include "match3/session/level_goal_info.h"

using Kestav::GameCore::Content;

TargetCounter* GoalCounters::Clone(const TargetCounter* counterTemplate) {
  if (counterTemplate == nullptr) return nullptr;
  return Content::GetItem<TargetCounter>(counterTemplate->gameObject().name());
}

std::vector<TargetCounter*> GoalCounters::Current(ILevelGoal& goal, const TargetCounter* counterTemplate,
                                                  host::Ref<TargetCounter>& live) {
  // On failure `live` keeps whatever it held before, since it is assigned after the null check.
  TargetCounter* clone = Clone(counterTemplate);
  if (clone == nullptr) return {};
  live = host::Ref<TargetCounter>(clone);
  clone->SetGoal(&goal);
  return {clone};
}

std::vector<TargetCounter*> GoalCounters::Preview(ILevelGoal& self, const TargetCounter* counterTemplate,
                                                  ILevelGoal* goal, ILevelGoal::PreviewType type, int targetValue,
                                                  bool review) {
  TargetCounter* clone = Clone(counterTemplate);
  if (clone == nullptr) return {};
  if (review) clone->ReviewGoal(&self);
  switch (type) {
    case ILevelGoal::PreviewType::Target:
      clone->ShowValue(host::text::ToString(targetValue));
      break;
    case ILevelGoal::PreviewType::Current:
      // The live goal writes its own value into the counter; without one the counter stays as the
      // clone and ReviewGoal left it.
      if (goal != nullptr) goal->ShowValue(clone);
      break;
    case ILevelGoal::PreviewType::Complete:
      clone->Complete();
      break;
  }
  return {clone};
}

void GoalCounters::ShowCount(TargetCounter& counter, int value) {
  // A value of 1 still shows "1"; 0 and -2 both complete the counter.
  if (value < 1)
    counter.Complete();
  else
    counter.ShowValue(host::text::ToString(value));
}

int GoalCounters::RecordInt(const LevelGoalInfo* info, std::string_view name) {
  if (info == nullptr) return 0;
  // The first parameter with the name wins if it occurs twice.
  for (const LevelParameter& p : *info->parameters)
    if (p.name == name) return p.Int();
  return 0;
}

void CollectionFlight::Launch(CollectionEffect* effectTemplate, ISlotContent* content, TargetCounter* counter,
                              std::optional<ItemColor> tint, std::function<void()> countStep) {
  if (effectTemplate == nullptr || content == nullptr) {
    if (countStep) countStep();
    return;
  }
  CollectionEffect* effect = Content::Emit<CollectionEffect>(effectTemplate);
  if (effect == nullptr) {
    // The flight is only the show; the count must not get lost with it.
    if (countStep) countStep();
    return;
  }
  FieldAssistant* field = FieldAssistant::main();
  host::Transform* folder = field != nullptr ? field->sceneFolder.get() : nullptr;
  effect->transform().SetParent(folder, false);
  // Reset must come before SetPosition, or it would undo the start point at the content.
  Kestav::GameCore::Utils::Reset(effect->transform());
  effect->transform().SetPosition(content->transform().position());
  effect->SetItem(content, ItemColor::Unknown);
  if (tint) effect->Repaint(*tint);
  effect->SetTarget(counter != nullptr && counter->nodeTarget ? counter->nodeTarget.get()
                                                              : (counter != nullptr ? &counter->transform() : nullptr));
  // The template's own onReach is kept and runs before the count step. Both are wired before Play,
  // so even an immediate landing is counted.
  std::function<void()> before = std::move(effect->onReach);
  effect->onReach = [before = std::move(before), step = std::move(countStep)] {
    if (before) before();
    if (step) step();
  };
  effect->Play();
}
