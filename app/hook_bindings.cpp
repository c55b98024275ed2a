#include "app/hook_bindings.h"

namespace grelm {

// No stand-in hooks are left: every caller calls its target directly. A hook
// added for a class that does not exist yet keeps its documented default; one
// whose target comes to exist is bound here until its caller calls the target
// directly.
void BindHooks() {}

std::vector<HookState> ProductionHooks() { return {}; }

}  // namespace grelm
