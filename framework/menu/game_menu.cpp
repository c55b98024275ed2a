/*
 * Starts and stops a game scene with its menu and lets the scene refuse to be left. The listener
 * is the scene itself, found by a cast, so a plain scene is switched unasked.
 */
#include "framework/menu/game_menu.h"

#include "framework/common/scene.h"

namespace Zelvo::Menu::Proto {

GameMenuListener* GameMenu::Listener() const { return dynamic_cast<GameMenuListener*>(GameScene.get()); }

std::string GameMenu::OnMenuWillBeTransitioningTo(const std::string& targetName) {
  std::string name = targetName;
  if (GameMenuListener* listener = Listener(); listener != nullptr && !listener->OnGameMenuWillBeTransitioningToOtherMenu()) {
    // An empty target name carries the refusal into the base hook.
    name.clear();
  }
  return InvisibleMenu::OnMenuWillBeTransitioningTo(name);
}

void GameMenu::OnControlIsEnabled() {
  InvisibleMenu::OnControlIsEnabled();
  // Told first, while the scene is still inactive.
  if (GameMenuListener* listener = Listener()) listener->OnGameMenuIsEnabled();
  if (Common::Scene* scene = GameScene.get()) scene->EnableScene();
}

void GameMenu::OnControlIsDisabled() {
  InvisibleMenu::OnControlIsDisabled();
  if (GameMenuListener* listener = Listener()) listener->OnGameMenuIsDisabled();
  if (Common::Scene* scene = GameScene.get()) scene->DisableScene();
}

}  // namespace Zelvo::Menu::Proto
