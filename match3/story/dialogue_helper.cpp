/*
 * Drives the tutorial hand and the slot outline for dialogue actions. An action's Logic lets go of
 * the active hand, emits a new one with its own settings and calls Show, which starts Animation
 * and, with autohide, a second routine that waits for the player. Animation claims the static
 * activeHelper and then runs Flash or Glide, or only the circle in NoHand mode. These loops run
 * only while activeHelper still names their hand, so clearing that reference tells a hand to leave
 * through Hide. The outline is a single static SlotHighlight shared by the ActionHighlightSlots
 * actions.
 */
#include "match3/story/dialogue_helper.h"

#include <algorithm>

#include "core/content.h"
#include "framework/toolkit/toolkit_math.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/math/vector2.h"
#include "match3/field/field_assistant.h"
#include "match3/field/slot.h"
#include "match3/field/slot_highlight.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/limit_actions.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;
namespace Toolkit = Zelvo::Common::Toolkit;

namespace {
Slot* SlotAt(int2 pos) {
  auto it = Slot::all.find(pos);
  return it == Slot::all.end() ? nullptr : it->second.get();
}
EvolveChip* EvolveChipOf(Slot* slot) { return slot != nullptr ? dynamic_cast<EvolveChip*>(slot->chip()) : nullptr; }
}  // namespace

void DialogueHelper::Initialize() {
  ILiveContent::Initialize();
  renderer = host::Ref<host::SpriteRenderer>(gameObject().GetComponent<host::SpriteRenderer>());
  if (host::ParticleSystem* px = HighlightCirclePx.get()) px->gameObject().SetActive(false);
}

// Points into live storage, or is null without a list. With onLimits the storage is
// Slot::interactive itself, which can change between frames, so the loops ask again after a wait
// instead of keeping the pointer.
std::vector<int2>* DialogueHelper::List() {
  if (onLimits) return Slot::interactive ? &*Slot::interactive : nullptr;
  return slots ? &*slots : nullptr;
}

void DialogueHelper::Show(std::optional<std::vector<int2>> list, bool fromLimits) {
  slots = std::move(list);
  onLimits = fromLimits;
  (void)StartRoutine(Animation());
  if (autohide) (void)StartRoutine(Autohide());
}

// More than one routine of a hand can end here: when Autohide hides it, the loop under Animation
// stops and calls Hide too. hiding_ lets the first call do the work and the others return at once.
host::Routine DialogueHelper::Hide() {
  if (hiding_) co_return;
  hiding_ = true;
  if (IsActive()) StopActive();
  if (host::SpriteRenderer* r = renderer.get()) r->SetEnabled(false);
  StopCircleEffect();
  // With onLimits this empties the shared Slot::interactive, though the optional itself stays set.
  if (std::vector<int2>* list = List()) list->clear();
  co_await host::WaitSeconds{2.f};
  Kill();
}

void DialogueHelper::SetAlpha(float alpha) {
  if (host::SpriteRenderer* r = renderer.get()) {
    host::Color c = r->color();
    c.a = alpha;
    r->SetColor(c);
  }
}

host::Vector3 DialogueHelper::GetSlotPos(Slot* slot) {
  if (slot == nullptr) return host::Vector3{};
  if (EvolveChip* chip = EvolveChipOf(slot))
    if (host::SpriteRenderer* icon = chip->IconContainer.get()) return icon->transform().position();
  return slot->transform().position();
}

float DialogueHelper::GetSlotSize(Slot* slot) {
  if (slot == nullptr) return 0.f;
  if (EvolveChip* chip = EvolveChipOf(slot)) {
    // A chip without a place has no size to take; zero makes PlayCircleEffect stop the circle.
    if (chip->Place() == nullptr) return 0.f;
    const host::Vector2 size = chip->Size();
    return std::max(size.x, size.y);
  }
  return Project::SlotOffset();
}

void DialogueHelper::PlayCircleEffect(float size) {
  host::ParticleSystem* px = HighlightCirclePx.get();
  if (circleRadius <= 0.f || px == nullptr) return;
  if (size <= 0.f) {
    px->Stop();
    return;
  }
  px->gameObject().SetActive(true);
  // Negative means not read yet. The template's values must be taken before the first write to
  // shapeRadius, or a scaled radius would pass for the original.
  if (highlightCircleOriginalRadius < 0.f) {
    highlightCircleOriginalRadius = px->shapeRadius;
    highlightCircleOriginalRate = px->rateOverTime;
  }
  // With size 2 and circleRadius 0.8 this is 2 * 0.5 * 0.8 * 1.25 = 1. Over a template radius of
  // 0.5 that makes q = 2, so a rate of 10 becomes 20.
  const float r = size * 0.5f * circleRadius * 1.25f;
  // Scaled from the template's values: repeated calls must not compound.
  const float q = highlightCircleOriginalRadius > 0.f ? r / highlightCircleOriginalRadius : 1.f;
  px->shapeRadius = r;
  px->rateOverTime = highlightCircleOriginalRate * q;
  px->Play();
}

void DialogueHelper::StopCircleEffect() {
  if (circleRadius <= 0.f) return;
  if (host::ParticleSystem* px = HighlightCirclePx.get()) px->Stop();
}

host::Routine DialogueHelper::Animation() {
  if (host::SpriteRenderer* r = renderer.get()) r->SetEnabled(false);
  co_await host::WaitSeconds{0.1f};
  // The claim is made after the delay and only if it is free. The actions clear activeHelper
  // before showing a hand; of two hands shown within the delay, the first to wake wins and the
  // other hides.
  if (!activeHelper) activeHelper = host::Ref<DialogueHelper>(this);
  if (!IsActive()) {
    co_await Hide();
    co_return;
  }
  if (loopingMode == LoopingMode::NoHand) {
    transform().SetPosition(circlePos);
    PlayCircleEffect(circleRadius);
    while (IsActive()) co_yield nullptr;
    StopCircleEffect();
    co_await Hide();
    co_return;
  }
  if (host::SpriteRenderer* r = renderer.get()) r->SetEnabled(true);
  std::vector<int2>* list = List();
  // Gliding needs two points. With one slot or none the hand flashes instead, and Flash falls back
  // to circlePos when there is no slot.
  if (list == nullptr || list->size() <= 1) loopingMode = LoopingMode::Flash;
  if (loopingMode == LoopingMode::Flash)
    co_await Flash();
  else
    co_await Glide();
}

host::Routine DialogueHelper::Flash() {
  const float T = loopTime > 0.f ? loopTime : kFlashTime;
  float t = 0.f;
  std::size_t k = 0;
  std::vector<int2>* list = List();
  if (list != nullptr && !list->empty()) {
    while ((list = List()) != nullptr && !list->empty() && IsActive()) {
      // Zero t marks the start of a cycle, when the next slot is chosen. The wrap below resets it
      // to exactly zero, and a failed search leaves it there to search again.
      if (t == 0.f) {
        StopCircleEffect();
        bool found = false;
        const MatchPairEvolveRule* rule = CurrentPairEvolveRule();
        // k carries on from the last cycle, so the slots take turns. With three slots and k = 2
        // the tries go through indices 2, 0 and 1.
        for (std::size_t tries = 0; tries < list->size() && !found; ++tries) {
          if (k >= list->size()) k = 0;
          Slot* slot = SlotAt((*list)[k]);
          k = (k + 1) % list->size();
          if (slot == nullptr || slot->chip() == nullptr) continue;
          if (EvolveChip* chip = EvolveChipOf(slot); chip != nullptr && rule != nullptr && rule->IsSelected(chip->Place()))
            continue;
          transform().SetPosition(GetSlotPos(slot));
          PlayCircleEffect(GetSlotSize(slot));
          found = true;
        }
        if (!found) {
          co_await host::WaitSeconds{0.1f};
          continue;
        }
      }
      t += host::Time::DeltaTime();
      if (t >= T) t = 0.f;
      SetAlpha(Toolkit::GetLoopRatio(t, T, 1.f, true));
      co_yield nullptr;
    }
  } else {
    transform().SetPosition(circlePos);
    PlayCircleEffect(circleRadius);
    // With the default T of 3 s, alpha rises until 0.6 s, stays at 1 until 2.04 s and falls
    // towards 0 at 3 s.
    const float rise = 0.2f * T;
    const float fall = 0.68f * T;
    while (circleRadius > 0.f && IsActive()) {
      t += host::Time::DeltaTime();
      if (t >= T) t = 0.f;
      float alpha = 1.f;
      if (t < rise)
        alpha = Toolkit::GetSmoothRatio(t / rise);
      else if (t >= fall)
        alpha = 1.f - Toolkit::GetSmoothRatio((t - fall) / (T - fall));
      SetAlpha(alpha);
      co_yield nullptr;
    }
  }
  StopCircleEffect();
  co_await Hide();
}

host::Routine DialogueHelper::MoveTo(Slot* slot) {
  const host::Vector3 target = GetSlotPos(slot);
  const host::Vector3 start = transform().position();
  // Fixed once per leg from its length, so long and short legs both take about loopTime seconds,
  // or one second when unset: 3 units in 1.5 s give 2 units per second.
  const float speed = host::Vector2::Distance(host::Vector2(start.x, start.y), host::Vector2(target.x, target.y)) /
                      (loopTime > 0.f ? loopTime : 1.f);
  while (IsActive()) {
    const host::Vector3 now = transform().position();
    if (now == target) break;
    transform().SetPosition(host::Vector3::MoveTowards(now, target, speed * host::Time::DeltaTime()));
    co_yield nullptr;
  }
}

host::Routine DialogueHelper::Glide() {
  SetAlpha(1.f);
  while (true) {
    std::vector<int2>* list = List();
    if (list == nullptr || list->empty() || !IsActive()) break;
    // A copy: hiding empties the list the hand runs on.
    const std::vector<int2> path = *list;
    transform().SetPosition(GetSlotPos(SlotAt(path.front())));
    for (std::size_t i = 1; i < path.size() && IsActive(); ++i) co_await MoveTo(SlotAt(path[i]));
    if (loopingMode == LoopingMode::PingPong) {
      // For three slots i starts at 2 and drops after each test, visiting 1 and then 0. The test
      // fails at 0, so the wrapped unsigned value is never used as an index.
      for (std::size_t i = path.size() - 1; i-- > 0 && IsActive();) co_await MoveTo(SlotAt(path[i]));
    } else if (loopingMode == LoopingMode::Circle) {
      if (IsActive()) co_await MoveTo(SlotAt(path.front()));
    }
    // Lets a frame pass even when no MoveTo had any distance to cover; without it such a path
    // would loop without giving control back.
    co_yield nullptr;
  }
  co_await Hide();
}

host::Routine DialogueHelper::Autohide() {
  co_await ActionLimitInteractionAdvanced::WaitForMoveOrLimitChange();
  co_await Hide();
}

DialogueHelper* EmitHand() {
  DialogueHelper* hand = Content::Emit<DialogueHelper>();
  if (hand == nullptr) return nullptr;
  if (FieldAssistant* field = FieldAssistant::main())
    if (host::Transform* folder = field->sceneFolder.get()) hand->transform().SetParent(folder, true);
  return hand;
}

// ---- ActionHelper ------------------------------------------------------------------

void ActionHelper::Serialize(pugi::xml_node element) const {
  script::WriteSlots(element, "slots", slots);
  script::WriteInt(element, "looping", static_cast<int>(looping));
  script::WriteFloat(element, "looptime", loopTime);
  script::WriteFloat(element, "circle", circleRadius);
  script::WriteBool(element, "autohide", autohide);
}

void ActionHelper::Deserialize(const pugi::xml_node& element) {
  if (element.attribute("slots")) slots = script::Slots(element, "slots");
  ReadHand(element);
}

host::Routine ActionHelper::Logic() {
  // Comes before the empty check, so an action without slots still removes the current hand.
  DialogueHelper::StopActive();
  if (IsSkipped() || slots.empty()) co_return;
  // Show takes its list by value: the hand empties its own copy when hiding, and the action keeps
  // its slots.
  if (DialogueHelper* hand = Hand()) hand->Show(slots);
}

void ActionHelperOnLimits::Serialize(pugi::xml_node element) const {
  script::WriteInt(element, "looping", static_cast<int>(looping));
  script::WriteFloat(element, "looptime", loopTime);
  script::WriteBool(element, "autohide", autohide);
  script::WriteFloat(element, "circle", circleRadius);
}

host::Routine ActionHelperOnLimits::Logic() {
  using Limits = ActionLimitInteractionAdvanced::LimitTypes;
  if (IsSkipped()) {
    DialogueHelper::StopActive();
    co_return;
  }
  if (ActionLimitInteractionAdvanced::activeLimitType == Limits::NoActive) co_return;
  DialogueHelper::StopActive();
  DialogueHelper* hand = Hand();
  if (hand == nullptr) co_return;
  if (ActionLimitInteractionAdvanced::activeLimitIsOnPos) {
    hand->circleRadius = circleRadius * ActionLimitInteractionAdvanced::activeLimitSize;
    hand->circlePos = ActionLimitInteractionAdvanced::activeLimitPos;
    // No list and no onLimits makes List return null, so outside NoHand mode the hand flashes at
    // circlePos.
    hand->Show(std::nullopt);
  } else {
    hand->Show(std::nullopt, true);
  }
}

// ---- ActionHighlightSlots -------------------------------------------------------------

void ActionHighlightSlots::Serialize(pugi::xml_node element) const {
  script::WriteSlots(element, "slots", slots);
  script::WriteBool(element, "autohide", autohide);
}

void ActionHighlightSlots::Deserialize(const pugi::xml_node& element) {
  if (element.attribute("slots")) slots = script::Slots(element, "slots");
  autohide = script::BoolEquals1(element, "autohide", autohide);
}

void ActionHighlightSlots::OnDialogueStart() {
  if (highlight) return;
  const char* name = CurrentPairEvolveRule() != nullptr ? "GrelmEvolveSlotHighlight" : "SlotHighlight";
  SlotHighlight* made = nullptr;
  try {
    made = Content::Emit<SlotHighlight>(std::string_view(name));
  } catch (const std::exception&) {
    made = nullptr;
  }
  if (made == nullptr) return;
  if (FieldAssistant* field = FieldAssistant::main())
    if (host::Transform* folder = field->sceneFolder.get()) made->transform().SetParent(folder, false);
  made->transform().SetLocalPosition(host::Vector3{});
  made->transform().SetLocalRotation(host::Quaternion::Identity());
  made->transform().SetLocalScale(host::Vector3{1.f, 1.f, 1.f});
  highlight = host::Ref<SlotHighlight>(made);
}

void ActionHighlightSlots::Hide() {
  SlotHighlight* h = highlight.get();
  // An outline that is not on screen stays in highlight for the next OnDialogueStart to reuse. One
  // on screen is killed and its reference dropped, so a new one gets made.
  if (h != nullptr && h->IsShown()) {
    h->HideAndKill();
    highlight = host::Ref<SlotHighlight>();
  }
}

host::Routine ActionHighlightSlots::Logic() {
  SlotHighlight* h = highlight.get();
  if (h == nullptr) co_return;
  const bool skipped = IsSkipped();
  if (h->IsShown() || skipped) co_await h->Hide(false);
  if (skipped) co_return;
  std::vector<int2> list = slots;
  if (list.empty() && Slot::interactive && !Slot::interactive->empty()) list = *Slot::interactive;
  // The wait for Hide above gives the dialogue time to complete and drop the outline, so the
  // reference is tested again before h is used.
  if (list.empty() || !highlight) co_return;
  h->autohide = autohide;
  (void)h->StartRoutine(h->Show(std::make_shared<std::vector<int2>>(std::move(list))));
}
