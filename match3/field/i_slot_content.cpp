/*
 * Takes a slot's content from its placement, through hits, to its removal. Setup links content and
 * slot in both directions. Hit then ignores the hit, peels a layer or starts _Destroying, and
 * returns the reward at once while that routine plays out over later frames. During the show the
 * content stands in the shared gravityLockers list and has to leave it however the show ends.
 */
#include "match3/field/i_slot_content.h"

#include <algorithm>

#include "core/content.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/i_effect.h"
#include "match3/field/i_chip.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_info.h"
#include "match3/ui/set_sprite_color.h"

std::vector<host::Ref<Kestav::GameCore::ILiveContent>> ISlotContent::gravityLockers;

namespace {

// Compares by object and does nothing for a content that is not listed, so the destruction routine
// and OnKill may both call it.
void RemoveLocker(Kestav::GameCore::ILiveContent* content) {
  auto& lockers = ISlotContent::gravityLockers;
  std::erase_if(lockers, [content](const host::Ref<Kestav::GameCore::ILiveContent>& r) {
    return r.get() == content;
  });
}

// The rule's current matching step; content born in it is not hit by it.
// Without a running rule nothing counts as born in the current step.
bool BornInCurrentStep(int birthDate) {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  // With matchDate 7, a content born at 7 is spared and one born at 6 can be hit.
  return rule != nullptr && birthDate >= rule->matchDate;
}

}  // namespace

void ISlotContent::SetSlot(Slot* value) {
  slot_ = host::Ref<Slot>(value);
  OnSlotSet();
}

void ISlotContent::Initialize() {
  ILiveContent::Initialize();
  ContentAnimator::PlayOn(gameObject(), "Awake");
  ContentSound::PlayOn(gameObject(), "Awake");
}

void ISlotContent::OnKill() {
  // Covers a destruction cut short, as by Hide, which stops the routine before it reaches its own
  // removal step.
  RemoveLocker(this);
  ILiveContent::OnKill();
}

std::vector<std::string> ISlotContent::GetAnimationNames() {
  std::vector<std::string> names{"Awake"};
  if (dynamic_cast<IChip*>(this) != nullptr) names.emplace_back("Landing");
  names.emplace_back("Flashing");
  if (destroyable() != nullptr) {
    names.emplace_back("Destroying");
    if (layered() != nullptr) names.emplace_back("LayerDown");
  }
  if (IColored* c = colored(); c != nullptr && ItemColorUtils::IsColored(c->color())) {
    names.emplace_back("Unpress");
    names.emplace_back("Press");
    names.emplace_back("Pressed");
  }
  return names;
}

std::vector<std::string> ISlotContent::GetSoundNames() {
  std::vector<std::string> names = GetAnimationNames();
  // Pressed is a clip without a sound; the other names serve both.
  std::erase(names, "Pressed");
  return names;
}

int ISlotContent::GetAssessOnSideOf(Slot* slot) {
  (void)slot;
  return 0;
}

void ISlotContent::OnPress() {
  ContentAnimator::PlayOn(gameObject(), "Press");
  ContentSound::PlayOn(gameObject(), "Press");
}

void ISlotContent::OnUnpress() {
  ContentAnimator::PlayOn(gameObject(), "Unpress");
  ContentSound::PlayOn(gameObject(), "Unpress");
}

bool ISlotContent::isActiveContent() const {
  Slot* s = slot();
  return s != nullptr && s->isActiveSlot;
}

int ISlotContent::Hit(const HitContext* hitContext) {
  if (!isActiveContent()) return 0;
  if (BornInCurrentStep(birthDate)) return 0;
  IDestroyable* d = destroyable();
  if (d != nullptr && _destroying) return 0;
  // Stored only after the checks above, so a refused hit leaves the previous context in place.
  if (hitContext != nullptr)
    context = *hitContext;
  else
    context.reset();
  // A destroyable content with 2 layers goes to 1 on the first hit and returns destroyLayerReward.
  // The next hit brings it to 0, falls through to the destruction and returns destroyReward
  // instead.
  if (ILayered* l = layered()) {
    l->SetLayer(l->layer() - 1);
    if (l->layer() > 0) {
      l->OnChangeLayer(l->layer());
      return l->destroyLayerReward();
    }
  }
  if (d == nullptr) return 0;
  // Runs at once up to its first wait: the content is already destroying
  // when this returns, so a second hit in the same frame gets nothing.
  StartRoutine(_Destroying());
  return d->destroyReward();
}

host::Routine ISlotContent::_Destroying() {
  IDestroyable* d = destroyable();
  if (d == nullptr || _destroying) co_return;
  if (Slot* s = slot(); s != nullptr && s->isPressed) s->OnUnpress();
  SetDestroying(true);
  Project::onChipCrush.Raise();
  OnStartDestroying();
  co_yield nullptr;

  Project::onSlotContentPrepareToDestroy.Raise(this);
  // The lock is taken after the one-frame wait, not at the hit itself, and is held through the
  // effect, the short pause and the kind's own show.
  gravityLockers.emplace_back(this);
  if (host::GameObject* effectTemplate = destroyingEffect.get()) {
    IEffect* reference = effectTemplate->GetComponent<IEffect>();
    // Without a registry (or a template without an effect) no effect is shown.
    IEffect* effect = reference != nullptr ? Kestav::GameCore::Content::Emit<IEffect>(reference) : nullptr;
    if (effect != nullptr) {
      effect->transform().SetPosition(transform().position());
      if (IColored* c = colored()) effect->Repaint(c->color());
      OnCreateDestroyingEffect(effect);
      effect->Play();
    }
  }
  co_await host::WaitSeconds{0.05f};

  co_await d->Destroying();

  RemoveLocker(this);
  OnEndDestroying();
  // The slot is read again because it may have changed during the waits. The kill comes after both
  // events, so their listeners still get a live content.
  if (Slot* s = slot()) s->DetachContent(this);
  Project::onSlotContentDestroyed.Raise(this);
  Project::onSomeContentDestroyed.Raise();
  Kill();
}

void ISlotContent::Setup(Slot* target) {
  if (target == nullptr) {
    host::Log::Error("ISlotContent: Setup: no slot to put " + gameObject().name() + " into");
    return;
  }
  host::Transform& t = transform();
  // The parent is set first because the zero offset and unit scale below are relative to it.
  t.SetParent(&target->transform(), true);
  t.SetLocalPosition(host::Vector3::Zero());
  t.SetLocalScale(host::Vector3::One());
  // Set before AttachContent, so the slot receives a content that already points back to it.
  SetSlot(target);
  target->AttachContent(this);
}

void ISlotContent::Hide() {
  SetDestroying(true);
  // Ends a destruction under way before it can raise its events or reach its own Kill.
  StopAllRoutines();
  Kill();
}

void ISlotContent::Flashing() {
  ContentAnimator::PlayOn(gameObject(), "Flashing");
  ContentSound::PlayOn(gameObject(), "Flashing");
  // The callback captures this, so its connection is kept in a member and cannot outlast the
  // content.
  flashing_ = Project::onSwapSuccess.Add([this] { StopFlashing(); });
}

void ISlotContent::StopFlashing() {
  ContentAnimator::CompleteOn(gameObject(), "Flashing");
  flashing_.Reset();
}

void ISlotContent::Repaint(host::Component* coloredObject, ItemColor color) {
  auto* c = host::ComponentCast<IColored>(coloredObject);
  if (c == nullptr) return;
  c->SetColor(color);
  SetSpriteColor::SetColorBelow(coloredObject->gameObject(), color);
}

void IChip::OnLand() {
  ContentAnimator::PlayOn(gameObject(), "Landing");
  if (isActiveContent()) ContentSound::PlayOn(gameObject(), "Landing");
}

void IChip::ParentRemove() {
  // Goes through the slot instead of clearing slot_ here; a chip without a slot is left as it is.
  if (Slot* s = slot()) s->SetChip(nullptr);
}
