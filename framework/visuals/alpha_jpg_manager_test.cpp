/*
 * Checks the loading, sharing and release of JPEG-plus-alpha pictures from the outside, through
 * sprites assembled in memory instead of scene assets. A test encodes a small JPEG, hands it to a
 * sprite with an optional alpha asset, and loads it directly or through the manager. It then looks
 * at the texture, the manager's use counts and the captured log. Sprites made in one test meet in
 * the same manager, so paths and static ids decide whether they share a texture.
 */
#include "framework/visuals/alpha_jpg_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/common/persistence_globals.h"
#include "host/core/game_object.h"
#include "host/data/application.h"
#include "host/render/jpeg_codec.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "title/test_resets.h"

namespace Zelvo::Visuals {
namespace {

using host::Color32;

// The path gets a "Test/" prefix because the decoding error quotes the asset's path, not its bare
// name, and a test below looks for that prefix.
std::shared_ptr<const host::TextAsset> Asset(std::string name, std::vector<std::uint8_t> bytes) {
  auto asset = std::make_shared<host::TextAsset>();
  asset->name = name;
  asset->path = "Test/" + name;
  asset->bytes = std::move(bytes);
  return asset;
}

// A plain-coloured JPEG of the size.
std::vector<std::uint8_t> Jpeg(int width, int height, Color32 colour = Color32(200, 100, 50, 255)) {
  std::string problem;
  return host::JpegCodec::Encode(std::vector<Color32>(static_cast<std::size_t>(width) * height, colour), width, height,
                                 95, problem);
}

class AlphaJPGTest : public host::testing::HostFixture {
 protected:
  AlphaJPGTest() : HostFixture(&RegisterGameTestResets) {}

  // Fills the source fields directly and leaves the resource paths empty, so the assets come only
  // from the arguments. An empty rgb leaves the colour asset null, which makes a sprite that can
  // show a picture only if another sprite of the same path supplies it.
  AlphaJPGSprite& NewSprite(const std::string& path, std::vector<std::uint8_t> rgb, int width, int height,
                            std::shared_ptr<const host::TextAsset> alpha = nullptr) {
    AlphaJPGSprite& sprite = host::GameObject::Create("Sprite " + path).AddComponent<AlphaJPGSprite>();
    sprite.Source.IsDefined = true;
    sprite.Source.TexturePath = path;
    sprite.Source.TextureWidth = width;
    sprite.Source.TextureHeight = height;
    sprite.Source.SpriteRect = host::Rect(0, 0, 1, 1);
    if (!rgb.empty()) sprite.TextureRGBAsset = Asset(path + ".jpg", std::move(rgb));
    sprite.TextureAlphaAsset = std::move(alpha);
    return sprite;
  }
};

TEST_F(AlphaJPGTest, AlphaPackRunsAndStops) {
  struct Case {
    std::vector<std::uint8_t> pack;
    std::vector<int> alphas;  // of the 12 pixels of a 4 x 3 picture
  };
  // A 0 or 255 is followed by a count of further pixels with the same alpha, while other values
  // stand for one pixel. In the first row 255, 9 gives ten opaque pixels, 128 gives one, and 0, 1
  // would give two but only one still fits in the 12.
  const Case cases[] = {
      {{255, 9, 128, 0, 1}, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 128, 0}},
      {{7, 0}, {7, 0, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}},  // no count after the 0
      {{0, 200, 1, 2, 3}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},           // the run stops at the picture's end
      {{}, {200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}},
  };
  for (const Case& c : cases) {
    TextureXBitmap bitmap(4, 3, true);
    // The starting alpha of 200 occurs in no expected run, so a pixel that still holds it was not
    // reached by the pack.
    TextureX::Fill(bitmap, Color32(1, 2, 3, 200));
    AlphaJPGSprite::ApplyAlphaPack(bitmap, c.pack);
    for (int i = 0; i < 12; ++i) EXPECT_EQ((*bitmap.Pixels)[static_cast<std::size_t>(i)].a, c.alphas[static_cast<std::size_t>(i)]) << i;
  }
}

TEST_F(AlphaJPGTest, SpritesOfOnePathShareOneTexture) {
  AlphaJPGSprite& first = NewSprite("Backdrop", Jpeg(8, 4), 8, 4);
  // No colour bytes here: the second sprite can get its texture only from the one decoded for the
  // first.
  AlphaJPGSprite& second = NewSprite("Backdrop", {}, 8, 4);
  AlphaJPGManager* manager = AlphaJPGManager::Current();
  manager->RefreshAllSprites();
  ASSERT_NE(first.Texture, nullptr);
  EXPECT_EQ(first.Texture, second.Texture);
  EXPECT_EQ(first.LoadedWidth, 8);
  EXPECT_EQ(first.LoadedHeight, 4);
  ASSERT_EQ(manager->ManagedTextures.size(), 1u);
  EXPECT_EQ(manager->ManagedTextures[0]->Name, "Backdrop.jpg (loaded)");
  EXPECT_EQ(manager->ManagedTextures[0]->SpriteCounter, 2);
  EXPECT_EQ(manager->TexturesUseCounter, 2);
  // The helper adds no renderer, so finding one shows that the sprite component provides it.
  auto* renderer = second.gameObject().GetComponent<host::SpriteRenderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sprite(), nullptr);
  EXPECT_EQ(renderer->sprite()->name(), "Backdrop.jpg (loaded) (0x0-8x4)");
  EXPECT_EQ(first.Texture->format(), host::TextureFormat::RGB24);

  // One of two users leaves, so the count falls from 2 to 1 and the shared entry stays for the
  // first sprite. The flushed renderer keeps a sprite, now on the plain white texture.
  EXPECT_TRUE(second.FlushTexture());
  EXPECT_EQ(manager->ManagedTextures[0]->SpriteCounter, 1);
  EXPECT_EQ(renderer->sprite()->texture(), host::Texture2D::White());
  EXPECT_EQ(second.LoadedWidth, -1);
  // A repeated flush succeeds but must not lower the counters again, or the total would reach 0
  // while the first sprite still shows the picture.
  EXPECT_TRUE(second.FlushTexture());  // nothing loaded: nothing to do
  EXPECT_EQ(manager->TexturesUseCounter, 1);
}

TEST_F(AlphaJPGTest, PngAlphaChangesOnlyTheCommonArea) {
  host::Texture2D alpha(2, 1);
  // Alpha is taken from the red channel, so the 40 goes there and the mask's own alpha stays 255
  // to tell the two apart.
  alpha.Fill(Color32(40, 0, 0, 255));
  auto& sprite = NewSprite("Mask", Jpeg(4, 2), 4, 2, Asset("Mask.png", alpha.EncodeToPNG()));
  ASSERT_TRUE(sprite.LoadTexture(false, true));
  const auto pixels = sprite.Texture->GetPixels32(0);
  EXPECT_EQ(sprite.Texture->format(), host::TextureFormat::RGBA32);
  // The 2 x 1 mask covers indexes 0 and 1 of the 4 x 2 picture. Index 2 lies to its right and
  // index 4 starts the next row, so both stay opaque.
  EXPECT_EQ(pixels[0].a, 40);
  EXPECT_EQ(pixels[1].a, 40);
  EXPECT_EQ(pixels[2].a, 255);
  EXPECT_EQ(pixels[4].a, 255);
}

TEST_F(AlphaJPGTest, UndecodableColourFailsTheLoadNamingTheAsset) {
  // Both variants are needed because a picture with alpha is decoded and converted, while one
  // without is loaded through the texture, and the two must fail alike.
  for (bool withAlpha : {false, true}) {
    host::testing::LogCapture log;
    auto& sprite = NewSprite(withAlpha ? "BadA" : "Bad", {0xFF, 0xD8, 0xFF, 1, 2, 3}, 4, 4,
                             withAlpha ? Asset("BadA.alpha", {255, 15}) : nullptr);
    EXPECT_FALSE(sprite.LoadTexture(false, true));
    EXPECT_EQ(sprite.Texture, nullptr);
    EXPECT_TRUE(log.Contains("AlphaJPGSprite: CreateManagedTexture: cannot decode the colour asset \"Test/"));
    EXPECT_TRUE(log.Contains("ALPHA JPG:Can't load texture in manager for this sprite:"));
  }
}

TEST_F(AlphaJPGTest, StaticTexturesAreLimitedAndSurviveTheFlush) {
  host::testing::LogCapture log;
  AlphaJPGSprite* sprites[3];
  const char* ids[3] = {"one", "two", "three"};
  // The default limit is two static textures, so the third id is the one refused.
  for (int i = 0; i < 3; ++i) {
    sprites[i] = &NewSprite(std::string("S") + ids[i], Jpeg(4, 4), 4, 4, Asset("S.alpha", {128}));
    sprites[i]->StaticTextureID = ids[i];
    ASSERT_TRUE(sprites[i]->LoadTexture(false, true));
  }
  AlphaJPGManager* manager = AlphaJPGManager::Current();
  EXPECT_EQ(sprites[0]->Texture->name(), "XstaticX-one");
  EXPECT_TRUE(manager->IsStaticTexture(sprites[1]->Texture));
  EXPECT_EQ(sprites[0]->Texture->GetPixels32(0)[0].a, 128);
  EXPECT_TRUE(log.Contains(
      "AlphaJPGManager:GetStaticTexture(): Cant get this static texture and cant be created more! id:three"));
  // The third picture still shows, in a texture of its own.
  ASSERT_NE(sprites[2]->Texture, nullptr);
  EXPECT_FALSE(manager->IsStaticTexture(sprites[2]->Texture));
  EXPECT_TRUE(sprites[2]->StaticTextureID.empty());
  // Weak pointers keep the test from owning the textures; a shared pointer would hold them alive
  // and hide whether the flush released them.
  const std::weak_ptr<host::Texture2D> third = sprites[2]->Texture;
  const std::weak_ptr<host::Texture2D> staticOne = sprites[0]->Texture;

  manager->FlushTexturesFromAllSprites();
  EXPECT_TRUE(third.expired());
  EXPECT_FALSE(staticOne.expired());
  EXPECT_EQ(manager->creatingManagedStaticTexturesByStaticId.size(), 2u);
  EXPECT_EQ(manager->TexturesUseCounter, 0);
  EXPECT_TRUE(manager->ManagedTextures.empty());
  EXPECT_EQ(sprites[0]->Texture, nullptr);
}

TEST_F(AlphaJPGTest, APictureOfAnotherSizeUnderAKnownStaticIdGetsItsOwnTexture) {
  auto& small = NewSprite("Small", Jpeg(4, 4), 4, 4, Asset("Small.alpha", {}));
  small.StaticTextureID = "shared";
  ASSERT_TRUE(small.LoadTexture(false, true));
  // Capturing starts after the small picture has loaded, so the message can come only from the
  // large one.
  host::testing::LogCapture log;
  auto& large = NewSprite("Large", Jpeg(16, 8), 16, 8, Asset("Large.alpha", {}));
  large.StaticTextureID = "shared";
  ASSERT_TRUE(large.LoadTexture(false, true));
  EXPECT_TRUE(log.Contains("the static texture \"shared\" 4x4: it gets a texture of its own"));
  EXPECT_NE(large.Texture, small.Texture);
  EXPECT_EQ(large.Texture->width(), 16);
  EXPECT_EQ(small.Texture->width(), 4);
  EXPECT_TRUE(large.StaticTextureID.empty());
}

TEST_F(AlphaJPGTest, ManagerIsFoundByTagAndItsBuffersOnlyGrow) {
  // This must come before Current(), which would create the manager.
  EXPECT_EQ(AlphaJPGManager::SeekManager(), nullptr);
  AlphaJPGManager* manager = AlphaJPGManager::Current();
  EXPECT_EQ(manager->gameObject().tag(), "AlphaJPGManager");
  EXPECT_EQ(AlphaJPGManager::SeekManager(), manager);
  manager->DefinedLoadingPixels = 64;
  manager->DefinedBlockPixels = 8;
  manager->LoadPixels();
  // 4 x 4 needs 16 pixels and gets the 64 reserved by LoadPixels; 10 x 10 grows the buffer to 100,
  // and 1 x 1 still returns 100. Callers therefore cannot take the array's size as the picture's
  // size.
  EXPECT_EQ(manager->GetLoadingPixels(4, 4)->size(), 64u);
  EXPECT_EQ(manager->GetLoadingPixels(10, 10)->size(), 100u);
  EXPECT_EQ(manager->GetLoadingPixels(1, 1)->size(), 100u);
  EXPECT_EQ(manager->xGetManagedTexturePixelsReport(), "loading:100, alpha:0, scaled:0, pot:0, block32:0, block:8");
  // Forgetting the remembered manager forces a new search by tag. The real manager then loses its
  // tag, so the search finds only the bare object, which lacks the component.
  AlphaJPGManager::ResetForTests();
  host::GameObject::Create("Bare").SetTag(AlphaJPGManager::Tag);
  manager->gameObject().SetTag("");
  EXPECT_THROW(AlphaJPGManager::Current(), std::logic_error);
}

TEST_F(AlphaJPGTest, TheLoadingLogWritesOneLineInTheConsoleOnly) {
  host::Application::SetIsPlaying(true);
  auto& services = host::GameObject::Create("Services").AddComponent<Zelvo::Common::PersistenceGlobals>();
  Zelvo::Common::PersistenceGlobals::SetInstance(&services);
  // The names differ between the passes, so a load in the second cannot reuse a texture from the
  // first and skip the decoding that is logged.
  for (bool console : {false, true}) {
    services.xIsConsole = console;
    host::testing::LogCapture log;
    auto& plain = NewSprite(console ? "A" : "B", Jpeg(8, 4), 8, 4);
    ASSERT_TRUE(plain.LoadTexture(false, true));
    auto& packed = NewSprite(console ? "C" : "D", Jpeg(4, 4), 4, 4, Asset("C.alpha", {}));
    ASSERT_TRUE(packed.LoadTexture(false, true));
    EXPECT_EQ(log.Count("AlphaJPGSprite:TEXTURE loaded in "), console ? 2 : 0);
    if (!console) continue;
    EXPECT_TRUE(log.Contains("ms:A.jpg (loaded), texture size:8x4, loaded:8x4, loaded through texture."));
    EXPECT_TRUE(log.Contains("ms:C.jpg (loaded), texture size:4x4, loaded:4x4, decoded, converted."));
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
