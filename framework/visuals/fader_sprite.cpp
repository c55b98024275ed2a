/*
 * Moves a fade value towards 0 or 1 in each update and applies it as local transparency. The late
 * update publishes that value for the faded-in and faded-out queries and switches the object off
 * after a fade-out. A change of direction or a jump makes the published value invalid, so both
 * queries answer false until the next late update.
 */
#include "framework/visuals/fader_sprite.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

void FaderSprite::SetIsFadeIn(bool value) {
  if (value == mIsFadeIn) return;
  mIsFadeIn = value;
  mFadeValueUpdated = FadeValueUpdated_Invalid;
  // A faded-out sprite has switched its object off, so it must be on again to get updates. The
  // fade goes on from its present value.
  gameObject().SetActive(true);
}

void FaderSprite::SetFadeNow(bool isFadeIn) {
  gameObject().SetActive(true);
  mIsFadeIn = isFadeIn;
  mFadeValue = isFadeIn ? 1.0f : 0.0f;
  SetLocalTransparency(mFadeValue);
  mFadeValueUpdated = FadeValueUpdated_Invalid;
}

void FaderSprite::AwakeFading() {
  gameObject().SetActive(true);
  mIsFadeIn = IsFadeInDefault;
  mFadeValue = mIsFadeIn ? 1.0f : 0.0f;
  mFadeValueUpdated = FadeValueUpdated_Invalid;
}

void FaderSprite::OnComponentIsAwaking() {
  AnySprite::OnComponentIsAwaking();
  AwakeFading();
}

void FaderSprite::OnFaderSpriteIsUpdating() {
  const float target = mIsFadeIn ? 1.0f : 0.0f;
  if (mFadeValue != target) {
    const float dt = std::clamp(host::Time::DeltaTime(), 0.0f, kMaxFrameTime);
    if (mFadeValue < target) {
      // With a FadeInTime of 2, a frame of 0.1 seconds adds 0.05. Clamping with min and max lands
      // exactly on the target, which the equality tests rely on.
      mFadeValue = FadeInTime > 0.0f ? std::min(target, mFadeValue + dt / FadeInTime) : target;
    } else {
      mFadeValue = FadeOutTime > 0.0f ? std::max(target, mFadeValue - dt / FadeOutTime) : target;
    }
  }
  SetLocalTransparency(mFadeValue);
}

void FaderSprite::OnFaderSpriteIsLateUpdating() {
  // Published before the object goes off, so IsFadedOut still answers true while it is inactive.
  mFadeValueUpdated = mFadeValue;
  if (mFadeValue == 0.0f && !mIsFadeIn) gameObject().SetActive(false);
}

void RegisterFaderSpriteTypes(host::TypeRegistry& registry) {
  host::Reflect<FaderSprite>(registry, "FaderSprite", "AnySprite")
      .Field("FadeInTime", &FaderSprite::FadeInTime)
      .Field("FadeOutTime", &FaderSprite::FadeOutTime)
      .Field("IsFadeInDefault", &FaderSprite::IsFadeInDefault);
}

}  // namespace Zelvo::Visuals
