#pragma once

// Frames stepped on the title until one of its menus has the screen: the
// tests of the title start go through the splash this way, as a player who
// waits for it does.

#include <string>

#include "app/grelm_app.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/scene_manager.h"
#include "host/ui/widgets.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"

namespace grelm::testing {

inline constexpr float kTitleFrame = 1.0f / 60.0f;
// The splash's two logos show a second each; the fade to Home follows.
inline constexpr int kSplashFrameBound = 600;

// Frames until the named menu of the title's menu control scene is active
// with no transition running, at most `frameBound` of them. False when it
// is not reached (or there is no such menu).
inline bool StepUntilMenu(const std::string& name, int frameBound) {
  for (int i = 0; i < frameBound && !GrelmApp::MenuHasTheScreen(name); ++i) host::Host::Step(kTitleFrame);
  return GrelmApp::MenuHasTheScreen(name);
}

// Through the splash's logos to Home.
inline bool StepThroughSplash() { return StepUntilMenu("Home", kSplashFrameBound); }

// The button of that name on the title's menu of that name, while that menu
// has the screen and no transition runs; none otherwise.
inline host::ui::Button* TitleButton(const std::string& menuName, const std::string& name) {
  if (host::SceneManager::GetActiveSceneName() != kTitleScene) return nullptr;
  const Zelvo::Menu::MenuControlScene* scene = Zelvo::Menu::MenuControlScene::TransitionMenuControl();
  Zelvo::Menu::Menu* menu = scene != nullptr ? scene->GetMenu(menuName) : nullptr;
  if (menu == nullptr || scene->ActiveMenu() != menu || scene->ActiveTransition() != nullptr) return nullptr;
  for (host::ui::Button* button : menu->gameObject().GetComponentsInChildren<host::ui::Button>(true))
    if (button->gameObject().name() == name) return button;
  return nullptr;
}

// The play's home button, once the level waits for the player's move (it
// is saved by then); none before.
inline host::ui::Button* HomeInTheLevel() {
  const SessionInfo* session = SessionInfo::current();
  const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr || rule->GetMode() != PlayingMode::Wait || CPanel::uiAnimation > 0) return nullptr;
  for (host::ui::Button* button : host::Object::FindObjectsOfType<host::ui::Button>())
    if (button->gameObject().name() == "HomeButton") return button;
  return nullptr;
}

}  // namespace grelm::testing
