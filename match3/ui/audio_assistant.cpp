/*
 * Plays music on one audio source and short effects on another, with the volumes and the mute
 * switch kept in Prefs. Awake binds the sources and builds the full names that every lookup
 * compares. PlayMusic and MuteButton both work through CrossFade, the one place where the music
 * clip changes. Shot filters repeated names through mixBuffer, which is static and emptied by
 * MixBufferRoutine. Muting affects the music alone.
 */
#include "match3/ui/audio_assistant.h"

#include <algorithm>
#include <cmath>

#include "core/utils.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/data/key_value_store.h"
#include "match3/session/project.h"

namespace {

std::string FullName(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}

// Saved data may hold anything: a value that is no volume reads as the default.
float StoredVolume(const char* key, float fallback) {
  const float v = host::Prefs::GetFloat(key, fallback);
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// A track without a key gives nullptr, which CrossFade takes as a request for silence.
std::shared_ptr<host::AudioClip> AudioAssistant::MusicTrack::Clip() const {
  return track.empty() ? nullptr : host::AudioClip::Get(track);
}

float AudioAssistant::musicVolume() { return StoredVolume(kMusicVolumeKey, 0.5f); }
void AudioAssistant::SetMusicVolume(float value) { host::Prefs::SetFloat(kMusicVolumeKey, value); }
float AudioAssistant::sfxVolume() { return StoredVolume(kSfxVolumeKey, 1.0f); }
void AudioAssistant::SetSfxVolume(float value) { host::Prefs::SetFloat(kSfxVolumeKey, value); }

float AudioAssistant::MusicVolumeMax() {
  const Project* project = Project::main();
  return project ? project->music_volume_max : 1.0f;
}

// The order of the sources on the object decides their roles: the first carries music, the second
// effects. With a single source sfx stays empty and effects are silent.
void AudioAssistant::FindSources() {
  std::vector<host::AudioSource*> sources = GetComponents<host::AudioSource>();
  music = host::Ref<host::AudioSource>(sources.size() > 0 ? sources[0] : nullptr);
  sfx = host::Ref<host::AudioSource>(sources.size() > 1 ? sources[1] : nullptr);
}

void AudioAssistant::Awake() {
  FindSources();
  // Writing back what was just read stores the defaults on a first run and replaces a value that
  // is not finite.
  SetSfxVolume(sfxVolume());
  SetMusicVolume(musicVolume());
  ChangeMusicVolume(musicVolume());
  ChangeSFXVolume(sfxVolume());
  UpdatePath();
  mute = host::Prefs::GetInt(kMuteKey, 0) == 1;
}

// Started on every activation: a routine stops with its object, and a
// buffer that is never cleared again would silence every effect.
void AudioAssistant::OnEnable() {
  mixBuffer.clear();
  StartRoutine(MixBufferRoutine());
}

void AudioAssistant::ChangeMusicVolume(float v) {
  SetMusicVolume(v);
  // The ceiling applies to the source, not to the store: a setting of 0.5 under a ceiling of 0.8
  // plays at 0.4, and 0.5 stays saved.
  if (music) music->SetVolume(musicVolume() * MusicVolumeMax());
}

void AudioAssistant::ChangeSFXVolume(float v) {
  SetSfxVolume(v);
  if (sfx) sfx->SetVolume(sfxVolume());
}

// Lookups compare fullName only, so a changed name or path has no effect until this runs again.
void AudioAssistant::UpdatePath() {
  for (Sound& s : sounds) s.fullName = FullName(s.path, s.name);
  for (MusicTrack& t : tracks) t.fullName = FullName(t.path, t.name);
}

std::shared_ptr<host::AudioClip> AudioAssistant::FindTrackClip(const std::string& fullName) const {
  std::shared_ptr<host::AudioClip> clip;
  for (const MusicTrack& t : tracks)
    if (t.fullName == fullName) clip = t.Clip();
  return clip;
}

// currentTrack is never set to the empty text, so an empty name always fades out.
void AudioAssistant::PlayMusic(const std::string& trackName) {
  if (!trackName.empty() && trackName == currentTrack) return;
  // Recorded even while muted, so that MuteButton later brings back the track asked for last.
  if (!trackName.empty()) currentTrack = trackName;
  StartRoutine(CrossFade(FindTrackClip(trackName)));
}

void AudioAssistant::MuteButton() {
  mute = !mute;
  host::Prefs::SetInt(kMuteKey, mute ? 1 : 0);
  host::Prefs::Save();
  if (mute)
    StartRoutine(CrossFade(nullptr));
  else
    StartRoutine(CrossFade(FindTrackClip(currentTrack)));
}

bool AudioAssistant::IsMusicPlaying() const { return music && music->clip() && music->isPlaying(); }

// Real time throughout, so the music changes while a page holds the game at a time scale of 0.
host::Routine AudioAssistant::CrossFade(std::shared_ptr<host::AudioClip> to) {
  // Serves both as seconds and as a fraction of the full level: the fade-out starts at a tenth of
  // that level and lasts about 0.1 s.
  float t = 0.1f;
  if (music && music->clip()) {
    while (t > 0.0f) {
      // The source can disappear during a yield, so it is tested again on every pass.
      if (!music) co_return;
      music->SetVolume(t * musicVolume() * MusicVolumeMax());
      t -= host::Time::UnscaledDeltaTime();
      co_yield nullptr;
    }
  }
  if (!music) co_return;
  music->SetClip(to);
  // Mute is read after the fade-out, so a switch made during it still counts.
  if (!to || mute) {
    music->Stop();
    co_return;
  }
  t = 0.0f;
  if (!music->isPlaying()) music->Play();
  while (t < 0.3f) {
    if (!music) co_return;
    music->SetVolume(t * musicVolume() * MusicVolumeMax());
    t += host::Time::UnscaledDeltaTime();
    co_yield nullptr;
  }
  // The ramp ends near 0.3 of the level, so the full one is set here: about 0.12, then 0.4, for a
  // setting of 0.5 and a ceiling of 0.8.
  if (music) music->SetVolume(musicVolume() * MusicVolumeMax());
}

host::Routine AudioAssistant::MixBufferRoutine() {
  float t = 0.0f;
  for (;;) {
    // Tested before the frame's time is added: with a delay of 0.02 and frames of 0.016 s, t goes
    // 0, 0.016, 0.032, so the buffer empties on every second frame.
    if (t >= mixBufferClearDelay) {
      mixBuffer.clear();
      t = 0.0f;
    }
    t += host::Time::UnscaledDeltaTime();
    co_yield nullptr;
  }
}

const AudioAssistant::Sound* AudioAssistant::GetSoundByName(const std::string& fullName) const {
  for (const Sound& s : sounds)
    if (s.fullName == fullName) return &s;
  return nullptr;
}

void AudioAssistant::Shot(const std::string& clip) {
  AudioAssistant* self = main();
  if (!self) return;
  const Sound* sound = self->GetSoundByName(clip);
  if (!sound || sound->clips.empty()) return;
  if (std::find(mixBuffer.begin(), mixBuffer.end(), clip) != mixBuffer.end()) return;
  // Holds the sound's name, not the picked clip, so two random variants of one name cannot sound
  // together. It is entered before the clip is fetched, so a name whose key yields no clip is held
  // back as well.
  mixBuffer.push_back(clip);
  const std::string key = Kestav::GameCore::Utils::GetRandom(sound->clips);
  if (auto picked = host::AudioClip::Get(key)) self->PlayOneShot(picked);
}

void AudioAssistant::PlayOneShot(const std::shared_ptr<host::AudioClip>& clip) {
  if (!sfx || !sfx->gameObject().activeInHierarchy()) return;
  // The scale of 1 leaves the loudness to the source's own volume, which ChangeSFXVolume sets.
  sfx->PlayOneShot(clip, 1.0f);
}
