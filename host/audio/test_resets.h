#pragma once

namespace host {

// The process state of host/audio, for ResetProcessStateForTests.
void RegisterAudioTestResets();

}  // namespace host
