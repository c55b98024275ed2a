/*
 * Decides which menu of a scene is active and carries out the changes between menus and to other
 * scenes. Loading registers transitions by type and targets by name; a request is then resolved to
 * a menu or a scene and stored as the next one while a transition runs. UpdateTransition completes
 * it, either by activating the menu or by handing the scene name to the persistent services, and
 * the controller installed here finishes the arrival on the other side. One transition runs at a
 * time, with room for one suspended menu request. The way back and the music follow these changes.
 */
#include "framework/menu/menu_control_scene.h"

#include <algorithm>
#include <utility>

#include "core/errors.h"
#include "framework/common/globals.h"
#include "framework/common/level_source.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/common/platform_globals.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_transition.h"
#include "framework/toolkit/toolkit_objects.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/scene_manager.h"
#include "host/text/number_parse.h"

namespace Zelvo::Menu {

namespace {

constexpr const char* DuplicateKeyMessage = "An item with the same key has already been added.";

// Without persistent services nothing is logged through Console.
bool IsConsole() {
  Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  return services != nullptr && services->xIsConsole;
}

void Console(const std::string& text) {
  if (IsConsole()) host::Log::Info(text);
}

std::string ObjectNameOr(const Menu* menu, const char* none) { return menu ? menu->name() : std::string(none); }

bool StartsWith(const std::string& text, std::string_view head) {
  return text.size() >= head.size() && std::string_view(text).substr(0, head.size()) == head;
}

}  // namespace

// ---- loading ----------------------------------------------------------------------

void MenuControlScene::Awake() {
  Common::Scene::Awake();
  InstallMenuController();
}

// The callbacks look the control up on each call instead of capturing this one, so they don't hold
// on to a scene that has gone.
void MenuControlScene::InstallMenuController() {
  Common::PersistenceGlobals::MenuController.Exists = [] { return TransitionMenuControl() != nullptr; };
  Common::PersistenceGlobals::MenuController.Accomplish = [](const std::string& menuName,
                                                            const std::string& transitionType) {
    MenuControlScene* control = TransitionMenuControl();
    if (control == nullptr) return;
    // FirstUpdateAll runs scene code that may destroy the control, so it is read again through the
    // Ref.
    host::Ref<MenuControlScene> keep(control);
    control->FirstUpdateAll();
    if (MenuControlScene* still = keep.get()) still->AccomplishTransitionTo(menuName, transitionType);
  };
}

MenuControlScene* MenuControlScene::TransitionMenuControl() {
  Common::Globals* globals = Common::Globals::Current();
  return globals ? dynamic_cast<MenuControlScene*>(globals->TransitionMenuControl.get()) : nullptr;
}

void MenuControlScene::OnSceneIsLoadingOnStart() {
  Common::Scene::OnSceneIsLoadingOnStart();
  // Transitions come first because LoadTargets looks them up by type.
  LoadTransitions();
  LoadTargets();
}

// Types are unique keys: a second transition of the same type throws. The entry is in the list
// before LoadOnControl runs, so it can already be found from there.
void MenuControlScene::AddTransition(MenuTransition& transition) {
  if (GetTransition(transition.Type()) != nullptr) throw Kestav::GameCore::ArgumentError(DuplicateKeyMessage);
  menuTransitionsByType.emplace_back(transition.Type(), &transition);
  transition.LoadOnControl();
}

void MenuControlScene::LoadTransitions() {
  if (!DefaultTransition) {
    throw Kestav::GameCore::InvalidOperationError(
        "Default transition must have been defined for this menu control:" + ToString());
  }
  std::vector<host::Ref<MenuTransition>> found;
  for (MenuTransition* t : gameObject().GetComponentsInChildren<MenuTransition>(true)) found.emplace_back(t);
  for (const auto& ref : found) {
    if (MenuTransition* t = ref.get()) AddTransition(*t);
  }
  // The default may live outside this object's children. It is added here unless its type is
  // already taken.
  if (MenuTransition* byDefault = DefaultTransition.get(); byDefault && !GetTransition(byDefault->Type())) {
    AddTransition(*byDefault);
  }
}

// The map stores plain pointers. An implicit target is owned by implicitTargets, and moving its
// unique_ptr leaves the address as it was; a declared one lives in Targets, which must therefore
// not grow or shrink after loading. Ownership moves over just after the name was accepted.
MenuTarget& MenuControlScene::RegisterByName(std::unique_ptr<MenuTarget> owned, MenuTarget* declared,
                                             const std::string& name) {
  MenuTarget* target = owned ? owned.get() : declared;
  if (!tcMenuTargetsByName.emplace(name, target).second) {
    throw Kestav::GameCore::ArgumentError(DuplicateKeyMessage);
  }
  if (owned) implicitTargets.push_back(std::move(owned));
  return *target;
}

void MenuControlScene::LoadTargets() {
  auto hasMenuName = [this](const std::string& menuName) {
    return std::any_of(tcMenuTargetsByMenuName.begin(), tcMenuTargetsByMenuName.end(),
                       [&](const auto& entry) { return entry.first == menuName; });
  };
  for (MenuTarget& target : Targets) {
    if (target.Name.empty()) throw Kestav::GameCore::InvalidOperationError("Target has to be named!");
    // Checked ahead of RegisterByName so that the message carries the target's name.
    if (tcMenuTargetsByName.contains(target.Name)) {
      throw Kestav::GameCore::InvalidOperationError("Target is already defined:" + target.Name);
    }
    RegisterByName(nullptr, &target, target.Name);
    // A menu reference outranks a scene name: the scene is cleared, a missing menu name is filled
    // in, and a menu from elsewhere moves under this object so that the searches below find it.
    if (Menu* menu = target.Menu.get()) {
      if (target.MenuName.empty()) target.MenuName = menu->name();
      if (Common::Toolkit::GetAnyParent<MenuControlScene>(menu) != this) menu->transform().SetParent(&transform(), true);
      target.SceneName.clear();
    }
    // The first target declared for a menu name is the one that lookups by menu name return.
    if (!target.MenuName.empty() && !hasMenuName(target.MenuName)) {
      tcMenuTargetsByMenuName.emplace_back(target.MenuName, &target);
    }
    // The order is the target's own transition, then its type, then the default.
    if (!target.Transition) {
      target.Transition = GetTransition(target.TransitionType);
      if (!target.Transition) {
        target.Transition = DefaultTransition;
        target.TransitionType = DefaultTransition->Type();
      }
    }
    if (Menu* menu = target.Menu.get()) menu->SwitchScene();
  }

  std::vector<host::Ref<Menu>> menus;
  for (Menu* menu : gameObject().GetComponentsInChildren<Menu>(true)) menus.emplace_back(menu);
  for (const auto& ref : menus) {
    Menu* menu = ref.get();
    // The test uses the object's name because the full TransitionTo looks a given menu up by that
    // name. A menu Shop without an entry gets the target Shop-target with the default transition.
    if (menu == nullptr || hasMenuName(menu->name())) continue;
    auto implicit = std::make_unique<MenuTarget>();
    implicit->Name = menu->name() + "-target";
    implicit->Menu = menu;
    implicit->MenuName = menu->name();
    implicit->Transition = DefaultTransition;
    implicit->TransitionType = DefaultTransition->Type();
    const std::string name = implicit->Name;
    MenuTarget& registered = RegisterByName(std::move(implicit), nullptr, name);
    tcMenuTargetsByMenuName.emplace_back(registered.MenuName, &registered);
    menu->SwitchScene();
  }

  tcMenus.clear();
  // Searched again after the moves above. The loop runs over a copy because loading a menu may run
  // code that changes tcMenus.
  for (Menu* menu : gameObject().GetComponentsInChildren<Menu>(true)) tcMenus.emplace_back(menu);
  const std::vector<host::Ref<Menu>> loading = tcMenus;
  for (const auto& ref : loading) {
    if (Menu* menu = ref.get()) menu->LoadOnControl();
  }
}

void MenuControlScene::OnSceneIsStarted() {
  Common::Scene::OnSceneIsStarted();
  const std::vector<host::Ref<Menu>> menus = tcMenus;
  for (const auto& ref : menus) {
    if (Menu* menu = ref.get()) menu->StartOnControl();
  }
  const auto transitions = menuTransitionsByType;
  for (const auto& entry : transitions) {
    if (MenuTransition* t = entry.second.get()) t->StartOnControl();
  }
  // The menus have been started with their transitions by now, so the first one can go straight to
  // active. With no FirstMenu and none active, this stops the music.
  ActivateMenuNow(FirstMenu.get());
  if (Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance()) services->RefreshSceneLoading();
}

void MenuControlScene::OnSceneIsUpdating() {
  Common::Scene::OnSceneIsUpdating();
  const std::vector<host::Ref<Menu>> menus = tcMenus;
  for (const auto& ref : menus) {
    Menu* menu = ref.get();
    if (menu != nullptr && menu->OnControlIsGettingUpdating()) menu->UpdateOnControl();
  }
  // Runs after the menus, so a transition requested by one of them gets its first update in the
  // same frame.
  UpdateTransition();
}

// ---- lookups ----------------------------------------------------------------------

const MenuTarget* MenuControlScene::GetTarget(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto find = [this](const std::string& key) -> const MenuTarget* {
    auto it = tcMenuTargetsByName.find(key);
    return it == tcMenuTargetsByName.end() ? nullptr : it->second;
  };
  std::string platformSuffix;
  if (Common::Globals::Current() != nullptr) {
    if (Common::PlatformGlobals* platform = Common::Globals::PlatformGlobals()) {
      platformSuffix = platform->MenuTargetSuffix;
    }
  }
  // For the name Shop with platform suffix -a and TargetSuffix -b, this tries Shop-a, Shop-b and
  // then Shop. The two suffixes are not combined.
  if (!platformSuffix.empty()) {
    if (const MenuTarget* found = find(name + platformSuffix)) return found;
  }
  if (!TargetSuffix.empty()) {
    if (const MenuTarget* found = find(name + TargetSuffix)) return found;
  }
  return find(name);
}

MenuTransition* MenuControlScene::GetTransition(const std::string& type) const {
  for (const auto& [key, transition] : menuTransitionsByType) {
    if (key == type) return transition.get();
  }
  return nullptr;
}

Menu* MenuControlScene::GetMenu(const std::string& menuName) const {
  for (const auto& [key, target] : tcMenuTargetsByMenuName) {
    // Null also comes back for a target that names a menu but holds none.
    if (key == menuName) return target->Menu.get();
  }
  return nullptr;
}

// Expects a real menu: null would match the first target without one.
std::optional<std::string> MenuControlScene::GetMenuName(const Menu* menu) const {
  for (const auto& [key, target] : tcMenuTargetsByMenuName) {
    if (target->Menu.get() == menu) return key;
  }
  return std::nullopt;
}

// ---- requests ---------------------------------------------------------------------

bool MenuControlScene::TransitionTo(const std::string& targetName) {
  std::string name = targetName;
  if (Menu* active = mActiveMenu.get()) {
    Console("MenuControlScene: TransitionTo(): Next target in active:" + name + ", active menu:" + active->name());
    // The active menu may redirect the request or veto it with an empty name, so the target is
    // looked up afterwards.
    name = active->OnMenuWillBeTransitioningTo(name);
    if (name.empty()) return false;
  }
  const MenuTarget* target = GetTarget(name);
  if (target == nullptr) {
    // An unknown name throws, unlike a veto or a suspended request, which return false.
    throw Kestav::GameCore::InvalidOperationError("This is not a valid target for transitioning:" + name);
  }
  return TransitionTo(target->SceneName, target->Menu.get(), target->MenuName, target->Transition.get(), false);
}

// Turns a special scene name into a level index and that into a level source. Null means that the
// name isn't special, the index is negative or there are no globals; the caller then keeps the
// scene name as it stands.
Common::LevelSource* MenuControlScene::ResolveSpecialLevel(const std::string& sceneName) const {
  int index = -1;
  Common::PersistencePrefs* prefs = Common::PersistenceGlobals::CurrentPrefs();
  Common::PersistenceUserPrefs* user = Common::PersistenceGlobals::CurrentUserPrefs();
  const int firstLevel = prefs ? prefs->FirstLevelIndex : -1;
  const int lastPlayed = user ? user->LastPlayedLevelIndex : -1;
  if (sceneName == nextSceneSpecial_LevelFirst) {
    index = firstLevel;
  } else if (sceneName == nextSceneSpecial_LevelToContinueTheGamePlay) {
    // Where the user goes on playing: the last level played, else the first.
    index = lastPlayed >= 0 ? lastPlayed : firstLevel;
  } else if (sceneName == nextSceneSpecial_LevelLastPlayed) {
    index = lastPlayed;
  } else if (StartsWith(sceneName, nextSceneSpecial_LevelSelectedByIndex_Prefix)) {
    std::string_view rest = std::string_view(sceneName).substr(std::string_view(nextSceneSpecial_LevelSelectedByIndex_Prefix).size());
    const std::string_view suffix = nextSceneSpecial_LevelSelectedByIndex_Suffix;
    // The suffix is optional, so prefix, 7 and suffix give the same index as prefix and 7. Text
    // that isn't a number leaves the index at -1.
    if (rest.size() >= suffix.size() && rest.substr(rest.size() - suffix.size()) == suffix) {
      rest.remove_suffix(suffix.size());
    }
    std::int32_t parsed = -1;
    if (host::text::TryParseInt(rest, parsed)) index = parsed;
  } else {
    return nullptr;
  }
  if (index < 0) return nullptr;
  Common::Globals* globals = Common::Globals::Current();
  return globals ? globals->GetLevel(index) : nullptr;
}

bool MenuControlScene::TransitionTo(std::string nextScene, Menu* nextMenu, std::string nextMenuName,
                                    MenuTransition* transition, bool isCancellingLast) {
  // While a transition runs, a menu request is parked and replaces one parked earlier; a scene
  // request is dropped. The menu is kept by name and looked up again later.
  if (mActiveTransition && !isCancellingLast) {
    std::string text;
    if (nextScene.empty()) {
      mSuspendedNextMenuName = nextMenu ? GetMenuName(nextMenu).value_or(std::string()) : nextMenuName;
      mSuspendedNextScene = nextScene;
      mSuspendedNextTransitionType = transition ? transition->Type() : std::string();
      text = "MenuControlScene: TransitionTo(): Suspended:";
    } else {
      text = "MenuControlScene: TransitionTo(): Can't be suspended, because it's a transition to other scene:";
    }
    Console(text + nextScene + ", menu:" + ObjectNameOr(nextMenu, "-") + ", menu name:" + mSuspendedNextMenuName);
    return false;
  }
  // Cleared before ClearsTransition is called below, which would otherwise start the parked
  // request through ActivateMenuNow.
  mSuspendedNextMenuName.clear();
  mSuspendedNextScene.clear();
  mSuspendedNextTransitionType.clear();

  if (transition == nullptr) transition = DefaultTransition.get();
  std::string scene;
  // A given menu wins over a scene name. Naming the scene already active is treated as a change of
  // menu within it.
  if (nextMenu == nullptr) {
    scene = nextScene;
    if (scene == host::SceneManager::GetActiveSceneName()) scene.clear();
  }
  std::string menuName = nextMenuName;
  Console("MenuControlScene: TransitionTo(): Next scene:" + scene + ", menu:" + ObjectNameOr(nextMenu, "-") +
          ", menu name:" + menuName);

  if (!scene.empty()) {
    if (Common::LevelSource* level = ResolveSpecialLevel(scene)) {
      scene = level->SceneName;
      if (!level->MenuName.empty()) menuName = level->MenuName;
    }
  } else {
    if (nextMenu != nullptr) menuName = nextMenu->name();
    if (!menuName.empty()) nextMenu = GetMenu(menuName);
  }

  if (scene.empty()) {
    // Asking for the menu that is already active, by object or by name, does nothing.
    if (Menu* active = mActiveMenu.get()) {
      if (nextMenu == active || (!menuName.empty() && GetMenuName(active) == menuName)) return false;
    }
  }
  // The same request as the one already under way doesn't start it again.
  if (scene == mNextScene && nextMenu == mNextMenu.get() && menuName == mNextMenuName &&
      transition == mActiveTransition.get()) {
    return false;
  }
  // Cancelling runs menu and transition hooks, which may destroy either object; the Refs then read
  // as null.
  host::Ref<Menu> keepNext(nextMenu);
  host::Ref<MenuTransition> keepTransition(transition);
  ClearsTransition();

  mNextScene = scene;
  mNextMenu = keepNext;
  mNextMenuName = menuName;
  mActiveTransition = keepTransition;
  // A change of scene passes no next menu, so it adds to the way back without cutting it short.
  // The record is made before BeginOnControl, whose hooks may ask for it.
  if (Menu* active = mActiveMenu.get()) RecordWayBack(*active, scene.empty() ? mNextMenu.get() : nullptr);
  RefreshMusic(mNextMenu.get());
  if (MenuTransition* t = mActiveTransition.get()) t->BeginOnControl();
  return true;
}

// Replaces the newest entry instead of adding one; mBackTransitionTargetName mirrors the end of
// the list.
void MenuControlScene::SetBackTransitionTargetName(const std::string& value) {
  if (mWayBack.empty())
    mWayBack.push_back(value);
  else
    mWayBack.back() = value;
  mBackTransitionTargetName = value;
}

Menu* MenuControlScene::MenuOfTarget(const std::string& name) const {
  const MenuTarget* target = GetTarget(name);
  // A target that leads to another scene has no menu here, so it can't cut the way back short.
  if (target == nullptr || !target->SceneName.empty()) return nullptr;
  return target->Menu ? target->Menu.get() : GetMenu(target->MenuName);
}

// Going to a menu already on the list drops its entry and those after it; otherwise the leaving
// menu's default target is added. If targets a and b lead to menus A and B, moving from A to B to
// C gives [a, b]. Going from C to B leaves [a], and going to A instead leaves an empty list.
void MenuControlScene::RecordWayBack(const Menu& leaving, const Menu* next) {
  std::size_t kept = mWayBack.size();
  if (next != nullptr)
    for (std::size_t i = 0; i < mWayBack.size(); ++i)
      if (MenuOfTarget(mWayBack[i]) == next) {
        kept = i;
        break;
      }
  if (kept < mWayBack.size())
    mWayBack.resize(kept);
  else
    mWayBack.push_back(leaving.DefaultTransitionTargetName);
  mBackTransitionTargetName = mWayBack.empty() ? std::string() : mWayBack.back();
}

bool MenuControlScene::TransitionBack() {
  if (mBackTransitionTargetName.empty()) return false;
  const std::string back = mBackTransitionTargetName;
  // The list is shortened by RecordWayBack once the request goes ahead, so a vetoed or suspended
  // step back leaves it unchanged.
  return TransitionTo(back);
}

// The arriving half of a scene change. An empty name means FirstMenu, and an unknown transition
// type falls back to the default. True tells that there was something to go to, not that a
// transition started.
bool MenuControlScene::AccomplishTransitionTo(const std::string& nextMenuName, const std::string& transitionType) {
  Menu* menu = nullptr;
  if (nextMenuName.empty()) {
    menu = FirstMenu.get();
    if (menu == nullptr) return false;
  }
  MenuTransition* transition = DefaultTransition.get();
  if (!transitionType.empty()) {
    if (MenuTransition* byType = GetTransition(transitionType)) transition = byType;
  }
  TransitionTo(std::string(), menu, nextMenuName, transition, true);
  // The leaving half ran in the scene that handed over.
  if (MenuTransition* running = mActiveTransition.get()) running->AccomplishOnControl();
  UpdateTransition();
  return true;
}

void MenuControlScene::UpdateTransition() {
  // The Ref and the comparisons after each call catch a hook that destroys, replaces or cancels
  // the transition halfway.
  host::Ref<MenuTransition> running = mActiveTransition;
  MenuTransition* t = running.get();
  if (t == nullptr) return;
  t->UpdateOnControl();
  if (mActiveTransition.get() != t) return;  // a hook replaced or cancelled it
  const bool finished = t->IsTransitioningFinished();
  if (mActiveTransition.get() != t) return;
  if (!finished && t->IsTransitioning()) return;

  // The running transition and the next menu are taken out before CancelOnControl and
  // ActivateMenuNow, so the nested ClearsTransition finds nothing left to cancel.
  mActiveTransition.reset();
  host::Ref<Menu> next = std::exchange(mNextMenu, host::Ref<Menu>());
  const std::string nextName = std::exchange(mNextMenuName, std::string());
  t->CancelOnControl();
  if (mNextScene.empty()) {
    ActivateMenuNow(next.get());
    return;
  }
  const std::string scene = std::exchange(mNextScene, std::string());
  Console("MenuControlScene: UpdateTransition(): Load next scene:" + scene);
  if (Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance()) {
    // The scene isn't loaded here: the services receive its name together with the menu and
    // transition type for the arriving side.
    services->NextScene = scene;
    services->NextMenuName = nextName;
    services->ActiveTransitionType = running ? running->Type() : std::string();
  } else {
    host::Log::Error("MenuControlScene: UpdateTransition(): there are no persistent services to load the scene:" +
                     scene);
  }
}

void MenuControlScene::FinishTransition() {
  if (MenuTransition* t = mActiveTransition.get()) t->FinishIt();
}

void MenuControlScene::ActivateMenuNow(Menu* menu) {
  host::Ref<Menu> keep(menu);
  ClearsTransition();
  // Read again because ClearsTransition may have run code that destroyed the menu.
  menu = keep.get();
  if (menu != mActiveMenu.get()) {
    InactivateMenuNow(nullptr);
    // With no menu to show, the music and a suspended request are left alone.
    if (menu == nullptr) return;
    // Set before SetActiveOnControl, since the menu's IsActive compares itself with this field.
    mActiveMenu = menu;
    menu->SetActiveOnControl();
  }
  RefreshMusic(mActiveMenu.get());
  TransitionToSuspended();
}

// Null stands for the active menu; a menu other than the active one is ignored. The field is reset
// first, so the menu already sees itself as not active while its hooks run.
void MenuControlScene::InactivateMenuNow(Menu* menu) {
  host::Ref<Menu> keep(menu);
  ClearsTransition();
  menu = keep ? keep.get() : mActiveMenu.get();
  if (menu == nullptr || menu != mActiveMenu.get()) return;
  mActiveMenu.reset();
  menu->SetInactiveOnControl();
}

void MenuControlScene::ClearsTransition() {
  // Emptied at once, so the ClearsTransition calls made from ActivateMenuNow below return
  // immediately.
  host::Ref<MenuTransition> running = std::exchange(mActiveTransition, host::Ref<MenuTransition>());
  MenuTransition* t = running.get();
  if (t == nullptr) return;
  t->CancelOnControl();
  // The end step has shown the arriving menu and hidden the leaving one:
  // the scene's active menu follows what is on screen.
  Menu* shown = nullptr;
  Menu* next = mNextMenu.get();
  // The arriving menu counts as shown when it has already reached Active and no scene change is
  // pending; otherwise the leaving menu keeps its place.
  if (next != nullptr && mNextScene.empty() && next->CurrentControlStatus() == Menu::ControlStatus::Active) {
    shown = next;
  } else if (Menu* active = mActiveMenu.get()) {
    // A change of scene leaves its menus in their transition statuses; one
    // cancelled before the hand-over gives the leaving menu back.
    if (active->IsTransitioning()) active->FinishTransitionOnControl(true);
    if (active->CurrentControlStatus() == Menu::ControlStatus::Active) shown = active;
  }
  // If neither menu is on screen this passes null, which takes down a menu still held as active.
  ActivateMenuNow(shown);
}

void MenuControlScene::TransitionToSuspended() {
  if (mSuspendedNextMenuName.empty()) return;
  // The request is taken out before it runs, so it runs once. An empty type finds no transition,
  // and TransitionTo then uses the default.
  const std::string menuName = std::exchange(mSuspendedNextMenuName, std::string());
  const std::string scene = std::exchange(mSuspendedNextScene, std::string());
  const std::string type = std::exchange(mSuspendedNextTransitionType, std::string());
  TransitionTo(scene, nullptr, menuName, GetTransition(type), true);
}

// No menu means stop, and an empty music name means leave it as it is. Music already playing under
// the same name isn't restarted, so it carries on across menus that share it.
void MenuControlScene::RefreshMusic(Menu* menu) {
  const std::string name = menu ? menu->MusicName : std::string(Menu::StopMusicName);
  if (name.empty()) return;
  Common::PersistenceGlobals* services = Common::PersistenceGlobals::Instance();
  if (services == nullptr) return;
  Common::PersistenceMusicAndSounds& music = *services;
  if (name == Menu::StopMusicName) {
    music.StopMusic();
  } else if (name != music.CurrentMusic()) {
    music.PlayMusic(name);
  }
}

}  // namespace Zelvo::Menu
