#pragma once

#include "framework/visuals/any_sprite.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// A sprite that fades its local transparency fully in or out over a set
// time and switches its object off once faded out.
class FaderSprite : public AnySprite {
 public:
  static constexpr float FadeValueUpdated_Invalid = -100.0f;
  // A frame longer than this counts as this long, so a hitch does not jump the fade.
  static constexpr float kMaxFrameTime = 0.1f;

  float FadeInTime = 1.0f;
  float FadeOutTime = 1.0f;
  bool IsFadeInDefault = false;

  bool IsFadeIn() const { return mIsFadeIn; }
  void SetIsFadeIn(bool value);
  bool IsFadeOut() const { return !mIsFadeIn; }
  void SetIsFadeOut(bool value) { SetIsFadeIn(!value); }
  // As the last late frame saw it.
  bool IsFadedIn() const { return mFadeValueUpdated != FadeValueUpdated_Invalid && mFadeValueUpdated >= 1.0f; }
  void SetIsFadedIn(bool value) { SetFadeNow(value); }
  bool IsFadedOut() const { return mFadeValueUpdated != FadeValueUpdated_Invalid && mFadeValueUpdated <= 0.0f; }
  void SetIsFadedOut(bool value) { SetFadeNow(!value); }
  // Whether the fade in the current direction has finished.
  bool IsFading() const { return mIsFadeIn ? IsFadedIn() : IsFadedOut(); }
  float FadeValue() const { return mFadeValue; }

  void SetFadeNow(bool isFadeIn);
  void AwakeFading();
  void LoadFading() {}

  void Update() override { OnFaderSpriteIsUpdating(); }
  void LateUpdate() override { OnFaderSpriteIsLateUpdating(); }

 protected:
  void OnComponentIsAwaking() override;
  virtual void OnFaderSpriteIsUpdating();
  virtual void OnFaderSpriteIsLateUpdating();

 private:
  bool mIsFadeIn = false;
  float mFadeValue = -1.0f;
  float mFadeValueUpdated = FadeValueUpdated_Invalid;
};

void RegisterFaderSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
