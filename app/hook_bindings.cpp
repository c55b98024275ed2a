#include "app/hook_bindings.h"

namespace grelm {

// Every stand-in hook left in the code stands in for a class that does not
// exist yet and keeps its documented default, so there is nothing to bind
// now; a hook whose target comes to exist is bound here until its caller
// calls the target directly.
void BindHooks() {}

std::vector<HookState> ProductionHooks() { return {}; }

}  // namespace grelm
