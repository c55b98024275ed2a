#pragma once
// Shared by the session scene, level and place tests: the menu world with
// the session types, and the globals a scene or camera asks for.

#include "framework/common/globals.h"
#include "framework/menu/menu_test_world.h"
#include "framework/session/session_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"

namespace Zelvo::Session::testing {

// The globals of the scene, found by their tag.
inline Common::Globals& MakeGlobals() {
  host::GameObject& go = host::GameObject::Create("Globals");
  go.SetTag(Common::Globals::DefaultTag);
  return go.AddComponent<Common::Globals>();
}

class SessionMenuFixture : public Zelvo::Menu::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    Common::RegisterToolkitTypes(host::TypeRegistry::Main());
    Visuals::RegisterVisualsTypes(host::TypeRegistry::Main());
    RegisterSessionTypes(host::TypeRegistry::Main());
  }
};

}  // namespace Zelvo::Session::testing
