#pragma once
// Shared by the menu tests: a menu that records its statuses, saved-data
// stand-ins and a fixture that builds a scene in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/common_types.h"
#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/platform_globals.h"
#include "framework/menu/fader_image.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_transition.h"
#include "framework/menu/menu_types.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/memory_store.h"
#include "host/testing/scene_fixture.h"
#include "host/ui/widgets.h"
#include "title/test_resets.h"

namespace Zelvo::Menu::testing {

// Records every status it passes and the enable hooks.
class RecordingMenu : public Menu {
 public:
  std::vector<ControlStatus> statuses;
  int enabled = 0;
  int disabled = 0;
  void OnControlHasNewStatus(ControlStatus status) override { statuses.push_back(status); }
  void OnControlIsEnabled() override {
    ++enabled;
    Menu::OnControlIsEnabled();
  }
  void OnControlIsDisabled() override {
    ++disabled;
    Menu::OnControlIsDisabled();
  }
};

class TestUser : public Common::PersistenceUserPrefs {
 public:
  std::unique_ptr<Common::PersistenceUserPrefs> Clone() const override {
    auto copy = std::make_unique<TestUser>();
    CopyFieldsTo(*copy);
    return copy;
  }
};

class TestPrefs : public Common::PersistencePrefs {
 public:
  Common::PersistenceUserPrefs* OnGettingDefaultUser() override { return &defaultUser; }
  void OnNewUserPrefs(int n) override { users = UserList(static_cast<std::size_t>(n)); }
  UserList* OnGettingUsers() override { return &users; }
  TestUser defaultUser;
  UserList users;
};

class TestServices : public Common::PersistenceGlobals {
 public:
  TestPrefs prefs;
  TestServices() { xIsCleanPersistenceAtStart = true; }

 protected:
  Common::PersistencePrefs* OnGettingPrefs() override { return &prefs; }
};

inline void RegisterTestMenuTypes(host::TypeRegistry& registry) {
  Common::RegisterCommonTypes(registry);
  Common::RegisterGlobalsTypes(registry);
  host::ui::RegisterUiTypes(registry);
  RegisterMenuTypes(registry);
  host::Reflect<RecordingMenu>(registry, "RecordingMenu", "Menu");
  host::Reflect<TestServices>(registry, "TestServices", "Component");
}

class MenuFixture : public host::testing::SceneFixture {
 protected:
  MenuFixture() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override { Reset(); }
  // The state of a fresh test: the process state reset and the menu types
  // registered again.
  void Reset() {
    SceneFixture::Reset();
    RegisterTestMenuTypes(host::TypeRegistry::Main());
  }

  // The kept services as the globals leave them.
  TestServices& MakeServices() {
    host::GameObject& go = host::GameObject::Create("PersistenceGlobals");
    go.SetTag(Common::Globals::PersistenceGlobalsTag);
    TestServices& services = go.AddComponent<TestServices>();
    host::Object::DontDestroyOnLoad(go);
    services.LoadComponent();
    services.IsValid = true;
    services.OnGlobalsIsUsingIt();
    return services;
  }

  // The scene's globals (tagged "Globals") with their desktop child.
  template <class G = Common::Globals>
  static G& MakeGlobals() {
    host::GameObject& object = host::GameObject::Create("Globals");
    object.SetTag(Common::Globals::DefaultTag);
    G& globals = object.AddComponent<G>();
    host::GameObject& desktop = host::GameObject::Create("Desktop");
    desktop.transform().SetParent(&object.transform());
    desktop.AddComponent<Common::PlatformGlobals>().Platform = Common::Globals::Platforms::Desktop;
    return globals;
  }

  // A scene object under the menu scene (or the given parent) with a T.
  template <class T>
  T& Add(const std::string& name, host::GameObject* parent = nullptr) {
    host::GameObject& go = host::GameObject::Create(name);
    host::GameObject* under = parent ? parent : (root ? &root->gameObject() : nullptr);
    if (under) go.transform().SetParent(&under->transform(), false);
    return go.AddComponent<T>();
  }

  // Menus Main, Options and Credits, an immediate and a fader transition;
  // the scene starts at the first Step.
  void BuildScene(bool faderByDefault) {
    host::GameObject& go = host::GameObject::Create("Menus");
    root = &go.AddComponent<MenuControlScene>();
    immediate = &Add<Proto::ImmediateTransition>("Immediate");
    fade = &Add<Proto::FaderTransition>("Fade");
    // The fader layer: a black image over a canvas of its own.
    host::GameObject& layer = FullScreen(host::testing::MakeCanvas("FaderCanvas"), "FaderLayer");
    layer.AddComponent<host::ui::Image>().color = host::Color(0.0f, 0.0f, 0.0f, 1.0f);
    fader = &layer.AddComponent<FaderImage>();
    fader->FadeInTime = 0.2f;
    fader->FadeOutTime = 0.2f;
    fade->Fader = fader;
    main = &Add<RecordingMenu>("Main");
    options = &Add<RecordingMenu>("Options");
    credits = &Add<RecordingMenu>("Credits");
    root->DefaultTransition = faderByDefault ? static_cast<MenuTransition*>(fade) : immediate;
    root->FirstMenu = main;
  }

  // An object whose rectangle covers the parent's.
  static host::GameObject& FullScreen(host::Component& parent, const std::string& name) {
    return host::testing::MakeRect(name, parent, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f})
        .gameObject();
  }

  MenuControlScene* root = nullptr;
  Proto::ImmediateTransition* immediate = nullptr;
  Proto::FaderTransition* fade = nullptr;
  FaderImage* fader = nullptr;
  RecordingMenu* main = nullptr;
  RecordingMenu* options = nullptr;
  RecordingMenu* credits = nullptr;
  host::testing::ScopedMemoryPrefs store_;
};

inline const char* ActiveName(MenuControlScene& scene) {
  Menu* active = scene.ActiveMenu();
  return active ? active->name().c_str() : "-";
}

}  // namespace Zelvo::Menu::testing
