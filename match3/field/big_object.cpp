/*
 * Attaches one object to each slot its shape covers, for big blocks and big modifiers alike.
 */
#include "match3/field/big_object.h"

#include <algorithm>

#include "core/errors.h"
#include "match3/field/slot.h"

using Kestav::GameCore::int2;

std::vector<int2> BigObjectHelper::DefaultShape() {
  return {int2(0, 0), int2(1, 0), int2(0, 1), int2(1, 1)};
}

void BigObjectHelper::Setup(Slot* slot, std::vector<host::Ref<Slot>>& slots, ISlotContent* obj) {
  auto* big = dynamic_cast<IBigObject*>(obj);
  if (big == nullptr) return;
  if (slot == nullptr) throw Kestav::GameCore::NullReferenceError(kNoSlot);
  bool centered = false;
  for (const int2& offset : big->Shape()) {
    // A missing slot ends the layout midway, and slots attached before it stay attached: from (4,
    // 3) on a 5 by 5 board, (4, 3) is taken and (5, 3) throws.
    Slot* target = Slot::HasSlot(slot->position + offset);
    if (target == nullptr) throw Kestav::GameCore::NullReferenceError(kNoSlot);
    if (offset == int2::zero) centered = true;
    bool listed = std::any_of(slots.begin(), slots.end(),
                              [target](const host::Ref<Slot>& r) { return r.get() == target; });
    if (!listed) {
      target->AttachContent(obj);
      slots.emplace_back(target);
    }
  }
  if (!centered) throw Kestav::GameCore::InvalidOperationError(kNotCentered);
}

// The plain Setup for the home slot runs first; the helper then attaches the shape, home slot
// included.
void IBigBlock::BigSetup(Slot* slot) {
  Setup(slot);
  BigObjectHelper::Setup(slot, slots, this);
}

void IBigModifier::BigSetup(Slot* slot) {
  Setup(slot);
  BigObjectHelper::Setup(slot, slots, this);
}
