/*
 * Starts a sound, particles and an optional clip together, then reports completion by comparing
 * game time with a deadline fixed at launch.
 */
#include "match3/field/auto_killer_effect.h"

#include <algorithm>

#include "host/core/time.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"
#include "match3/field/particle_effect.h"

void AutoKillerEffect::Launch() {
  ContentSound::PlayOn(gameObject(), SoundName);
  const float duration = ParticleEffect::PlayParticles(transform());
  if (!AnimationName.empty()) ContentAnimator::PlayOn(gameObject(), AnimationName);
  // Particles of 0.8 s with KillTime -1 give 0.8 s; with KillTime 2 they give 2 s.
  deathTime = host::Time::TimeSinceStart() + std::max(duration, KillTime);
}

bool AutoKillerEffect::IsComplete() { return host::Time::TimeSinceStart() >= deathTime; }

std::vector<std::string> AutoKillerEffect::GetSoundNames() {
  if (SoundName.empty()) return {};
  return {SoundName};
}

std::vector<std::string> AutoKillerEffect::GetAnimationNames() {
  if (AnimationName.empty()) return {};
  return {AnimationName};
}
