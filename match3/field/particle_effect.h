#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/core/transform.h"
#include "host/render/particles.h"
#include "match3/field/i_effect.h"
#include "match3/field/i_slot_content.h"

// A burst of particle systems (the effect's own and its descendants'),
// complete when the longest of them has run out.
class ParticleEffect : public IEffect, public ISounded {
 public:
  // The last particle system found.
  host::Ref<host::ParticleSystem> ps;
  // Game time at which the effect is complete.
  float deathTime = 0.0f;

  void Launch() override;
  bool IsComplete() override;
  std::vector<std::string> GetSoundNames() override { return {"Destroying"}; }

  // Plays every particle system of the root and its descendants that is not
  // playing yet, all with one seed from the engine random generator; returns
  // the longest duration plus start lifetime among them (0 without systems)
  // and the last system found in `last`.
  static float PlayParticles(host::Transform& root, host::ParticleSystem** last = nullptr);
};
