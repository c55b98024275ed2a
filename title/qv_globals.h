#pragma once

#include <vector>

#include "framework/common/globals.h"
#include "host/core/game_object.h"

namespace host {
class TypeRegistry;
}

namespace Qv {

class QvPersistenceGlobals;
class QvPersistencePrefs;
class QvPlatformGlobals;

// The title's globals: free-coin and pause settings, and a debug check that
// also asks the play scene's console switch.
class QvGlobals : public Zelvo::Common::Globals {
 public:
  static constexpr const char* GameSceneTag = "GameScene";
  static constexpr const char* MenuSceneTag = "MenuScene";
  static constexpr const char* AutoplayerTag = "Autoplayer";
  static constexpr const char* UIDialogRectName = "UIDialog";
  static constexpr const char* NoGameSceneMessage = "There is no Scene component in the object with scene tag:";

  // Read by the free-coin helpers of the title's saved records.
  int FreeCoinsMax = 5;
  int FreeCoinsForFBLogin = 5;
  std::vector<double> TimesToNextFreeCoin;
  double xTimeTonNextFreeCoinDivider = 1.0;
  float AchivementSuperfastly_3_Time = 5.0f;
  float LevelPauseCounterMax = 4.0f;
  float LevelPauseCounterForRealTimed = 3.1f;
  float LevelPauseCounterDecreasedByQuestion = 0.25f;
  float QuestionRealTimeLeftMin = 5.0f;


  // The framework's shortcuts seen as the title's kinds; nullptr when what
  // the framework finds is not the title's (or there is none).
  static QvGlobals* Current();
  static QvPlatformGlobals* PlatformGlobals();
  static QvPersistenceGlobals* PersistenceGlobals();
  // The game's saved-data root, held by the title's persistent services.
  static QvPersistencePrefs* Prefs();

  bool OnCheckingDebug() override;
};

// QvGlobals, QvPlatformGlobals and QvLevelSource; the framework's globals types first.
void RegisterQvGlobalsTypes(host::TypeRegistry& registry);

}  // namespace Qv
