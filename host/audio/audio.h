#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {

class AudioClip;
class AudioSource;

// Where sounds go. The game talks to sources and the listener; they tell
// the backend what changed. Main thread only.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;
  // The source started (or restarted) its clip from source.time(). Its
  // one-shots go on.
  virtual void Play(const AudioSource& source) = 0;
  // Plays the clip once from its start beside the source's own clip and its
  // other one-shots, at source.EffectiveVolume() times volumeScale (0..1).
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) = 0;
  // Ends the source's clip and every one-shot it started.
  virtual void Stop(const AudioSource& source) = 0;
  // Pausing holds the source's own clip; its one-shots play out.
  virtual void Pause(const AudioSource& source) = 0;
  virtual void UnPause(const AudioSource& source) = 0;
  // Volume, mute or the listener volume changed; source.EffectiveVolume() holds
  // the new level, for its clip and (times their scale) for its one-shots.
  virtual void VolumeChanged(const AudioSource& source) { (void)source; }
};

// The backend of headless runs and tests: plays nothing, remembers what was
// started. Play time comes from the sources themselves, which follow the
// host's unscaled time, so fades can be followed frame by frame.
class NullAudioBackend final : public AudioBackend {
 public:
  struct PlayRecord {
    std::string clip;   // the clip's name
    int source = 0;     // the source's instance id
    float volume = 0;   // the effective volume at the start
    float startTime = 0;  // Time::UnscaledTime() at the start
    bool oneShot = false;  // started by PlayOneShot; volume includes its scale
  };

  const char* Name() const override { return "null"; }
  void Play(const AudioSource& source) override;
  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
  void Stop(const AudioSource& source) override;
  void Pause(const AudioSource&) override {}
  void UnPause(const AudioSource&) override {}

  // Every start, one-shots included, in order.
  const std::vector<PlayRecord>& Plays() const { return plays_; }
  int Stops() const { return stops_; }
  void Clear() {
    plays_.clear();
    stops_ = 0;
  }

 private:
  std::vector<PlayRecord> plays_;
  int stops_ = 0;
};

// The backend in use: the null backend until a device backend is installed
// (the window installs one when the device opens; headless runs and tests
// keep the null one).
class Audio {
 public:
  static AudioBackend& Backend();
  // The backend when it is the null one, else nullptr.
  static NullAudioBackend* Null();
  // nullptr goes back to a fresh null backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // A fresh null backend, listener volume 1, the clip cache forgotten.
  static void ResetForTests();
};

// The one listener: a global volume over every source that does not ignore it.
class AudioListener {
 public:
  static float volume() { return volume_; }
  // Clamped to 0..1; a non-finite value is refused with a log line.
  static void SetVolume(float value);

 private:
  static inline float volume_ = 1.0f;
};

}  // namespace host
