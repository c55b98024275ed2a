/*
 * Compares the current mode with the mask's own and hands the result to ItemMask; with no Online
 * object the mode counts as NA, so a mask for NA matches then. Refresh runs on start, on enabling
 * and whenever the item counters refresh.
 */
#include "match3/meta/facebook_mode_mask.h"

#include "host/core/game_object.h"
#include "match3/session/item_counter.h"

namespace {

FacebookMode CurrentMode() {
  const Online* online = Online::main();
  return online != nullptr ? online->mode : FacebookMode::NA;
}

}  // namespace

void FacebookModeMask::Refresh() {
  const FacebookMode mode = CurrentMode();
  AllTargets(mode == targetMode);
  if (mode == FacebookMode::Disabled && targetMode != FacebookMode::Disabled) {
    for (const host::Ref<host::GameObject>& target : targets) host::Object::Destroy(target);
    host::Object::Destroy(this);
  }
}

void FacebookModeMask::AllTargets(bool v) {
  ItemMask::ApplyAll(action, gameObject(), allChild, targets, negative ? !v : v);
}

void FacebookModeMask::Action(host::GameObject* target, bool value) {
  if (target != nullptr) ItemMask::Apply(action, *target, value);
}

void FacebookModeMask::Start() {
  Refresh();
  // The handler holds a Ref, not the bare pointer: once the mask is destroyed, get() gives null
  // and the call does nothing.
  const host::Ref<FacebookModeMask> self(this);
  ItemCounter::refresh.Add(*this, [self] {
    if (FacebookModeMask* mask = self.get()) mask->Refresh();
  });
}

void FacebookModeMask::OnEnable() { Refresh(); }
