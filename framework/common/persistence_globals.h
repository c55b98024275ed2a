#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/common/persistence_music.h"
#include "framework/common/review_manager.h"
#include "framework/common/snapshot_point.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"

namespace host {
class TypeRegistry;
}

namespace Zelvo::Common {

class PersistencePrefs;
class PersistenceUserPrefs;
class PersistenceUserLevelPrefs;
class LevelSource;

// The services that outlast scene loads: the saved data, the switch to the
// scene a menu transition asks for, the rating prompt state, tracking hooks,
// the current level of the current user, music and sound, and the language.
// It sits on an object tagged "PersistenceGlobals"; the scene's globals
// choose one instance per run, keep it across scene loads and call its
// first-use hook once they have built themselves.
class PersistenceGlobals : public LoadableComponent, public ReviewListener, public PersistenceMusicAndSounds {
 public:
  static constexpr const char* Tag = "PersistenceGlobals";
  static constexpr const char* GlobalLanguageCode = "Global.LanguageCode";
  static constexpr const char* NoLevelSelectedMessage = "There is no level selected (as last or as first)!";
  static constexpr const char* ClearedOnlyMessage = "It could be cleared only!";
  static constexpr const char* UnknownLanguageKeyMessage = "Unknown language key requested:";

  // ---- the seams to neighbours built elsewhere --------------------------

  // The scene-transition loader, when the game has one. Unset members mean
  // there is no loader.
  struct SceneLoaderSeam {
    std::function<bool()> Exists;
    std::function<std::string()> LoadingSceneName;
    std::function<bool()> IsLoading;
    std::function<void(bool)> SetWaitingBeforeFadingIn;
    std::function<void(const std::string& sceneName)> LoadScene;
  };
  static inline SceneLoaderSeam SceneLoader;

  // The current globals' menu controller (the one that finishes scene
  // transitions). Accomplish runs the controller's first update of all
  // items and then finishes the transition to the menu with that type.
  struct MenuControllerSeam {
    std::function<bool()> Exists;
    std::function<void(const std::string& menuName, const std::string& transitionType)> Accomplish;
  };
  static inline MenuControllerSeam MenuController;

  // Raised after the language settings were reloaded, so that every text on
  // screen follows the new language.
  static inline host::Event<> LanguageSettingsReloaded;

  // ---- fields (scene data sets those marked so) -------------------------

  bool xIsConsole = false;
  bool xIsCleanPersistenceAtStart = false;
  bool xIsMusicOff = false;
  bool IsValid = false;
  std::string LevelSourcePathAndPrefix;
  float ScreenFirstRefreshTime = 0.5f;
  float ScreenUpdateSafetyTime = 0.5f;
  float WindowBorderMin = 50.0f;
  float WindowBorderRatioToDesktop = 0.05f;
  int IsFullscreenSet = -1;
  bool IsSorvikSceneLoading = false;
  SnapshotPoint::Types PreferredSnapshotPointType = SnapshotPoint::Types::ExitPoint;
  std::string NextScene;
  std::string NextMenuName;
  std::string ActiveTransitionType;
  // The level a map's pick asked the next scene to open (-1: none); the
  // play scene takes it as its level list is read.
  int NextLevelIndex = -1;
  host::Ref<Zelvo::Common::ReviewManager> ReviewManager;
  host::Ref<host::Component> HighscoreManager;

  // ---- the kept instance -------------------------------------------------

  // The instance the globals chose, or nullptr. The first-use hook makes
  // its instance the kept one; the globals may do so earlier.
  static PersistenceGlobals* Instance();
  static void SetInstance(PersistenceGlobals* services);

  // ---- saved data and current level -------------------------------------

  PersistencePrefs* Prefs() { return OnGettingPrefs(); }
  int PersistenceUpdateCounter();
  static PersistencePrefs* CurrentPrefs();
  // The kept services' console switch (xIsConsole); off without services.
  static bool IsConsoleOn();
  static PersistenceUserPrefs* CurrentUserPrefs();
  // Throws InvalidOperationError(NoLevelSelectedMessage) when neither the
  // user's last level nor the root's first level is 0 or above.
  static int CurrentLevelIndex();
  static PersistenceUserLevelPrefs* CurrentUserLevelPrefs();
  // The level source of CurrentLevelIndex, as the globals find it; nullptr
  // without globals.
  static LevelSource* CurrentLevelSource();

  // Once per run; later calls do nothing.
  virtual void OnGlobalsIsUsingIt();

  // ---- scene switching ---------------------------------------------------

  bool IsSceneLoading() const { return mIsSceneLoading || mIsSceneLoadingAccomplishedOnMenuController; }
  void UpdateScene();
  void LoadNextScene(bool isAsyncLoading);
  host::Routine LoadSceneAsync();
  void RefreshSceneLoading();

  // ---- review ------------------------------------------------------------

  int ReviewRequestCounter() const { return mReviewRequestCounter; }
  // Throws InvalidOperationError(ClearedOnlyMessage) for anything but 0.
  void SetReviewRequestCounter(int value);
  Zelvo::Common::ReviewManager::Results ReviewLastResult = Zelvo::Common::ReviewManager::Results::Nothing;
  void UserDidSignificantEventForRating(bool canPromptForRating);
  void ShowRating(bool isForced);
  void GoRating(bool isForced);
  void OnReviewIsDisplaying() override;
  void OnReviewIsClosed(Zelvo::Common::ReviewManager::Results result) override;

  // ---- tracking (log lines only, with the console switch) ----------------

  void LoadTracking() {}
  void DestroyTracking() {}
  void TrackTutorial(int index);
  void TrackStageReach(const std::string& name);
  void TrackLevelEvent(int level, int score);
  void TrackRateEventPreQuestion();
  void TrackShareEvent(const std::string& info);

  // ---- screen ----------------------------------------------------------------

  static bool IsFullscreen();
  void AwakeScreen() {}
  // Applies the screen-mode request (IsFullscreenSet 1 or 0; -1 asks nothing).
  void RefreshScreen();
  void UpdateScreen() {}

  // ---- language ------------------------------------------------------------

  std::string LanguageCode() const;
  void SetLanguageCode(const std::string& value) { ChangeLanguage(value); }
  void ChangeLanguage(std::string languageCode);
  // Exact match (ignoring case) first, else the last code that contains it.
  std::optional<std::string> GetAvailableLanguageCode(std::string languageCode) const;
  std::vector<std::string> GetAvailableLanguages() const;
  std::vector<std::string> GetAvailableLanguageCodes() const;
  void BuildLanguages() { ReloadLanguageSettings(); }
  void DestroyLanguages() {}
  void ReloadLanguageSettings();
  bool HasLanguage(std::string_view key) const;
  std::optional<std::string> GetLanguageValue(std::string_view key, bool isWarning) const;
  // Whether the font that shows a text can show the character.
  using CharValidator = std::function<bool(char32_t c)>;
  // The text adapted to the language's character map or to the font given.
  std::string ConvertLanguageChars(std::string text, const CharValidator* textSprite) const;
  // Fixed-point with 0..6 decimals and the language's decimal point.
  std::string GetFloatText(float value, int fractions) const;
  // Makes the code the current user's language and applies it (which
  // switches the package's language and reloads the settings); false
  // without a current user or saved data.
  static bool SetUserLanguage(const std::string& languageCode);
  const std::map<char32_t, char32_t>& LanguageC2C() const { return languageC2C; }
  const std::string& LanguageDecimalPoint() const { return languageDecimalPoint; }

  // Host hooks.
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;
  // The saved-data root; none here, the game's subclass creates it.
  virtual PersistencePrefs* OnGettingPrefs() { return nullptr; }
  virtual void OnLevelFinishedLoading(const std::string& sceneName);
  // Music tracks live under the services' object and follow the current
  // user's volumes and the console switch.
  host::GameObject* OnGettingMusicOwner() override { return &gameObject(); }
  PersistenceUserPrefs* OnGettingMusicUser() override { return CurrentUserPrefs(); }
  bool IsMusicConsole() const override { return xIsConsole; }

 private:
  void LoadReview();
  void DestroyReview();
  void ConsoleLine(const std::string& text) const;
  // A load that could not start: the request is dropped.
  void DropFailedLoad();

  bool isPerfsLoaded = false;
  bool mIsSceneLoading = false;
  bool mIsSceneLoadingAccomplishedOnMenuController = false;
  std::string mSceneLoading;
  std::map<char32_t, char32_t> languageC2C;
  std::string languageDecimalPoint = ".";
  int mReviewRequestCounter = 0;
  host::ScopedConnection mSceneLoaded;
};

// Registers PersistenceGlobals with its settings and the music settings.
void RegisterPersistenceGlobalsTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Common
