#pragma once

// The process state of match3/rules, for host::ResetProcessStateForTests.
void RegisterRulesTestResets();
