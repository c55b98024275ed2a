/*
 * Holds the steps that bombs have in common, from finding the slots to hit, through pushing chips
 * and playing the clip, to scoring the hits and launching strikes. It keeps no state of its own:
 * each call works from its arguments and the board as it stands. Cells are filtered to active
 * slots before use, so the groups built here hold no null entries. Launching an effect or a strike
 * copies a template, sets the copy up and plays it last. Where a strike can't be made, its arrival
 * still happens, so the board's outcome doesn't depend on the visuals.
 */
#include "match3/content/bomb_blast.h"

#include <exception>
#include <string>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_effect.h"
#include "match3/field/strike_effect.h"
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
  // No null check is needed, as SquareCells keeps just the cells whose slot exists and is active.
  for (const int2& cell : SquareCells(center, range)) slots.push_back(Slot::HasSlot(cell));
  return slots;
}

// The centre counts too: range 1 around (3, 3) tries the nine cells (2, 2) to (4, 4), and range 0
// just the centre. Cells off the board or inactive drop out, so the result may be shorter.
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

// Not a coroutine itself, so the sound starts at the call and not when the caller first awaits the
// result.
host::Routine BombBlast::StartShow(ISlotContent& bomb) {
  ContentSound::PlayOn(bomb.gameObject(), "Destroying");
  return ContentAnimator::PlayAndWaitOn(bomb.gameObject(), "Destroying");
}

void BombBlast::HitAll(const std::vector<Slot*>& group) {
  if (group.empty()) return;
  // The slots get a pointer to this local context, so it is valid only until the loop ends.
  const HitContext context(group, HitReason::BombExplosion);
  for (Slot* slot : group) slot->HitAndScore(&context);
}

IEffect* BombBlast::ShowEffect(host::GameObject* effectTemplate, const host::Vector3& at, ItemColor tint) {
  IEffect* reference = effectTemplate != nullptr ? effectTemplate->GetComponent<IEffect>() : nullptr;
  if (reference == nullptr) return nullptr;
  IEffect* effect = nullptr;
  try {
    // A failed copy is logged and gives nullptr, as does a template without an IEffect, so callers
    // must check the result.
    effect = Kestav::GameCore::Content::Emit<IEffect>(reference);
  } catch (const std::exception& e) {
    host::Log::Error(std::string("BombBlast: ShowEffect: ") + e.what());
    return nullptr;
  }
  if (effect == nullptr) return nullptr;
  effect->transform().SetPosition(at);
  if (ItemColorUtils::IsPhysicalColor(tint)) effect->Repaint(tint);
  effect->Play();
  return effect;
}

void BombBlast::SendStrike(StrikeEffect* strikeTemplate, const host::Vector3& from, ItemColor tint, Slot& target,
                           std::function<host::Routine()> onArrive) {
  StrikeEffect* strike = nullptr;
  if (strikeTemplate != nullptr) {
    try {
      strike = Kestav::GameCore::Content::Emit<StrikeEffect>(strikeTemplate);
    } catch (const std::exception& e) {
      host::Log::Error(std::string("BombBlast: SendStrike: ") + e.what());
    }
  }
  // Reached with no template or after a failed copy. The arrival then runs as a routine of the
  // target slot, so `onArrive` must hold a callable.
  if (strike == nullptr) {
    target.StartRoutine(onArrive());
    return;
  }
  strike->transform().SetPosition(from);
  if (ItemColorUtils::IsPhysicalColor(tint)) strike->Repaint(tint);
  strike->SetTarget(&target.transform());
  // Target and arrival are set before Play, so that the strike has both when it starts.
  strike->onReachRoutine = std::move(onArrive);
  strike->Play();
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
host::Routine BombBlast::TurnIntoBomb(host::Ref<Slot> slot, host::Ref<IChip> bombReference, ItemColor color,
                                      float delay, HitContext context) {
  Slot* target = slot.get();
  if (target == nullptr) co_return;
  ISlotContent* current = target->GetCurrentContent();
  const bool plain = dynamic_cast<IChip*>(current) != nullptr && dynamic_cast<IDefaultSlotContent*>(current) != nullptr;
  ISlotContent* made = plain && bombReference ? FieldAssistant::Add(bombReference.get(), target, color) : nullptr;
  if (made == nullptr) {
    target->HitAndScore(&context);
    co_return;
  }
  // Born in this match, it would shrug off the hit meant to set it off.
  made->birthDate -= 1;
  // A Ref, so that a bomb destroyed during the wait reads as null below.
  const host::Ref<ISlotContent> bomb(made);
  if (delay > 0.0f)
    co_await host::WaitSeconds{delay};
  else
    co_yield nullptr;
  ISlotContent* now = bomb.get();
  if (now == nullptr || now->destroyable() == nullptr || now->destroying()) co_return;
  if (Slot* at = slot.get()) at->HitAndScore(&context);
}
