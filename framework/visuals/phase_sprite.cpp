/*
 * Shows a sequence of phases by a fractional phase value, keeping up to two of them loaded as A
 * and B. Loading reads the phase list and then refreshes; after that SetPhase clamps the value and
 * RefreshPhase turns it into indices, releases renderers no longer wanted, loads new ones and sets
 * the fades. A phase's renderer is either a clone that is switched on and off or an instance
 * borrowed from a recycler and given back. The loaded indices are the shared state, with -1 for an
 * empty slot. Update moves the phase back and forth when a speed is set.
 */
#include "framework/visuals/phase_sprite.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "framework/toolkit/recycler.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/clone.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

// ---- PhaseRenderer ----

PhaseRenderer::PhaseRenderer() {
  ReceiveMessage("OnRecyclerIsReused", [this](const std::any&) { OnRecyclerIsReused(); });
}

void PhaseRenderer::RefreshComponents() {
  tcPhaseRecycler = host::Ref<Common::Recycler>(LoadComponent<Common::Recycler>());
  tcAnySprite = host::Ref<AnySprite>(LoadComponent<AnySprite>());
}

// A reused instance may still carry the blend set by SetPhaseFade during its last use, so it goes
// back to 0. The components are looked up first because the sprite is read from them.
void PhaseRenderer::OnRecyclerIsReused() {
  RefreshComponents();
  if (AnySprite* sprite = tcAnySprite.get(); sprite && sprite->ShaderType() == AnySprite::ShaderTypes::Combine2)
    sprite->SetShaderFloat(AnySprite::ShaderProps::BlendAlpha, 0.0f);
}

void PhaseRenderer::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  RefreshComponents();
}

// ---- PhaseSpritePhases ----

void PhaseSpritePhases::RefreshPhases(AnySprite* creator) {
  (void)creator;
  // The list is built once; objects added to PhaseObjects after that are ignored while the flag
  // stays set.
  if (arePhasesRefreshed) return;
  arePhasesRefreshed = true;
  // One slot per object, so a missing object leaves an empty slot and the later phases keep their
  // indices.
  PhaseRenderers.assign(PhaseObjects.size(), host::Ref<PhaseRenderer>());
  for (std::size_t i = 0; i < PhaseObjects.size(); ++i) {
    host::GameObject* object = PhaseObjects[i].get();
    if (object == nullptr) continue;
    PhaseRenderer* renderer = object->GetComponent<PhaseRenderer>();
    if (renderer == nullptr) renderer = &object->AddComponent<PhaseRenderer>();
    renderer->LoadComponent();
    renderer->RefreshComponents();
    PhaseRenderers[i] = host::Ref<PhaseRenderer>(renderer);
  }
}

// ---- PhaseSprite ----

PhaseSprite::PhaseSprite() {
  ReceiveMessage("OnRecyclerIsReused", [this](const std::any&) { OnRecyclerIsReused(); });
  ReceiveMessage("OnRecyclerIsRecycled", [this](const std::any&) { OnRecyclerIsRecycled(); });
}

// Gives null for an index out of range, so callers can pass an empty slot's -1 directly.
PhaseRenderer* PhaseSprite::RendererOf(int phaseIndex) const {
  if (phaseIndex < 0 || static_cast<std::size_t>(phaseIndex) >= mPhaseRenderers.size()) return nullptr;
  return mPhaseRenderers[static_cast<std::size_t>(phaseIndex)].get();
}

void PhaseSprite::SetPhase(float phase) {
  const float p = phase < 0.0f ? 0.0f : phase >= mPhaseMax ? mPhaseMax : phase;
  // An equal value is skipped only while phase A is loaded. After a flush mPhaseIndex is -1, so
  // setting the same phase again still loads its renderers.
  if (p == mPhase && mPhaseIndex >= 0) return;
  mPhase = p;
  RefreshPhase(false);
}

// The whole part of the phase, plus one when terminals are not blended, is A, and the next index
// is B. With four phases and unblended terminals, 0.5 gives A = 1 and B = 2, while 3.2 gives 4,
// cut to A = 3 with no B. Zero shows phase 0 alone, and an empty list gives -1 for both.
int PhaseSprite::GetPhaseIndex(bool isPhaseA) const {
  const int n = mPhaseNumber;
  if (mPhase <= 0.0f) return isPhaseA ? (n == 0 ? -1 : 0) : -1;
  const int s = Terminal() + static_cast<int>(mPhase);
  if (isPhaseA) return std::min(s, n - 1);
  // In the Combine2 mode no second renderer is loaded, since the fade goes into A's own blend.
  if (s < n - 1) return PhasesAreCombine2Blended ? -1 : s + 1;
  return -1;
}

float PhaseSprite::GetPhaseFade() const {
  if (mPhase <= 0.0f) return 0.0f;
  const int s = Terminal() + static_cast<int>(mPhase);
  // From the last phase on there is nothing to fade into, so the fraction is dropped: with four
  // phases and unblended terminals, 2.5 already gives 0.
  if (s >= mPhaseNumber - 1) return 0.0f;
  return mPhase - std::trunc(mPhase);
}

void PhaseSprite::LoadPhase() {
  mPhaseNumber = 0;
  if (host::GameObject* object = PhasesObject.get()) {
    PhaseSpritePhases* list = LoadComponent<PhaseSpritePhases>(object);
    if (list == nullptr) throw std::runtime_error(kNoPhasesError);
    phases = host::Ref<PhaseSpritePhases>(list);
    list->RefreshPhases(this);
    mPhaseNumber = static_cast<int>(list->PhaseRenderers.size());
  }
  // The maximum equals the count, not the last index: four phases allow values up to 4.
  mPhaseMax = static_cast<float>(mPhaseNumber);
  // Empty indices make the next RefreshPhase load its phases anew. The phase is assigned directly,
  // without SetPhase, so nothing is shown until that refresh.
  mPhaseIndex = mLoadedPhaseAIndex = mLoadedPhaseBIndex = -1;
  mPhase = PhaseFirst;
}

// Decides for each phase where its renderer comes from. If the phase object has a recycler that is
// recycling, just the pool is noted and instances are borrowed later; otherwise one clone is made
// now, under this sprite. An empty mPhaseRecyclers slot later tells CleanPhaseRenderer that it
// deals with a clone.
void PhaseSprite::MakePhaseArrays() {
  mArePhaseArraysMade = true;
  const auto n = static_cast<std::size_t>(mPhaseNumber);
  mPhaseRecyclers.assign(n, host::Ref<Common::Recycler>());
  mPhaseRenderers.assign(n, host::Ref<PhaseRenderer>());
  PhaseSpritePhases* list = phases.get();
  if (list == nullptr) return;
  for (std::size_t i = 0; i < n && i < list->PhaseRenderers.size(); ++i) {
    PhaseRenderer* source = list->PhaseRenderers[i].get();
    if (source == nullptr) continue;
    source->RefreshComponents();
    if (Common::Recycler* pool = source->tcPhaseRecycler.get(); pool && pool->IsRecycling()) {
      mPhaseRecyclers[i] = host::Ref<Common::Recycler>(pool);
      continue;
    }
    PhaseRenderer* clone = host::Instantiate(*source, &transform(), false);
    if (clone == nullptr) continue;
    clone->LoadComponent();
    clone->RefreshComponents();
    clone->gameObject().SetName(source->gameObject().name() + " (of " + gameObject().name() + ")");
    // Clones start switched off; LoadPhaseRenderer turns on the one that is needed.
    clone->gameObject().SetActive(false);
    mPhaseRenderers[i] = host::Ref<PhaseRenderer>(clone);
  }
}

// Moves the loaded pair to the pair wanted now, reusing a renderer that stays in view. Going from
// A = 1, B = 2 to A = 2, B = 3, phase 1 is released, 2 passes from B to A by the swap, and only 3
// is loaded.
void PhaseSprite::RefreshPhase(bool isCleanRefresh) {
  if (!mArePhaseArraysMade) MakePhaseArrays();
  if (isCleanRefresh) CleanPhaseRenderers();
  const int a = GetPhaseIndex(true), b = GetPhaseIndex(false);
  // Read after the optional cleaning, so a clean refresh starts from empty slots and both phases
  // get their offsets again.
  const int oldA = mLoadedPhaseAIndex, oldB = mLoadedPhaseBIndex;
  if (oldA >= 0 && oldA != a && oldA != b) CleanPhaseRenderer(oldA);
  if (mLoadedPhaseBIndex >= 0 && mLoadedPhaseBIndex != a && mLoadedPhaseBIndex != b)
    CleanPhaseRenderer(mLoadedPhaseBIndex);
  if (a >= 0 && a != mLoadedPhaseAIndex) {
    if (a == mLoadedPhaseBIndex) {
      std::swap(mLoadedPhaseAIndex, mLoadedPhaseBIndex);
    } else {
      LoadPhaseRenderer(a, true);
    }
  }
  if (b >= 0 && b != mLoadedPhaseBIndex) {
    // A still holds b here only if phase a could not be loaded, for example because its pool gave
    // nothing. The renderer then moves over to slot B.
    if (b == mLoadedPhaseAIndex) {
      mLoadedPhaseAIndex = mLoadedPhaseBIndex;
      mLoadedPhaseBIndex = b;
    } else {
      LoadPhaseRenderer(b, false);
    }
  }
  mPhaseIndex = mLoadedPhaseAIndex;
  // Only a slot whose phase changed is placed, which includes a renderer that passed from B to A
  // and now needs the other offset.
  const auto place = [&](int loaded, int old, const host::Vector3& offset) {
    if (loaded == old) return;
    PhaseRenderer* renderer = RendererOf(loaded);
    if (renderer == nullptr) return;
    renderer->transform().SetLocalPosition(offset);
    if (AnySprite* sprite = renderer->tcAnySprite.get()) sprite->UpdateCamera();
  };
  place(mLoadedPhaseAIndex, oldA, PhaseAOffset);
  place(mLoadedPhaseBIndex, oldB, PhaseBOffset);
  // Comes last because the fades are applied through the loaded indices settled above.
  RefreshFade();
}

// The slot's index is written only at the end, so a load that fails leaves the slot as it was.
void PhaseSprite::LoadPhaseRenderer(int phaseIndex, bool isPhaseA) {
  if ((isPhaseA ? mLoadedPhaseAIndex : mLoadedPhaseBIndex) == phaseIndex) return;
  if (phaseIndex < 0 || phaseIndex >= mPhaseNumber) return;
  const auto i = static_cast<std::size_t>(phaseIndex);
  // An empty slot means a pooled phase with no instance borrowed now, or a phase whose object is
  // missing; the latter has no pool either and ends here.
  if (!mPhaseRenderers[i]) {
    Common::Recycler* pool = mPhaseRecyclers[i].get();
    if (pool == nullptr) return;
    Common::Recycler* instance = pool->ReuseInstance();
    if (instance == nullptr) return;  // the pool gave nothing: the phase is skipped
    PhaseRenderer* renderer = instance->gameObject().GetComponent<PhaseRenderer>();
    if (renderer == nullptr) renderer = &instance->gameObject().AddComponent<PhaseRenderer>();
    renderer->LoadComponent();
    renderer->RefreshComponents();
    mPhaseRenderers[i] = host::Ref<PhaseRenderer>(renderer);
    // The instance is switched off while it changes parent and comes back on under this sprite.
    instance->gameObject().SetActive(false);
    instance->transform().SetParent(&transform(), false);
    instance->gameObject().SetActive(true);
    if (AnySprite* sprite = renderer->tcAnySprite.get()) sprite->ResetTransparency();
  }
  if (PhaseRenderer* renderer = mPhaseRenderers[i].get()) renderer->gameObject().SetActive(true);
  (isPhaseA ? mLoadedPhaseAIndex : mLoadedPhaseBIndex) = phaseIndex;
}

void PhaseSprite::CleanPhaseRenderer(int phaseIndex) {
  // The index is cleared before the renderer is looked at, so the slot is freed even when there is
  // no renderer to release.
  if (mLoadedPhaseAIndex == phaseIndex) mLoadedPhaseAIndex = -1;
  if (mLoadedPhaseBIndex == phaseIndex) mLoadedPhaseBIndex = -1;
  if (phaseIndex < 0 || static_cast<std::size_t>(phaseIndex) >= mPhaseRenderers.size()) return;
  const auto i = static_cast<std::size_t>(phaseIndex);
  PhaseRenderer* renderer = mPhaseRenderers[i].get();
  if (renderer == nullptr) return;
  if (!mPhaseRecyclers[i]) {
    renderer->gameObject().SetActive(false);  // the clone stays for later
    return;
  }
  if (Common::Recycler* own = renderer->tcPhaseRecycler.get()) mPhaseRecyclers[i]->RecycleInstance(own);
  // The instance belongs to the pool again, so the reference is dropped and the next load has to
  // borrow a new one.
  mPhaseRenderers[i] = host::Ref<PhaseRenderer>();
}

void PhaseSprite::CleanPhaseRenderers() {
  if (mPhaseIndex < 0) return;
  CleanPhaseRenderer(mLoadedPhaseAIndex);
  CleanPhaseRenderer(mLoadedPhaseBIndex);
  mPhaseIndex = -1;
}

// Releases every phase, not just the loaded pair, and keeps the phase value. With the index at -1,
// a later SetPhase reloads even for an unchanged value.
void PhaseSprite::FlushPhases() {
  mPhaseIndex = -1;
  if (mArePhaseArraysMade)
    for (int i = 0; i < mPhaseNumber; ++i) CleanPhaseRenderer(i);
  mLoadedPhaseAIndex = mLoadedPhaseBIndex = -1;
}

// Maps the fraction to a fade for each slot: A falls from 1 at PhaseAFade1 to 0 at PhaseAFade0, B
// rises from PhaseBFade0 to PhaseBFade1. With limits of 0.25 and 0.75, a fraction of 0.5 gives
// both 0.5. A fully faded renderer is switched off but stays loaded.
void PhaseSprite::RefreshFade() {
  if (!mArePhaseArraysMade) return;
  const float f = std::clamp(GetPhaseFade(), 0.0f, 1.0f);
  if (PhaseRenderer* a = RendererOf(mLoadedPhaseAIndex)) {
    // Testing this limit first also guards the division: with equal limits the fraction is either
    // at or above PhaseAFade0 or not above PhaseAFade1, so the formula is not reached. B works the
    // same way.
    if (f >= PhaseAFade0) {
      a->gameObject().SetActive(false);
    } else {
      a->gameObject().SetActive(true);
      SetPhaseFade(true, a, f <= PhaseAFade1 ? 1.0f : 1.0f - (f - PhaseAFade1) / (PhaseAFade0 - PhaseAFade1));
    }
  }
  if (PhaseRenderer* b = RendererOf(mLoadedPhaseBIndex)) {
    if (f <= PhaseBFade0) {
      b->gameObject().SetActive(false);
    } else {
      b->gameObject().SetActive(true);
      SetPhaseFade(false, b, f >= PhaseBFade1 ? 1.0f : (f - PhaseBFade0) / (PhaseBFade1 - PhaseBFade0));
    }
  }
}

void PhaseSprite::SetPhaseFade(bool isPhaseA, PhaseRenderer* renderer, float fade) {
  if (renderer == nullptr) return;
  AnySprite* sprite = renderer->tcAnySprite.get();
  if (PhasesAreCombine2Blended) {
    // A's fade becomes the blend amount in reverse: a fade of 0.25 sets the blend to 0.75.
    // Transparency is left alone in this mode.
    if (isPhaseA && sprite != nullptr && sprite->ShaderType() == AnySprite::ShaderTypes::Combine2)
      sprite->SetShaderFloat(AnySprite::ShaderProps::BlendAlpha, 1.0f - fade);
    return;
  }
  if (sprite != nullptr) sprite->SetLocalTransparency(fade);
}

void PhaseSprite::OnPhaseSpriteIsUpdating() {
  if (PhaseSpeed != 0.0f) {
    float phase = mPhase + PhaseSpeed * host::Time::DeltaTime();
    // The turning point lies 0.6 below the count, 3.4 for four phases. A step past either end is
    // cut to that end and the sign of PhaseSpeed itself is flipped, so the public field changes
    // while running.
    const float limit = static_cast<float>(mPhaseNumber) - 0.6f;
    if (phase >= limit) {
      PhaseSpeed = -PhaseSpeed;
      phase = limit;
    } else if (phase < 0.0f) {
      PhaseSpeed = -PhaseSpeed;
      phase = 0.0f;
    }
    SetPhase(phase);
  } else if (PhaseFirst > 0.0f) {
    // Without a speed, a positive PhaseFirst is set again on each update, so a phase set from
    // elsewhere lasts only until then. With PhaseFirst at 0 such a phase stays.
    SetPhase(PhaseFirst);
  }
}

void PhaseSprite::OnComponentIsLoading() {
  AnySprite::OnComponentIsLoading();
  // LoadPhase must come first: it sets the phase count that RefreshPhase uses to build the arrays,
  // and it throws if the phases object has no list.
  LoadPhase();
  RefreshPhase(true);
}

void PhaseSprite::OnAnySpriteIsFlushing() {
  AnySprite::OnAnySpriteIsFlushing();
  FlushPhases();
}

void PhaseSprite::OnAnySpriteIsFadingToBlur(float fadeValue) {
  AnySprite::OnAnySpriteIsFadingToBlur(fadeValue);
  const float n = static_cast<float>(mPhaseNumber);
  // Spreads the blur value over the phases: with four phases and unblended terminals, 0.5 gives
  // 1.5, a half fade from phase 2 to phase 3. A value of 1 or more gives 3, the last phase alone.
  const float phase = fadeValue <= 0.0f ? 0.0f : fadeValue >= 1.0f ? n - 1.0f : (n - static_cast<float>(Terminal())) * fadeValue;
  SetPhase(phase);
}

void PhaseSprite::OnAnySpriteIsChangedTransparency() {
  AnySprite::OnAnySpriteIsChangedTransparency();
  RefreshFade();
}

void PhaseSprite::OnRecyclerIsReused() {
  AnySprite::OnRecyclerIsReused();
  // The flush done on recycling left the index at -1, so this reloads the first phase even if the
  // value has not changed.
  SetPhase(PhaseFirst);
}

void PhaseSprite::OnRecyclerIsRecycled() {
  // Borrowed phase instances go back to their pools before the base class and the deactivation
  // deal with this object.
  FlushPhases();
  AnySprite::OnRecyclerIsRecycled();
  gameObject().SetActive(false);
}

void RegisterPhaseSpriteTypes(host::TypeRegistry& registry) {
  host::Reflect<PhaseRenderer>(registry, "PhaseRenderer", "LoadableComponent");
  // Only PhaseObjects is registered for the list; RefreshPhases builds PhaseRenderers from it.
  host::Reflect<PhaseSpritePhases>(registry, "PhaseSpritePhases", "LoadableComponent")
      .Field("PhaseObjects", &PhaseSpritePhases::PhaseObjects);
  host::Reflect<PhaseSprite>(registry, "PhaseSprite", "AnySprite")
      .Field("PhasesObject", &PhaseSprite::PhasesObject)
      .Field("PhaseAFade1", &PhaseSprite::PhaseAFade1)
      .Field("PhaseAFade0", &PhaseSprite::PhaseAFade0)
      .Field("PhaseBFade0", &PhaseSprite::PhaseBFade0)
      .Field("PhaseBFade1", &PhaseSprite::PhaseBFade1)
      .Field("PhaseAOffset", &PhaseSprite::PhaseAOffset)
      .Field("PhaseBOffset", &PhaseSprite::PhaseBOffset)
      .Field("PhaseFirst", &PhaseSprite::PhaseFirst)
      .Field("PhasesAreCombine2Blended", &PhaseSprite::PhasesAreCombine2Blended)
      .Field("PhaseTerminalsAreNotBlended", &PhaseSprite::PhaseTerminalsAreNotBlended)
      .Field("PhaseSpeed", &PhaseSprite::PhaseSpeed);
}

}  // namespace Zelvo::Visuals
