/*
 * Drives a game scene through its actions, from Loading through Start to Iddle or to further
 * actions that the game's own hook answers with. Scene and menu hooks feed ProcessActions, which
 * keeps asking OnSessionIsProcessingAction until the answer repeats the action asked about. Each
 * update moves the action on first and then the sessions directly below the scene, unless a
 * disabled menu holds both back. Leaving the play saves before the action returns to Iddle. Music,
 * cameras and saved data are reached through globals, and their absence is tolerated.
 */
#include "framework/session/session_scene.h"

#include <utility>

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/common/level_source.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/session/session.h"
#include "framework/session/session_menu.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/toolkit_objects.h"
#include "framework/visuals/fader_sprite.h"
#include "framework/visuals/ortho_camera.h"
#include "framework/visuals/pure_camera.h"
#include "host/audio/audio_source.h"
#include "host/core/log.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/text/number_format.h"

namespace Zelvo::Session {

using Common::PersistenceGlobals;

std::string SessionScene::ToString(Actions a) {
  switch (a) {
    case Actions::Awake: return "Awake";
    case Actions::Loading: return "Loading";
    case Actions::Start: return "Start";
    case Actions::Iddle: return "Iddle";
  }
  // Values beyond the named ones can occur, as the tests for actions above Iddle show; they print
  // as numbers.
  return std::to_string(static_cast<std::int32_t>(a));
}

// Gives null when there are no globals, no main camera or a camera of another kind, so callers
// must check.
Visuals::FaderSprite* SessionScene::Fader() {
  Common::Globals* globals = Common::Globals::Current();
  host::Component* camera = globals != nullptr ? globals->MainCamera() : nullptr;
  if (camera == nullptr) return nullptr;
  auto* ortho = dynamic_cast<Visuals::OrthoCamera*>(camera);
  if (ortho == nullptr) {
    if (!isFaderCastLogged) host::Log::Warning("SessionScene: Fader: the main camera is not an orthographic camera");
    // Set after the first failure so that repeated fades do not repeat the warning.
    isFaderCastLogged = true;
    return nullptr;
  }
  return ortho->FaderSprite.get();
}

void SessionScene::SetFaderNow(bool isCovering) {
  if (Visuals::FaderSprite* fader = Fader()) fader->SetFadeNow(isCovering);
}

// ---- action steps ----

void SessionScene::LoadActions() {
  // Setting the action first makes it equal to the new one, so the first pass in ProcessActions
  // neither logs a change nor resets the timer.
  action = Actions::Loading;
  ProcessActions(action);
}

void SessionScene::StartActions() {
  const int n = static_cast<int>(GameMusics.size());
  mGameMusicIndex = n > 0 ? DrawMusicIndex(n) : -1;
  action = Actions::Start;
  ProcessActions(action);
}

void SessionScene::UpdateActions() {
  // The timer and counter move before the hook is asked, so it sees values that include this
  // frame. They measure the time in the current action, since each change sets them to zero.
  actionTimer += host::Time::DeltaTime();
  actionUpdateCounter += 1;
  ProcessActions();
}

// Settles on an action by asking the hook repeatedly. Starting from Iddle, a call with Start
// resets the timer, prepares the play and asks the hook; if it answers Start, that becomes Iddle,
// the timer is reset again and Iddle is asked, and an answer of Iddle ends the loop. The hook must
// at some point repeat the action it is given: two actions that keep answering with each other
// would never return.
void SessionScene::ProcessActions(Actions newAction) {
  Actions lastAction = action;
  action = newAction;
  while (true) {
    if (newAction != lastAction) {
      if (xIsConsolLogOnActions)
        host::Log::Info("K&Z: ProcessActions(): New action:" + ToString(newAction) + ", last:" + ToString(lastAction));
      actionTimer = 0.0f;
      actionUpdateCounter = 0;
    }
    Actions answer;
    if (newAction == Actions::Start) {
      // The camera keeps its full frame rate while the play starts.
      StartBatterySaving();
      PauseBatterySaving();
      // A click from before the play must not count as one made in it.
      isClickHappened = false;
      DetectCurrentGameMusic();
      SetFaderNow(false);
      answer = OnSessionIsProcessingAction(Actions::Start);
      // Start is passed through and never stayed in, so its preparation runs once per request
      // rather than on each update.
      if (answer == Actions::Start) answer = Actions::Iddle;
    } else {
      answer = OnSessionIsProcessingAction(newAction);
    }
    // Stored before the comparison, so that action is already up to date when the loop returns.
    action = answer;
    if (answer == newAction) return;
    lastAction = newAction;
    newAction = answer;
  }
}

// ---- scene hooks ----

void SessionScene::OnSceneIsLoadingOnStart() {
  Common::Scene::OnSceneIsLoadingOnStart();
  action = Actions::Loading;
  ProcessActions(action);
}

void SessionScene::OnSceneIsStarted() {
  Common::Scene::OnSceneIsStarted();
  // The level comes first, then the sessions, then the actions, so the hook for Start runs when
  // both have been set going.
  StartLevel();
  StartSessions();
  StartActions();
}

void SessionScene::OnSceneIsUpdating() {
  Common::Scene::OnSceneIsUpdating();
  // A scene without a menu always goes on updating.
  if (Menu && !Menu->IsEnabled) return;
  UpdateActions();
  UpdateSessions();
}

// ---- game-menu hooks ----

void SessionScene::OnGameMenuIsEnabled() {
  // Covered while the current action settles; the Start branch uncovers the picture again.
  SetFaderNow(true);
  ProcessActions();
  // Only Loading and Iddle lead into a new start. A further action of the game's own is left to
  // run on.
  if (action == Actions::Loading || action == Actions::Iddle) ProcessActions(Actions::Start);
}

void SessionScene::OnGameMenuIsDisabled() {
  SetFaderNow(false);
  ProcessActions();
  // Iddle needs no save. When the transition hook below has already saved and settled in Iddle,
  // this test avoids a second save.
  if (action == Actions::Start || action > Actions::Iddle) {
    SaveAll();
    ProcessActions(Actions::Iddle);
  }
}

bool SessionScene::OnGameMenuWillBeTransitioningToOtherMenu() {
  ProcessActions();
  if (action == Actions::Start || action > Actions::Iddle) {
    // Saved while the action of the play still holds, before the hook hears of Iddle.
    SaveAll();
    ProcessActions(Actions::Iddle);
  }
  return true;
}

// ---- music ----

int SessionScene::DrawMusicIndex(int n) {
  // Drawn even for one track: the draws that follow stay where they were
  // whatever the number of tracks.
  if (Common::RandomList* random = GeneralRandomList.get()) return random->Range(0, n);
  return host::Random::Range(0, n);
}

void SessionScene::LogMusic(const std::string& text) const {
  if (xIsConsolLogOnActions) host::Log::Info(text);
}

// Brings the index in line with what is already heard: first the music now playing, then the name
// the menu remembers. An empty track list leaves the index as it is.
void SessionScene::DetectCurrentGameMusic() {
  if (GameMusics.empty()) return;
  PersistenceGlobals* services = PersistenceGlobals::Instance();
  const std::string current = services != nullptr ? services->CurrentMusic() : std::string();
  const auto indexOf = [this](const std::string& name) {
    for (std::size_t i = 0; i < GameMusics.size(); ++i)
      if (GameMusics[i] == name) return static_cast<int>(i);
    return -1;
  };
  if (!current.empty()) {
    if (const int i = indexOf(current); i >= 0) {
      mGameMusicIndex = i;
      LogMusic("MUSIC: Detected game music:" + current + ", i:" + std::to_string(i));
      return;
    }
  }
  if (Menu && !Menu->MusicName.empty()) {
    if (const int i = indexOf(Menu->MusicName); i >= 0) {
      mGameMusicIndex = i;
      LogMusic("MUSIC: Game music from menu:" + Menu->MusicName + ", i:" + std::to_string(i));
      return;
    }
  }
  // No game track is known; GetCurrentGameMusic will draw one when it is next asked.
  mGameMusicIndex = -1;
}

// Not a plain getter: an index that is unset or beyond the list is replaced by a drawn one, which
// then stays. With no tracks it returns an empty name.
std::string SessionScene::GetCurrentGameMusic() {
  const int n = static_cast<int>(GameMusics.size());
  if (n == 0) return {};
  if (mGameMusicIndex < 0 || mGameMusicIndex >= n) mGameMusicIndex = DrawMusicIndex(n);
  return GameMusics[static_cast<std::size_t>(mGameMusicIndex)];
}

// The stop name takes the same path as a track, so the menu remembers a stop as well. An empty
// name changes nothing.
void SessionScene::PlayMusic(const std::string& musicName) {
  if (musicName.empty()) return;
  PersistenceGlobals* services = PersistenceGlobals::Instance();
  if (musicName == Zelvo::Menu::Menu::StopMusicName) {
    // Read before the stop so that the log can still name the track.
    const std::string current = services != nullptr ? services->CurrentMusic() : std::string();
    if (services != nullptr) services->StopMusic();
    LogMusic("MUSIC: Stop music:" + current + ", current game music index:" + std::to_string(mGameMusicIndex));
  } else {
    if (services != nullptr) services->PlayMusic(musicName);
    LogMusic("MUSIC: Play music:" + musicName + ", current game music index:" + std::to_string(mGameMusicIndex));
  }
  if (Menu) Menu->MusicName = musicName;
}

void SessionScene::StopMusic() { PlayMusic(Zelvo::Menu::Menu::StopMusicName); }

void SessionScene::StopAndSetNextMusic() {
  const int n = static_cast<int>(GameMusics.size());
  if (n == 0) return;
  StopMusic();
  // Moves on one track and wraps round: with three tracks, index 2 goes to 0. An unset index is
  // drawn.
  mGameMusicIndex = mGameMusicIndex < 0 ? DrawMusicIndex(n) : (mGameMusicIndex + 1) % n;
  const std::string& name = GameMusics[static_cast<std::size_t>(mGameMusicIndex)];
  // Must follow StopMusic, which has just written the stop name into the menu. The track is only
  // made ready here, not played.
  if (Menu) Menu->MusicName = name;
  LogMusic("MUSIC: Stop and set next game music ready:" + name + ", current game music index:" +
           std::to_string(mGameMusicIndex));
}

void SessionScene::PlayNextGameMusicIfCurrentIsFinished() {
  // This call also brings the index into range, which the step to the next track relies on.
  const std::string music = GetCurrentGameMusic();
  PersistenceGlobals* services = PersistenceGlobals::Instance();
  if (music.empty() || services == nullptr || !services->IsMusicPlaying(false) || IsPaused()) return;
  const bool isStillPlaying = services->IsMusicPlaying(true);
  if (xIsConsolLogOnActions && isStillPlaying) {
    if (host::AudioSource* audio = services->GetCurrentMusicAudio(); audio != nullptr && !audio->isPlaying()) {
      const float clipLength = audio->clip() ? audio->clip()->length() : 0.0f;
      host::Log::Info("MUSIC: PlayNextGameMusicIfCurrentIsFinished(): Still playing the music:" + music +
                      ", audio playing:" + (audio->isPlaying() ? "True" : "False") +
                      ", clip length:" + host::text::ToString(clipLength) +
                      ", play time:" + host::text::ToString(services->GetMusicPlayTime()) +
                      ", length:" + host::text::ToString(services->GetMusicPlayLength()));
    }
  }
  // Another track playing in place of the expected one counts as finished too.
  if (isStillPlaying && services->CurrentMusic() == music) return;
  // With a single track this gives (0 + 1) % 1 = 0, so the same one is played again.
  mGameMusicIndex = (mGameMusicIndex + 1) % static_cast<int>(GameMusics.size());
  const std::string next = GameMusics[static_cast<std::size_t>(mGameMusicIndex)];
  LogMusic("MUSIC: Current game music is finished, so play next:" + next + ", current game music index:" +
           std::to_string(mGameMusicIndex));
  PlayMusic(GetCurrentGameMusic());
}

bool SessionScene::IsMusicFadingOrLoading() const {
  const PersistenceGlobals* services = PersistenceGlobals::Instance();
  return services != nullptr && services->IsMusicFadingOrLoading();
}

// ---- camera and performance ----

Visuals::PureCamera* SessionScene::GlobalCamera() const {
  Common::Globals* globals = Common::Globals::Current();
  return globals != nullptr ? dynamic_cast<Visuals::PureCamera*>(globals->GlobalCamera.get()) : nullptr;
}

void SessionScene::StartBatterySaving() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->StartBatterySaving();
}
void SessionScene::StopBatterySaving() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->StopBatterySaving();
}
void SessionScene::PauseBatterySaving() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->PauseBatterySaving();
}
void SessionScene::UnpauseBatterySaving() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->UnpauseBatterySaving();
}
void SessionScene::SuspendBatterySaving(float time) {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->SuspendBatterySaving(time);
}
void SessionScene::StartMaxPerformance() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->StartMaxPerformance();
}
void SessionScene::StopMaxPerformance() {
  if (Visuals::PureCamera* camera = GlobalCamera()) camera->StopMaxPerformance();
}

// ---- navigation and input ----

void SessionScene::TransitionTo(const std::string& transition) {
  if (transition.empty()) return;
  if (Menu) {
    Menu->TransitionTo(transition);
    return;
  }
  if (Zelvo::Menu::MenuControlScene* control = Zelvo::Menu::MenuControlScene::TransitionMenuControl())
    control->TransitionTo(transition);
}

void SessionScene::ClickJustHappened() {
  // Logged before the flag is set, so it shows whether a click had already been noted.
  if (xIsConsolLogOnActions)
    host::Log::Info(std::string("K&Z: ClickJustHappened: Is click only happened:") +
                    (isClickHappened ? "True" : "False"));
  isClickHappened = true;
}

void SessionScene::GoToHome() {
  if (xIsConsolLogOnActions) host::Log::Info("K&Z: GoToHome: Just requested");
  TransitionTo(TransitionToHome);
}

void SessionScene::GoToRules() {
  if (xIsConsolLogOnActions) host::Log::Info("K&Z: GoToRules: Just requested");
  TransitionTo(TransitionToRules);
}

// ---- saving and levels ----

void SessionScene::SaveAll() {
  // The hook runs first, so that what it writes is in the prefs before they are saved. It runs
  // even without globals.
  OnSessionIsSaving();
  if (Common::Globals::Current() == nullptr) return;
  if (Common::PersistencePrefs* prefs = Common::Globals::Prefs()) prefs->SaveForced();
}

void SessionScene::StartLevel() {
  try {
    mCurrentLevelIndex = PersistenceGlobals::CurrentLevelIndex();
  } catch (const Kestav::GameCore::InvalidOperationError& error) {
    // Saved data without a last or a first level: the scene plays on
    // without a level of its own.
    host::Log::Info(std::string("SessionScene: StartLevel: ") + error.what());
    mCurrentLevelIndex = -1;
    return;
  }
  // A game whose levels are not level sources of the globals has none to load.
  if (Common::LevelSource* source = PersistenceGlobals::CurrentLevelSource())
    source->LoadComponent();
  else if (xIsConsolLogOnActions)
    host::Log::Info("SessionScene: StartLevel: no level source for level " + std::to_string(mCurrentLevelIndex));
}

// ---- sessions ----

void SessionScene::StartSessions() {
  // References are collected up front: loading one session may destroy another, and copies made
  // from templates on the way are not picked up again.
  std::vector<host::Ref<Session>> sessions;
  for (Session* session : gameObject().GetComponentsInChildren<Session>(true)) sessions.emplace_back(session);
  for (const host::Ref<Session>& ref : sessions) {
    Session* session = ref.get();
    if (session == nullptr) continue;
    session->LoadComponent();
    // Read from the reference again because loading the component may have destroyed the session;
    // LoadSession accepts null.
    LoadSession(ref.get());
  }
}

// A template stays as it is apart from being activated, and a copy of it goes into play; any other
// session is itself moved below the scene. Returns the one in play, or null if it was destroyed on
// the way.
Session* SessionScene::LoadSession(Session* session) {
  if (session == nullptr) return nullptr;
  session->gameObject().SetActive(true);
  host::Ref<Session> going(session);
  if (session->IsTemplateOrSource) {
    Session* copy = Common::Toolkit::InstantiateAndLoad(session, &transform(), true);
    if (copy == nullptr) return nullptr;
    // Without this a later LoadSession of the copy would copy it once more.
    copy->IsTemplateOrSource = false;
    copy->SwitchScene();
    copy->OnSessionIsInstantiatedFrom(session);
    going = host::Ref<Session>(copy);
  } else {
    // UpdateSessions visits only direct children, so a session nested deeper has to be moved up to
    // be updated.
    session->transform().SetParent(&transform(), true);
    session->SwitchScene();
  }
  // Switching scenes and the hook above may destroy the session, hence the check through the
  // reference.
  if (Session* s = going.get()) s->SetState(Session::States::Loading);
  return going.get();
}

void SessionScene::UpdateSessions() {
  // Taken out while the sessions run: one that updates the sessions again gets a list of its own.
  std::vector<host::Ref<Session>> sessions = std::move(updating);
  // The list taken over still holds the previous update's entries; clearing it drops them and
  // leaves the storage for reuse.
  sessions.clear();
  Common::Toolkit::ForEachDirectChild<Session>(this, true, [&sessions](Session* session) { sessions.emplace_back(session); });
  for (const host::Ref<Session>& ref : sessions)
    if (Session* session = ref.get()) session->UpdateSession();
  updating = std::move(sessions);
}

void SessionScene::DestroySession(Session* session) {
  if (session == nullptr) return;
  // Set before the destruction, so the session can react while it still exists.
  session->SetState(Session::States::Inactive);
  Common::Toolkit::Destroy(session);
}

void SessionScene::SaveLevel() {
  // Only sets the value; unlike SaveAll, it forces no save.
  if (Common::PersistenceUserPrefs* user = PersistenceGlobals::CurrentUserPrefs())
    user->LastPlayedLevelIndex = mCurrentLevelIndex;
}

}  // namespace Zelvo::Session
