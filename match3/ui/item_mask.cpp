/*
 * Compares A with B and passes the outcome on to a set of objects. Refresh reads both sides
 * through GetValue, applies the operator and hands the result to AllTargets, which goes through
 * ApplyAll to Apply for each object. The static functions use only their arguments for the action
 * and the list, so they also work without a mask.
 */
#include "match3/ui/item_mask.h"

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"
#include "match3/meta/comparer.h"
#include "match3/meta/current_user.h"
#include "match3/session/item_counter.h"

int ItemMask::GetValue(const Value& v) {
  switch (v.source) {
    case ComparisonSource::Number: return v.value;
    case ComparisonSource::Reference: return Reference::Get(v.reference);
    case ComparisonSource::Item: {
      CurrentUser* user = CurrentUser::main();
      // Without a current user the count is 0, so a mask can be evaluated before one exists.
      return user != nullptr ? user->GetItemCount(v.compareItemID) : 0;
    }
  }
  return 0;
}

void ItemMask::Refresh() {
  const int a = GetValue(A), b = GetValue(B);
  // An operator outside the enum leaves this false, which hides or locks the objects.
  bool result = false;
  switch (mustBe) {
    case ComparisonOperator::Less: result = a < b; break;
    case ComparisonOperator::Greater: result = a > b; break;
    case ComparisonOperator::Equal: result = a == b; break;
    case ComparisonOperator::EqualLess: result = a <= b; break;
    case ComparisonOperator::EqualGreater: result = a >= b; break;
  }
  AllTargets(result);
}

void ItemMask::AllTargets(bool v) { ApplyAll(action, gameObject(), allChild, targets, v); }

void ItemMask::Action(host::GameObject& target, bool v) { Apply(action, target, v); }

void ItemMask::ApplyAll(ComparisonAction action, host::GameObject& owner, bool allChild,
                        const std::vector<host::Ref<host::GameObject>>& targets, bool v) {
  if (allChild) {
    // The children as they stand now: deactivating one changes no order.
    std::vector<host::Ref<host::GameObject>> children;
    for (int i = 0; i < owner.transform().childCount(); ++i)
      children.emplace_back(&owner.transform().GetChild(i).gameObject());
    // Each reference is checked just before use, because switching an earlier object may have
    // destroyed this one.
    for (const host::Ref<host::GameObject>& child : children)
      if (host::GameObject* c = child.get()) Apply(action, *c, v);
  }
  // A copy: switching an object may change the list's owner.
  const std::vector<host::Ref<host::GameObject>> listed = targets;
  for (const host::Ref<host::GameObject>& target : listed)
    if (host::GameObject* t = target.get()) Apply(action, *t, v);
}

void ItemMask::Apply(ComparisonAction action, host::GameObject& target, bool v) {
  switch (action) {
    case ComparisonAction::Deactivate: target.SetActive(v); return;
    case ComparisonAction::LockButton:
      if (auto* button = target.GetComponent<host::ui::Button>()) {
        button->interactable = v;
        host::ui::EventSystem* events = host::ui::EventSystem::Current();
        // A button being locked gives up the selection if it holds it, so the event system does
        // not keep pointing at a control that cannot be used.
        if (!v && events != nullptr && events->currentSelectedGameObject() == &target) events->SetSelectedGameObject(nullptr);
      }
      return;
  }
}

void ItemMask::Start() {
  Refresh();
  const host::Ref<ItemMask> self(this);
  // The callback goes through a reference instead of a bare this, and does nothing once the mask
  // is gone.
  ItemCounter::refresh.Add(*this, [self] {
    if (ItemMask* mask = self.get()) mask->Refresh();
  });
}
