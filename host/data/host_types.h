#pragma once

#include "host/data/type_registry.h"

namespace host {

// The host's own types: "Component", the root base of every component type,
// "GameObject" with its method SetActive (for wired calls), and "KeyCode",
// the keyboard keys by member name.
void RegisterHostTypes(TypeRegistry& registry);

}  // namespace host
