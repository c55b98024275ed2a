#pragma once

#include "framework/menu/menu_transition.h"
#include "host/core/component.h"
#include "host/core/ref.h"

namespace host::ui {
class Image;
}

namespace Zelvo::Menu {

// The full-screen layer a fader transition covers its switch with, on the
// interface: the Image on its object, laid over the canvas. The fade value
// runs from 0 (clear) to 1 (covering) towards the direction set, over
// FadeInTime or FadeOutTime seconds (0 or less: at once), and scales the
// image's own alpha. Once faded out the layer switches its object off; it
// reports an end as reached only after one of its own late updates saw it.
class FaderImage : public host::Component, public IFaderLayer {
 public:
  // Marks the value seen last as unset.
  static constexpr float FadeValueUpdated_Invalid = -100.0f;

  float FadeInTime = 1.0f;
  float FadeOutTime = 1.0f;
  // The direction when the layer wakes; it starts at that end.
  bool IsFadeInDefault = false;
  // Its own object's image.
  host::Ref<host::ui::Image> image;

  bool IsFadeIn() const { return mIsFadeIn; }
  // A change of direction switches the object on and forgets the value seen.
  void SetIsFadeIn(bool value) override;
  bool IsFadeOut() const { return !mIsFadeIn; }
  void SetIsFadeOut(bool value) override { SetIsFadeIn(!value); }
  bool IsFadedIn() const override;
  void SetIsFadedIn(bool value) override { SetFadeNow(value); }
  bool IsFadedOut() const override;
  void SetIsFadedOut(bool value) override { SetFadeNow(!value); }
  // The fade in the current direction has finished.
  bool IsFading() const { return mIsFadeIn ? IsFadedIn() : IsFadedOut(); }
  // Switches the object on and jumps to fully in or out at once.
  void SetFadeNow(bool isFadeIn) override;
  float FadeValue() const { return mFadeValue; }

  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void AwakeFading();
  // The fade value into the image's alpha.
  void WriteTransparency();

  bool mIsFadeIn = false;
  float mFadeValue = -1.0f;
  float mFadeValueUpdated = FadeValueUpdated_Invalid;
  // The image's alpha as authored, which the fade value scales.
  float alpha_ = 1.0f;
};

}  // namespace Zelvo::Menu
