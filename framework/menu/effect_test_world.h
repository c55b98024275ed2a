#pragma once
// Shared by the scene effect tests: a fixture with the process state reset,
// objects built in code under a parent, and frames stepped by hand.

#include <gtest/gtest.h>

#include <string>

#include "framework/common/scene.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Effects::testing {

class EffectFixture : public host::testing::HostFixture {
 protected:
  EffectFixture() : HostFixture(RegisterGameTestResets) {}

  static host::GameObject& Object(const std::string& name, host::GameObject* parent = nullptr) {
    host::GameObject& go = host::GameObject::Create(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }
  template <class T>
  static T& Add(const std::string& name, host::GameObject* parent = nullptr) {
    return Object(name, parent).AddComponent<T>();
  }
  // A framework scene under the default tag, started at the next frame.
  static Common::Scene& MakeScene(const std::string& name = "Scene") {
    host::GameObject& go = host::GameObject::Create(name);
    go.SetTag(Common::Scene::DefaultTag);
    Common::Scene& scene = go.AddComponent<Common::Scene>();
    scene.xFollowPause = false;
    return scene;
  }
  static void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) host::Host::Step(dt);
  }
};

}  // namespace Zelvo::Effects::testing
