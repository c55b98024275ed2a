#pragma once

// The process state of match3/ui, for host::ResetProcessStateForTests.
void RegisterUiTestResets();
