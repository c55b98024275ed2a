#pragma once

namespace host {
class TypeRegistry;
}

namespace Kestav::GameCore {

// Registers the core library's component and record types for scene and
// template files and for cloning.
void RegisterCoreTypes(host::TypeRegistry& registry);

}  // namespace Kestav::GameCore
