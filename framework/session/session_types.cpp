#include "framework/session/session_types.h"

#include "framework/session/session_level.h"
#include "framework/session/session_menu.h"
#include "framework/session/session_scene.h"
#include "host/data/type_registry.h"

namespace Zelvo::Session {

void RegisterSessionTypes(host::TypeRegistry& registry) {
  (void)registry;
  // Sessions, items, slices and filters.

  // Session scene, menu, places, cameras and levels.
  RegisterSessionLevelTypes(registry);
  using Actions = SessionScene::Actions;
  host::RegisterEnum<Actions>(registry, "SessionScene.Actions",
                              {{"Awake", Actions::Awake},
                               {"Loading", Actions::Loading},
                               {"Start", Actions::Start},
                               {"Iddle", Actions::Iddle}});
  host::Reflect<SessionScene>(registry, "SessionScene", "Scene")
      .Field("Menu", &SessionScene::Menu)
      .Field("GameMusics", &SessionScene::GameMusics)
      .Field("BonusMusic", &SessionScene::BonusMusic)
      .Field("TransitionToHome", &SessionScene::TransitionToHome)
      .Field("TransitionToGameOver", &SessionScene::TransitionToGameOver)
      .Field("TransitionToLevelComplete", &SessionScene::TransitionToLevelComplete)
      .Field("TransitionToRules", &SessionScene::TransitionToRules)
      .Field("GeneralRandomList", &SessionScene::GeneralRandomList)
      .Field("xIsConsolLogOnActions", &SessionScene::xIsConsolLogOnActions)
      .Method("TransitionTo", &SessionScene::TransitionTo)
      .Method("ClickJustHappened", &SessionScene::ClickJustHappened)
      .Method("GoToHome", &SessionScene::GoToHome)
      .Method("GoToRules", &SessionScene::GoToRules)
      .Method("SaveAll", &SessionScene::SaveAll)
      .Method("SaveLevel", &SessionScene::SaveLevel)
      .Method("StopAndSetNextMusic", &SessionScene::StopAndSetNextMusic)
      .Method("PlayNextGameMusicIfCurrentIsFinished", &SessionScene::PlayNextGameMusicIfCurrentIsFinished);
  host::Reflect<SessionMenu>(registry, "SessionMenu", "GameMenu");
}

}  // namespace Zelvo::Session
