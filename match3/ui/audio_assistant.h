#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

// The kit's audio manager: background music by track name with a short
// cross-fade, named effects played once with a random clip per name (the
// same name at most once per mix-buffer period), and the music and effect
// volumes and the music mute switch kept in the persistent store.
class AudioAssistant : public Kestav::GameCore::SingletonAssistant<AudioAssistant> {
 public:
  static constexpr const char* kMusicVolumeKey = "Music Volume";
  static constexpr const char* kSfxVolumeKey = "SFX Volume";
  static constexpr const char* kMuteKey = "Mute";

  // Clips are named by their key (see host::AudioClip), which is what scene
  // files hold.
  struct MusicTrack {
    std::string name;
    std::string path;
    std::string fullName;  // path + "/" + name, or name alone without a path
    std::string track;
    std::shared_ptr<host::AudioClip> Clip() const;
  };
  struct Sound {
    std::string name;
    std::string path;
    std::string fullName;
    std::vector<std::string> clips;
  };

  host::Ref<host::AudioSource> music;
  host::Ref<host::AudioSource> sfx;
  std::vector<MusicTrack> tracks;
  std::vector<Sound> sounds;
  static inline std::vector<std::string> mixBuffer;
  static inline float mixBufferClearDelay = 0.02f;
  bool mute = false;
  // The last non-empty track asked for; empty for none.
  std::string currentTrack;

  AudioAssistant() = default;

  // The stored settings, 0.5 and 1 when missing (or unreadable).
  static float musicVolume();
  static void SetMusicVolume(float value);
  static float sfxVolume();
  static void SetSfxVolume(float value);

  void ChangeMusicVolume(float v);
  void ChangeSFXVolume(float v);
  void PlayMusic(const std::string& trackName);
  void MuteButton();
  bool IsMusicPlaying() const;
  static void Shot(const std::string& clip);
  const Sound* GetSoundByName(const std::string& fullName) const;
  void UpdatePath();

  host::Routine CrossFade(std::shared_ptr<host::AudioClip> to);
  host::Routine MixBufferRoutine();

  void Awake() override;
  void OnEnable() override;

 private:
  // The clip of the last track of that full name; nullptr when none matches.
  std::shared_ptr<host::AudioClip> FindTrackClip(const std::string& fullName) const;
  // Project's ceiling on the music volume; 1 without project settings.
  static float MusicVolumeMax();
  void FindSources();
  // Plays the clip once on the effect source, overlapping whatever plays there.
  void PlayOneShot(const std::shared_ptr<host::AudioClip>& clip);
};
