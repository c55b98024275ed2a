/*
 * Keeps one service component reachable for the game and runs its scene changes, the start of
 * saved data, review prompts and console lines. Static queries start from the kept instance, and
 * those that need a level index throw when no level is selected. A scene change is a request in
 * NextScene: Update picks it up, LoadNextScene loads directly or through a routine, and
 * RefreshSceneLoading hands over to the menu once the scene is in. The loading flags link these
 * steps, so every path that ends a load has to clear mIsSceneLoading or later requests are
 * ignored.
 */
#include "framework/common/persistence_globals.h"

#include "host/data/type_registry.h"

#include <utility>

#include "core/errors.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/globals.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/toolkit/toolkit_tags.h"
#include "framework/toolkit/toolkit_time.h"
#include "host/core/log.h"
#include "host/data/device.h"
#include "host/data/scene_manager.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

// Holds a Ref and not an owner, so the slot reads as null once the component is gone.
host::Ref<PersistenceGlobals>& InstanceSlot() {
  static host::Ref<PersistenceGlobals> instance;
  return instance;
}

// The loader is reached through optional hooks, so Exists is tested for being set before it is
// called.
bool HasLoader() { return PersistenceGlobals::SceneLoader.Exists && PersistenceGlobals::SceneLoader.Exists(); }

}  // namespace

// ---- the kept instance ------------------------------------------------------

PersistenceGlobals* PersistenceGlobals::Instance() { return InstanceSlot().get(); }

void PersistenceGlobals::SetInstance(PersistenceGlobals* services) {
  InstanceSlot() = host::Ref<PersistenceGlobals>(services);
  // The toolkit's tag language reaches the services' texts through this.
  if (services == nullptr) {
    Toolkit::SetLanguageLookup(nullptr);
    return;
  }
  // Captures nothing and asks for the instance on each lookup, so it follows a change of instance
  // and cannot keep a pointer to a destroyed one.
  Toolkit::SetLanguageLookup([](std::string_view key, bool isWarning) -> std::optional<std::string> {
    PersistenceGlobals* current = Instance();
    if (current == nullptr) return std::nullopt;
    return current->GetLanguageValue(key, isWarning);
  });
}

// ---- life cycle ---------------------------------------------------------------

void PersistenceGlobals::OnComponentIsLoading() {
  LoadableComponent::OnComponentIsLoading();
  ReloadLanguageSettings();
  LoadMusicAndSounds();
  LoadReview();
}

void PersistenceGlobals::OnComponentIsDestroying() {
  DestroyReview();
  // Another instance may have taken the slot; destroying this one must then leave the slot and the
  // language lookup alone.
  if (Instance() == this) SetInstance(nullptr);
  LoadableComponent::OnComponentIsDestroying();
}

void PersistenceGlobals::OnEnable() {
  // The callback captures this, so the subscription must not outlive the component's enabled time;
  // OnDisable releases it.
  mSceneLoaded = host::SceneManager::sceneLoaded.Add(
      [this](const std::string& sceneName) { OnLevelFinishedLoading(sceneName); });
}

void PersistenceGlobals::OnDisable() { mSceneLoaded.Reset(); }

void PersistenceGlobals::Update() {
  UpdateScene();
  UpdateMusicAndSounds();
}

// The scene's name does not matter here: the flags tell RefreshSceneLoading whether a hand-over is
// due.
void PersistenceGlobals::OnLevelFinishedLoading(const std::string& /*sceneName*/) { RefreshSceneLoading(); }

void PersistenceGlobals::ConsoleLine(const std::string& text) const {
  if (xIsConsole) host::Log::Info(text);
}

// ---- saved data and current level ---------------------------------------------

int PersistenceGlobals::PersistenceUpdateCounter() {
  PersistencePrefs* prefs = Prefs();
  // Without a saved-data root the answer is -1.
  return prefs ? prefs->UpdateCounter() : -1;
}

PersistencePrefs* PersistenceGlobals::CurrentPrefs() {
  PersistenceGlobals* services = Instance();
  return services ? services->Prefs() : nullptr;
}

bool PersistenceGlobals::IsConsoleOn() {
  PersistenceGlobals* services = Instance();
  return services != nullptr && services->xIsConsole;
}

PersistenceUserPrefs* PersistenceGlobals::CurrentUserPrefs() {
  PersistencePrefs* prefs = CurrentPrefs();
  return prefs ? prefs->GetCurrentUser() : nullptr;
}

// Takes the user's last played level, then the first level of the saved data. Negative values
// count as unset and 0 is a valid level: with -1 as last played and 3 as first level the result is
// 3.
int PersistenceGlobals::CurrentLevelIndex() {
  if (PersistenceUserPrefs* user = CurrentUserPrefs(); user != nullptr && user->LastPlayedLevelIndex >= 0) {
    return user->LastPlayedLevelIndex;
  }
  if (PersistencePrefs* prefs = CurrentPrefs(); prefs != nullptr && prefs->FirstLevelIndex >= 0) {
    return prefs->FirstLevelIndex;
  }
  throw Kestav::GameCore::InvalidOperationError(NoLevelSelectedMessage);
}

PersistenceUserLevelPrefs* PersistenceGlobals::CurrentUserLevelPrefs() {
  // The index is settled before the user is looked up, so with no level selected this throws, even
  // when there is no user and null might be expected.
  const int index = CurrentLevelIndex();
  PersistenceUserPrefs* user = CurrentUserPrefs();
  return user ? user->SeekLevel(index) : nullptr;
}

LevelSource* PersistenceGlobals::CurrentLevelSource() {
  const int index = CurrentLevelIndex();
  Globals* globals = Globals::Current();
  return globals != nullptr ? globals->GetLevel(index) : nullptr;
}

void PersistenceGlobals::OnGlobalsIsUsingIt() {
  if (isPerfsLoaded) return;
  // Set before the work begins, so a repeated call does nothing, even after a start that ended
  // early for lack of a root or a user.
  isPerfsLoaded = true;
  if (Instance() != this) SetInstance(this);
  PersistencePrefs* prefs = Prefs();
  if (prefs == nullptr) {
    host::Log::Error("PersistenceGlobals: OnGlobalsIsUsingIt: there is no saved-data root");
    return;
  }
  // A clean start skips the load and goes on with what the root already holds.
  if (!xIsCleanPersistenceAtStart) prefs->Load();
  PersistenceUserPrefs* user = prefs->GetCurrentUser();
  if (user == nullptr) return;
  // Changes the volume stored with the user; there is no separate mute here.
  if (xIsMusicOff) user->MusicVolume = 0.0f;
  // Zero or less means that the first run has not been recorded, so the date is written once and
  // kept on later runs.
  if (user->FirstRunYearsAndDays <= 0) {
    user->FirstRunYearsAndDays = Toolkit::CurrentDateYearsAndDays();
    prefs->SetDirty();
  }
  ++user->GameRunNumber;
  prefs->SetDirty();
  // Comes last, so the user refreshes with the volume, first-run date and run number already set.
  user->OnRefreshingAsCurrentUser();
}

// ---- scene switching ----------------------------------------------------------

void PersistenceGlobals::UpdateScene() {
  // Asked on each update; a request made during a load stays in NextScene until that load is over.
  if (!NextScene.empty()) LoadNextScene(false);
}

void PersistenceGlobals::DropFailedLoad() {
  host::Log::Error("PersistenceGlobals: LoadNextScene: the scene could not be loaded, the request is dropped: " +
                   mSceneLoading);
  // A failed name left here would be tried again on every update. If another scene was requested
  // in the meantime, that request is kept.
  if (NextScene == mSceneLoading) NextScene.clear();
  mIsSceneLoading = false;
  mIsSceneLoadingAccomplishedOnMenuController = false;
  mSceneLoading.clear();
}

void PersistenceGlobals::LoadNextScene(bool isAsyncLoading) {
  if (NextScene.empty() || mIsSceneLoading) return;
  // This also closes a finished request: NextScene keeps its name throughout the load and is
  // cleared by the next call that finds the scene active.
  if (NextScene == host::SceneManager::GetActiveSceneName()) {
    NextScene.clear();
    return;
  }
  // While the loader's own loading scene is showing, the request is left in place and tried again
  // on a later update.
  if (IsSorvikSceneLoading && HasLoader() && SceneLoader.LoadingSceneName &&
      host::SceneManager::GetActiveSceneName() == SceneLoader.LoadingSceneName()) {
    return;
  }
  // Set before the load starts, because the scene-loaded event can arrive while the load call is
  // still running. Without a menu controller no hand-over is awaited.
  if (MenuController.Exists && MenuController.Exists()) mIsSceneLoadingAccomplishedOnMenuController = true;
  mIsSceneLoading = true;
  // A copy is kept because NextScene may be changed while this load is running.
  mSceneLoading = NextScene;
  host::Log::Info("Load scene:" + mSceneLoading);
  if (IsSorvikSceneLoading || isAsyncLoading) {
    StartRoutine(LoadSceneAsync());
    return;
  }
  // Switching scenes may destroy this component, so the reference is checked before any member is
  // used again.
  host::Ref<PersistenceGlobals> self(this);
  const bool loaded = host::SceneManager::LoadScene(mSceneLoading);
  if (!self) return;
  if (!loaded) {
    DropFailedLoad();
    return;
  }
  mIsSceneLoading = false;
  mSceneLoading.clear();
  // The scene-loaded event came while the load was still under way, when
  // the hand-over could not run; it runs now that the new scene is in.
  RefreshSceneLoading();
}

host::Routine PersistenceGlobals::LoadSceneAsync() {
  if (!mIsSceneLoading) co_return;
  ConsoleLine("LoadSceneAsync(): Loading scene asynchronized is started:" + mSceneLoading);
  co_await host::WaitSeconds{0.1f};
  // Decided once and remembered, so the steps after the load match the way it was started. If a
  // needed hook is not set, the host's own loading is used even with IsSorvikSceneLoading on.
  const bool throughLoader = IsSorvikSceneLoading && HasLoader() && SceneLoader.LoadScene && SceneLoader.IsLoading;
  if (throughLoader) {
    ConsoleLine("LoadSceneAsync(): Sorvik loader");
    // Holds back the fade-in until RefreshSceneLoading releases it, after the menu has been handed
    // over.
    if (SceneLoader.SetWaitingBeforeFadingIn) SceneLoader.SetWaitingBeforeFadingIn(true);
    SceneLoader.LoadScene(mSceneLoading);
    co_await host::WaitWhile{[this] { return SceneLoader.IsLoading && SceneLoader.IsLoading(); }};
    ConsoleLine("LoadSceneAsync(): Sorvik loaded the scene.");
  } else {
    std::shared_ptr<host::AsyncOperation> operation = host::SceneManager::LoadSceneAsync(mSceneLoading);
    if (!operation) {
      DropFailedLoad();
      co_return;
    }
    // The operation is a local of the routine, whose frame lives on through the wait, so capturing
    // it by reference is sound.
    co_await host::WaitUntil{[&operation] { return operation->isDone(); }};
  }
  // Has to come before the hand-over, which returns at once while a load is marked as running.
  mIsSceneLoading = false;
  mSceneLoading.clear();
  // Without the loader the scene-loaded event came while the load was still
  // under way; the hand-over runs now. The loader's scene activates after
  // it stops loading, so its event finds the load over by itself.
  if (!throughLoader) RefreshSceneLoading();
  int waits = 0;
  // Gives the hand-over at most 10 waits of 0.1 seconds, about one second. If it is still due
  // then, the flag stays set and a later scene-loaded event can complete it. After a load without
  // the loader there is nothing to wait for.
  while (mIsSceneLoadingAccomplishedOnMenuController) {
    co_await host::WaitSeconds{0.1f};
    if (++waits >= 10) break;
  }
  ConsoleLine("LoadSceneAsync(): Accomplished and loaded.");
}

void PersistenceGlobals::RefreshSceneLoading() {
  if (!mIsSceneLoadingAccomplishedOnMenuController || mIsSceneLoading) return;
  // Cleared before the hooks are called, so a call that comes back here does not run the hand-over
  // twice.
  mIsSceneLoadingAccomplishedOnMenuController = false;
  // Takes the menu name and leaves it empty, as the next line does for the transition, so a later
  // scene change does not inherit them.
  const std::string menuName = std::exchange(NextMenuName, std::string());
  const std::string transitionType = std::exchange(ActiveTransitionType, std::string());
  if (MenuController.Exists && MenuController.Exists() && MenuController.Accomplish) {
    MenuController.Accomplish(menuName, transitionType);
  }
  if (IsSorvikSceneLoading && HasLoader() && SceneLoader.SetWaitingBeforeFadingIn) {
    SceneLoader.SetWaitingBeforeFadingIn(false);
  }
  ConsoleLine("RefreshSceneLoading(): Menu control is accomplished!");
}

// ---- review -------------------------------------------------------------------

void PersistenceGlobals::LoadReview() {
  mReviewRequestCounter = 0;
  ReviewLastResult = Zelvo::Common::ReviewManager::Results::Nothing;
  if (Zelvo::Common::ReviewManager* manager = ReviewManager.get()) {
    // A listener that is already set is respected; DestroyReview likewise removes only this
    // component, so the manager is not left pointing at it.
    if (manager->Listener == nullptr) manager->Listener = this;
    manager->Build();
  }
}

void PersistenceGlobals::DestroyReview() {
  if (Zelvo::Common::ReviewManager* manager = ReviewManager.get(); manager != nullptr && manager->Listener == this) {
    manager->Listener = nullptr;
  }
  ReviewLastResult = Zelvo::Common::ReviewManager::Results::Nothing;
}

void PersistenceGlobals::SetReviewRequestCounter(int value) {
  // The counter can be reset from outside but not set; it grows only through the review callbacks.
  if (value != 0) throw Kestav::GameCore::InvalidOperationError(ClearedOnlyMessage);
  mReviewRequestCounter = 0;
}

void PersistenceGlobals::UserDidSignificantEventForRating(bool canPromptForRating) {
  PersistenceUserPrefs* user = CurrentUserPrefs();
  // Users who have rated or declined are no longer counted. ShowRating and GoRating do not look at
  // this setting.
  if (user == nullptr || !user->IsReviewing) return;
  if (Zelvo::Common::ReviewManager* manager = ReviewManager.get()) manager->UserDidSignificantEvent(canPromptForRating);
}

void PersistenceGlobals::ShowRating(bool isForced) {
  if (Zelvo::Common::ReviewManager* manager = ReviewManager.get()) manager->ShowRating(isForced);
}

void PersistenceGlobals::GoRating(bool isForced) {
  if (Zelvo::Common::ReviewManager* manager = ReviewManager.get()) manager->GoRating(isForced);
}

void PersistenceGlobals::OnReviewIsDisplaying() {
  ++mReviewRequestCounter;
  ReviewLastResult = Zelvo::Common::ReviewManager::Results::Nothing;
}

void PersistenceGlobals::OnReviewIsClosed(Zelvo::Common::ReviewManager::Results result) {
  using Results = Zelvo::Common::ReviewManager::Results;
  // Display and closing each add one, so a prompt that is shown and then closed raises the counter
  // by 2.
  ++mReviewRequestCounter;
  ReviewLastResult = result;
  PersistenceUserPrefs* user = CurrentUserPrefs();
  if (user == nullptr || !user->IsReviewing) return;
  // Only these two answers are final; after any other result the user can be asked again.
  if (result != Results::DeclineToRate && result != Results::Rated) return;
  user->IsReviewing = false;
  // Saved at once, so the final answer does not depend on a later save.
  if (PersistencePrefs* prefs = CurrentPrefs()) prefs->SaveForced();
}

// ---- tracking and screen ------------------------------------------------------

void PersistenceGlobals::TrackTutorial(int index) { ConsoleLine("TrackTutorial:" + host::text::ToString(index)); }

void PersistenceGlobals::TrackStageReach(const std::string& name) { ConsoleLine("TrackStageReach:" + name); }

void PersistenceGlobals::TrackLevelEvent(int level, int score) {
  ConsoleLine("TrackLevelEvent:" + host::text::ToString(level) + ",score:" + host::text::ToString(score));
}

void PersistenceGlobals::TrackRateEventPreQuestion() { ConsoleLine("TrackRateEventPreQuestion"); }

void PersistenceGlobals::TrackShareEvent(const std::string& info) { ConsoleLine("TrackShareEvent:" + info); }

bool PersistenceGlobals::IsFullscreen() { return host::Screen::IsFullScreen(); }

void PersistenceGlobals::RefreshScreen() {
  // A negative setting leaves the screen as it is, 1 asks for full screen, and 0 or any other
  // positive value for a window.
  if (IsFullscreenSet >= 0) host::Screen::SetFullScreen(IsFullscreenSet == 1);
}

void RegisterPersistenceGlobalsTypes(host::TypeRegistry& registry) {
  using P = PersistenceGlobals;
  host::RegisterEnum<SnapshotPoint::Types>(registry, "SnapshotPoint.Types",
                                           {{"CheckPoint", SnapshotPoint::Types::CheckPoint},
                                            {"ExitPoint", SnapshotPoint::Types::ExitPoint},
                                            {"CustomPoint", SnapshotPoint::Types::CustomPoint}});
  auto type = host::Reflect<P>(registry, "PersistenceGlobals", "LoadableComponent")
                  .Field("xIsConsole", &P::xIsConsole)
                  .Field("xIsCleanPersistenceAtStart", &P::xIsCleanPersistenceAtStart)
                  .Field("xIsMusicOff", &P::xIsMusicOff)
                  .Field("IsValid", &P::IsValid)
                  .Field("LevelSourcePathAndPrefix", &P::LevelSourcePathAndPrefix)
                  .Field("ScreenFirstRefreshTime", &P::ScreenFirstRefreshTime)
                  .Field("ScreenUpdateSafetyTime", &P::ScreenUpdateSafetyTime)
                  .Field("WindowBorderMin", &P::WindowBorderMin)
                  .Field("WindowBorderRatioToDesktop", &P::WindowBorderRatioToDesktop)
                  .Field("IsFullscreenSet", &P::IsFullscreenSet)
                  .Field("PreferredSnapshotPointType", &P::PreferredSnapshotPointType)
                  .Field("ReviewManager", &P::ReviewManager)
                  .Field("HighscoreManager", &P::HighscoreManager);
  // The music part adds its fields to the same type entry, which is why the description is kept in
  // a variable.
  PersistenceMusicAndSounds::ReflectMusicFields(type);
}

}  // namespace Zelvo::Common
