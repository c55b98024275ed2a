/*
 * Gives stones, lava and dynamite their behaviour on the board. A stone listens to destructions
 * from Initialize until OnKill and, when a chip is matched straight beside it, hits its own slot,
 * so the break runs through the normal hit and score path. Lava is a stone that also raises the
 * per-board flag crushed when it has broken, which the lava reaction reads, and that can start a
 * mix. Dynamite keeps a colour and a count; hits go through the base chip, while the dynamite
 * reaction counts down and calls Explosion.
 */
#include "match3/content/obstacle_chips.h"

#include <algorithm>

#include "core/urandom.h"
#include "core/utils.h"
#include "host/core/random.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/colored_chip.h"
#include "match3/content/layered_content.h"
#include "match3/field/content_animator.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/field/slot_settings.h"
#include "match3/field/strike_effect.h"
#include "match3/session/score_effect.h"

// ---- StoneChip ----------------------------------------------------------------

void StoneChip::Initialize() {
  IChip::Initialize();
  destroyed_ = LayeredContent::ListenToDestructions(this, &StoneChip::OnChipDestroyed);
}

void StoneChip::OnKill() {
  // Dropped before the base teardown, so a destruction raised from here on no longer reaches this
  // chip.
  destroyed_.Reset();
  IChip::OnKill();
}

void StoneChip::OnChipDestroyed(ISlotContent* content) {
  // A stone already breaking ignores further events, so two matched neighbours break and score it
  // once.
  if (destroying() || content == this) return;
  Slot* home = slot();
  if (home == nullptr || home->block() != nullptr) return;
  // Stones never break each other, lava included.
  if (dynamic_cast<const StoneChip*>(content) != nullptr) return;
  if (LayeredContent::IsChipMatchedBeside(content, home)) home->HitAndScore();
}

host::Routine StoneChip::Destroying() { return LayeredContent::BreakingShow(*this); }

// ---- LavaChip -----------------------------------------------------------------

void LavaChip::OnEndDestroying() {
  StoneChip::OnEndDestroying();
  // LavaChipReaction::React reads and clears this flag and skips one spread for it.
  crushed.Set(true);
}

std::vector<Slot*> LavaChip::StrikeCandidates(const Slot* own, const Slot* partner) {
  std::vector<Slot*> candidates;
  for (const auto& [cell, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (s == nullptr || s == own || s == partner || s->block() != nullptr) continue;
    IChip* chip = s->chip();
    // Plain stones pass this test, and so do chips that are already breaking but still sit in
    // their slot.
    if (chip == nullptr || chip->destroyable() == nullptr || dynamic_cast<LavaChip*>(chip) != nullptr) continue;
    candidates.push_back(s);
  }
  return candidates;
}

host::Routine LavaChip::Mixing(IChip* secondChip) {
  const host::Vector3 at = transform().position();
  BombBlast::ShowEffect(destroyingEffect.get(), at, ItemColor::Uncolored);
  IChip::Explode(at, kPushRadius, kPushForce);

  Slot* own = slot();
  // Without a slot there is no ring and no origin for strikes, so only the effect and the push
  // take place.
  if (own == nullptr) co_return;
  const std::vector<Slot*> ring = BombBlast::Neighbours(own->position);
  const HitContext context(ring, HitReason::BombExplosion);
  int points = 0;
  // The rewards are summed so that the whole ring shows one number.
  for (Slot* s : ring) points += s->Hit(&context);
  ScoreEffect::ShowScore(own->transform().position(), points, ItemColor::Uncolored, 2.0f);

  // The upper bound is exclusive, hence the + 1: this draws 3 to 8.
  const int strikes = host::Random::Range(kMinStrikes, kMaxStrikes + 1);
  std::vector<Slot*> candidates = StrikeCandidates(own, secondChip != nullptr ? secondChip->slot() : nullptr);
  std::vector<Slot*> targets;
  // Drawing without replacement gives a slot at most one strike. With 6 strikes and 2 candidates
  // the loop ends after 2.
  while (static_cast<int>(targets.size()) < strikes && !candidates.empty()) {
    const int pick = host::Random::Range(0, static_cast<int>(candidates.size()));
    targets.push_back(candidates[static_cast<size_t>(pick)]);
    candidates.erase(candidates.begin() + pick);
  }
  for (Slot* target : targets) {
    // The strike may land frames later, so the callback holds a handle and checks it again instead
    // of keeping a raw pointer.
    const host::Ref<Slot> to(target);
    BombBlast::SendStrike(rocketEffect.get(), at, ItemColor::Uncolored, *target, [to]() -> host::Routine {
      if (Slot* s = to.get()) FieldAssistant::Add<LavaChip>(s, ItemColor::Unknown);
      co_return;
    });
  }
}

// ---- Dynamite -----------------------------------------------------------------

std::vector<std::string> Dynamite::GetAnimationNames() {
  std::vector<std::string> names = IChip::GetAnimationNames();
  names.emplace_back("Explosion");
  return names;
}

int Dynamite::Hit(const HitContext* hitContext) {
  // Any hit that reaches it defuses it at once; one it refuses (it is not in
  // play, or was made by this very step) leaves its count as it was.
  const int before = _layer;
  _layer = 0;
  const int reward = IChip::Hit(hitContext);
  // With 7 left, an accepted hit leaves the count at 0 and the chip breaking; a refused one puts
  // the 7 back.
  if (!destroying()) _layer = before;
  return reward;
}

void Dynamite::Serialize(pugi::xml_node xml) {
  ColoredChip::Serialize(xml, _color);
  LayeredContent::SerializeLayer(xml, _layer);
}

// Fills the record, not this chip: OnSetupByContentInfo later reads colour and count from it.
void Dynamite::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("Dynamite", xml, info);
  LayeredContent::DeserializeLayer("Dynamite", xml, info);
}

// Only refreshes the label and the warning. It does not store the count, so callers set _layer as
// well.
void Dynamite::OnChangeLayer(int layer) {
  if (host::TextMesh* label = counter.get()) label->text = std::to_string(layer);
  if (host::GameObject* warning = warningObject.get()) warning->SetActive(layer < kWarningBelow);
}

host::Routine Dynamite::Destroying() { return ColoredChip::DestroyingShow(*this); }

void Dynamite::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
  // A record without a count gets one as a dynamite made in play does: a
  // count of 0 would burn the level's moves after its first move.
  _layer = info.HasParameter(LayeredContent::kLayerParameter)
               ? LayeredContent::ReadLayer(info, 0)
               : Kestav::GameCore::URandom::main().Range(randomLayerRange);
  OnChangeLayer(_layer);
}

void Dynamite::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupAtRandom(*this);
  // Both ends of the range can come up: 5 to 10 by default.
  _layer = Kestav::GameCore::URandom::main().Range(randomLayerRange);
  OnChangeLayer(_layer);
}

// Starts the clip without waiting. DynamiteReaction::React waits for it to end and then takes the
// chip off the board.
void Dynamite::Explosion() {
  ContentAnimator::PlayOn(gameObject(), "Explosion");
  const host::Vector3 at = transform().position();
  IChip::Explode(at, kPushRadius, kPushForce);
  BombBlast::ShowEffect(explosionEffect.get(), at, _color);
}
