#pragma once

#include <vector>

#include "core/side.h"
#include "host/core/ref.h"
#include "match3/field/particle_effect.h"

// The burst of a line-clearing bomb: its child effect "Effector" points along
// one cleared side, and a copy of it is made for every further side.
class LineExplosionEffect : public ParticleEffect {
 public:
  // The effect of the child named "Effector", found at initialisation.
  host::Ref<IEffect> effector;

  void Initialize() override;
  // Turns the effector to the first side and places a copy of it, under the
  // same parent, for each further side. Nothing without an effector or sides.
  void SetSides(const std::vector<Kestav::GameCore::Side>& sides);
  // Never complete while the effector is missing.
  bool IsComplete() override;
};
