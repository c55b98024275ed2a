#pragma once

#include <cstdint>
#include <string>

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/data/type_registry.h"

namespace Zelvo::Common {

class PersistenceUserPrefs;

// The music and sound half of the persistent services: one music track at
// a time across scene loads, asked for by name, loaded from an object
// template, faded in, kept playing and faded out when another track (or
// none) is asked for; a quiet envelope lowers it for a while. Also sets the
// listener volume from the current user.
//
// The services derive from it (beside LoadableComponent), call
// LoadMusicAndSounds from their loading hook and UpdateMusicAndSounds from
// their per-frame hook, and answer the three hooks below. Requests only
// change the next name; the machine reacts on the next update.
class PersistenceMusicAndSounds {
 public:
  enum class MusicPhases : std::int32_t { None = 0, Loading = 1, FadingIn = 2, Playing = 3, FadingOut = 4 };

  // Settings (scene data).
  float SoundGlobalVolume = 1.0f;
  // Template name prefix of the tracks: the track "Theme" is the template
  // MusicSourcePathAndPrefix + "Theme".
  std::string MusicSourcePathAndPrefix;
  std::string DefaultMusicName;
  float MusicFadeInTime = 1.0f;
  float MusicFadeOutTime = 3.0f;
  float MusicFastFadeInTime = 0.5f;
  float MusicFastFadeOutTime = 1.0f;
  float MusicStoppedLagTime = 5.0f;
  float MusicQuietBeginTime = 1.0f;
  float MusicQuietEndTime = 1.0f;
  float MusicQuietDefaultVolume = 0.5f;
  float MusicGlobalVolume = 1.0f;

  PersistenceMusicAndSounds() = default;
  PersistenceMusicAndSounds(const PersistenceMusicAndSounds&) = delete;
  PersistenceMusicAndSounds& operator=(const PersistenceMusicAndSounds&) = delete;
  virtual ~PersistenceMusicAndSounds() = default;

  void PlayMusic(const std::string& name) { PlayMusicInner(name, false); }
  void PlayMusicFast(const std::string& name) { PlayMusicInner(name, true); }
  void StopMusic();
  void KillMusic();
  // A time of 0 or below ends the envelope; a volume below 0 means MusicQuietDefaultVolume.
  void SetMusicQuiet(float time, float volume);

  const std::string& CurrentMusic() const { return currentMusicName; }
  const std::string& NextMusic() const { return nextMusicName; }
  MusicPhases MusicPhase() const { return musicPhase; }
  bool IsMusicFadingOrLoading() const;
  bool IsMusicPlaying(bool isStillPlaying) const;
  float GetMusicPlayTime() const;
  float GetMusicPlayLength() const;
  host::AudioSource* GetCurrentMusicAudio() const { return currentMusic.get(); }

  void RefreshMusicVolume();
  void RefreshSoundVolume();
  void LoadMusicAndSounds();
  // With dt the frame time (host::Time::DeltaTime()).
  void UpdateMusicAndSounds();

  // Registers the settings above as fields of the services' type T (the
  // fields are declared here, so they are registered through T's pointers).
  template <class T>
  static void ReflectMusicFields(host::TypeBuilder<T>& type) {
    using S = PersistenceMusicAndSounds;
    type.Field("SoundGlobalVolume", static_cast<float T::*>(&S::SoundGlobalVolume))
        .Field("MusicSourcePathAndPrefix", static_cast<std::string T::*>(&S::MusicSourcePathAndPrefix))
        .Field("DefaultMusicName", static_cast<std::string T::*>(&S::DefaultMusicName))
        .Field("MusicFadeInTime", static_cast<float T::*>(&S::MusicFadeInTime))
        .Field("MusicFadeOutTime", static_cast<float T::*>(&S::MusicFadeOutTime))
        .Field("MusicFastFadeInTime", static_cast<float T::*>(&S::MusicFastFadeInTime))
        .Field("MusicFastFadeOutTime", static_cast<float T::*>(&S::MusicFastFadeOutTime))
        .Field("MusicStoppedLagTime", static_cast<float T::*>(&S::MusicStoppedLagTime))
        .Field("MusicQuietBeginTime", static_cast<float T::*>(&S::MusicQuietBeginTime))
        .Field("MusicQuietEndTime", static_cast<float T::*>(&S::MusicQuietEndTime))
        .Field("MusicQuietDefaultVolume", static_cast<float T::*>(&S::MusicQuietDefaultVolume))
        .Field("MusicGlobalVolume", static_cast<float T::*>(&S::MusicGlobalVolume));
  }

 protected:
  // The object the tracks are created under, so they live as long as it
  // does; nullptr makes them roots that survive scene loads.
  virtual host::GameObject* OnGettingMusicOwner() { return nullptr; }
  // The user whose volumes apply; nullptr counts as full volume. The
  // default asks the saved-data root the records know.
  virtual PersistenceUserPrefs* OnGettingMusicUser();
  // The console switch: progress lines of the machine.
  virtual bool IsMusicConsole() const;

 private:
  void PlayMusicInner(const std::string& name, bool isFastFading);
  void ProcessMusicAndSounds(float dt);
  void ProcessMusicPhase();
  void LoadNextMusic();
  void DropLoadedMusic();
  void DropCurrentMusic();
  void Console(const std::string& text) const;
  static std::string Describe(const host::Ref<host::AudioSource>& source);

  MusicPhases musicPhase = MusicPhases::None;
  float musicFadingVolume = 0.0f;
  float musicQuietTimer = 0.0f;
  float musicQuietTime = -1.0f;
  float musicQuietVolume = 1.0f;
  float musicQuietTargetVolume = -1.0f;
  host::Ref<host::AudioSource> currentMusic;
  std::string currentMusicName;
  bool currentMusicIsFastFading = false;
  float currentMusicPlayTime = 0.0f;
  std::string nextMusicName;
  bool nextMusicIsFastFading = false;
  std::string loadedMusicName;
  host::Ref<host::AudioSource> loadedMusic;
};

const char* ToString(PersistenceMusicAndSounds::MusicPhases phase);

}  // namespace Zelvo::Common
