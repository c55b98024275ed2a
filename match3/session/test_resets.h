#pragma once

// The process state of match3/session, for host::ResetProcessStateForTests.
void RegisterSessionTestResets();
