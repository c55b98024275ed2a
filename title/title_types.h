#pragma once

namespace host {
class TypeRegistry;
}

namespace Qv {

// Every type of the title layer a scene or template file can hold: the
// title's globals and records (RegisterQvGlobalsTypes), the game service with
// its platform profiles and the platform filter.
void RegisterTitleTypes(host::TypeRegistry& registry);

}  // namespace Qv
