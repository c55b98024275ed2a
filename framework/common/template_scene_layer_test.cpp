/*
 * Checks that one static colour reaches the sprite renderers of separate layers, and that a layer
 * without a renderer is harmless. Tinting happens in Update, so each expectation follows a host
 * step.
 */
#include "framework/common/template_scene_layer.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/render/renderer.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Common {
namespace {

class TemplateSceneLayerTest : public host::testing::HostFixture {
 protected:
  void TearDown() override {
    // The colour is static and outlives the fixture; left changed, it would tint the layers of
    // later tests.
    TemplateSceneLayer::BGColor = host::Color(0, 0, 0, 1);
    HostFixture::TearDown();
  }
};

TEST_F(TemplateSceneLayerTest, SharedColourTintsEveryLayerFromTheNextFrame) {
  host::GameObject& a = host::GameObject::Create("A");
  host::GameObject& b = host::GameObject::Create("B");
  host::SpriteRenderer& ra = a.AddComponent<host::SpriteRenderer>();
  host::SpriteRenderer& rb = b.AddComponent<host::SpriteRenderer>();
  a.AddComponent<TemplateSceneLayer>();
  b.AddComponent<TemplateSceneLayer>();
  host::GameObject::Create("Bare").AddComponent<TemplateSceneLayer>();  // no renderer: nothing
  host::Host::Step(0.01f);
  EXPECT_EQ(ra.color(), host::Color(0, 0, 0, 1));

  TemplateSceneLayer::BGColor = host::Color(0.2f, 0.4f, 0.6f, 1);
  // The renderers keep the old colour until this step runs Update.
  host::Host::Step(0.01f);
  EXPECT_EQ(ra.color(), TemplateSceneLayer::BGColor);
  EXPECT_EQ(rb.color(), TemplateSceneLayer::BGColor);
}

}  // namespace
}  // namespace Zelvo::Common
