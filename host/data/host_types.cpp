#include "host/data/host_types.h"

namespace host {

void RegisterHostTypes(TypeRegistry& registry) { Reflect<Component>(registry, "Component"); }

}  // namespace host
