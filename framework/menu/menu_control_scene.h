#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/common/scene.h"
#include "host/core/ref.h"

namespace Zelvo::Common {
class LevelSource;
}

namespace Zelvo::Menu {

class Menu;
class MenuTransition;

// A named destination of the scene: a menu of this scene or another scene.
struct MenuTarget {
  std::string Name;
  std::string SceneName;  // cleared at load time when Menu is set
  host::Ref<Zelvo::Menu::Menu> Menu;
  std::string MenuName;  // the menu's object name when empty
  host::Ref<MenuTransition> Transition;
  std::string TransitionType;  // looked up when Transition is empty
};

// Runs the menus of one scene: the named targets, the transitions by type,
// the one active menu and the one running transition. A request to another
// menu or scene is carried out at once, held until the running transition
// ends (at most one, within the scene), or refused; a change of scene is
// handed to the persistent services, and the new scene's controller
// completes it (AccomplishTransitionTo).
class MenuControlScene : public Common::Scene {
 public:
  static constexpr const char* nextSceneSpecial_LevelFirst = "<FirstLevel>";
  static constexpr const char* nextSceneSpecial_LevelToContinueTheGamePlay = "<ContinueLevel>";
  static constexpr const char* nextSceneSpecial_LevelLastPlayed = "<LastPlayedLevel>";
  static constexpr const char* nextSceneSpecial_LevelSelectedByIndex_Prefix = "<Level.";
  static constexpr const char* nextSceneSpecial_LevelSelectedByIndex_Suffix = ">";

  // ---- scene data ----
  std::vector<MenuTarget> Targets;
  host::Ref<Zelvo::Menu::Menu> FirstMenu;
  std::string TargetSuffix;
  host::Ref<MenuTransition> DefaultTransition;

  // ---- state ----
  Zelvo::Menu::Menu* ActiveMenu() const { return mActiveMenu.get(); }
  MenuTransition* ActiveTransition() const { return mActiveTransition.get(); }
  Zelvo::Menu::Menu* NextMenu() const { return mNextMenu.get(); }
  const std::string& NextScene() const { return mNextScene; }
  // Where Back goes: the menu the player came from. Each request carried
  // out while a menu is active adds the leaving menu's target to the way
  // back; a request for a menu already on that way returns there and drops
  // what lay beyond it, so Back never leads round in a loop.
  const std::string& BackTransitionTargetName() const { return mBackTransitionTargetName; }
  void SetBackTransitionTargetName(const std::string& value);
  const std::vector<host::Ref<Zelvo::Menu::Menu>>& Menus() const { return tcMenus; }
  // The held request's menu name; empty when none is held.
  const std::string& SuspendedNextMenuName() const { return mSuspendedNextMenuName; }

  // ---- requests ----
  bool TransitionTo(const std::string& targetName);
  bool TransitionTo(std::string nextScene, Zelvo::Menu::Menu* nextMenu, std::string nextMenuName,
                    MenuTransition* transition, bool isCancellingLast);
  bool TransitionBack();
  bool AccomplishTransitionTo(const std::string& nextMenuName, const std::string& transitionType);
  void ActivateMenuNow(Zelvo::Menu::Menu* menu);
  void InactivateMenuNow() { InactivateMenuNow(nullptr); }
  void InactivateMenuNow(Zelvo::Menu::Menu* menu);
  void CancelTransition() { ClearsTransition(); }
  void FinishTransition();
  void UpdateTransition();

  // ---- lookups ----
  const MenuTarget* GetTarget(const std::string& name) const;
  MenuTransition* GetTransition(const std::string& type) const;
  Zelvo::Menu::Menu* GetMenu(const std::string& menuName) const;
  std::optional<std::string> GetMenuName(const Zelvo::Menu::Menu* menu) const;

  // The controller named by the current globals, when it is one of these.
  static MenuControlScene* TransitionMenuControl();
  // Fills the persistent services' menu-controller seam: the controller of
  // the current globals finishes the scene changes they load. Every menu
  // control scene does this when it wakes.
  static void InstallMenuController();

  void Awake() override;

 protected:
  void OnSceneIsBeginingOnStart() override { Common::Scene::OnSceneIsBeginingOnStart(); }
  void OnSceneIsLoadingOnStart() override;
  void OnSceneIsStarted() override;
  void OnSceneIsUpdating() override;

 private:
  void LoadTransitions();
  void LoadTargets();
  void AddTransition(MenuTransition& transition);
  MenuTarget& RegisterByName(std::unique_ptr<MenuTarget> owned, MenuTarget* declared, const std::string& name);
  void ClearsTransition();
  void TransitionToSuspended();
  void RefreshMusic(Zelvo::Menu::Menu* menu);
  // The way back as the request to `next` (a menu of this scene, or none)
  // leaves the active menu.
  void RecordWayBack(const Zelvo::Menu::Menu& leaving, const Zelvo::Menu::Menu* next);
  // The menu of this scene a target leads to; none for another scene's.
  Zelvo::Menu::Menu* MenuOfTarget(const std::string& name) const;
  // The level a special scene name stands for; nullptr when the name is no
  // special name or its level is not found.
  Common::LevelSource* ResolveSpecialLevel(const std::string& sceneName) const;

  std::map<std::string, MenuTarget*> tcMenuTargetsByName;
  // Registration order of the menu-name keys, for GetMenuName.
  std::vector<std::pair<std::string, MenuTarget*>> tcMenuTargetsByMenuName;
  std::vector<std::unique_ptr<MenuTarget>> implicitTargets;
  std::vector<host::Ref<Zelvo::Menu::Menu>> tcMenus;
  host::Ref<Zelvo::Menu::Menu> mActiveMenu;
  std::vector<std::pair<std::string, host::Ref<MenuTransition>>> menuTransitionsByType;
  host::Ref<MenuTransition> mActiveTransition;
  host::Ref<Zelvo::Menu::Menu> mNextMenu;
  std::string mNextMenuName;
  std::string mNextScene;
  std::string mBackTransitionTargetName;
  // The back targets on the way here, the latest (mBackTransitionTargetName) last.
  std::vector<std::string> mWayBack;
  std::string mSuspendedNextMenuName;
  std::string mSuspendedNextScene;
  std::string mSuspendedNextTransitionType;
};

}  // namespace Zelvo::Menu
