#pragma once

namespace Qv {

// The process state of title/, for host::ResetProcessStateForTests.
void RegisterTitleTestResets();

}  // namespace Qv

// Every game folder's test resets (the title layer sits on top of the kit
// and the framework, so the game's list of lists lives here). Fixtures pass
// it to host::testing::ResetProcessState.
void RegisterGameTestResets();
