#pragma once

#include "core/float_range.h"
#include "host/core/ref.h"
#include "host/render/particles.h"
#include "match3/field/strike_effect.h"

// A flight that ends exactly on its target after 1 / _speed seconds. The path
// bends by a sideways offset that shrinks with the remaining time.
class NodeEffect : public StrikeEffect {
 public:
  host::Ref<host::TrailRenderer> trail;
  // Set on the template; drawn from at Initialize.
  Kestav::GameCore::FloatRange speed;
  Kestav::GameCore::FloatRange offsetDistace;
  Kestav::GameCore::FloatRange offsetAngle;  // degrees
  float _speed = 0.0f;
  host::Vector3 offset;
  // The remaining part of the flight, 1 down to 0.
  float time = 1.0f;

  void Initialize() override;
  // Lets the trail fade out.
  host::Routine Death() override;
  host::Vector3 GetNewPosition(host::Vector3 targetPosition) override;

  // Draws the speed and the sideways offset from the template's ranges.
  static void DrawFlight(const Kestav::GameCore::FloatRange& speed, const Kestav::GameCore::FloatRange& offsetDistace,
                         const Kestav::GameCore::FloatRange& offsetAngle, float& drawnSpeed,
                         host::Vector3& drawnOffset);
};
