#pragma once

#include <optional>

#include "core/float_range.h"
#include "match3/field/strike_effect.h"

// Flies at _speed units per second towards a point beside the target; the
// offset fades in proportion to the distance flown, so the rocket curves in
// and arrives exactly on the target.
class RocketEffect : public StrikeEffect {
 public:
  Kestav::GameCore::FloatRange speed;
  Kestav::GameCore::FloatRange offsetDistace;
  Kestav::GameCore::FloatRange offsetAngle;  // degrees
  float _speed = 0.0f;
  host::Vector3 offset;
  // Start distance in lengths of the offset; unset until the first step.
  std::optional<float> distance;

  void Initialize() override;
  host::Vector3 GetNewPosition(host::Vector3 targetPosition) override;
};
