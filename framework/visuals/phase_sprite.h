#pragma once

#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/vector3.h"

namespace host {
class GameObject;
class TypeRegistry;
}  // namespace host
namespace Zelvo::Common {
class Recycler;
}

namespace Zelvo::Visuals {

// The renderer of one phase: its object's pool and sprite.
class PhaseRenderer : public Common::LoadableComponent {
 public:
  PhaseRenderer();

  host::Ref<Common::Recycler> tcPhaseRecycler;
  host::Ref<AnySprite> tcAnySprite;

  void RefreshComponents();
  void LoadPhaseRenderer() { RefreshComponents(); }
  // Reached by name from the pool.
  void OnRecyclerIsReused();

 protected:
  void OnComponentIsLoading() override;
};

// The list of a phase sprite's phases, in order.
class PhaseSpritePhases : public Common::LoadableComponent {
 public:
  std::vector<host::Ref<host::GameObject>> PhaseObjects;
  std::vector<host::Ref<PhaseRenderer>> PhaseRenderers;
  bool arePhasesRefreshed = false;

  void RefreshPhases(AnySprite* creator);
};

// A sequence of visual states chosen by a fractional phase: the whole part
// picks the phases shown (A and B), the fraction cross-fades them by their
// transparency or inside phase A's two-texture blend. Phases are clones
// made once, or instances taken from the phase object's pool, so only the
// two shown exist at a time.
class PhaseSprite : public AnySprite {
 public:
  static constexpr const char* kNoPhasesError = "There is no phases defined for this phase sprite!";

  PhaseSprite();

  host::Ref<host::GameObject> PhasesObject;
  float PhaseAFade1 = 1.0f;
  float PhaseAFade0 = 1.0f;
  float PhaseBFade0 = 1.0f;
  float PhaseBFade1 = 1.0f;
  host::Vector3 PhaseAOffset;
  host::Vector3 PhaseBOffset;
  float PhaseFirst = 0.0f;
  bool PhasesAreCombine2Blended = false;
  bool PhaseTerminalsAreNotBlended = true;
  float PhaseSpeed = 1.0f;

  float Phase() const { return mPhase; }
  void SetPhase(float phase);
  int PhaseIndex() const { return mPhaseIndex; }
  void SetPhaseIndex(int index) { SetPhase(static_cast<float>(index)); }
  float PhaseMax() const { return mPhaseMax; }
  int PhaseNumber() const { return mPhaseNumber; }
  int LoadedPhaseAIndex() const { return mLoadedPhaseAIndex; }
  int LoadedPhaseBIndex() const { return mLoadedPhaseBIndex; }
  // The renderer kept for a phase; none when it has none now.
  PhaseRenderer* RendererOf(int phaseIndex) const;

  void LoadPhase();
  void RefreshPhase(bool isCleanRefresh);
  void RefreshFade();
  void FlushPhases();
  void CleanPhaseRenderers();
  void CleanPhaseRenderer(int phaseIndex);
  void LoadPhaseRenderer(int phaseIndex, bool isPhaseA);
  int GetPhaseIndex(bool isPhaseA) const;
  float GetPhaseFade() const;
  void SetPhaseFade(bool isPhaseA, PhaseRenderer* renderer, float fade);

  void Update() override { OnPhaseSpriteIsUpdating(); }
  void OnRecyclerIsReused() override;
  void OnRecyclerIsRecycled() override;

 protected:
  void OnComponentIsLoading() override;
  void OnAnySpriteIsFlushing() override;
  void OnAnySpriteIsFadingToBlur(float fadeValue) override;
  void OnAnySpriteIsChangedTransparency() override;
  virtual void OnPhaseSpriteIsUpdating();

 private:
  int Terminal() const { return PhaseTerminalsAreNotBlended ? 1 : 0; }
  void MakePhaseArrays();

  int mPhaseNumber = 0;
  host::Ref<PhaseSpritePhases> phases;
  bool mArePhaseArraysMade = false;
  std::vector<host::Ref<Common::Recycler>> mPhaseRecyclers;
  std::vector<host::Ref<PhaseRenderer>> mPhaseRenderers;
  float mPhase = 0.0f;
  float mPhaseMax = 0.0f;
  int mPhaseIndex = -1;
  int mLoadedPhaseAIndex = -1;
  int mLoadedPhaseBIndex = -1;
};

void RegisterPhaseSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
