#pragma once

// Frames stepped on the title until one of its menus has the screen: the
// tests of the title start go through the splash this way, as a player who
// waits for it does.

#include <string>

#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/host.h"

namespace grelm::testing {

inline constexpr float kTitleFrame = 1.0f / 60.0f;
// The splash's two logos show a second each; the fade to Home follows.
inline constexpr int kSplashFrameBound = 600;

// Frames until the named menu of the title's menu control scene is active
// with no transition running, at most `frameBound` of them. False when it
// is not reached (or there is no such menu).
inline bool StepUntilMenu(const std::string& name, int frameBound) {
  using Zelvo::Menu::Menu;
  using Zelvo::Menu::MenuControlScene;
  auto reached = [&name] {
    const MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
    const Menu* menu = scene != nullptr ? scene->GetMenu(name) : nullptr;
    return menu != nullptr && scene->ActiveMenu() == menu && scene->ActiveTransition() == nullptr &&
           menu->CurrentControlStatus() == Menu::ControlStatus::Active;
  };
  for (int i = 0; i < frameBound && !reached(); ++i) host::Host::Step(kTitleFrame);
  return reached();
}

// Through the splash's logos to Home.
inline bool StepThroughSplash() { return StepUntilMenu("Home", kSplashFrameBound); }

}  // namespace grelm::testing
