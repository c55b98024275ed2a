#include "framework/menu/service_menu.h"

#include <algorithm>
#include <cctype>

#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/scene.h"
#include "framework/menu/message_box.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/log.h"
#include "host/data/application.h"

namespace Zelvo::Menu::Proto {

void ShowSprite(const host::Ref<Visuals::AnySprite>& sprite, bool visible) {
  if (Visuals::AnySprite* shown = sprite.get()) shown->gameObject().SetActive(visible);
}

std::string LowerLanguageCode(std::string code) {
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return code;
}

ServiceMenuCoopSceneListener* ServiceMenu::CoopListener() const {
  return dynamic_cast<ServiceMenuCoopSceneListener*>(CoopScene.get());
}

bool ServiceMenu::TakePersistenceUpdate(int& counter) {
  Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr) return false;
  const int now = services->PersistenceUpdateCounter();
  if (now == counter) return false;
  counter = now;
  return true;
}

void ServiceMenu::OnControlIsEnabled() {
  Menu::OnControlIsEnabled();
  isLoginToFBInteracted = false;
  if (ServiceMenuCoopSceneListener* listener = CoopListener()) listener->OnServiceMenuIsEnabled();
  if (Common::Scene* scene = CoopScene.get()) scene->EnableScene();
}

void ServiceMenu::OnControlIsDisabled() {
  Menu::OnControlIsDisabled();
  if (ServiceMenuCoopSceneListener* listener = CoopListener()) listener->OnServiceMenuIsDisabled();
  if (Common::Scene* scene = CoopScene.get()) scene->DisableScene();
}

// The co-operating scene may keep the menu where it is.
std::string ServiceMenu::OnMenuWillBeTransitioningTo(const std::string& targetName) {
  ServiceMenuCoopSceneListener* listener = CoopListener();
  if (listener == nullptr) return targetName;
  return listener->OnServiceMenuWillBeTransitioningToOtherMenu() ? targetName : std::string();
}

void ServiceMenu::OnMessageBoxIsClosed(MessageBox& messageBox, int result) {
  Menu::OnMessageBoxIsClosed(messageBox, result);
  if (&messageBox == MBQuit.get() && result == static_cast<int>(MessageBox::Results::Yes)) Quit();
}

void ServiceMenu::QuitWithAsk() {
  if (MessageBox* box = MBQuit.get()) {
    // Empty texts: the box shows its own.
    ShowMessageBox(box->Name, {}, {});
    return;
  }
  Quit();
}

void ServiceMenu::Quit() {
  host::Log::Info("Quiting...");
  if (Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs()) prefs->Save();
  host::Application::Quit();
}

}  // namespace Zelvo::Menu::Proto
