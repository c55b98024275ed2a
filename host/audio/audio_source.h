#pragma once

#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"

namespace host {

class TypeRegistry;

// Plays one clip. Play time follows the host's unscaled time (times the
// pitch), so a source keeps playing through a time scale of 0 and a
// headless run sees the same times as real play. A clip that is not looped
// stops by itself at its end. Deactivating or destroying the source stops it.
//
// Fields in files and clones: clip (the clip's key, see AudioClip), volume,
// pitch, loop, mute, ignoreListenerVolume.
class AudioSource final : public Component {
 public:
  AudioSource() = default;

  // The clip, found by key on first use when only the key is known.
  std::shared_ptr<AudioClip> clip() const;
  // Stops the source when the clip changes.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float value);
  float pitch() const { return pitch_; }
  // Clamped to 0..3 as device backends can play it; a change keeps the play position.
  void SetPitch(float value);
  bool loop() const { return loop_; }
  void SetLoop(bool value);
  bool mute() const { return mute_; }
  void SetMute(bool value);
  // Music sources ignore the listener volume.
  bool ignoreListenerVolume() const { return ignoreListenerVolume_; }
  void SetIgnoreListenerVolume(bool value);
  // What comes out: 0 when muted, else the volume, times the listener
  // volume unless it is ignored.
  float EffectiveVolume() const;

  // From the start of the clip; nothing without a clip or on an inactive object.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused; false once a clip that is not looped has reached its end.
  bool isPlaying() const;
  // Seconds into the clip: 0 when stopped, held while paused, wrapped on a loop.
  float time() const;
  // Moves the play position (clamped to the clip).
  void SetTime(float seconds);

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend void RegisterAudioTypes(TypeRegistry& registry);

  // Clip seconds played since Play, without wrapping.
  double Elapsed() const;
  void NotifyVolume() const;

  mutable std::shared_ptr<AudioClip> clip_;
  std::string clipKey_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool ignoreListenerVolume_ = false;

  bool playing_ = false;
  bool paused_ = false;
  double startUnscaled_ = 0.0;  // host time from which the position counts
  double offset_ = 0.0;         // clip seconds at startUnscaled_
};

// Registers "AudioSource".
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace host
