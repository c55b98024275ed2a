#include "app/hook_bindings.h"

namespace grelm {

void BindHooks() {}

std::vector<HookState> ProductionHooks() { return {}; }

}  // namespace grelm
