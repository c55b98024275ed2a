/*
 * Ties a live goal to its counters: Initialize subscribes to the control event, each firing runs
 * Control, and Control shows the value in the counters until the goal reports completion. The
 * other instance methods are mostly neutral defaults for the goal kinds to override. The two
 * static name functions work from the main type registry and need no goal object.
 */
#include "match3/session/level_goal.h"

#include "host/data/type_registry.h"
#include "match3/field/content_sound.h"
#include "match3/session/level_goal_info.h"

void ILevelGoal::Initialize() {
  ILiveContent::Initialize();
  sound = host::Ref<ContentSound>(GetComponent<ContentSound>());
  control = GetControlEvent();
  // Without an event nothing triggers Control by itself; counters then change only through direct
  // calls such as ForceUpdateCounters.
  if (control == nullptr) return;
  // The events outlive the goal until the level's listeners are cleared, so
  // the listener holds a handle that reads as missing once the goal is gone.
  host::Ref<ILevelGoal> self(this);
  controlConnections_.push_back(control->Add([self] {
    if (ILevelGoal* goal = self.get()) goal->Control();
  }));
}

std::vector<TargetCounter*> ILevelGoal::GetCurrentCounters(SessionInfo* session) {
  (void)session;
  return {};
}

std::vector<TargetCounter*> ILevelGoal::GetPreviewCounters(ILevelGoal* goal, const LevelDesign* design,
                                                           const LevelGoalInfo* info, PreviewType type) {
  (void)goal;
  (void)design;
  (void)info;
  (void)type;
  return {};
}

void ILevelGoal::SetInfo(LevelGoalInfo& info, SessionInfo* session) {
  (void)info;
  (void)session;
}

void ILevelGoal::ShowValue(TargetCounter* counter) {
  // The base IsComplete returns true, so a plain goal completes its counter the first time it is
  // shown.
  if (counter != nullptr && IsComplete()) counter->Complete();
}

int ILevelGoal::GetAssess(Slot* slot, Slot* movingTo) {
  (void)slot;
  (void)movingTo;
  return 0;
}

void ILevelGoal::Serialize(pugi::xml_node xml) { (void)xml; }

void ILevelGoal::Deserialize(pugi::xml_node xml, LevelGoalInfo& info) {
  (void)xml;
  (void)info;
}

// Only registers the counter; its value is first shown by the next Control.
void ILevelGoal::SubsribeToUpdate(TargetCounter* counter) { counters.emplace_back(counter); }

void ILevelGoal::Control() {
  std::erase_if(counters, [](const host::Ref<TargetCounter>& c) { return c.get() == nullptr; });
  // ShowValue may change the list (a counter completing itself), so walk a copy.
  const std::vector<host::Ref<TargetCounter>> current = counters;
  for (const auto& ref : current) {
    TargetCounter* counter = ref.get();
    // The handle is checked again because showing an earlier counter may have destroyed this one
    // since the list was copied.
    if (counter != nullptr && !counter->complete) ShowValue(counter);
  }
  if (IsComplete() && control != nullptr) {
    // Every stored connection is removed, including the second one from a repeated Initialize.
    // Clearing the list lets a later Control pass here with nothing to remove. Listening does not
    // resume if the goal becomes incomplete again.
    for (auto& c : controlConnections_) control->Remove(c);
    controlConnections_.clear();
  }
}

namespace {

bool IsGoalKind(const host::TypeInfo& type) {
  constexpr std::string_view base = "ILevelGoal";
  return type.name != base && host::TypeRegistry::Main().IsKindOf(type.name, base);
}

}  // namespace

std::string ILevelGoal::GetName(const host::TypeInfo* type) {
  if (type == nullptr || !IsGoalKind(*type)) return {};
  std::string_view className = type->name;
  if (className.ends_with(postfix)) className.remove_suffix(std::string_view(postfix).size());
  std::string result;
  for (std::size_t i = 0; i < className.size(); ++i) {
    const char c = className[i];
    // A space goes before each capital except at index 0, so runs of capitals are split too:
    // "XMLGoal" loses its ending and becomes "X M L".
    if (i > 0 && c >= 'A' && c <= 'Z') result += ' ';
    result += c;
  }
  return result;
}

const host::TypeInfo* ILevelGoal::GetModeByName(std::string_view name) {
  const host::TypeInfo* type = host::TypeRegistry::Main().Find(name);
  return type != nullptr && IsGoalKind(*type) ? type : nullptr;
}
