/*
 * Checks what a sprite keeps from its creation: explicit mesh settings and border, the defaults
 * when just a texture is given, and the refusal to make one without a texture. Sprites are read
 * back through their getters alone, so nothing is drawn here.
 */
#include "host/render/sprite.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"

namespace host {
namespace {

TEST(SpriteTest, MeshSettingsAndBorderAreKeptAsGiven) {
  auto texture = std::make_shared<Texture2D>(64, 32);
  const Rect rect(8.0f, 4.0f, 32.0f, 16.0f);
  struct Case {
    unsigned int extrude;
    SpriteMeshType meshType;
    Vector4 border;
    Vector4 kept;
  };
  // The last row covers two corrections at once: kind 7 becomes Tight, and the border's -1 is
  // raised to 0 while its other sides stay.
  const Case cases[] = {
      {0, SpriteMeshType::FullRect, {1.0f, 2.0f, 3.0f, 4.0f}, {1.0f, 2.0f, 3.0f, 4.0f}},
      {32, SpriteMeshType::Tight, {}, {}},
      // A value read from stored data that names no kind is taken as the default kind.
      {1, static_cast<SpriteMeshType>(7), {-1.0f, 2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    auto sprite = Sprite::Create(texture, rect, {0.5f, 0.5f}, 50.0f, c.extrude, c.meshType, c.border);
    // Stops the test here on a null sprite, before the getters below dereference it.
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->extrude(), c.extrude);
    // Compares against FullRect rather than the given kind, so that the unknown value 7 expects
    // Tight.
    EXPECT_EQ(sprite->meshType(), c.meshType == SpriteMeshType::FullRect ? SpriteMeshType::FullRect
                                                                         : SpriteMeshType::Tight);
    EXPECT_EQ(sprite->border(), c.kept);
    EXPECT_EQ(sprite->textureRect(), rect);
    EXPECT_EQ(sprite->pixelsPerUnit(), 50.0f);
  }
}

TEST(SpriteTest, PlainSpritesHaveTheDefaultMeshSettings) {
  auto sprite = Sprite::Create(std::make_shared<Texture2D>(4, 4));
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->extrude(), 1u);
  EXPECT_EQ(sprite->meshType(), SpriteMeshType::Tight);
  EXPECT_EQ(sprite->textureRect(), Rect(0.0f, 0.0f, 4.0f, 4.0f));
}

TEST(SpriteTest, NoTextureGivesNoSpriteWithALogLine) {
  // Stands before the call so that it is in place when the line is logged.
  testing::LogCapture log;
  EXPECT_FALSE(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 100.0f, 1, SpriteMeshType::Tight, {}));
  EXPECT_TRUE(log.Contains("Sprite: Create: no texture"));
}

}  // namespace
}  // namespace host
