/*
 * Gives typed access to the shared globals, decides whether a run counts as debug, and registers
 * the title's globals and level source for reflection. The accessors narrow what the framework
 * currently holds, so callers must be ready for null. Registration brings in missing framework
 * types before the title types that name them as their base.
 */
#include "title/qv_globals.h"

#include "core/errors.h"
#include "framework/session/session_scene.h"
#include "host/data/type_registry.h"
#include "title/qv_level_source.h"
#include "title/qv_persistence_globals.h"
#include "title/qv_persistence_prefs.h"
#include "title/qv_platform_globals.h"

namespace Qv {

// The cast gives null both when no globals are set and when the current ones are of another type.
QvGlobals* QvGlobals::Current() { return dynamic_cast<QvGlobals*>(Zelvo::Common::Globals::Current()); }

QvPlatformGlobals* QvGlobals::PlatformGlobals() {
  return dynamic_cast<QvPlatformGlobals*>(Zelvo::Common::Globals::PlatformGlobals());
}

QvPersistenceGlobals* QvGlobals::PersistenceGlobals() {
  return dynamic_cast<QvPersistenceGlobals*>(Zelvo::Common::Globals::PersistenceGlobals());
}

QvPersistencePrefs* QvGlobals::Prefs() {
  QvPersistenceGlobals* services = PersistenceGlobals();
  // Null can come from either step: no title persistence globals, or prefs of another type.
  return services ? dynamic_cast<QvPersistencePrefs*>(services->Prefs()) : nullptr;
}

bool QvGlobals::OnCheckingDebug() {
  // The framework's own answer comes first, so when it is true no scene lookup happens and the
  // throw below can't be reached.
  if (Zelvo::Common::Globals::OnCheckingDebug()) return true;
  host::GameObject* gameScene = host::GameObject::FindWithTag(GameSceneTag);
  // Without a tagged play scene object the run is simply not a debug one; a tagged object lacking
  // a SessionScene is an error instead.
  if (!gameScene) return false;
  // The play scene's console switch makes the run a debug one.
  auto* scene = gameScene->GetComponent<Zelvo::Session::SessionScene>();
  if (!scene) throw Kestav::GameCore::InvalidOperationError(std::string(NoGameSceneMessage) + GameSceneTag);
  return scene->xIsConsolLogOnActions;
}

void RegisterQvGlobalsTypes(host::TypeRegistry& registry) {
  // The lookup keeps the framework types from being registered a second time when another caller
  // has already added them. The same check guards the level source and persistence bases below.
  if (!registry.Find(typeid(Zelvo::Common::Globals))) Zelvo::Common::RegisterGlobalsTypes(registry);
  host::Reflect<QvGlobals>(registry, "QvGlobals", "Globals")
      .Field("FreeCoinsMax", &QvGlobals::FreeCoinsMax)
      .Field("FreeCoinsForFBLogin", &QvGlobals::FreeCoinsForFBLogin)
      .Field("TimesToNextFreeCoin", &QvGlobals::TimesToNextFreeCoin)
      .Field("xTimeTonNextFreeCoinDivider", &QvGlobals::xTimeTonNextFreeCoinDivider)
      .Field("AchivementSuperfastly_3_Time", &QvGlobals::AchivementSuperfastly_3_Time)
      .Field("LevelPauseCounterMax", &QvGlobals::LevelPauseCounterMax)
      .Field("LevelPauseCounterForRealTimed", &QvGlobals::LevelPauseCounterForRealTimed)
      .Field("LevelPauseCounterDecreasedByQuestion", &QvGlobals::LevelPauseCounterDecreasedByQuestion)
      .Field("QuestionRealTimeLeftMin", &QvGlobals::QuestionRealTimeLeftMin);
  host::Reflect<QvPlatformGlobals>(registry, "QvPlatformGlobals", "PlatformGlobals")
      .Field("OptimalFontSize", &QvPlatformGlobals::OptimalFontSize);
  if (!registry.Find(typeid(Zelvo::Session::SessionLevelSource))) Zelvo::Session::RegisterSessionLevelTypes(registry);
  host::Reflect<QvLevelSource>(registry, "QvLevelSource", "SessionLevelSource");
  if (!registry.Find(typeid(Zelvo::Common::PersistenceGlobals))) Zelvo::Common::RegisterPersistenceGlobalsTypes(registry);
  // The base must be known by this point, as it is referred to by its name, "PersistenceGlobals".
  host::Reflect<QvPersistenceGlobals>(registry, "QvPersistenceGlobals", "PersistenceGlobals")
      .Field("xDebugInfosIsInQuestion", &QvPersistenceGlobals::xDebugInfosIsInQuestion)
      .Field("xAutoplayerOn", &QvPersistenceGlobals::xAutoplayerOn)
      .Field("xAutoplayerTimeScale", &QvPersistenceGlobals::xAutoplayerTimeScale);
}

}  // namespace Qv
