/*
 * Runs the music as a small state machine that UpdateMusicAndSounds steps once a frame. Requests
 * write nextMusicName, and ProcessMusicPhase acts on how it compares with currentMusicName and
 * loadedMusicName. A change of track goes Playing, Loading, FadingOut, then FadingIn or Playing:
 * the new track is loaded while the old one still exists, and they are swapped once the old one is
 * silent. The volume heard is a product of several factors that RefreshMusicVolume combines, so
 * code that changes a factor must see that it is called.
 */
#include "framework/common/persistence_music.h"

#include <algorithm>

#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_user_prefs.h"
#include "host/audio/audio.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/data/clone.h"
#include "host/data/templates.h"

namespace Zelvo::Common {

namespace {
// A pass changes the phase at most a handful of times in a frame; this only
// guards against a cycle nobody foresaw.
constexpr int kMaxPasses = 16;
}  // namespace

const char* ToString(PersistenceMusicAndSounds::MusicPhases phase) {
  using P = PersistenceMusicAndSounds::MusicPhases;
  switch (phase) {
    case P::None: return "None";
    case P::Loading: return "Loading";
    case P::FadingIn: return "FadingIn";
    case P::Playing: return "Playing";
    case P::FadingOut: return "FadingOut";
  }
  return "?";
}

PersistenceUserPrefs* PersistenceMusicAndSounds::OnGettingMusicUser() {
  PersistencePrefs* prefs = PersistenceGlobals::CurrentPrefs();
  return prefs ? prefs->GetCurrentUser() : nullptr;
}

bool PersistenceMusicAndSounds::IsMusicConsole() const { return PersistenceGlobals::IsConsoleOn(); }

void PersistenceMusicAndSounds::Console(const std::string& text) const {
  if (IsMusicConsole())
    host::Log::Info(std::string("ProcessMusicAndSounds(): PHASE:") + ToString(musicPhase) + ", " + text);
}

std::string PersistenceMusicAndSounds::Describe(const host::Ref<host::AudioSource>& source) {
  if (host::AudioSource* s = source.get()) return s->ToString();
  return "null";
}

// ---- requests -------------------------------------------------------------------

void PersistenceMusicAndSounds::PlayMusicInner(const std::string& name, bool isFastFading) {
  // An empty name is a stop request: the current track stays and fades out over the next updates.
  if (name.empty()) {
    nextMusicName.clear();
    DropLoadedMusic();
    return;
  }
  // Asking again for the name already pending keeps the loaded track and updates just the fade
  // speed.
  if (nextMusicName.empty() || name != nextMusicName) {
    DropLoadedMusic();
    // The current track is wanted back, for example "A" again while "A" fades out for "B". Making
    // both names equal lets FadingOut turn into FadingIn from the volume reached so far, without
    // loading "A" a second time.
    if (name == currentMusicName) {
      currentMusicIsFastFading = isFastFading;
      nextMusicIsFastFading = isFastFading;
      nextMusicName = currentMusicName;
      RefreshMusicVolume();
      return;
    }
    nextMusicName = name;
  }
  nextMusicIsFastFading = isFastFading;
}

void PersistenceMusicAndSounds::StopMusic() {
  // nextMusicIsFastFading is left as it was, so the fade out runs at the speed of the last named
  // request.
  nextMusicName.clear();
  DropLoadedMusic();
}

void PersistenceMusicAndSounds::KillMusic() {
  nextMusicName.clear();
  DropLoadedMusic();
  // Skips the fade: the phase is reset here because DropCurrentMusic leaves it alone.
  musicPhase = MusicPhases::None;
  DropCurrentMusic();
}

void PersistenceMusicAndSounds::SetMusicQuiet(float time, float volume) {
  if (time <= 0.0f) {
    musicQuietTime = -1.0f;
    musicQuietVolume = 1.0f;
    RefreshMusicVolume();
    return;
  }
  // A running envelope is not restarted or extended; a new one is accepted after it ends or is
  // cancelled with a time of 0.
  if (musicQuietTime > 0.0f) return;
  musicQuietTime = time;
  musicQuietTimer = 0.0f;
  musicQuietTargetVolume = volume < 0.0f ? MusicQuietDefaultVolume : volume;
}

// ---- queries ----------------------------------------------------------------------

bool PersistenceMusicAndSounds::IsMusicFadingOrLoading() const {
  return musicPhase == MusicPhases::Loading || musicPhase == MusicPhases::FadingIn ||
         musicPhase == MusicPhases::FadingOut;
}

bool PersistenceMusicAndSounds::IsMusicPlaying(bool isStillPlaying) const {
  if (musicPhase != MusicPhases::Playing) return false;
  // The phase stays Playing after a non looped track has ended, so this flag asks for the source
  // itself to be looked at too.
  if (isStillPlaying) {
    host::AudioSource* source = currentMusic.get();
    if (source && !source->isPlaying() && currentMusicPlayTime >= MusicStoppedLagTime) return false;
  }
  return true;
}

float PersistenceMusicAndSounds::GetMusicPlayTime() const {
  // Gives 0 during fades although the track may be audible. The value is accumulated playing time,
  // not a position in the clip, so a looped track can exceed GetMusicPlayLength.
  return musicPhase == MusicPhases::Playing && currentMusic ? currentMusicPlayTime : 0.0f;
}

float PersistenceMusicAndSounds::GetMusicPlayLength() const {
  if (musicPhase != MusicPhases::Playing || !currentMusic) return 0.0f;
  auto clip = currentMusic->clip();
  return clip ? clip->length() : 0.0f;
}

// ---- volumes ----------------------------------------------------------------------

void PersistenceMusicAndSounds::RefreshMusicVolume() {
  host::AudioSource* source = currentMusic.get();
  if (!source) return;
  PersistenceUserPrefs* user = OnGettingMusicUser();
  float userVolume = user ? user->MusicVolume : 1.0f;
  // With a user volume of 0.8, a fade at 0.5, a quiet factor of 0.5 and a global volume of 1, the
  // source gets 0.2.
  source->SetVolume(userVolume * musicFadingVolume * musicQuietVolume * MusicGlobalVolume);
}

void PersistenceMusicAndSounds::RefreshSoundVolume() {
  PersistenceUserPrefs* user = OnGettingMusicUser();
  float userVolume = user ? user->SoundVolume : 1.0f;
  // Music is not affected by this, because LoadNextMusic makes each track ignore the listener
  // volume.
  host::AudioListener::SetVolume(userVolume * SoundGlobalVolume);
}

// ---- the machine ------------------------------------------------------------------

void PersistenceMusicAndSounds::LoadMusicAndSounds() {
  musicPhase = MusicPhases::None;
  musicQuietTime = -1.0f;
  // This just queues the default track; it is loaded and started by the next update.
  if (!DefaultMusicName.empty()) PlayMusicInner(DefaultMusicName, false);
}

void PersistenceMusicAndSounds::UpdateMusicAndSounds() {
  const float dt = host::Time::DeltaTime();
  if (musicQuietTime > 0.0f) {
    const float b = MusicQuietBeginTime;
    const float q = musicQuietTime;
    const float e = MusicQuietEndTime;
    const float t = musicQuietTargetVolume;
    musicQuietTimer += dt;
    float a;
    // The factor a is 1 at normal volume and 0 at the quiet volume: it falls during b, stays 0 for
    // q and rises during e. With b = 1, q = 3, e = 1 and t = 0.5, the volume is 0.75 at 0.5
    // seconds, 0.5 at 2 seconds, 0.625 at 4.25 seconds, and the envelope ends at 5.
    if (musicQuietTimer < b)
      a = b <= 0.0f ? 0.0f : std::clamp(1.0f - musicQuietTimer / b, 0.0f, 1.0f);
    else if (musicQuietTimer < b + q)
      a = 0.0f;
    else
      a = e <= 0.0f ? 1.0f : std::clamp((musicQuietTimer - (b + q)) / e, 0.0f, 1.0f);
    musicQuietVolume = t + (1.0f - t) * a;
    if (musicQuietTimer >= b + q + e) {
      musicQuietTime = -1.0f;
      musicQuietVolume = 1.0f;
    }
    // The Playing phase does not set the volume, so the envelope has to push its own changes.
    RefreshMusicVolume();
  }

  host::AudioSource* source = currentMusic.get();
  // The fade moves before the phase step, so a fade that completes now also changes the phase in
  // this frame. A source that has already stopped counts as faded out at once.
  if (musicPhase == MusicPhases::FadingOut) {
    if (!source || !source->isPlaying()) {
      musicFadingVolume = 0.0f;
    } else {
      // The incoming request decides how fast the old track leaves. At a fade time of 3 seconds, a
      // frame of 0.03 seconds takes 0.01 off the volume.
      const float time = nextMusicIsFastFading ? MusicFastFadeOutTime : MusicFadeOutTime;
      musicFadingVolume = time <= 0.0f ? 0.0f : std::max(0.0f, musicFadingVolume - dt / time);
    }
  } else if (musicPhase == MusicPhases::FadingIn) {
    const float time = currentMusicIsFastFading ? MusicFastFadeInTime : MusicFadeInTime;
    musicFadingVolume = time <= 0.0f ? 1.0f : std::min(1.0f, musicFadingVolume + dt / time);
  }

  ProcessMusicAndSounds(dt);
}

void PersistenceMusicAndSounds::ProcessMusicAndSounds(float dt) {
  // Steps until the phase settles, so a chain finishes in one frame. A looped track requested from
  // silence goes None, Loading, FadingOut, FadingIn, and the fourth pass changes nothing and ends
  // the loop.
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    const MusicPhases before = musicPhase;
    ProcessMusicPhase();
    if (musicPhase == before) break;
    RefreshMusicVolume();
    Console(std::string("New phase, last was:") + ToString(before));
  }
  if (host::AudioSource* source = currentMusic.get(); source && source->isPlaying()) currentMusicPlayTime += dt;
}

void PersistenceMusicAndSounds::ProcessMusicPhase() {
  switch (musicPhase) {
    case MusicPhases::None:
      if (!nextMusicName.empty()) musicPhase = MusicPhases::Loading;
      return;

    case MusicPhases::Loading:
      // With both the next and the loaded name empty, FadingOut later swaps in nothing and ends in
      // None.
      if (nextMusicName.empty()) {
        Console("Nothing to load because no next name!");
        DropLoadedMusic();
        musicPhase = MusicPhases::FadingOut;
        return;
      }
      if (nextMusicName == currentMusicName && currentMusic) {
        Console("Current and next are same and there is current so it will be faded back:" + Describe(currentMusic) +
                ", name:" + currentMusicName);
        DropLoadedMusic();
        musicPhase = MusicPhases::FadingIn;
        return;
      }
      if (loadedMusic && loadedMusicName == nextMusicName) {
        Console("Next music is already loaded:" + Describe(loadedMusic) + ", name:" + loadedMusicName);
      } else {
        LoadNextMusic();
      }
      if (loadedMusic && !loadedMusicName.empty()) {
        Console("Next music was loaded:" + Describe(loadedMusic) + ", name:" + loadedMusicName);
        musicPhase = MusicPhases::FadingOut;
        return;
      }
      // Nothing could be loaded: the request is dropped, the current track
      // (or silence) comes back, and nothing is tried again.
      DropLoadedMusic();
      // Equal names are what prevent a retry, since FadingIn would go back to Loading on a
      // difference. If "Boss" has no template while "Theme" plays at full fade volume, "Theme"
      // returns to Playing in the same frame.
      nextMusicName = currentMusicName;
      Console("No next music was loaded, the current will be back:" + Describe(currentMusic) +
              ", name:" + currentMusicName);
      musicPhase = currentMusic ? MusicPhases::FadingIn : MusicPhases::None;
      return;

    case MusicPhases::FadingIn:
      RefreshMusicVolume();
      if (nextMusicName != currentMusicName || nextMusicName.empty()) {
        Console("Next is changed so it goes to loading. The current was " + Describe(currentMusic) +
                ", name:" + currentMusicName + ", the next name:" + nextMusicName);
        musicPhase = MusicPhases::Loading;
        return;
      }
      // A fade back can reach a source that stopped meanwhile, so it is started again.
      if (host::AudioSource* source = currentMusic.get(); source && !source->isPlaying()) source->Play();
      if (musicFadingVolume >= 1.0f) {
        Console("Current music is faded in:" + Describe(currentMusic) + ", name:" + currentMusicName);
        musicPhase = MusicPhases::Playing;
      }
      return;

    case MusicPhases::Playing:
      if (nextMusicName != currentMusicName || nextMusicName.empty()) {
        Console("Next is changed so it goes to loading. The current was " + Describe(currentMusic) +
                ", name:" + currentMusicName + ", the next name:" + nextMusicName);
        musicPhase = MusicPhases::Loading;
      }
      return;

    case MusicPhases::FadingOut: {
      RefreshMusicVolume();
      if (nextMusicName == currentMusicName && !nextMusicName.empty()) {
        Console("Change to fading in because the next and current is the same:" + Describe(currentMusic) +
                ", name:" + currentMusicName);
        DropLoadedMusic();
        musicPhase = MusicPhases::FadingIn;
        return;
      }
      // Without a current track there is nothing to wait for; otherwise the swap below waits for a
      // fade volume of 0.
      if (!currentMusic)
        musicFadingVolume = 0.0f;
      else if (musicFadingVolume > 0.0f)
        return;
      // The request changed during the fade, which emptied loadedMusicName. The new track is
      // loaded now, and the swap follows with the old one already silent.
      if (nextMusicName != loadedMusicName) {
        Console("Faded out but no next music loaded (but has name:" + nextMusicName + ")");
        DropLoadedMusic();
        musicPhase = MusicPhases::Loading;
        return;
      }
      // This must come before the assignment, or it would destroy the track just taken over.
      DropCurrentMusic();
      currentMusic = loadedMusic;
      currentMusicName = loadedMusicName;
      currentMusicIsFastFading = nextMusicIsFastFading;
      currentMusicPlayTime = 0.0f;
      nextMusicName = currentMusicName;
      // Ownership has moved to currentMusic, so the reference is merely released; DropLoadedMusic
      // would destroy the playing object.
      loadedMusic.reset();
      loadedMusicName.clear();
      host::AudioSource* source = currentMusic.get();
      // This is how a stop ends: nothing was loaded, so nothing replaces the old track.
      if (!source) {
        musicPhase = MusicPhases::None;
        return;
      }
      source->Play();
      // Looped tracks start at 0 and fade in, while others start at full fade volume so that their
      // beginning is heard.
      if (source->loop()) {
        Console("Looped music will be faded in:" + Describe(currentMusic) + ", name:" + currentMusicName);
        musicFadingVolume = 0.0f;
        musicPhase = MusicPhases::FadingIn;
      } else {
        Console("Non looped music will be played instantly:" + Describe(currentMusic) + ", name:" + currentMusicName);
        musicFadingVolume = 1.0f;
        musicPhase = MusicPhases::Playing;
      }
      return;
    }
  }
}

void PersistenceMusicAndSounds::LoadNextMusic() {
  // Success shows in loadedMusic and loadedMusicName being set; the early returns leave them
  // untouched, and the Loading phase checks them afterwards.
  if (MusicSourcePathAndPrefix.empty()) return;
  const std::string path = MusicSourcePathAndPrefix + nextMusicName;
  std::string error;
  host::GameObject* source = host::Templates::Find(path, &error);
  if (!source) {
    Console("No music template: " + error);
    return;
  }
  host::GameObject* owner = OnGettingMusicOwner();
  host::GameObject& track = host::Instantiate(*source, owner ? &owner->transform() : nullptr);
  track.SetActive(true);
  if (!owner) host::Object::DontDestroyOnLoad(track);
  host::AudioSource* audio = track.GetComponent<host::AudioSource>();
  if (!audio) {
    // Reported once: the object goes and the request is dropped with it.
    host::Log::Error("PersistenceGlobals: ProcessMusicAndSounds: Wrong typed source of music:" + track.ToString() +
                     ", loaded from:" + path);
    host::Object::Destroy(track);
    return;
  }
  audio->SetIgnoreListenerVolume(true);
  // The track has to stay silent until the swap calls Play, as the old one may still be fading
  // out.
  audio->SetVolume(0.0f);
  audio->Stop();
  loadedMusic = audio;
  loadedMusicName = nextMusicName;
  Console("New music source is loaded:" + Describe(loadedMusic) + ", path:" + path);
}

void PersistenceMusicAndSounds::DropLoadedMusic() {
  // The cleared name tells FadingOut that a pending request still has to be loaded.
  loadedMusicName.clear();
  if (host::AudioSource* source = loadedMusic.get()) {
    source->Stop();
    host::Object::Destroy(source->gameObject());
  }
  loadedMusic.reset();
}

void PersistenceMusicAndSounds::DropCurrentMusic() {
  if (host::AudioSource* source = currentMusic.get()) {
    source->Stop();
    host::Object::Destroy(source->gameObject());
  }
  currentMusic.reset();
  // With the name cleared, a later request for the same track loads it anew instead of being taken
  // as a return to the current one.
  currentMusicName.clear();
}

}  // namespace Zelvo::Common
