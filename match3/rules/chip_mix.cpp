/*
 * Runs the effects that play when two special chips are combined. Prepare must come before
 * Activate, while both chips still stand in their slots, because it copies the position, colour,
 * reward or mixing routine that Destroying uses later. Activate starts Process, which holds
 * gravity through the shared locker list, plays the optional effect, waits for the mix's own
 * Destroying and then kills the mix. The kinds of mix differ in what they prepare and in which
 * slots they hit.
 */
#include "match3/rules/chip_mix.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/content.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/cross_bomb.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/hit_context.h"
#include "match3/field/i_chip.h"
#include "match3/field/i_effect.h"
#include "match3/field/line_explosion_effect.h"
#include "match3/field/slot.h"
#include "match3/rules/i_bomb.h"
#include "match3/session/score_effect.h"
#include "match3/ui/set_sprite_color.h"

namespace {

using Kestav::GameCore::int2;

// Does nothing when the content is not listed, so Process and OnKill can both call it for the same
// mix.
void RemoveLocker(Kestav::GameCore::ILiveContent* content) {
  std::erase_if(ISlotContent::gravityLockers,
                [content](const host::Ref<Kestav::GameCore::ILiveContent>& r) { return r.get() == content; });
}

// A missing chip or one without a slot gives a default int2, so callers get a position in any
// case.
int2 SlotPosition(IChip* chip) {
  Slot* slot = chip != nullptr ? chip->slot() : nullptr;
  return slot != nullptr ? slot->position : int2();
}

// The larger of the distances along x and y: a diagonal step counts one.
int RingDistance(const int2& a, const int2& b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }

constexpr float kBigPushRadius = 8.0f;
constexpr float kBigPushForce = 60.0f;
// Seconds waited after each ring, the last one included, so the score number of a big explosion
// appears about 0.2 seconds after the first hits.
constexpr float kRingDelay = 0.1f;
constexpr float kLinePushRadius = 4.0f;
constexpr float kLinePushForce = 20.0f;

}  // namespace

void IChipMix::Initialize() {
  ILiveContent::Initialize();
  // Either component may be absent, which leaves its reference empty.
  animator = host::Ref<ContentAnimator>(GetComponent<ContentAnimator>());
  sound = host::Ref<ContentSound>(GetComponent<ContentSound>());
}

void IChipMix::OnKill() {
  // Covers a mix killed before Process reaches its end; its locker would otherwise stay in the
  // shared list.
  RemoveLocker(this);
  ILiveContent::OnKill();
}

void IChipMix::Activate() { StartRoutine(Process()); }

host::Routine IChipMix::Process() {
  host::Routine sequence = Destroying();
  // Held until the awaited sequence has ended, so that gravity stays locked through all the waits
  // of the mix.
  ISlotContent::gravityLockers.emplace_back(this);
  if (host::GameObject* effectTemplate = mixEffect.get()) {
    IEffect* reference = effectTemplate->GetComponent<IEffect>();
    if (IEffect* effect = reference != nullptr ? Kestav::GameCore::Content::Emit<IEffect>(reference) : nullptr) {
      effect->transform().SetPosition(transform().position());
      // Called before Play, so a derived mix can set sides and colours before the effect starts.
      OnCreateDestroyingEffect(effect);
      effect->Play();
    }
  }
  co_await std::move(sequence);
  RemoveLocker(this);
  Kill();
}

void IMixableChipMix::Prepare(IChip* firstChip, IChip* secondChip) {
  auto* first = dynamic_cast<IMixable*>(firstChip);
  auto* second = dynamic_cast<IMixable*>(secondChip);
  if (first == nullptr && second == nullptr) {
    // A row pairing two chips without logic of their own is damaged data:
    // the mix ends at once, and the rule's hits on the two slots stand.
    host::Log::Error(kNoMixable);
    logic.reset();
    return;
  }
  // The second chip drives on a tie: with priorities 2 and 2 the comparison is false and
  // second->Mixing runs. When only one chip is mixable, that one drives whatever its priority.
  const bool firstDrives =
      second == nullptr || (first != nullptr && first->GetMixingLogicPriority() > second->GetMixingLogicPriority());
  logic.emplace(firstDrives ? first->Mixing(secondChip) : second->Mixing(firstChip));
}

host::Routine IMixableChipMix::Destroying() {
  if (!logic) co_return;
  // Moved into this routine's frame and cleared from the member, so one prepared logic runs once.
  // Without logic the routine ends at once and Process goes on to kill the mix.
  host::Routine running = std::move(*logic);
  logic.reset();
  co_await std::move(running);
}

void BigExplosionMix::Prepare(IChip* firstChip, IChip* secondChip) {
  // Copied now, because the chip is out of its slot by the time the later steps run.
  position = SlotPosition(secondChip);
  for (IChip* chip : {firstChip, secondChip}) {
    if (auto* destroyable = dynamic_cast<IDestroyable*>(chip)) {
      score += destroyable->destroyReward();
    } else {
      // A row pairing a chip that cannot be destroyed is damaged data.
      host::Log::Warning(std::string("BigExplosionMix: Prepare: ") +
                         (chip != nullptr ? chip->gameObject().name() : std::string("no chip")) +
                         " has no reward; it counts 0");
    }
  }
  // Only the first chip is asked; if it has no colour, the member keeps the value it had.
  if (auto* colored = dynamic_cast<IColored*>(firstChip)) color = colored->color();
}

host::Routine BigExplosionMix::Destroying() {
  IChip::Explode(transform().position(), kBigPushRadius, kBigPushForce);
  std::vector<Slot*> rings[2];
  // Sorts the active slots by distance. Around (4, 4), cell (5, 5) is in the first ring and (6, 3)
  // in the second, as the larger difference counts. The centre has distance 0 and is left out.
  for (const auto& [cell, ref] : Slot::allActive) {
    Slot* slot = ref.get();
    const int distance = RingDistance(cell, position);
    if (slot != nullptr && (distance == 1 || distance == 2)) rings[distance - 1].push_back(slot);
  }
  std::vector<Slot*> group = rings[0];
  group.insert(group.end(), rings[1].begin(), rings[1].end());
  // One context names the slots of both rings, so hits of the first ring already carry the whole
  // group.
  const HitContext context(group, HitReason::BombExplosion);
  for (const std::vector<Slot*>& ring : rings) {
    for (Slot* slot : ring) slot->HitAndScore(&context);
    co_await host::WaitSeconds{kRingDelay};
  }
  // The number is for show: the points that count came with the hits.
  if (score > 0)
    if (Slot* centre = BombBlast::ActiveSlotAt(position))
      ScoreEffect::ShowScore(centre->transform().position(), score, color, 2.0f);
}

std::vector<Kestav::GameCore::Side> CrossExplosionMix::Sides() const {
  return LineWaves::Sides(top, topRight, right, bottomRight, bottom, bottomLeft, left, topLeft);
}

void CrossExplosionMix::OnCreateDestroyingEffect(IEffect* effect) {
  auto* lines = dynamic_cast<LineExplosionEffect*>(effect);
  // An effect of another kind is left as it is and still plays.
  if (lines == nullptr) return;
  lines->SetSides(Sides());
  SetSpriteColor::SetColorBelow(lines->gameObject(), color);
}

void CrossExplosionMix::Prepare(IChip* firstChip, IChip* secondChip) {
  position = SlotPosition(secondChip);
  // The first chip's colour wins if it is a physical one, else the second's; if neither has one,
  // the member keeps its value.
  for (IChip* chip : {firstChip, secondChip})
    if (auto* colored = dynamic_cast<IColored*>(chip); colored != nullptr && ItemColorUtils::IsPhysicalColor(colored->color())) {
      color = colored->color();
      return;
    }
}

host::Routine CrossExplosionMix::Destroying() {
  const std::vector<Kestav::GameCore::Side> sides = Sides();
  // Built from the same position, sides and offset as the waves below, so the two must be changed
  // together.
  const HitContext context(LineWaves::Group({}, position, sides, offset), HitReason::BombExplosion);
  host::Routine waves = LineWaves::Fire(position, sides, offset, 0, kLinePushRadius, kLinePushForce, context);
  // Awaited here, so the context in this routine's frame lives until the waves are done, and
  // Process does not kill the mix earlier.
  co_await std::move(waves);
}
