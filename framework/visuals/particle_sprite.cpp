/*
 * Lets a sprite's transparency drive the particle system on the same object. At load the system's
 * start colour and emission rate are saved as the baseline, and a transparency change then writes
 * new values computed from that baseline into the system. The flags in TransparencyConnection
 * choose which of them are touched.
 */
#include "framework/visuals/particle_sprite.h"

#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/particles.h"

namespace Zelvo::Visuals {

// The search is done once and its result kept even when it is null, so a particle system added to
// the object after the first call is not noticed.
host::ParticleSystem* ParticleSprite::Particle() {
  if (!mIsParticleLookedUp) {
    mIsParticleLookedUp = true;
    mParticle = host::Ref<host::ParticleSystem>(gameObject().GetComponent<host::ParticleSystem>());
  }
  return mParticle.get();
}

void ParticleSprite::LoadParticle() {
  host::ParticleSystem* particle = Particle();
  if (particle == nullptr) return;
  // Both modes start from their first colour and emit at their own rate.
  startColor = particle->startColor;
  emissionRate = particle->EmissionRate();
}

void ParticleSprite::OnComponentIsLoading() {
  // The baseline is read before the base class loads, so a transparency change raised during that
  // load would already work from the system's own values.
  LoadParticle();
  AnySprite::OnComponentIsLoading();
}

void ParticleSprite::OnAnySpriteIsChangedTransparency() {
  AnySprite::OnAnySpriteIsChangedTransparency();
  host::ParticleSystem* particle = Particle();
  if (particle == nullptr || TransparencyConnection == TransparencyConnections::Nothing) return;
  const float t = Transparency();
  if (Connects(TransparencyConnections::StartColor) || Connects(TransparencyConnections::StartTransparency)) {
    // The blend runs from the saved colour at t = 0 to the sprite's colour at t = 1. Its alpha is
    // then overwritten below, so StartColor alone keeps the saved alpha: with 0.8 and t = 0.5 the
    // result is 0.8, or 0.4 when StartTransparency is set too.
    host::Color c = Connects(TransparencyConnections::StartColor) ? host::Color::Lerp(startColor, Color(), t) : startColor;
    c.a = startColor.a * (Connects(TransparencyConnections::StartTransparency) ? t : 1.0f);
    particle->startColor = c;
    particle->startColorMode = host::ParticleSystem::ColorMode::Color;
  }
  if (Connects(TransparencyConnections::EmissionRate)) {
    // Computed from the saved rate, not the current one, so repeated changes do not pile up: a
    // saved 20 at t = 0.5 gives 10 however often this runs.
    particle->rateOverTime = emissionRate * t;
    particle->rateOverTimeMode = host::ParticleSystem::RateMode::Constant;
  }
}

void RegisterParticleSpriteTypes(host::TypeRegistry& registry) {
  using C = ParticleSprite::TransparencyConnections;
  host::RegisterEnum<C>(registry, "ParticleSprite.TransparencyConnections",
                        {{"Nothing", C::Nothing},
                         {"StartColor", C::StartColor},
                         {"StartTransparency", C::StartTransparency},
                         {"StartColorAndTransparency", C::StartColorAndTransparency},
                         {"EmissionRate", C::EmissionRate},
                         {"All", C::All}});
  host::Reflect<ParticleSprite>(registry, "ParticleSprite", "AnySprite")
      .Field("TransparencyConnection", &ParticleSprite::TransparencyConnection);
}

}  // namespace Zelvo::Visuals
