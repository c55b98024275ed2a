/*
 * Checks that the helper passes a texture and the sprite's size after scaling on to the renderer's
 * material.
 */
#include "match3/ui/sprite_helper.h"

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/math/vector4.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class SpriteHelperTest : public UiFixture {};

// The texture and the drawn size land on the renderer's own material, so a
// renderer sharing the material keeps its values.
TEST_F(SpriteHelperTest, FeedsTheTextureAndTheDrawnSizeToTheOwnMaterial) {
  host::GameObject& object = host::GameObject::Create("Hint");
  auto& renderer = object.AddComponent<host::SpriteRenderer>();
  const auto texture = host::Texture2D::White();
  // Passing half the texture's width makes the sprite 2 units wide, whatever the width is in
  // pixels.
  renderer.SetSprite(host::Sprite::Create(texture, static_cast<float>(texture->width()) / 2.0f));
  // The negative scale shows that the size carries no sign: 2 x 1.5 = 3 and 2 x |-3| = 6.
  object.transform().SetLocalScale(host::Vector3(1.5f, -3.0f, 1.0f));
  auto& helper = object.AddComponent<SpriteHelper>();
  // Awake has linked the renderer by now; without that link SetTeture would return early.
  ASSERT_EQ(helper.renderer.get(), &renderer);
  helper.SetTeture(texture);
  const auto& material = renderer.material();
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->GetTexture("_Tex"), texture);
  const host::Vector4 size = material->GetVector("_Size");
  EXPECT_FLOAT_EQ(size.x, 3.0f);
  EXPECT_FLOAT_EQ(size.y, 6.0f);
  EXPECT_FLOAT_EQ(size.z, 0.0f);
  EXPECT_FLOAT_EQ(size.w, 0.0f);
}

}  // namespace
