#include "framework/session/session_types.h"

#include "framework/session/session_level.h"
#include "host/data/type_registry.h"

namespace Zelvo::Session {

void RegisterSessionTypes(host::TypeRegistry& registry) {
  (void)registry;
  // Sessions, items, slices and filters.

  // Session scene, menu, places, cameras and levels.
  RegisterSessionLevelTypes(registry);
}

}  // namespace Zelvo::Session
