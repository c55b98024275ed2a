/*
 * Runs what the obstacles do by themselves: lava and ice spread by one cell, water swallows chips,
 * and dynamite counts down and goes off. Each React is a routine that ends without a result when
 * there is nothing to do and yields Gravity once it has changed the board. Lava and ice share the
 * neighbour search and a crushed flag that buys one run of rest. Water and dynamite wait over
 * several frames, so they hold handles to contents and check them again after each wait.
 */
#include "match3/content/reactions.h"

#include <algorithm>
#include <memory>

#include "core/live_content.h"
#include "core/utils.h"
#include "host/core/time.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/ice.h"
#include "match3/content/obstacle_chips.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/field_assistant.h"
#include "match3/field/i_effect.h"
#include "match3/field/slot.h"
#include "match3/session/session_info.h"

using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::Utils;

namespace {

// The existing, active slots straight beside the sources, each once, in the
// order of the sources and their sides, that pass the test.
template <class Suits>
std::vector<Slot*> StraightNeighbours(const std::vector<Slot*>& sources, Suits suits) {
  std::vector<Slot*> found;
  for (Slot* source : sources)
    for (auto side : Utils::allSides) {
      if (!Utils::IsStraight(side)) continue;
      Slot* s = Slot::HasSlot(source->position + Utils::ToInt2(side));
      if (s == nullptr || !s->isActiveSlot || s->block() != nullptr) continue;
      // Two sources can share a neighbour, as (4, 4) and (5, 3) share (5, 4). Listed twice, it
      // would be twice as likely to be picked.
      if (std::find(found.begin(), found.end(), s) != found.end()) continue;
      if (std::find(sources.begin(), sources.end(), s) != sources.end()) continue;
      if (suits(*s)) found.push_back(s);
    }
  return found;
}

// The active slots whose current content is a T.
template <class T>
std::vector<Slot*> SlotsHolding() {
  std::vector<Slot*> slots;
  // Looks at the current content, so a chip covered by a block does not make its slot a source.
  for (const auto& [cell, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s != nullptr && dynamic_cast<T*>(s->GetCurrentContent()) != nullptr) slots.push_back(s);
  return slots;
}

// Takes the chip off the board without a show, a reward or an event.
void RemoveSilently(IChip* chip) {
  if (chip == nullptr) return;
  // Detaching empties the slot, so a new chip can take its place. As no destruction starts, stones
  // and ice beside it do not respond.
  if (Slot* s = chip->slot()) s->DetachContent(chip);
  chip->Hide();
}

}  // namespace

// ---- Lava ---------------------------------------------------------------------

std::vector<Slot*> LavaChipReaction::Targets() {
  return StraightNeighbours(SlotsHolding<LavaChip>(), [](Slot& s) {
    IChip* chip = s.chip();
    return chip != nullptr && chip->destroyable() != nullptr && dynamic_cast<LavaChip*>(chip) == nullptr;
  });
}

host::Routine LavaChipReaction::React() {
  if (LavaChip::crushed.Get()) {
    // Cleared as soon as it is read, so broken lava holds back one run, not all later ones.
    LavaChip::crushed.Set(false);
    co_return;
  }
  const std::vector<Slot*> targets = Targets();
  if (targets.empty()) co_return;
  Slot* target = Utils::GetRandom(targets);
  // The old chip must leave first, since the lava takes the same chip place in the slot.
  RemoveSilently(target->chip());
  FieldAssistant::Add<LavaChip>(target, ItemColor::Unknown);
  co_yield ReactionResult::Gravity;
}

// ---- Ice ----------------------------------------------------------------------

std::vector<Slot*> IceReaction::Targets() {
  // Any chip will do, even one that cannot be destroyed, because the ice lies over it and does not
  // replace it.
  return StraightNeighbours(SlotsHolding<Ice>(), [](Slot& s) { return s.chip() != nullptr; });
}

host::Routine IceReaction::React() {
  if (Ice::crushed.Get()) {
    Ice::crushed.Set(false);
    co_return;
  }
  const std::vector<Slot*> targets = Targets();
  if (targets.empty()) co_return;
  FieldAssistant::Add<Ice>(Utils::GetRandom(targets), ItemColor::Unknown);
  co_yield ReactionResult::Gravity;
}

// ---- Water --------------------------------------------------------------------

host::Routine WaterReaction::React() {
  std::vector<Water*> ocean;
  for (Water* water : ILiveContent::GetAll<Water>()) {
    // Checked before the slot is used below.
    if (!water->isActiveContent()) continue;
    // Under a block the current content is the block, so the covered chip is spared.
    if (dynamic_cast<IChip*>(water->slot()->GetCurrentContent()) != nullptr) ocean.push_back(water);
  }
  if (ocean.empty()) co_return;

  host::Ref<IEffect> wave;
  std::vector<host::Ref<IChip>> swallowed;
  for (Water* water : ocean) {
    ContentSound::PlayOn(water->gameObject(), "Drop");
    IEffect* effect = BombBlast::ShowEffect(water->waveEffect.get(), water->transform().position(), ItemColor::Uncolored);
    // Only the first wave that was really created is waited for.
    if (!wave && effect != nullptr) wave = host::Ref<IEffect>(effect);
    swallowed.emplace_back(water->slot()->chip());
  }

  for (float t = 1.0f; t > 0.0f;) {
    // Clamped at 0 so that a long frame cannot turn the scale negative. The pass that reaches 0 is
    // still shown for a frame before the chips are removed.
    t = std::max(0.0f, t - host::Time::DeltaTime() / kShrinkSeconds);
    for (const host::Ref<IChip>& chip : swallowed)
      if (IChip* c = chip.get()) c->transform().SetLocalScale(host::Vector3(t, t, t));
    co_yield nullptr;
  }
  for (const host::Ref<IChip>& chip : swallowed) RemoveSilently(chip.get());

  // An effect that never completes must not hold the level: its end or its
  // removal is enough.
  while (IEffect* effect = wave.get()) {
    if (effect->IsComplete()) break;
    co_yield nullptr;
  }
  co_yield ReactionResult::Gravity;
}

// ---- Dynamite -----------------------------------------------------------------

host::Routine DynamiteReaction::React() {
  std::vector<host::Ref<Dynamite>> atZero;
  for (Dynamite* dynamite : ILiveContent::GetAll<Dynamite>()) {
    // A dynamite that is already breaking has been defused and no longer counts down.
    if (!dynamite->isActiveContent() || dynamite->destroying()) continue;
    dynamite->SetLayer(dynamite->layer() - 1);
    // SetLayer only stores the number; this call brings the label and the warning up to date.
    dynamite->OnChangeLayer(dynamite->layer());
    // Collected first and set off later, so every active dynamite has counted this move before the
    // moves burn.
    if (dynamite->layer() <= 0) atZero.emplace_back(dynamite);
  }
  if (atZero.empty()) co_return;

  if (SessionInfo* session = SessionInfo::current())
    while (session->BurnMove()) {
    }
  // All of them start in the same frame, so their clips overlap and the wait below lasts as long
  // as the longest, not the sum.
  for (const host::Ref<Dynamite>& dynamite : atZero)
    if (Dynamite* d = dynamite.get()) d->Explosion();
  // A dynamite goes off once: left on the board below zero it would burn
  // every move bought later, batch after batch.
  for (const host::Ref<Dynamite>& dynamite : atZero) {
    while (dynamite && ContentAnimator::IsPlayingOn(dynamite->gameObject())) co_yield nullptr;
    RemoveSilently(dynamite.get());
  }
  co_yield ReactionResult::Gravity;
}

// The tests expect water before lava, lava before ice, and dynamite last, so keep that order when
// adding a reaction.
void RegisterObstacleReactions() {
  Reaction::Register([] { return std::make_unique<WaterReaction>(); });
  Reaction::Register([] { return std::make_unique<LavaChipReaction>(); });
  Reaction::Register([] { return std::make_unique<IceReaction>(); });
  Reaction::Register([] { return std::make_unique<DynamiteReaction>(); });
}
