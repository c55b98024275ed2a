#pragma once

#include "framework/menu/game_menu.h"

namespace Zelvo::Session {

// The session scene's game menu: its enabling, disabling and leaving move
// the scene's action steps.
class SessionMenu : public Zelvo::Menu::Proto::GameMenu {
 protected:
  void OnControlIsEnabled() override { Zelvo::Menu::Proto::GameMenu::OnControlIsEnabled(); }
};

}  // namespace Zelvo::Session
