#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/common/scene.h"
#include "framework/menu/game_menu.h"
#include "host/core/ref.h"

namespace Zelvo::Common {
class RandomList;
}
namespace Zelvo::Visuals {
class FaderSprite;
class PureCamera;
}  // namespace Zelvo::Visuals

namespace Zelvo::Session {

class Session;
class SessionMenu;

// The framework scene a game's play scene derives from: a small machine of
// action steps that subclasses extend through one hook, the rotation of
// the game's music, the main camera's fader and frame-rate switches, the
// start of the current level and the saving of every record when the
// scene's game menu closes or leaves.
class SessionScene : public Common::Scene, public Zelvo::Menu::Proto::GameMenuListener {
 public:
  enum class Actions : std::int32_t { Awake = 0, Loading = 1, Start = 2, Iddle = 3 };

  host::Ref<SessionMenu> Menu;
  std::vector<std::string> GameMusics;
  std::string BonusMusic;
  std::string TransitionToHome;
  std::string TransitionToGameOver;
  std::string TransitionToLevelComplete;
  std::string TransitionToRules;
  host::Ref<Common::RandomList> GeneralRandomList;

  Actions action = Actions::Awake;
  float actionTimer = 0.0f;
  int actionUpdateCounter = 0;
  bool isClickHappened = false;
  int mGameMusicIndex = -1;
  int mCurrentLevelIndex = -1;
  bool xIsConsolLogOnActions = false;

  Actions CurrentAction() const { return action; }
  // The main camera's fader; none without one. A main camera of another
  // kind than the orthographic one has no fader: logged once per scene.
  Visuals::FaderSprite* Fader();
  static std::string ToString(Actions action);

  // ---- action steps ----
  void LoadActions();
  void StartActions();
  void UpdateActions();
  void ProcessActions() { ProcessActions(action); }
  void ProcessActions(Actions newAction);
  virtual Actions OnSessionIsProcessingAction(Actions currentAction) { return currentAction; }

  // ---- music ----
  void DetectCurrentGameMusic();
  // None without game tracks.
  std::string GetCurrentGameMusic();
  void PlayMusic(const std::string& musicName);
  void StopMusic();
  void StopAndSetNextMusic();
  void PlayNextGameMusicIfCurrentIsFinished();
  bool IsMusicFadingOrLoading() const;

  // ---- camera and performance (the globals' camera) ----
  void StartBatterySaving();
  void StopBatterySaving();
  void PauseBatterySaving();
  void UnpauseBatterySaving();
  void SuspendBatterySaving(float time);
  void StartMaxPerformance();
  void StopMaxPerformance();

  // ---- navigation and input ----
  void TransitionTo(const std::string& transition);
  void ClickJustHappened();
  // Both follow their named transition (nothing for an empty name).
  void GoToHome();
  void GoToRules();

  // ---- saving and levels ----
  void LoadAll() { OnSessionIsLoading(); }
  void SaveAll();
  // The user's last played level, else the first; its level source loaded.
  // Without either the scene goes on with no level, logged.
  void StartLevel();
  void SaveLevel();
  void LoadLevel() {}
  void LoadSessions() {}

  // ---- sessions ----
  // Every session under the scene (inactive ones included) loaded.
  void StartSessions();
  // A template is copied under the scene and the copy goes on; any other
  // session moves under the scene. The one that goes on is asked for
  // Loading and returned; none for none.
  Session* LoadSession(Session* session);
  // The sessions directly under the scene, each frame.
  void UpdateSessions();
  void DestroySession(Session* session);

  // ---- game-menu hooks ----
  void OnGameMenuIsEnabled() override;
  void OnGameMenuIsDisabled() override;
  bool OnGameMenuWillBeTransitioningToOtherMenu() override;

 protected:
  void OnSceneIsBeginingOnStart() override { Common::Scene::OnSceneIsBeginingOnStart(); }
  void OnSceneIsLoadingOnStart() override;
  void OnSceneIsStarted() override;
  void OnSceneIsUpdating() override;

  virtual void OnSessionIsSaving() {}
  virtual void OnSessionIsLoading() {}

 private:
  Visuals::PureCamera* GlobalCamera() const;
  int DrawMusicIndex(int n);
  // Jumps the fader at once: covering the view, or clear.
  void SetFaderNow(bool isCovering);
  void LogMusic(const std::string& text) const;

  bool isFaderCastLogged = false;
  // The list UpdateSessions fills each frame, kept so that a frame allocates nothing.
  std::vector<host::Ref<Session>> updating;
};

}  // namespace Zelvo::Session
