#include "app/hook_bindings.h"

namespace grelm {

// Every stand-in hook left in the code stands in for a class that does not
// exist yet and keeps its documented default; none has a target to bind.
void BindHooks() {}

std::vector<HookState> ProductionHooks() { return {}; }

}  // namespace grelm
