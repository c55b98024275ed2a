#pragma once

namespace host {

// The process state of host/core, for ResetProcessStateForTests.
void RegisterCoreTestResets();

}  // namespace host
