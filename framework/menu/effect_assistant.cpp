#include "framework/menu/effect_assistant.h"

#include "framework/common/scene.h"

namespace Zelvo::Effects {

void EffectAssistant::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  LoadItem();
  if (IsOnDefault && !mIsOn) {
    mIsOn = true;
    if (mIsStarted) OnEffectIsChangedOnOff();
  }
}

void EffectAssistant::LoadItem() {
  tcItem = LoadComponent<EffectItem>(tcItem);
  // Nothing will tell it of a scene's start: it starts now.
  if (!tcItem) OnEffectIsStarted();
}

void EffectAssistant::OnEffectIsStarted() {
  mIsStarted = true;
  if (mIsOn) OnEffectIsChangedOnOff();
}

void EffectAssistant::SetOn(bool isOn) {
  if (mIsOn == isOn) return;
  mIsOn = isOn;
  if (IsOn()) OnEffectIsChangedOnOff();
}

void EffectAssistant::RefreshOn() {
  if (IsOn()) OnEffectIsChangedOnOff();
}

void EffectItem::OnComponentIsLoading() {
  Item::OnComponentIsLoading();
  tcAssistant = LoadComponent<EffectAssistant>(tcAssistant);
}

void EffectItem::OnEffectIsStartedInScene() {
  if (EffectAssistant* effect = Effect()) effect->OnEffectIsStarted();
}

void EffectItem::OnActionEnter() {
  Item::OnActionEnter();
  Common::Scene* scene = GetScene();
  if (!scene || !scene->IsStarted()) return;
  // An item enters its scene in the middle of its own loading, before it
  // has taken its effect: it takes it here, or an effect created in a
  // running scene would never start.
  tcAssistant = LoadComponent<EffectAssistant>(tcAssistant);
  if (EffectAssistant* effect = Effect()) effect->OnEffectIsStarted();
}

}  // namespace Zelvo::Effects
