#pragma once

#include <memory>

#include "host/audio/audio.h"

namespace host {

// Plays sources on the sound device through SDL2_mixer: one mixer channel a
// playing source and one more for each of its one-shots, chunks decoded once
// per clip file. Created only when a
// device opens; headless runs and tests keep the null backend.
class MixerAudioBackend;

class AudioDevice {
 public:
  // Opens the sound device and installs its backend. Keeps the null backend
  // (and says so in one log line) when there is no device, when
  // SDL_AUDIODRIVER is "dummy" or when GRELM_HEADLESS is set. True when the
  // device backend is in use.
  static bool Open();
  // Goes back to the null backend and closes the device.
  static void Close();
};

}  // namespace host
