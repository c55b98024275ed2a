/*
 * Explodes a bomb by hitting its slot; without a slot nothing happens.
 */
#include "match3/rules/i_bomb.h"

#include "match3/field/slot.h"

void IBomb::Explode() {
  auto* content = dynamic_cast<ISlotContent*>(this);
  Slot* slot = content != nullptr ? content->slot() : nullptr;
  if (slot != nullptr) slot->HitAndScore(nullptr);
}
