/*
 * Implements two field pieces that cover several cells. Shell listens for destroyed content, takes
 * a hit when a chip is matched in a slot bordering it, and on each hit sends a pearl to a random
 * ordinary chip's slot. GummyBear ignores hits while dirt lies on its cells, and when destroyed
 * leaves its slots, plays its clip and hands its icon to the level goal. Both rely on GetSlots for
 * the cells they cover.
 */
#include "match3/content/big_blocks.h"

#include <algorithm>

#include "core/content.h"
#include "core/utils.h"
#include "host/core/log.h"
#include "match3/content/dirt.h"
#include "match3/content/i_default_slot_content.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/session/gummy_bear_goal.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::int2;

void Shell::Initialize() {
  IBigBlock::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &Shell::OnContentDestroyed);
}

void Shell::OnKill() {
  // The subscription is dropped before the base class shuts down, so no destruction notice reaches
  // a half-closed shell.
  destroyed_.Reset();
  IBigBlock::OnKill();
}

void Shell::OnSetup(Slot* slot) {
  (void)slot;
  // Cleared first, so a repeated setup does not keep neighbours of an earlier place.
  hitterSlots.clear();
  const auto covered = [this](const Slot* s) {
    return std::any_of(GetSlots().begin(), GetSlots().end(), [s](const host::Ref<Slot>& c) { return c.get() == s; });
  };
  for (const host::Ref<Slot>& c : GetSlots()) {
    const Slot* cell = c.get();
    if (cell == nullptr) continue;
    // Only the four straight neighbours count, not the diagonals. A 2 by 2 shell in open field
    // gets 8 hitter slots, and fewer at an edge, where HasSlot finds none.
    for (int2 step : {int2(1, 0), int2(0, 1), int2(-1, 0), int2(0, -1)}) {
      Slot* next = Slot::HasSlot(cell->position + step);
      if (next == nullptr || covered(next)) continue;
      // In a shape with an inner corner, one outside slot can touch two covered cells, but it is
      // listed once.
      if (std::none_of(hitterSlots.begin(), hitterSlots.end(), [next](const host::Ref<Slot>& h) { return h.get() == next; }))
        hitterSlots.emplace_back(next);
    }
  }
}

void Shell::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)info;
  OnSetup(slot);
}

void Shell::OnContentDestroyed(ISlotContent* content) {
  // Chips destroyed for a reason other than a match are ignored. Each chip that passes leads to
  // its own call, so two matched chips beside the shell call HitAndScore twice.
  if (content == nullptr || !content->context || content->context->reason != HitReason::Matching) return;
  if (dynamic_cast<IChip*>(content) == nullptr) return;
  const Slot* where = content->slot();
  if (where == nullptr || std::none_of(hitterSlots.begin(), hitterSlots.end(),
                                       [where](const host::Ref<Slot>& h) { return h.get() == where; }))
    return;
  if (Slot* home = slot()) home->HitAndScore();
}

int Shell::Hit(const HitContext* hitContext) {
  ContentAnimator::PlayOn(gameObject(), "Hit");
  ContentSound::PlayOn(gameObject(), "Hit");
  // The pearl is sent before the base class handles the hit and does not depend on its result.
  EditPearl();
  return IBigBlock::Hit(hitContext);
}

void Shell::EditPearl() {
  std::vector<Slot*> candidates;
  for (const auto& [position, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (s == nullptr) continue;
    auto* chip = dynamic_cast<IChip*>(s->GetCurrentContent());
    // A slot qualifies when its current content is both a chip and default slot content, and is
    // not already being destroyed.
    if (chip != nullptr && dynamic_cast<IDefaultSlotContent*>(chip) != nullptr && !chip->destroying())
      candidates.push_back(s);
  }
  if (candidates.empty() || !reference) return;
  Slot* target = Kestav::GameCore::Utils::GetRandom(candidates);
  host::Ref<Slot> targetRef(target);
  host::Ref<IChip> pearl = reference;
  // The callback may run after this method has returned, so it holds its references by value and
  // checks both again on landing.
  const auto land = [targetRef, pearl] {
    if (Slot* s = targetRef.get(); s != nullptr && pearl) FieldAssistant::Add(pearl.get(), s, ItemColor::Unknown);
  };
  NodeEffect* flight = nodeEffect && emitter ? Kestav::GameCore::Content::Emit<NodeEffect>(nodeEffect.get()) : nullptr;
  // Without an effect to fly, the pearl is placed at once.
  if (flight == nullptr) {
    land();
    return;
  }
  FieldAssistant* field = FieldAssistant::main();
  flight->transform().SetParent(field != nullptr ? field->sceneFolder.get() : nullptr, false);
  // Reset has to come before the position is set, or it would undo it.
  Kestav::GameCore::Utils::Reset(flight->transform());
  flight->transform().SetPosition(emitter->position());
  flight->SetTarget(&target->transform());
  flight->onReach = land;
  flight->Play();
}

void GummyBear::Initialize() {
  IBigModifier::Initialize();
  if (size.x < 1 || size.y < 1)
    host::Log::Warning("GummyBear: Initialize: the size " + size.ToString() + " of " + gameObject().name() +
                       " is not at least one cell each way; it covers " + kDefaultSize.ToString());
  for (host::Transform* t : Kestav::GameCore::Utils::AndAllChild(transform(), true))
    if (t != &transform() && t->gameObject().name() == "Icon") {
      icon = host::Ref<host::SpriteRenderer>(t->gameObject().GetComponent<host::SpriteRenderer>());
      break;
    }
}

std::vector<int2> GummyBear::Shape() {
  // One bad side replaces the whole size: (0, 3) becomes kDefaultSize, not a mix of the two. A
  // size of (2, 3) gives six cells, from (0, 0) to (1, 2).
  const int2 cells = size.x > 0 && size.y > 0 ? size : kDefaultSize;
  std::vector<int2> shape;
  for (int x = 0; x < cells.x; ++x)
    for (int y = 0; y < cells.y; ++y) shape.emplace_back(x, y);
  return shape;
}

int GummyBear::Hit(const HitContext* hitContext) {
  for (const host::Ref<Slot>& cell : GetSlots())
    if (Dirt::LiveIn(cell.get()) != nullptr) return 0;
  return IBigModifier::Hit(hitContext);
}

bool GummyBear::IsCompatibleWithGoal(const ILevelGoal* goal) const {
  return dynamic_cast<const GummyBearGoal*>(goal) != nullptr;
}

host::Routine GummyBear::Destroying() {
  // The piece leaves its slots' modifier lists before the wait, so they no longer hold it while
  // the clip plays.
  for (const host::Ref<Slot>& cell : GetSlots())
    if (Slot* s = cell.get()) std::erase_if(s->modifiers, [this](const host::Ref<ISlotModifier>& m) { return m.get() == this; });
  if (host::SpriteRenderer* picture = icon.get()) {
    picture->SetSortingLayerID(cleanSorting.layerID);
    picture->SetSortingOrder(cleanSorting.order);
  }
  ContentSound::PlayOn(gameObject(), "Destroying");
  host::Routine clip = ContentAnimator::PlayAndWaitOn(gameObject(), "Destroying");
  co_await std::move(clip);
  SessionInfo* session = SessionInfo::current();
  // The icon is looked up again because it may have gone during the wait. Without a session or a
  // matching goal, the collection effect is skipped.
  if (host::SpriteRenderer* picture = icon.get(); picture != nullptr && session != nullptr)
    if (GummyBearGoal* goal = session->GetGoal<GummyBearGoal>()) goal->CollectionEffect(this, picture);
}
