#pragma once

#include "framework/menu/menu.h"
#include "host/core/ref.h"

namespace Zelvo::Common {
class Scene;
}

namespace Zelvo::Menu::Proto {

// A menu with no visuals of its own.
class InvisibleMenu : public Menu {};

// What a game scene under a game menu hears, and its say on leaving the menu.
class GameMenuListener {
 public:
  virtual ~GameMenuListener() = default;
  virtual void OnGameMenuIsEnabled() = 0;
  virtual void OnGameMenuIsDisabled() = 0;
  // False keeps the player in the game: the request to leave is refused.
  virtual bool OnGameMenuWillBeTransitioningToOtherMenu() = 0;
};

// The menu of a game scene: the game (a framework scene of its own) runs
// exactly while this menu is enabled, and may refuse to let the menu go.
class GameMenu : public InvisibleMenu {
 public:
  host::Ref<Common::Scene> GameScene;

  std::string OnMenuWillBeTransitioningTo(const std::string& targetName) override;
  void OnControlIsEnabled() override;
  void OnControlIsDisabled() override;

 private:
  GameMenuListener* Listener() const;
};

}  // namespace Zelvo::Menu::Proto
