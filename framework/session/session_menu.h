#pragma once

#include "framework/menu/menu.h"

namespace Zelvo::Session {

// The session scene's game menu: its enabling, disabling and leaving move
// the scene's action steps.
class SessionMenu : public Zelvo::Menu::Menu {
 protected:
  void OnControlIsEnabled() override { Zelvo::Menu::Menu::OnControlIsEnabled(); }
};

}  // namespace Zelvo::Session
