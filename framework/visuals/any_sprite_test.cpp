#include "framework/visuals/any_sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/common/common_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class AnySpriteTest : public host::testing::HostFixture {
 protected:
  AnySprite& Make(const char* name, host::GameObject* parent = nullptr, bool withRenderer = true) {
    host::GameObject& object = host::GameObject::Create(name);
    if (parent != nullptr) object.transform().SetParent(&parent->transform());
    if (withRenderer) object.AddComponent<host::SpriteRenderer>();
    return object.AddComponent<PureSprite>();
  }
  // A sprite renderer carries the tint itself.
  static float ShownAlpha(AnySprite& sprite) { return sprite.SpriteRenderer()->color().a; }
};

// The effective transparency multiplies down the tree by each parent's own
// value and its colour alpha; the local value is clamped to 0..1.
TEST_F(AnySpriteTest, TransparencyCombinesWithTheParentsAndIsClamped) {
  AnySprite& root = Make("root");
  AnySprite& child = Make("child", &root.gameObject());
  struct Case {
    float rootLocal, rootAlpha, childLocal;
    float childLocalStored, childEffective;
  };
  const Case cases[] = {
      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.5f, 1.0f, 0.8f, 0.8f, 0.4f}, {0.5f, 0.5f, 0.8f, 0.8f, 0.2f},
      {1.0f, 1.0f, 1.5f, 1.0f, 1.0f},   {1.0f, 1.0f, -2.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rootLocal << " " << c.rootAlpha << " " << c.childLocal);
    root.SetLocalTransparency(c.rootLocal);
    root.SetColor(host::Color(1.0f, 1.0f, 1.0f, c.rootAlpha));
    child.SetLocalTransparency(c.childLocal);
    EXPECT_FLOAT_EQ(child.LocalTransparency(), c.childLocalStored);
    EXPECT_FLOAT_EQ(child.Transparency(), c.childEffective);
    // The renderer shows the tint's alpha times the effective value.
    EXPECT_FLOAT_EQ(ShownAlpha(child), c.childEffective);
  }
  // Setting the effective value works back through the parent's.
  root.SetColor(host::Color::White());
  root.SetLocalTransparency(0.5f);
  child.SetTransparency(0.25f);
  EXPECT_FLOAT_EQ(child.LocalTransparency(), 0.5f);
  EXPECT_FLOAT_EQ(child.Transparency(), 0.25f);
}

// Only the direct parent counts: an object without a sprite breaks the chain.
TEST_F(AnySpriteTest, AnObjectWithoutASpriteBreaksTheChain) {
  AnySprite& root = Make("root");
  host::GameObject& plain = host::GameObject::Create("plain");
  plain.transform().SetParent(&root.transform());
  AnySprite& below = Make("below", &plain);
  root.SetLocalTransparency(0.1f);
  EXPECT_EQ(below.Parent(), nullptr);
  EXPECT_FLOAT_EQ(below.Transparency(), 1.0f);
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_FALSE(root.Children()[0]);
}

// The object goes off at 0 and back on above it when asked to.
TEST_F(AnySpriteTest, ActiveByTransparency) {
  AnySprite& sprite = Make("fading");
  sprite.IsActiveByTransparency = true;
  sprite.SetLocalTransparency(0.0f);
  EXPECT_FALSE(sprite.gameObject().activeSelf());
  sprite.SetLocalTransparency(0.3f);
  EXPECT_TRUE(sprite.gameObject().activeSelf());
}

// The sprite goes to the sprite renderer; without one nothing happens.
TEST_F(AnySpriteTest, SpriteIsTheSpriteRenderersSprite) {
  AnySprite& drawn = Make("drawn");
  auto picture = host::Sprite::Create(std::make_shared<host::Texture2D>(4, 4));
  drawn.SetSprite(picture);
  EXPECT_EQ(drawn.Sprite(), picture);
  EXPECT_EQ(drawn.gameObject().GetComponent<host::SpriteRenderer>()->sprite(), picture);

  AnySprite& bare = Make("bare", nullptr, false);
  bare.SetSprite(picture);
  EXPECT_EQ(bare.Sprite(), nullptr);
  EXPECT_EQ(bare.Renderer(), nullptr);
  bare.SetLocalTransparency(0.5f);  // nothing to paint: no crash
  EXPECT_FLOAT_EQ(bare.Transparency(), 0.5f);
}

TEST_F(AnySpriteTest, SettingsAreReflected) {
  host::TypeRegistry registry;
  host::RegisterHostTypes(registry);
  Zelvo::Common::RegisterCommonTypes(registry);
  RegisterVisualsTypes(registry);
  const host::TypeInfo* type = registry.Find("PureSprite");
  ASSERT_NE(type, nullptr);
  EXPECT_TRUE(registry.IsKindOf("PureSprite", "AnySprite"));
  EXPECT_NE(registry.FindField(*type, "TransparencyFirst").second, nullptr);
  EXPECT_NE(registry.FindField(*type, "IsActiveByTransparency").second, nullptr);
}

}  // namespace
}  // namespace Zelvo::Visuals
