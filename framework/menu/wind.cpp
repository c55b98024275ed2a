/*
 * Produces a gusting wind speed and passes it down the object tree to joints and candle sprites.
 * UpdateGenerator moves a phase angle on and RefreshWind turns it into a speed, drawing new random
 * peaks and calms at phases 0 and 180. Assistants hold the link to a generator and answer 0
 * without one; rotators and candles scale the speed they read by the range the assistant reports.
 * A generator is itself an assistant, so nested ones sum their speeds and their ranges alike.
 */
#include "framework/menu/wind.h"

#include <algorithm>
#include <cmath>

#include "framework/menu/effect_random.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/render/renderer.h"

namespace Zelvo::Effects::Movers {

// ---- WindAssistant ----

void WindAssistant::OnComponentIsLoading() {
  MoverAssistant::OnComponentIsLoading();
  if (Wind) return;
  // The search starts above the parent object.
  if (host::Transform* parent = transform().parent()) Wind = LoadAnyParent<WindGenerator>(&parent->gameObject());
}

float WindAssistant::WindSpeed() {
  WindGenerator* wind = Wind.get();
  return wind ? wind->CurrentSpeed() : 0.0f;
}

float WindAssistant::WindMinSpeed() const {
  const WindGenerator* wind = Wind.get();
  return wind ? wind->MinSpeed() : 0.0f;
}

float WindAssistant::WindMaxSpeed() const {
  const WindGenerator* wind = Wind.get();
  return wind ? wind->MaxSpeed() : 0.0f;
}

// ---- WindGenerator ----

float WindGenerator::CurrentSpeed() {
  // Reading may draw random numbers too, but the returned speed does not jump: at phase 0 only the
  // coming peak is redrawn while the calm speed is returned, and at 180 only the coming calm while
  // the peak is.
  RefreshWind();
  return mCurrentSpeed + WindSpeed();
}

float WindGenerator::MinSpeed() const { return Speed.Min() + WindMinSpeed(); }

float WindGenerator::MaxSpeed() const { return Speed.Max() + WindMaxSpeed(); }

void WindGenerator::UpdateGenerator() {
  const float dt = host::Time::DeltaTime();
  currentTime += dt;
  // Before its first lengths are drawn a generator has no gust to move
  // through: it draws them (and the first peak) now.
  if (currentLoopTime <= 0.0f) RefreshWind();
  if (currentAngle < 360.0f) {
    if (currentLoopTime > 0.0f) {
      const float before = currentAngle;
      // An 8 s gust moves 5.625 degrees in a frame of 0.125 s.
      currentAngle += dt * 360.0f / currentLoopTime;
      // RefreshWind draws the next calm speed only when the phase equals 180 exactly. A frame
      // going from 178 to 183.6 would skip that draw, so the phase halts at the peak first.
      if (before < 180.0f && currentAngle > 180.0f) currentAngle = 180.0f;
      if (currentAngle > 360.0f) currentAngle = 360.0f;
    } else {
      // A gust of no length is over at once.
      currentAngle = 360.0f;
    }
  } else if (currentLowTime > 0.0f) {
    currentAngle += dt * 360.0f / currentLowTime;
    // Back to exactly 0, not to the remainder, because the next peak is drawn only at that value.
    if (currentAngle >= 720.0f) currentAngle = 0.0f;
  } else {
    currentAngle = 0.0f;
  }
  RefreshWind();
}

void WindGenerator::RefreshWind() {
  EffectRandomScope random;
  // The lengths run on their own clock, a third of a separately drawn loop time. With a loop time
  // fixed at 8 s they are redrawn about every 2.67 s, so a gust can change its pace midway, though
  // its phase does not jump.
  if (currentTime >= nextTime) {
    currentTime -= nextTime;
    currentLoopTime = LoopTime.Value();
    currentLowTime = LowTime.Value();
    nextTime = LoopTime.Value() / 3.0f;
  }
  if (currentAngle == 0.0f) currentSpeedMax = host::Random::Range(currentSpeedMin, Speed.Max());
  if (currentAngle == 180.0f) currentSpeedMin = host::Random::Range(Speed.Min(), currentSpeedMax);
  if (currentAngle > 0.0f && currentAngle < 360.0f) {
    // The wave is 0 at phase 0, 0.5 at 90 and 1 at 180; between a calm of 0.2 and a peak of 0.8,
    // phase 90 gives 0.5.
    const float wave = (1.0f - std::cos(currentAngle * host::Mathf::Deg2Rad)) * 0.5f;
    mCurrentSpeed = currentSpeedMin + (currentSpeedMax - currentSpeedMin) * wave;
  } else {
    mCurrentSpeed = currentSpeedMin;
  }
}

// ---- WindRotator ----

WindGenerator* WindRotator::Wind() const {
  const Movers::WindAssistant* assistant = WindAssistant();
  return assistant ? assistant->Wind.get() : nullptr;
}

void WindRotator::OnComponentIsLoading() {
  JointRotator::OnComponentIsLoading();
  tcWindAssistant = LoadComponent<Movers::WindAssistant>(tcWindAssistant);
}

void WindRotator::OnJointRotatorIsUpdating() {
  Movers::WindAssistant* assistant = WindAssistant();
  if (!assistant) return;
  const float min = assistant->WindMinSpeed();
  const float max = assistant->WindMaxSpeed();
  // Also taken without a generator, when both limits are 0; it keeps the division below from a
  // zero range.
  if (min == max) {
    SetAdditionalAngle(0.0f);
    return;
  }
  const float ratio = (assistant->WindSpeed() - min) / (max - min);
  SetAdditionalAngle(AngleAtWindMin + ratio * (AngleAtWindMax - AngleAtWindMin));
}

// ---- WindCandleLight ----

WindGenerator* WindCandleLight::Wind() const {
  const Movers::WindAssistant* assistant = WindAssistant();
  return assistant ? assistant->Wind.get() : nullptr;
}

void WindCandleLight::OnComponentIsLoading() {
  MoverAssistant::OnComponentIsLoading();
  LoadWind();
  LoadVibrating();
}

void WindCandleLight::LoadWind() {
  tcWindAssistant = LoadComponent<Movers::WindAssistant>(tcWindAssistant);
  vibratingTimer = 0.0f;
}

void WindCandleLight::LoadVibrating() {
  tcAnySprite = LoadComponent<Visuals::AnySprite>(tcAnySprite);
  if (Visuals::AnySprite* sprite = tcAnySprite.get()) {
    baseTransparency = sprite->LocalTransparency();
  } else if ((tcRenderer = GetComponent<host::SpriteRenderer>())) {
    baseTransparency = tcRenderer->color().a;
  } else {
    baseTransparency = 0.0f;
  }
  // The base must lie inside the range so that the room above and below it, computed in
  // UpdateVibrating, is not negative. The inner max keeps the clamp's upper bound from falling
  // under its lower one.
  baseTransparency = std::clamp(baseTransparency, VibratingTransparency.Min(),
                                std::max(VibratingTransparency.Min(), VibratingTransparency.Max()));
  currentTransparency = baseTransparency;
  vibratingTimer = 0.0f;
}

void WindCandleLight::UpdateWind() {
  Movers::WindAssistant* assistant = WindAssistant();
  if (!assistant) return;
  const float speed = assistant->WindSpeed();
  const float min = assistant->WindMinSpeed();
  const float range = assistant->WindMaxSpeed() - min;
  if (range == 0.0f) {
    ClearVibrating();
    return;
  }
  UpdateVibrating(speed, min, range);
}

void WindCandleLight::UpdateVibrating(float speed, float speedMin, float speedRange) {
  // Leaves before the timer counts, so the timer stands still during a calm.
  if (speed <= speedMin || speedRange <= 0.0f) {
    ClearVibrating();
    return;
  }
  vibratingTimer -= host::Time::DeltaTime();
  if (vibratingTimer > 0.0f) return;
  EffectRandomScope random;
  // A long frame is caught up: a timer at -0.25 needs two or three steps of 0.1 to 0.2 s.
  while (vibratingTimer <= 0.0f) {
    const float step = VibratingTime.Value();
    vibratingTimer += step;
    const float strength = (speed - speedMin) / speedRange;
    const float up = strength * (VibratingTransparency.Max() - baseTransparency);
    const float down = strength * (baseTransparency - VibratingTransparency.Min());
    // The draw is centred on zero. With base 0.25, range 0.25 to 0.75 and full wind, up is 0.5 and
    // down is 0, so a step lies between -0.25 and 0.25 and the clamp holds the result within 0.25
    // to 0.75.
    currentTransparency += host::Random::Range(down, up) - (up + down) * 0.5f;
    currentTransparency = std::clamp(currentTransparency, baseTransparency - down, baseTransparency + up);
    SetTransparency();
    // Times that cannot move the timer on would never end the steps.
    if (step <= 0.0f) break;
  }
}

void WindCandleLight::SetTransparency() {
  if (Visuals::AnySprite* sprite = tcAnySprite.get()) {
    sprite->SetLocalTransparency(currentTransparency);
  } else if (host::SpriteRenderer* renderer = tcRenderer.get()) {
    host::Color color = renderer->color();
    color.a = currentTransparency;
    renderer->SetColor(color);
  }
}

void WindCandleLight::ClearVibrating() {
  currentTransparency = baseTransparency;
  SetTransparency();
}

}  // namespace Zelvo::Effects::Movers
