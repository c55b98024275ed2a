#pragma once

namespace host {

// The process state of host/physics2d, for ResetProcessStateForTests.
void RegisterPhysics2DTestResets();

}  // namespace host
