#pragma once

namespace host {

// The process state of host/input, for ResetProcessStateForTests.
void RegisterInputTestResets();

}  // namespace host
