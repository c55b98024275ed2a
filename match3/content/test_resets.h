#pragma once

// The process state of match3/content, for host::ResetProcessStateForTests.
void RegisterContentTestResets();
