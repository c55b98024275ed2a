/*
 * Moves a fade value towards the end chosen by the direction and scales the image's alpha with it.
 * Update changes the value, and LateUpdate then records it as seen, which is what the faded-in and
 * faded-out answers read. Jumps and changes of direction clear that record, so neither end is
 * reported until a late update has run.
 */
#include "framework/menu/fader_image.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu {

void FaderImage::Awake() {
  image = host::Ref<host::ui::Image>(GetComponent<host::ui::Image>());
  // Read before AwakeFading, which overwrites the alpha; later it would read 0 for a layer that
  // starts clear.
  if (host::ui::Image* i = image.get()) alpha_ = i->color.a;
  AwakeFading();
}

void FaderImage::AwakeFading() {
  gameObject().SetActive(true);
  mIsFadeIn = IsFadeInDefault;
  mFadeValue = mIsFadeIn ? 1.0f : 0.0f;
  mFadeValueUpdated = FadeValueUpdated_Invalid;
  WriteTransparency();
}

void FaderImage::SetIsFadeIn(bool value) {
  if (value == mIsFadeIn) return;
  mIsFadeIn = value;
  mFadeValueUpdated = FadeValueUpdated_Invalid;
  gameObject().SetActive(true);
}

bool FaderImage::IsFadedIn() const {
  return mFadeValueUpdated != FadeValueUpdated_Invalid && mFadeValueUpdated >= 1.0f;
}

bool FaderImage::IsFadedOut() const {
  return mFadeValueUpdated != FadeValueUpdated_Invalid && mFadeValueUpdated <= 0.0f;
}

void FaderImage::SetFadeNow(bool isFadeIn) {
  gameObject().SetActive(true);
  mIsFadeIn = isFadeIn;
  mFadeValue = isFadeIn ? 1.0f : 0.0f;
  WriteTransparency();
  mFadeValueUpdated = FadeValueUpdated_Invalid;
}

void FaderImage::Update() {
  const float target = mIsFadeIn ? 1.0f : 0.0f;
  // Exact comparison works because min and max below land on the target itself.
  if (mFadeValue != target) {
    // A stalled frame must not swallow the whole fade.
    const float dt = std::min(host::Time::DeltaTime(), 0.1f);
    if (mFadeValue < target)
      mFadeValue = FadeInTime > 0.0f ? std::min(target, mFadeValue + dt / FadeInTime) : target;
    else
      mFadeValue = FadeOutTime > 0.0f ? std::max(target, mFadeValue - dt / FadeOutTime) : target;
  }
  WriteTransparency();
}

void FaderImage::LateUpdate() {
  mFadeValueUpdated = mFadeValue;
  // The value is recorded first, so IsFadedOut still answers true once the object is off.
  if (mFadeValue == 0.0f && !mIsFadeIn) gameObject().SetActive(false);
}

void FaderImage::WriteTransparency() {
  if (host::ui::Image* i = image.get()) i->color.a = alpha_ * std::clamp(mFadeValue, 0.0f, 1.0f);
}

}  // namespace Zelvo::Menu
