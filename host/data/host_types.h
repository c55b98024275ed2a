#pragma once

#include "host/data/type_registry.h"

namespace host {

// The host's own types: "Component", the root base of every component type.
void RegisterHostTypes(TypeRegistry& registry);

}  // namespace host
