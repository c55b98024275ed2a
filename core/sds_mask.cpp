/*
 * On waking, checks the required symbols against the main Content's list and destroys the owning
 * object at the first one missing.
 */
#include "core/sds_mask.h"

#include <algorithm>

#include "core/content.h"
#include "host/core/game_object.h"
#include "host/core/log.h"

namespace Kestav::GameCore {

void SDSMask::Awake() {
  Content* registry = Content::main();
  // Without a registry nothing can be checked, so the object stays.
  if (registry == nullptr) {
    host::Log::Error("SDSMask: Awake: Content manager is not found");
    return;
  }
  for (const std::string& requirement : requirements) {
    const auto& symbols = registry->SDSymbols;
    if (std::find(symbols.begin(), symbols.end(), requirement) == symbols.end()) {
      host::Object::Destroy(gameObject());
      return;
    }
  }
}

}  // namespace Kestav::GameCore
