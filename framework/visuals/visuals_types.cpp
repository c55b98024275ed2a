#include "framework/visuals/visuals_types.h"

#include "framework/visuals/any_sprite.h"
#include "host/data/type_registry.h"

namespace Zelvo::Visuals {

void RegisterVisualsTypes(host::TypeRegistry& registry) {
  host::Reflect<AnySprite>(registry, "AnySprite", "LoadableComponent")
      .Field("TransparencyFirst", &AnySprite::TransparencyFirst)
      .Field("IsActiveByTransparency", &AnySprite::IsActiveByTransparency);
  host::Reflect<PureSprite>(registry, "PureSprite", "AnySprite");
}

}  // namespace Zelvo::Visuals
