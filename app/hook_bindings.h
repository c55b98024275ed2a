#pragma once

#include <string>
#include <vector>

namespace grelm {

// The one place the running game binds the stand-in hooks whose targets
// exist in this program. A hook that remains in the code stands in for a
// class not built yet; the ones listed here have a real target and must be
// bound before the first scene loads.
void BindHooks();

// A hook the running game must bind, and whether it is bound now.
struct HookState {
  std::string name;
  bool bound = false;
};

// Every hook BindHooks binds, as the start-up test checks them.
std::vector<HookState> ProductionHooks();

}  // namespace grelm
