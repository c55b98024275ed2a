/*
 * Plays audio sources through SDL2_mixer, which is loaded at run time. AudioDevice::Open works
 * through the reasons to stay silent, then opens the device and installs the backend; from there
 * calls arrive through the AudioBackend interface. Play and PlayOneShot both end in Start, which
 * fetches a cached chunk, takes a free channel and records who uses it. That channel map is what
 * the stop, pause and volume calls search by instance id. Replacing the backend destroys it, and
 * its destructor closes the device.
 */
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
#include "host/core/shared_library.h"

namespace host {
namespace {

// SDL2_mixer, opened when a sound device is: a run without one (headless,
// the tests) loads neither it nor the codecs it brings along.
struct Mixer {
  // The decltype operands are never evaluated, so these take their types from the SDL_mixer header
  // without needing its symbols at link time. Mix_GetError needs no pointer, being a macro for
  // SDL_GetError.
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  std::string error;
};

// The first call loads the library, later ones return the same table. Check error before calling
// through the pointers, as AudioDevice::Open does.
const Mixer& Mix() {
  static const Mixer mixer = [] {
    // Static, so the library object outlives this lambda and the bound pointers keep their target.
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    Mixer m;
    library.Bind(m.OpenAudio, "Mix_OpenAudio");
    library.Bind(m.AllocateChannels, "Mix_AllocateChannels");
    library.Bind(m.CloseAudio, "Mix_CloseAudio");
    library.Bind(m.FreeChunk, "Mix_FreeChunk");
    library.Bind(m.HaltChannel, "Mix_HaltChannel");
    library.Bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    library.Bind(m.Pause, "Mix_Pause");
    library.Bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    library.Bind(m.Resume, "Mix_Resume");
    library.Bind(m.Volume, "Mix_Volume");
    m.error = library.error();
    return m;
  }();
  return mixer;
}

}  // namespace

class MixerAudioBackend final : public AudioBackend {
 public:
  // The order matters: -1 halts all channels, so no chunk is still being played when it is freed.
  // The last two calls undo the OpenAudio and SDL_InitSubSystem done in AudioDevice::Open. Entries
  // of files that failed to load are null, which Mix_FreeChunk ignores.
  ~MixerAudioBackend() override {
    Mix().HaltChannel(-1);
    for (auto& [file, chunk] : chunks_) Mix().FreeChunk(chunk);
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* Name() const override { return "mixer"; }

  // Restarts the source's own clip and leaves its one-shots sounding. With no clip set, the call
  // still stops the one that was playing.
  void Play(const AudioSource& source) override {
    StopClip(source);
    if (auto clip = source.clip()) Start(source, *clip, {source.GetInstanceID(), false, 1.0f}, "Play");
  }

  // Stops nothing first, so one-shots of a source overlap each other and its clip, each on its own
  // channel.
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override {
    Start(source, clip, {source.GetInstanceID(), true, volumeScale}, "PlayOneShot");
  }

  // Unlike StopClip, this ends the one-shots too.
  void Stop(const AudioSource& source) override {
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->second.source == source.GetInstanceID()) {
        Mix().HaltChannel(it->first);
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Reaches the source's own clip only; its one-shots play on. Channel 0 is valid, hence the test
  // for >= 0.
  void Pause(const AudioSource& source) override {
    if (const int channel = ClipChannel(source); channel >= 0) Mix().Pause(channel);
  }

  void UnPause(const AudioSource& source) override {
    if (const int channel = ClipChannel(source); channel >= 0) Mix().Resume(channel);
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
    // Kept for the life of the voice, so VolumeChanged can work out the volume again for each
    // one-shot.
    float scale = 1.0f;
  };

  void Start(const AudioSource& source, const AudioClip& clip, Voice voice, const char* method) {
    if (clip.file().empty()) return;  // a created clip has nothing to sound
    Mix_Chunk* chunk = Chunk(clip.file(), method);
    if (chunk == nullptr) return;
    // The first -1 asks for any free channel, the last sets no time limit. The loop count is -1
    // for endless and 0 for a single pass, so a one-shot never loops, even on a looping source.
    const int channel = Mix().PlayChannelTimed(-1, chunk, !voice.oneShot && source.loop() ? -1 : 0, -1);
    if (channel < 0) {
      Log::Warning(std::string("MixerAudioBackend: ") + method + ": no free channel: " + Mix_GetError());
      return;
    }
    voices_[channel] = voice;
    // A mixer channel keeps its volume between sounds, so without this the new sound would play at
    // the previous one's level.
    SetVolume(channel, source, voice);
  }

  static void SetVolume(int channel, const AudioSource& source, const Voice& voice) {
    // The lower bound also matters because Mix_Volume takes a negative value as a query and sets
    // nothing.
    const float volume = std::clamp(source.EffectiveVolume() * voice.scale, 0.0f, 1.0f);
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 + 0.5 = 90.1,
    // so 90 instead of 89.
    Mix().Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  }

  // The channel of the source's own clip; -1 for none.
  int ClipChannel(const AudioSource& source) const {
    // At most one entry can match, since Play removes the old clip's entry before it starts
    // another.
    for (const auto& [channel, voice] : voices_)
      if (voice.source == source.GetInstanceID() && !voice.oneShot) return channel;
    return -1;
  }

  void StopClip(const AudioSource& source) {
    if (const int channel = ClipChannel(source); channel >= 0) {
      Mix().HaltChannel(channel);
      voices_.erase(channel);
    }
  }

  Mix_Chunk* Chunk(const std::string& file, const char* method) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    // The final 1 makes the mixer close the file stream, also when decoding fails.
    Mix_Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1);
    if (chunk == nullptr) Log::Warning(std::string("MixerAudioBackend: ") + method + ": cannot decode " + file + ": " + Mix_GetError());
    chunks_[file] = chunk;  // a file that failed is not tried again
    return chunk;
  }

  // Owns the chunks until the destructor; null marks a file that could not be loaded.
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<int, Voice> voices_;  // mixer channel -> who plays on it
};

bool AudioDevice::Open() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  // Tested before the first Mix() call, since that call would load the library.
  if (std::getenv("GRELM_HEADLESS") != nullptr || (driver != nullptr && std::string(driver) == "dummy")) {
    Log::Info("AudioDevice: Open: headless, sounds are recorded, not played");
    return false;
  }
  if (!Mix().error.empty()) {
    Log::Info("AudioDevice: Open: no sound mixer (" + Mix().error + "), sounds are recorded, not played");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("AudioDevice: Open: no sound device (") + SDL_GetError() + "), sounds are recorded, not played");
    return false;
  }
  if (Mix().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Info(std::string("AudioDevice: Open: no sound device (") + Mix_GetError() + "), sounds are recorded, not played");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The limit on sounds at one time: with all 32 channels busy, Start logs a warning and drops the
  // new sound.
  Mix().AllocateChannels(32);
  Audio::SetBackend(std::make_unique<MixerAudioBackend>());
  return true;
}

void AudioDevice::Close() {
  // Skipped when the null backend is already in place, so closing twice, or after a failed Open,
  // does nothing.
  if (Audio::Null() == nullptr) Audio::SetBackend(nullptr);
}

}  // namespace host
