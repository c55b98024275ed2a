/*
 * Starts the particle systems under the effect together and works out from their lengths when the
 * effect is complete.
 */
#include "match3/field/particle_effect.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/utils.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "match3/field/content_sound.h"

float ParticleEffect::PlayParticles(host::Transform& root, host::ParticleSystem** last) {
  // Drawn before the search, so one random number is used even when the root has no particle
  // system.
  const int seed = host::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  float duration = 0.0f;
  for (host::Transform* t : Kestav::GameCore::Utils::AndAllChild(root, true)) {
    auto* system = t->gameObject().GetComponent<host::ParticleSystem>();
    if (system == nullptr) continue;
    if (last != nullptr) *last = system;
    if (!system->isPlaying()) {
      system->SetRandomSeed(static_cast<std::uint32_t>(seed));
      system->Play();
    }
    // A system that was already playing counts too; a duration of 1 with a lifetime of 2 gives 3.
    duration = std::max(duration, system->duration + system->startLifetimeMultiplier());
  }
  return duration;
}

void ParticleEffect::Launch() {
  ContentSound::PlayOn(gameObject(), "Destroying");
  host::ParticleSystem* last = nullptr;
  const float duration = PlayParticles(transform(), &last);
  ps = host::Ref<host::ParticleSystem>(last);
  // With no systems this is the current time, so the effect is complete at once.
  deathTime = host::Time::TimeSinceStart() + duration;
}

bool ParticleEffect::IsComplete() { return host::Time::TimeSinceStart() >= deathTime; }
