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
    StopClip(source);
    if (auto clip = source.clip()) Start(source, *clip, {source.GetInstanceID(), false, 1.0f}, "Play");
  }

  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override {
    Start(source, clip, {source.GetInstanceID(), true, volumeScale}, "PlayOneShot");
  }

  void Stop(const AudioSource& source) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.source == source.GetInstanceID()) {
        Mix_HaltChannel(it->first);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

  void Pause(const AudioSource& source) override {
    if (const int channel = ClipChannel(source); channel >= 0) Mix_Pause(channel);
  }

  void UnPause(const AudioSource& source) override {
    if (const int channel = ClipChannel(source); channel >= 0) Mix_Resume(channel);
  }

  void VolumeChanged(const AudioSource& source) override {
    for (const auto& [channel, voice] : voices_)
      if (voice.source == source.GetInstanceID()) SetVolume(channel, source, voice);
  }

 private:
  // Who plays on a channel. A channel whose sound has ended keeps its entry
  // until the mixer hands it out again, when the new player overwrites it, so
  // a source never reaches a channel that another source now uses.
  struct Voice {
    int source = 0;  // instance id
    bool oneShot = false;
    float scale = 1.0f;
  };

  void Start(const AudioSource& source, const AudioClip& clip, Voice voice, const char* method) {
    if (clip.file().empty()) return;  // a created clip has nothing to sound
    Mix_Chunk* chunk = Chunk(clip.file(), method);
    if (chunk == nullptr) return;
    const int channel = Mix_PlayChannel(-1, chunk, !voice.oneShot && source.loop() ? -1 : 0);
    if (channel < 0) {
      Log::Warning(std::string("MixerAudioBackend: ") + method + ": no free channel: " + Mix_GetError());
      return;
    }
    voices_[channel] = voice;
    SetVolume(channel, source, voice);
  }

  static void SetVolume(int channel, const AudioSource& source, const Voice& voice) {
    const float volume = std::clamp(source.EffectiveVolume() * voice.scale, 0.0f, 1.0f);
    Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  }

  // The channel of the source's own clip; -1 for none.
  int ClipChannel(const AudioSource& source) const {
    for (const auto& [channel, voice] : voices_)
      if (voice.source == source.GetInstanceID() && !voice.oneShot) return channel;
    return -1;
  }

  void StopClip(const AudioSource& source) {
    if (const int channel = ClipChannel(source); channel >= 0) {
      Mix_HaltChannel(channel);
      voices_.erase(channel);
    }
  }

  Mix_Chunk* Chunk(const std::string& file, const char* method) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) Log::Warning(std::string("MixerAudioBackend: ") + method + ": cannot decode " + file + ": " + Mix_GetError());
    chunks_[file] = chunk;  // a file that failed is not tried again
    return chunk;
  }

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, Voice> voices_;  // mixer channel -> who plays on it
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
