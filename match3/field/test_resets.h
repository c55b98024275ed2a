#pragma once

// The process state of match3/field, for host::ResetProcessStateForTests.
void RegisterFieldTestResets();
