#pragma once

namespace host::testing {

// Registers the test resets of every host folder (and of these fixtures).
void RegisterHostTestResets();

// The one call of the fixtures: registers the host's resets, then the
// layer's above the host (`registerMore`, e.g. the game's
// RegisterGameTestResets), and runs every reset registered in this process
// (host::ResetProcessStateForTests).
void ResetProcessState(void (*registerMore)() = nullptr);

}  // namespace host::testing
