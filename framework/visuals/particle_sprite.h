#pragma once

#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace host {
class ParticleSystem;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// A sprite whose transparency drives its particle system's start colour,
// start alpha and emission rate, from the values the system had at load.
class ParticleSprite : public AnySprite {
 public:
  enum class TransparencyConnections : int {
    Nothing = 0, StartColor = 1, StartTransparency = 2, StartColorAndTransparency = 3, EmissionRate = 4, All = 7,
  };

  TransparencyConnections TransparencyConnection = TransparencyConnections::Nothing;
  host::Color startColor = host::Color::White();
  float emissionRate = 0.0f;

  host::ParticleSystem* Particle();
  void LoadParticle();

 protected:
  void OnComponentIsLoading() override;
  void OnAnySpriteIsChangedTransparency() override;

 private:
  bool Connects(TransparencyConnections what) const {
    return (static_cast<int>(TransparencyConnection) & static_cast<int>(what)) != 0;
  }
  host::Ref<host::ParticleSystem> mParticle;
  bool mIsParticleLookedUp = false;
};

void RegisterParticleSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
