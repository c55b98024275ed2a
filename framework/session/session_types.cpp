#include "framework/session/session_types.h"

#include "host/data/type_registry.h"

namespace Zelvo::Session {

void RegisterSessionTypes(host::TypeRegistry& registry) {
  (void)registry;
  // Sessions, items, slices and filters.

  // Session scene, menu, places, cameras and levels.
}

}  // namespace Zelvo::Session
