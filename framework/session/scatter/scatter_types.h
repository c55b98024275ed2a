#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Scatter {

// The scatterer's scene-data types: scatterers (the session one included),
// scatter units and their statistics tool.
void RegisterScatterTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Scatter
