/*
 * Draws a random speed and sideways offset at Initialize, then moves the effect by counting time
 * down from 1 to 0 while blending from the start to the target.
 */
#include "match3/field/node_effect.h"

#include <algorithm>

#include "host/core/random.h"
#include "host/core/time.h"
#include "host/math/quaternion.h"

void NodeEffect::DrawFlight(const Kestav::GameCore::FloatRange& speed,
                            const Kestav::GameCore::FloatRange& offsetDistace,
                            const Kestav::GameCore::FloatRange& offsetAngle, float& drawnSpeed,
                            host::Vector3& drawnOffset) {
  drawnSpeed = host::Random::Range(speed.min, speed.max);
  const float angle = host::Random::Range(offsetAngle.min, offsetAngle.max);
  // A unit vector along x is turned about z and scaled: angle 90 and distance 2 give (0, 2, 0).
  drawnOffset = host::Quaternion::AngleAxis(angle, host::Vector3::Forward()) * host::Vector3::Right() *
                host::Random::Range(offsetDistace.min, offsetDistace.max);
}

void NodeEffect::Initialize() {
  trail = host::Ref<host::TrailRenderer>(GetComponent<host::TrailRenderer>());
  DrawFlight(speed, offsetDistace, offsetAngle, _speed, offset);
  StrikeEffect::Initialize();
}

host::Routine NodeEffect::Death() {
  if (host::TrailRenderer* t = trail.get()) co_await host::WaitSeconds{t->time};
}

host::Vector3 NodeEffect::GetNewPosition(host::Vector3 targetPosition) {
  // A speed of 2 takes 0.2 off time in a 0.1 s frame; the clamp at 0 makes the last position the
  // target exactly.
  time = std::max(0.0f, time - host::Time::DeltaTime() * _speed);
  return host::Vector3::LerpUnclamped(targetPosition + offset * time, startPosition, time);
}
