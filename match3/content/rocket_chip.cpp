/*
 * Chooses where a rocket strikes and carries the strike out, alone or in a combination. Both ways
 * rate the active slots by what the open goals would gain, shuffle them and take the best. Alone,
 * the rocket flies there itself over several frames and hits the slot; in a combination, Mixing
 * sends strikes that end in EmitBomb after its own routine is over. Chosen slots go into the
 * shared stack before any waiting and leave it on landing, so rockets under way at the same time
 * choose different ones.
 */
#include "match3/content/rocket_chip.h"

#include <algorithm>
#include <cmath>

#include "core/utils.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/quaternion.h"
#include "host/render/sorting_layer.h"
#include "match3/content/bomb_blast.h"
#include "match3/content/colored_chip.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/node_effect.h"
#include "match3/field/slot.h"
#include "match3/session/level_goal.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/set_sorting_layer.h"

namespace {

constexpr float kPullRadius = 2.0f;
constexpr float kPullForce = -30.0f;
constexpr float kLandRadius = 2.0f;
constexpr float kLandForce = 20.0f;
constexpr float kTurnSpeed = 270.0f;  // degrees per second, either way
constexpr float kMinSpeed = 5.0f;
constexpr float kMaxSpeed = 8.0f;
// The share of the flight covered per second: it takes 0.5 to 2 s.
constexpr float kMinShare = 0.5f;
constexpr float kMaxShare = 2.0f;

bool Reserved(Slot* slot) {
  return std::any_of(RocketChip::stack.begin(), RocketChip::stack.end(),
                     [slot](const host::Ref<Slot>& s) { return s.get() == slot; });
}

int CurrentMatchDate() {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  return rule != nullptr ? rule->matchDate : 0;
}

// Draws the rocket over the board while it flies.
void RaiseOverBoard(host::GameObject& rocket) {
  const int chips = host::SortingLayer::NameToID("Chips");
  const int ui = host::SortingLayer::NameToID("UI");
  for (SetSortingLayer* setter : rocket.GetComponentsInChildren<SetSortingLayer>(true)) {
    // Setters on other layers keep theirs; only what is drawn among the chips is lifted.
    if (setter->sorting.layerID != chips) continue;
    setter->sorting.layerID = ui;
    setter->Refresh();
  }
}

}  // namespace

host::Routine RocketChip::RocketChipStackCleaner::React() {
  stack.clear();
  co_return;
}

void RocketChip::Serialize(pugi::xml_node xml) { ColoredChip::Serialize(xml, _color); }

void RocketChip::Deserialize(pugi::xml_node xml, SlotContent& info) {
  ColoredChip::Deserialize("RocketChip", xml, info);
}

void RocketChip::OnSetupByContentInfo(Slot* slot, SlotContent& info) {
  (void)slot;
  ColoredChip::SetupByContentInfo(*this, info);
}

void RocketChip::OnSetup(Slot* slot) {
  (void)slot;
  ColoredChip::SetupKeepingRealColor(*this, _color);
}

RocketChip::Targets RocketChip::FindTargets(bool any) {
  std::vector<ILevelGoal*> open;
  // Completed goals are left out, so they no longer draw rockets. With no open goal every
  // candidate is worth 0 and the shuffle alone decides.
  if (SessionInfo* session = SessionInfo::current())
    for (const host::Ref<ILevelGoal>& goal : session->GetGoals())
      if (ILevelGoal* g = goal.get(); g != nullptr && !g->IsComplete()) open.push_back(g);
  const int matchDate = CurrentMatchDate();
  Slot* own = slot();
  Targets targets;
  for (const auto& [cell, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (s == nullptr || s == own || Reserved(s)) continue;
    ISlotContent* content = s->GetCurrentContent();
    if (content == nullptr || dynamic_cast<RocketChip*>(content) != nullptr) continue;
    if (!any && (dynamic_cast<IChip*>(content) == nullptr || dynamic_cast<IBomb*>(content) != nullptr)) continue;
    // Content already being destroyed, or born in the current match, is passed over, as is content
    // that cannot be destroyed.
    if (content->destroyable() == nullptr || content->destroying() || content->birthDate == matchDate) continue;
    int value = 0;
    for (ILevelGoal* goal : open) value += goal->GetAssess(s, nullptr);
    targets.emplace_back(s, value);
  }
  return targets;
}

Slot* RocketChip::Best(const Targets& candidates) {
  // On a tie max_element returns the first, so with values 0, 5, 5 the second entry wins. Callers
  // shuffle the list beforehand to keep ties from favouring the order of the slots.
  const auto best = std::max_element(candidates.begin(), candidates.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
  return best != candidates.end() ? best->first : nullptr;
}

void RocketChip::Unreserve(Slot* slot) {
  // Entries whose slot is gone are dropped too, so a call with null still clears the reservation
  // of a target that vanished.
  std::erase_if(stack, [slot](const host::Ref<Slot>& s) { return s.get() == slot || s.get() == nullptr; });
}

host::Routine RocketChip::Destroying() {
  IChip::Explode(transform().position(), kPullRadius, kPullForce);
  // Ties go to a random one of the best.
  const host::Ref<Slot> target(Best(Kestav::GameCore::Utils::Unsort(FindTargets(true))));

  if (Slot* to = target.get()) {
    // Reserved before the first yield, so that a rocket starting in the same frame already sees
    // the slot as taken.
    stack.push_back(target);
    RaiseOverBoard(gameObject());
    const host::Vector3 start = transform().position();
    const host::Vector3 end = to->transform().position();
    const float turnSpeed = host::Random::Range(-kTurnSpeed, kTurnSpeed);
    const float distance = host::Vector3::Distance(start, end);
    const float drawn = host::Random::Range(kMinSpeed, kMaxSpeed);
    // Turns units per second into a share of the path per second. Over 1 unit the draw gives 5 to
    // 8, cut to 2, so the flight takes 0.5 s; over 24 units even 8 gives only a third, raised to
    // 0.5, so it takes 2 s. A distance of zero skips the division and uses the greatest share.
    const float speed = std::clamp(distance > 0.0f ? drawn / distance : kMaxShare, kMinShare, kMaxShare);
    float t = 0.0f;
    do {
      // The aim starts one distance above the target and sinks onto it as t grows, which bends the
      // path. The extra height is distance * t * (1 - t), at most a quarter of the distance: 2
      // units halfway along a flight of 8.
      transform().SetPosition(
          host::Vector3::LerpUnclamped(start, end + host::Vector3::Up() * distance * (1.0f - t), t));
      // The size grows from 1 to about 3 halfway and returns to about 1 at the end.
      const float scale = 1.0f + 2.0f * std::sin(3.14f * t);
      transform().SetLocalScale(host::Vector3(scale, scale, scale));
      transform().SetRotation(
          host::Quaternion::AngleAxis(host::Time::DeltaTime() * turnSpeed, host::Vector3::Forward()) *
          transform().rotation());
      co_yield nullptr;
      t = std::min(1.0f, t + host::Time::DeltaTime() * speed);
    } while (t < 1.0f);

    // The slot may have gone during the flight, so it is asked for again; in that case nothing is
    // hit.
    if (Slot* hit = target.get()) {
      const HitContext context(HitReason::Matching);
      hit->HitAndScore(&context);
    }
    Unreserve(target.get());
  }
  // Without a target there is no flight: the rocket goes off where it stands.
  IChip::Explode(transform().position(), kLandRadius, kLandForce);
  ContentSound::PlayOn(gameObject(), "Destroying");
  ContentAnimator::PlayOn(gameObject(), "Destroying");
  BombBlast::ShowEffect(reachedTheTargetEffect.get(), transform().position(), _color);
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
}

host::Routine RocketChip::Mixing(IChip* secondChip) {
  // The strikes land after this routine has ended, when the rocket may be gone. The callback
  // therefore holds the colour by value and the slots and bomb as Refs, and never touches the
  // rocket.
  const ItemColor color = _color;
  Slot* own = slot();
  Slot* partner = secondChip != nullptr ? secondChip->slot() : nullptr;
  Targets candidates = FindTargets(false);
  std::erase_if(candidates, [own, partner](const auto& c) { return c.first == own || (partner != nullptr && c.first == partner); });
  candidates = Kestav::GameCore::Utils::Unsort(candidates);

  std::vector<Slot*> picked;
  IChip* carried = nullptr;
  if (dynamic_cast<RocketChip*>(secondChip) != nullptr) {
    // Each pick is removed from the candidates, so the strikes go to different slots. With two
    // candidates there are two strikes, not four. The carried bomb stays null, so these strikes
    // hit rather than make bombs.
    while (static_cast<int>(picked.size()) < kPairStrikes && !candidates.empty()) {
      Slot* best = Best(candidates);
      picked.push_back(best);
      std::erase_if(candidates, [best](const auto& c) { return c.first == best; });
    }
  } else if (Slot* best = Best(candidates)) {
    // With another partner there is a single strike, carrying the template the partner was made
    // from. A partner without one leaves the strike with nothing to place.
    picked.push_back(best);
    if (secondChip != nullptr)
      if (host::GameObject* original = secondChip->original()) carried = original->GetComponent<IChip>();
  }
  for (Slot* s : picked) stack.emplace_back(s);

  IChip::Explode(transform().position(), kPullRadius, kPullForce);
  const host::Vector3 from = transform().position();
  const host::Ref<Slot> rocketSlot(own);
  for (Slot* target : picked) {
    const host::Ref<Slot> to(target);
    const host::Ref<IChip> bomb(carried);
    BombBlast::SendStrike(mixingNodeEffect.get(), from, color, *target, [to, bomb, color, rocketSlot] {
      return EmitBomb(to.get(), bomb.get(), color, rocketSlot.get());
    });
  }
  co_return;
}

host::Routine RocketChip::EmitBomb(Slot* slot, IChip* bombReference, ItemColor color, Slot* rocketSlot) {
  const host::Ref<Slot> target(slot);
  // The group names the struck slot and the one the rocket stood in, so contents that look at
  // their group see both.
  std::vector<Slot*> group{slot};
  if (rocketSlot != nullptr) group.push_back(rocketSlot);
  const HitContext context(group, HitReason::Matching);
  host::Routine landing = BombBlast::TurnIntoBomb(target, host::Ref<IChip>(bombReference), color, 0.0f, context);
  co_await std::move(landing);
  // The slot is read again after the wait, since it may have gone meanwhile; the reservation is
  // released either way.
  if (Slot* s = target.get()) IChip::Explode(s->transform().position(), kLandRadius, kLandForce);
  Unreserve(target.get());
}
