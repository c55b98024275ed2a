#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Common {

// Registers the toolkit's components and records for scene and template
// files and for cloning. Their base, LoadableComponent, comes with
// RegisterCommonTypes.
void RegisterToolkitTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Common
