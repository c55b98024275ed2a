#pragma once

namespace host {

// The process state of host/data, for ResetProcessStateForTests.
void RegisterDataTestResets();

}  // namespace host
