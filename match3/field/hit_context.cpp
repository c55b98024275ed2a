/*
 * Each constructor fills group and reason before its body runs, so listeners of the event raised
 * there read a complete hit.
 */
#include "match3/field/hit_context.h"

#include "match3/field/slot.h"
#include "match3/session/project.h"

HitContext::HitContext(HitReason _reason) : reason(_reason) {}

HitContext::HitContext(const std::vector<Slot*>& _group, HitReason _reason)
    : group(std::vector<host::Ref<Slot>>(_group.begin(), _group.end())), reason(_reason) {
  Announce();
}

HitContext::HitContext(const std::vector<host::Ref<Slot>>& _group, HitReason _reason)
    : group(_group), reason(_reason) {
  Announce();
}

// The group gets exactly one entry, even for a null slot.
HitContext::HitContext(Slot* slot, HitReason _reason)
    : group(std::vector<host::Ref<Slot>>{host::Ref<Slot>(slot)}), reason(_reason) {
  Announce();
}

void HitContext::Announce() { Project::onHitSolution.Raise(*this); }
