/*
 * Moves the rocket at most _speed * dt per frame towards the target plus an offset that shrinks as
 * it flies.
 */
#include "match3/field/rocket_effect.h"

#include "host/core/time.h"
#include "match3/field/node_effect.h"

void RocketEffect::Initialize() {
  NodeEffect::DrawFlight(speed, offsetDistace, offsetAngle, _speed, offset);
  StrikeEffect::Initialize();
}

host::Vector3 RocketEffect::GetNewPosition(host::Vector3 targetPosition) {
  const float dt = host::Time::DeltaTime();
  const host::Vector3 position = transform().position();
  if (!distance) {
    distance = offset == host::Vector3::Zero()
                   ? 0.0f
                   : host::Vector3::Distance(position, targetPosition) / offset.Magnitude();
  } else if (*distance != 0.0f) {
    // Starting 10 away with an offset of 2 stores 5, so 5 units of flight take 1 off the offset.
    offset = host::Vector3::MoveTowards(offset, host::Vector3::Zero(), _speed * dt / *distance);
  }
  return host::Vector3::MoveTowards(position, targetPosition + offset, _speed * dt);
}
