#pragma once

#include <memory>
#include <string>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"

namespace host {

class TypeRegistry;

// Plays one clip, and beside it any number of one-shots. Play time follows
// the host's unscaled time (times the pitch), so a source keeps playing
// through a time scale of 0 and a headless run sees the same times as real
// play. A clip that is not looped stops by itself at its end. Deactivating,
// disabling or destroying the source stops it, one-shots included.
//
// Fields in files and clones: clip (the clip's key, see AudioClip), volume,
// pitch, loop, mute, ignoreListenerVolume.
class AudioSource final : public Component {
 public:
  AudioSource() = default;

  // The clip, found by key on first use when only the key is known.
  std::shared_ptr<AudioClip> clip() const;
  // Stops the source (one-shots included) when the clip changes.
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
  // Plays the clip once from its start, overlapping the source's own clip and
  // its other one-shots, at the source's volume times volumeScale (clamped to
  // 0..1) with its pitch, mute and listener setting, which it keeps following.
  // The source's clip is left as it is. Nothing on an inactive or disabled
  // source; a null clip or a scale that is not a number is refused with a log line.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Ends the clip and every one-shot.
  void Stop();
  // Hold and go on with the source's own clip; one-shots play out.
  void Pause();
  void UnPause();
  // The source's own clip is playing and not paused; false once a clip that
  // is not looped has reached its end. One-shots do not count.
  bool isPlaying() const;
  // Seconds into the clip: 0 when stopped, held while paused, wrapped on a loop.
  float time() const;
  // Moves the play position (clamped to the clip).
  void SetTime(float seconds);
  // The play position in samples of the clip (per channel): time() times the
  // clip's frequency, rounded down and kept within the clip's sample count;
  // 0 without a clip.
  int timeSamples() const;

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend void RegisterAudioTypes(TypeRegistry& registry);
  friend class AudioListener;

  // Clip seconds played since Play, without wrapping.
  double Elapsed() const;
  // Clip seconds until the longest one-shot ends; 0 or less when none sounds.
  double OneShotsLeft() const;
  // Restarts the one-shot count from now, as the pitch is about to change.
  void MarkOneShots();
  // The clip (even paused) or a one-shot may be heard, so volume changes matter.
  bool Sounding() const;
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
  double oneShotsLeft_ = 0.0;   // OneShotsLeft() at oneShotsMark_
  double oneShotsMark_ = 0.0;   // host time
};

// Registers "AudioSource".
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace host
