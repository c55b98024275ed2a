#pragma once
// Shared by the menu tests: a test fader layer, a menu that records its
// statuses, saved-data stand-ins and a fixture that builds a scene in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/common_types.h"
#include "framework/common/globals.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_services_seam.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_transition.h"
#include "framework/menu/menu_types.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/testing/memory_store.h"
#include "host/testing/scene_fixture.h"
#include "host/ui/widgets.h"
#include "title/test_resets.h"

namespace Zelvo::Menu::testing {

// Fades over FadeTime seconds of scaled time; reports an end only after one
// of its own updates reached it, as the visual framework's fader does.
class TestFader : public host::Component, public IFaderLayer {
 public:
  float FadeTime = 0.2f;
  float opacity = 0.0f;
  int direction = 0;
  bool reachedIn = false;
  bool reachedOut = false;

  void SetFadeNow(bool isFadedIn) override {
    gameObject().SetActive(true);
    Jump(isFadedIn ? 1.0f : 0.0f);
  }
  void SetIsFadeIn(bool value) override {
    if (value) direction = 1;
  }
  void SetIsFadeOut(bool value) override {
    if (value) direction = -1;
  }
  void SetIsFadedIn(bool value) override {
    if (value) Jump(1.0f);
  }
  void SetIsFadedOut(bool value) override {
    if (value) Jump(0.0f);
  }
  bool IsFadedIn() const override { return reachedIn; }
  bool IsFadedOut() const override { return reachedOut; }
  void Update() override {
    opacity = std::clamp(opacity + static_cast<float>(direction) * host::Time::DeltaTime() / FadeTime, 0.0f, 1.0f);
    reachedIn = opacity >= 1.0f;
    reachedOut = opacity <= 0.0f;
  }

 private:
  void Jump(float value) {
    opacity = value;
    direction = 0;
    reachedIn = false;
    reachedOut = false;
  }
};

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
  host::Reflect<TestFader>(registry, "TestFader", "Component").Field("FadeTime", &TestFader::FadeTime);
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
    host::GameObject& layer = host::GameObject::Create("FaderLayer");
    fader = &layer.AddComponent<TestFader>();
    fade->Fader = fader;
    main = &Add<RecordingMenu>("Main");
    options = &Add<RecordingMenu>("Options");
    credits = &Add<RecordingMenu>("Credits");
    root->DefaultTransition = faderByDefault ? static_cast<MenuTransition*>(fade) : immediate;
    root->FirstMenu = main;
  }

  MenuControlScene* root = nullptr;
  Proto::ImmediateTransition* immediate = nullptr;
  Proto::FaderTransition* fade = nullptr;
  TestFader* fader = nullptr;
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
