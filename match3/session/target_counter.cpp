/*
 * Shows level goals as counters, in the HUD and in previews. A panel clears its children when
 * enabled, asks the virtual EmitCounters for a list and places the result under itself, so the
 * panel kinds differ only in how they pick goals and prepare counters. The live panel subscribes
 * its counters to their goals, while the preview panels just request counters for a design or
 * session. A counter writes its value to one label and ends by hiding that label and playing a
 * clip.
 */
#include "match3/session/target_counter.h"

#include "core/content.h"
#include "core/utils.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/log.h"
#include "match3/session/ingredients_goal.h"
#include "match3/session/level_design.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/level_rule_helper.h"
#include "match3/session/session_info.h"
#include "match3/ui/set_sprite_color.h"

namespace Toolkit = Zelvo::Common::Toolkit;

namespace {
void SetObjectActive(host::Component* c, bool value) {
  if (c != nullptr) c->gameObject().SetActive(value);
}

// Switches off the plain picture of the node once an icon stands on it.
void HideNodeImage(host::Transform* node) {
  if (node == nullptr) return;
  if (auto* image = node->gameObject().GetComponent<host::ui::Image>()) image->SetEnabled(false);
}

// A copy of the icon template under the parent, named "Icon".
host::GameObject* MakeIcon(host::GameObject* iconTemplate, host::Transform* parent) {
  if (iconTemplate == nullptr) return nullptr;
  host::GameObject* copy = Toolkit::Instantiate(iconTemplate, parent);
  if (copy != nullptr) copy->SetName("Icon");
  return copy;
}

// The icon at the index; the index wraps both ways.
template <class T>
T* IconAt(const std::vector<host::Ref<T>>& icons, int index) {
  if (icons.empty()) return nullptr;
  const int n = static_cast<int>(icons.size());
  // The second modulo handles negative indexes, because % keeps the sign in C++. With 3 icons, -1
  // gives (-1 + 3) % 3 = 2, and 4 gives (1 + 3) % 3 = 1.
  return icons[static_cast<size_t>(((index % n) + n) % n)].get();
}
}  // namespace

// ---- TargetCounter ------------------------------------------------------------

void TargetCounter::Awake() { animator = host::Ref<ContentAnimator>(GetComponent<ContentAnimator>()); }

void TargetCounter::PlayClip(const std::string& name) {
  // Without an animator the clip is skipped, but the caller's state changes still hold.
  if (ContentAnimator* a = animator.get()) a->Play(name);
}

void TargetCounter::Complete() {
  complete = true;
  SetObjectActive(counter.get(), false);
  PlayClip("Complete");
}

void TargetCounter::SetGoal(ILevelGoal* goal) { mode = host::Ref<ILevelGoal>(goal); }

void TargetCounter::ShowValue(const std::string& value) {
  if (host::ui::Text* label = counter.get()) label->text = value;
}

// ---- VimoTargetCounter ----------------------------------------------------------

void VimoTargetCounter::Awake() {
  TargetCounter::Awake();
  // An assigned base label takes precedence: Complete and ShowValue then use the TargetCounter
  // versions, and CounterObject may stay empty.
  if (counter) return;
  // Falling back to the own object makes the dereference on the next line valid.
  if (!CounterObject) CounterObject = host::Ref<host::GameObject>(&gameObject());
  richTextLabelUI = host::Ref<host::ui::Text>(CounterObject->GetComponent<host::ui::Text>());
}

void VimoTargetCounter::SetLabelsVisible(bool visible) { SetObjectActive(richTextLabelUI.get(), visible); }

void VimoTargetCounter::Complete() {
  if (counter) {
    TargetCounter::Complete();
    return;
  }
  complete = true;
  SetLabelsVisible(false);
  PlayClip("Complete");
}

void VimoTargetCounter::ShowValue(const std::string& value) {
  if (counter) {
    TargetCounter::ShowValue(value);
    return;
  }
  // Only the exact text "0" is blanked, so "10" is still shown.
  const std::string shown = (value == "0" && !IsShowingNull) ? std::string() : value;
  if (host::ui::Text* label = richTextLabelUI.get()) label->text = shown;
}

void VimoTargetCounter::ShowFailedIfNotComplete() {
  if (complete) return;
  SetLabelsVisible(false);
  PlayClip("Failed");
}

// ---- TargetCounterColor -----------------------------------------------------------

void TargetCounterColor::SetColor(ItemColor value) {
  _color = value;
  SetSpriteColor::SetColorBelow(gameObject(), value);
}

void TargetCounterMultiIconColor::SetColor(ItemColor value) {
  _color = value;
  Zelvo::Visuals::AnySprite* iconTemplate = IconAt(Icons, LevelRuleHelper::CurrentIconSetIndex());
  if (iconTemplate == nullptr) {
    host::Log::Error("TargetCounterMultiIconColor: SetColor: the counter has no icon templates");
    return;
  }
  host::GameObject* made = MakeIcon(&iconTemplate->gameObject(), nodeTarget.get());
  if (made != nullptr) SetSpriteColor::SetColorBelow(*made, value);
  HideNodeImage(nodeTarget.get());
}

// ---- TargetCounterMultiIconIngredient -----------------------------------------------

void TargetCounterMultiIconIngredient::LoadIcon(int iconIndex) {
  // The old icon goes before the new one is chosen, and the reference is cleared, so a missing
  // template leaves no icon instead of a reference to a destroyed one.
  if (icon) Toolkit::Destroy(icon.get());
  icon = host::Ref<host::GameObject>();
  host::GameObject* iconTemplate =
      iconIndex < 0 ? Kestav::GameCore::Utils::GetRandom(Icons).get() : IconAt(Icons, iconIndex);
  if (iconTemplate == nullptr) {
    host::Log::Error("TargetCounterMultiIconIngredient: LoadIcon: the counter has no icon templates");
    return;
  }
  host::Transform* parent = IconContainer ? IconContainer.get() : nodeTarget.get();
  icon = host::Ref<host::GameObject>(MakeIcon(iconTemplate, parent));
  HideNodeImage(nodeTarget.get());
}

void TargetCounterMultiIconIngredient::SetGoal(ILevelGoal* goal) {
  TargetCounter::SetGoal(goal);
  // Goals of another type are still bound, but the icon stays as it was.
  if (auto* multi = dynamic_cast<MultiIconIngredientsGoal*>(goal)) LoadIcon(multi->iconIndex());
}

void TargetCounterMultiIconIngredient::Complete() {
  VimoTargetCounter::Complete();
  // A value of "1" may have switched this object off. It comes back on after the base call has
  // hidden the label, so the number does not reappear.
  if (CounterObject) CounterObject->SetActive(true);
}

void TargetCounterMultiIconIngredient::ShowValue(const std::string& value) {
  VimoTargetCounter::ShowValue(value);
  // A single ingredient needs no number.
  if (value == "1" && CounterObject) CounterObject->SetActive(false);
}

void TargetCounterMultiIconIngredient::ShowFailedIfNotComplete() {
  VimoTargetCounter::ShowFailedIfNotComplete();
  // Reached for a completed counter too, since the early return in the base method ends only that
  // method.
  if (CounterObject) CounterObject->SetActive(true);
}

// ---- Panels ---------------------------------------------------------------------------

void TargetPanel::OnEnable() {
  // Clearing comes first: without it each enabling would add another set of counters, and after
  // the loop it would remove the new ones.
  Toolkit::DestroyChildren(&transform());
  for (TargetCounter* c : EmitCounters()) {
    if (c == nullptr) continue;
    host::Transform& t = c->transform();
    t.SetParent(&transform(), false);
    // Position and scale are reset whatever the counter came with; its rotation is not set here.
    t.SetLocalPosition(host::Vector3::Zero());
    t.SetLocalScale(host::Vector3::One());
  }
}

std::vector<TargetCounter*> TargetPanel::EmitCounters() {
  std::vector<TargetCounter*> result;
  SessionInfo* session = SessionInfo::current();
  if (session == nullptr) return result;
  // A goal's Control may run while we walk; keep our own copy of the list.
  const std::vector<host::Ref<ILevelGoal>> goals = session->GetGoals();
  for (const auto& ref : goals) {
    ILevelGoal* goal = ref.get();
    if (goal == nullptr) continue;
    for (TargetCounter* c : goal->GetCurrentCounters(session)) {
      if (c == nullptr) continue;
      // Subscribing has to precede ForceUpdateCounters below, so that the new counters are already
      // known to the goal when it pushes its values.
      goal->SubsribeToUpdate(c);
      result.push_back(c);
    }
    goal->ForceUpdateCounters();
  }
  return result;
}

std::vector<TargetCounter*> TargetPanelPreview::EmitCounters() {
  std::vector<TargetCounter*> result;
  LevelDesign* design = LevelDesign::selected;
  std::vector<ILevelGoal*> goals;
  // Current takes the live goals and works without a selected design; the other types need one and
  // give an empty list otherwise.
  if (type == PreviewType::Current) {
    if (SessionInfo* session = SessionInfo::current())
      for (const auto& ref : session->GetGoals())
        if (ref) goals.push_back(ref.get());
  } else if (design != nullptr) {
    // The result follows the order of the template list, not of the design. The break adds a
    // template once even if several records name it: records B, A, B with templates A, B give A,
    // B.
    for (ILevelGoal* t : Kestav::GameCore::Content::GetTemplateList<ILevelGoal>()) {
      for (const LevelGoalInfo& record : design->goals) {
        if (record.template_.get() == t) {
          goals.push_back(t);
          break;
        }
      }
    }
  }
  for (ILevelGoal* goal : goals) {
    // Stays null when there is no design or no record matches, so GetPreviewCounters must accept a
    // null info.
    const LevelGoalInfo* info = nullptr;
    if (design != nullptr) {
      for (const LevelGoalInfo& record : design->goals) {
        ILevelGoal* t = record.template_.get();
        // A live goal can be a different object from the record's template, so equal content
        // counts as a match as well. The first matching record wins.
        if (t != nullptr && (t == goal || goal->EqualContent(t))) {
          info = &record;
          break;
        }
      }
    }
    for (TargetCounter* c : goal->GetPreviewCounters(goal, design, info, type))
      if (c != nullptr) result.push_back(c);
  }
  return result;
}

std::vector<TargetCounter*> TargetPanelPreviewByFailed::EmitCounters() {
  // The failed state is applied before OnEnable places the counters under the panel. Counters
  // without the failed interface stay in the list unchanged.
  std::vector<TargetCounter*> result = TargetPanelPreview::EmitCounters();
  for (TargetCounter* c : result)
    if (auto* failed = dynamic_cast<ITargetCounterByFailed*>(c)) failed->ShowFailedIfNotComplete();
  return result;
}
