#pragma once

#include "framework/common/item.h"
#include "framework/common/loadable_component.h"
#include "host/core/ref.h"

namespace Zelvo::Effects {

class EffectItem;

// Base of the scene effects (movers, joints, wind, flickering lights): an
// on/off switch and a start. An effect starts with its scene through the
// EffectItem on its object, or at its own loading when it has none.
class EffectAssistant : public Common::LoadableComponent {
 public:
  bool IsOnDefault = true;
  bool mIsOn = false;
  // Compared with nothing yet: no effect reports switching off.
  bool wasItOn = false;
  bool mIsStarted = false;
  host::Ref<EffectItem> tcItem;

  // Switched on and started.
  bool IsOn() const { return mIsOn && mIsStarted; }
  void SetIsOn(bool isOn) { SetOn(isOn); }
  bool IsStarted() const { return mIsStarted; }
  EffectItem* Item() const { return tcItem.get(); }

  void SetOn(bool isOn);
  void RefreshOn();
  void LoadItem();
  virtual void AwakeGeneral() {}

  // Called when the effect becomes on while started.
  virtual void OnEffectIsChangedOnOff() {}
  virtual void OnEffectIsStarted();
  // The per-frame work of the effect; nothing in the base.
  void Update() override {}

 protected:
  void OnComponentIsAwaking() override { LoadableComponent::OnComponentIsAwaking(); }
  void OnComponentIsLoading() override;
};

// The framework item through which a scene tells the effect on the same
// object that it has started; an effect entering a started scene starts then.
class EffectItem : public Common::Item {
 public:
  host::Ref<EffectAssistant> tcAssistant;

  EffectAssistant* Effect() const { return tcAssistant.get(); }

  virtual void OnEffectIsStartedInScene();
  void OnActionEnter() override;

 protected:
  void OnComponentIsLoading() override;
};

}  // namespace Zelvo::Effects
