#include "host/audio/test_resets.h"

#include "host/audio/audio.h"
#include "host/core/test_reset.h"

namespace host {

void RegisterAudioTestResets() {
  // The null backend, full volume, no clips loaded.
  TestReset::Add("host/audio: audio", [] { Audio::ResetForTests(); });
}

}  // namespace host
