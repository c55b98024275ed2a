#pragma once

#include <gtest/gtest.h>

#include "framework/common/common_types.h"
#include "framework/common/globals.h"
#include "framework/common/platform_globals.h"
#include "framework/visuals/pure_camera.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/render_types.h"
#include "host/testing/canvas_fixture.h"

namespace Zelvo::Visuals::testing {

// Registers what cloning a visuals template needs: the host's renderers, the
// framework's common kinds and the visuals kinds.
inline void RegisterCloneTypes() {
  host::RegisterRenderTypes(host::TypeRegistry::Main());
  Zelvo::Common::RegisterCommonTypes(host::TypeRegistry::Main());
  RegisterVisualsTypes(host::TypeRegistry::Main());
}

// A screen, globals and a main camera of kind T on an object with an
// orthographic host camera, for tests of the visual framework.
class VisualsFixture : public host::testing::CanvasFixture {
 protected:
  template <class T = PureCamera> T& MakeCamera(int width = 1024, int height = 768) {
    SetScreen(width, height);
    host::Application::SetIsPlaying(true);
    host::GameObject& object = host::GameObject::Create("Camera");
    object.SetTag("MainCamera");
    object.AddComponent<host::Camera>();
    T& camera = object.AddComponent<T>();
    host::GameObject& globalsObject = host::GameObject::Create("Globals");
    globalsObject.SetTag(Zelvo::Common::Globals::DefaultTag);
    Zelvo::Common::Globals& globals = globalsObject.AddComponent<Zelvo::Common::Globals>();
    globals.GlobalCamera = host::Ref<host::Component>(&camera);
    for (auto platform : {Zelvo::Common::Globals::Platforms::Desktop, Zelvo::Common::Globals::Platforms::Phone}) {
      host::GameObject& child = host::GameObject::Create(Zelvo::Common::Globals::ToString(platform));
      child.transform().SetParent(&globalsObject.transform());
      child.AddComponent<Zelvo::Common::PlatformGlobals>().Platform = platform;
    }
    return camera;
  }
};

}  // namespace Zelvo::Visuals::testing
