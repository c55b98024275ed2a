#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "match3/session/level_design.h"
#include "match3/ui/ui_assistant.h"

class IChip;
class IBlock;
class ISlotModifier;
class LevelRule;
class SessionInfo;

// Starts, restarts and leaves level sessions, and holds the lists of the
// registered chip, block, modifier and rule templates.
class SessionAssistant : public Kestav::GameCore::SingletonAssistant<SessionAssistant> {
 public:
  static constexpr const char* kSessionEscaped = "Level Session Escaped";

  bool save_sessions = true;
  float autoplayerTimeScale = 1.f;
  float timeScale = 1.f;
  std::vector<host::Ref<IChip>> chipTemplates;
  std::vector<host::Ref<IBlock>> blockTemplates;
  std::vector<host::Ref<ISlotModifier>> modifierTemplates;
  std::vector<host::Ref<LevelRule>> rules;

  static constexpr const char* kLoadingPanel = "Loading";
  static constexpr const char* kPausePage = "Pause";
  static constexpr const char* kFieldPage = "Field";
  static constexpr const char* kSoundtrackTag = "SOUNDTRACK";

  // The debug panel's actions. Completing and failing need a level in play
  // whose rule waits for a move; completing sets the score straight to the
  // third star, without score events or coins.
  static void DebugCompleteLevel();
  static void DebugFailLevel();
  // A random bomb template on a random active slot holding a plain chip, in
  // that chip's colour; logs and does nothing when no bomb is registered.
  static void DebugAddBomb();

  void Awake() override;
  // Puts the three debug actions on the debug panel, when there is one.
  void Start() override;
  // While autoplaying: the autoplayer's time scale during play without a
  // dialogue, else 1.
  void Update() override;
  // Fills the four template lists from the template registry.
  void Initialize();

  // A new session from the design (the constructor's exception reaches the
  // caller and the running session stays).
  void StartSession(const LevelDesign& design);
  // Makes the session the running one and runs its rule; with none, a new
  // session from the selected design (nothing when none is selected).
  void StartSession(std::unique_ptr<SessionInfo> s);
  // Ends the level without statistics: the field, the level's event
  // listeners and the saved level go.
  void KillSession();
  void Quit() { QuitTo(""); }
  // Leaves a level before its end; an empty page means the level list.
  void QuitTo(const std::string& page);
  // The loading screen, then the named page (the page alone without an
  // assistant).
  static void LoadPageByLoading(const std::string& page);
  void Continue();
  void PlayNextLevel();
  void RestartLevel();

  host::Routine PlayLevelRoutine(int level);
  host::Routine Quiting(std::string page);

  // The music of a page that carries the soundtrack tag while a session
  // exists: the design's track unless empty or "None", else the rule's.
  void OnShowPage(const UIAssistant::Page& page);
  // Pausing and resuming alike show the pause page during play.
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  host::ScopedConnection showPage_;
};
