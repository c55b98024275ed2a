#include "match3/field/auto_killer_effect.h"

#include <algorithm>

#include "host/core/time.h"
#include "match3/field/content_hooks.h"
#include "match3/field/particle_effect.h"

void AutoKillerEffect::Launch() {
  ContentHooks::PlaySound(gameObject(), SoundName);
  const float duration = ParticleEffect::PlayParticles(transform());
  if (!AnimationName.empty()) ContentHooks::PlayClip(gameObject(), AnimationName);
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
