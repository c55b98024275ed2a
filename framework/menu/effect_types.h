#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Effects {

// The scene effects (effect assistant and item, movers, joints, wind, the
// sound mixer) with their scene-data fields.
void RegisterEffectTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Effects
