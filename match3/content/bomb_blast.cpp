#include "match3/content/bomb_blast.h"

#include "core/utils.h"
#include "host/core/transform.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_slot_content.h"
#include "match3/field/slot.h"

using Kestav::GameCore::Utils;

Slot* BombBlast::ActiveSlotAt(const int2& cell) {
  Slot* slot = Slot::HasSlot(cell);
  return slot != nullptr && slot->isActiveSlot ? slot : nullptr;
}

std::vector<Slot*> BombBlast::Square(const int2& center, int range) {
  std::vector<Slot*> slots;
  for (const int2& cell : SquareCells(center, range)) slots.push_back(Slot::HasSlot(cell));
  return slots;
}

std::vector<BombBlast::int2> BombBlast::SquareCells(const int2& center, int range) {
  std::vector<int2> cells;
  for (int dy = -range; dy <= range; ++dy)
    for (int dx = -range; dx <= range; ++dx) {
      const int2 cell(center.x + dx, center.y + dy);
      if (ActiveSlotAt(cell) != nullptr) cells.push_back(cell);
    }
  return cells;
}

std::vector<Slot*> BombBlast::Neighbours(const int2& center) {
  std::vector<Slot*> slots;
  for (auto side : Utils::allSides)
    if (Slot* slot = ActiveSlotAt(center + Utils::ToInt2(side))) slots.push_back(slot);
  return slots;
}

void BombBlast::Push(ISlotContent& bomb, float radius, float force) {
  IChip::Explode(bomb.transform().position(), radius, force);
}

host::Routine BombBlast::StartShow(ISlotContent& bomb) {
  ContentSound::PlayOn(bomb.gameObject(), "Destroying");
  return ContentAnimator::PlayAndWaitOn(bomb.gameObject(), "Destroying");
}

void BombBlast::HitAll(const std::vector<Slot*>& group) {
  if (group.empty()) return;
  const HitContext context(group, HitReason::BombExplosion);
  for (Slot* slot : group) slot->HitAndScore(&context);
}
