#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// "AnySprite" (TransparencyFirst, IsActiveByTransparency) and "PureSprite".
void RegisterVisualsTypes(host::TypeRegistry& registry);
// The JPEG-plus-alpha textures; part of the list above.
void RegisterTextureTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
