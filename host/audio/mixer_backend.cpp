#include "host/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"

namespace host {

class MixerAudioBackend final : public AudioBackend {
 public:
  ~MixerAudioBackend() override {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "mixer"; }

  void Play(const AudioSource& source) override {
    Stop(source);
    auto clip = source.clip();
    if (!clip || clip->file().empty()) return;  // a created clip has nothing to sound
    Mix_Chunk* chunk = Chunk(clip->file());
    if (chunk == nullptr) return;
    const int channel = Mix_PlayChannel(-1, chunk, source.loop() ? -1 : 0);
    if (channel < 0) {
      Log::Warning(std::string("MixerAudioBackend: Play: no free channel: ") + Mix_GetError());
      return;
    }
    channels_[source.GetInstanceID()] = channel;
    VolumeChanged(source);
  }

  void Stop(const AudioSource& source) override {
    if (auto it = channels_.find(source.GetInstanceID()); it != channels_.end()) {
      Mix_HaltChannel(it->second);
      channels_.erase(it);
    }
  }

  void Pause(const AudioSource& source) override {
    if (auto it = channels_.find(source.GetInstanceID()); it != channels_.end()) Mix_Pause(it->second);
  }

  void UnPause(const AudioSource& source) override {
    if (auto it = channels_.find(source.GetInstanceID()); it != channels_.end()) Mix_Resume(it->second);
  }

  void VolumeChanged(const AudioSource& source) override {
    if (auto it = channels_.find(source.GetInstanceID()); it != channels_.end()) {
      const float volume = std::clamp(source.EffectiveVolume(), 0.0f, 1.0f);
      Mix_Volume(it->second, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    }
  }

 private:
  Mix_Chunk* Chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) Log::Warning("MixerAudioBackend: Play: cannot decode " + file + ": " + Mix_GetError());
    chunks_[file] = chunk;  // a file that failed is not tried again
    return chunk;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, int> channels_;  // source instance id -> mixer channel
};

bool AudioDevice::Open() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (std::getenv("GRELM_HEADLESS") != nullptr || (driver != nullptr && std::string(driver) == "dummy")) {
    Log::Info("AudioDevice: Open: headless, sounds are recorded, not played");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("AudioDevice: Open: no sound device (") + SDL_GetError() + "), sounds are recorded, not played");
    return false;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("AudioDevice: Open: no sound device (") + Mix_GetError() + "), sounds are recorded, not played");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(32);
  Audio::SetBackend(std::make_unique<MixerAudioBackend>());
  return true;
}

void AudioDevice::Close() {
  if (Audio::Null() == nullptr) Audio::SetBackend(nullptr);
}

}  // namespace host
