#pragma once

namespace host {
class TypeRegistry;
}

namespace Zelvo::Common {

// Registers the component model's types for scene and template files and
// for cloning.
void RegisterCommonTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Common
