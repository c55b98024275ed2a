#pragma once

// The process state of match3/meta, for host::ResetProcessStateForTests.
void RegisterMetaTestResets();
