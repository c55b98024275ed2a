#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Visuals {

// "AnySprite" (TransparencyFirst, IsActiveByTransparency) and "PureSprite".
void RegisterVisualsTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
