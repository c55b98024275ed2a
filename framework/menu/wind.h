#pragma once

#include "framework/menu/movers.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/ref.h"

namespace host {
class SpriteRenderer;
}

namespace Zelvo::Visuals {
class AnySprite;
}

namespace Zelvo::Effects::Movers {

class WindGenerator;

// Reads the wind of a generator: the one set in `Wind`, or the nearest one
// above the object's parent.
class WindAssistant : public MoverAssistant {
 public:
  host::Ref<WindGenerator> Wind;

  // 0 without a generator.
  float WindSpeed();
  float WindMinSpeed() const;
  float WindMaxSpeed() const;

 protected:
  void OnComponentIsLoading() override;
};

// Blows in gusts: a raised cosine from the calm speed up to a peak and back
// (phase 0 to 360), then a calm spell (phase 360 to 720). A generator under
// another one adds that one's wind to its own.
class WindGenerator : public WindAssistant {
 public:
  Common::MinMaxRange LoopTime{5.0f, 10.0f};
  Common::MinMaxRange LowTime{1.0f, 4.0f};
  Common::MinMaxRange Speed{0.0f, 1.0f};
  float nextTime = 0.0f;
  float currentTime = 0.0f;
  float currentAngle = 0.0f;
  float currentLoopTime = 0.0f;
  float currentLowTime = 0.0f;
  float currentSpeedMin = 0.0f;
  float currentSpeedMax = 0.0f;
  float mCurrentSpeed = 0.0f;

  // Own speed plus the outer generator's wind.
  float CurrentSpeed();
  float MinSpeed() const;
  float MaxSpeed() const;

  void RefreshWind();
  void UpdateGenerator();
  virtual void AwakeGenerator() {}

  void Update() override { UpdateGenerator(); }

 protected:
  void OnComponentIsAwaking() override { WindAssistant::OnComponentIsAwaking(); }
};

// A joint that leans with the wind of the wind assistant on its object.
class WindRotator : public JointRotator {
 public:
  float AngleAtWindMin = 0.0f;
  float AngleAtWindMax = 0.0f;
  host::Ref<Movers::WindAssistant> tcWindAssistant;

  Movers::WindAssistant* WindAssistant() const { return tcWindAssistant.get(); }
  WindGenerator* Wind() const;

 protected:
  void OnComponentIsLoading() override;
  void OnJointRotatorIsUpdating() override;
};

// Makes a sprite flicker the more the stronger the wind blows.
class WindCandleLight : public MoverAssistant {
 public:
  Common::MinMaxRange VibratingTransparency{0.25f, 0.75f};
  Common::MinMaxRange VibratingTime{0.1f, 0.2f};
  host::Ref<Visuals::AnySprite> tcAnySprite;
  host::Ref<host::SpriteRenderer> tcRenderer;
  float baseTransparency = 0.0f;
  float currentTransparency = 0.0f;
  float vibratingTimer = 0.0f;
  host::Ref<Movers::WindAssistant> tcWindAssistant;

  Movers::WindAssistant* WindAssistant() const { return tcWindAssistant.get(); }
  WindGenerator* Wind() const;

  void LoadWind();
  void LoadVibrating();
  void UpdateWind();
  void UpdateVibrating(float speed, float speedMin, float speedRange);
  void SetTransparency();
  void ClearVibrating();

  void Update() override { UpdateWind(); }

 protected:
  void OnComponentIsLoading() override;
};

}  // namespace Zelvo::Effects::Movers
