/*
 * Draws one small sprite through each shader family and compares the result, pixel by pixel, with
 * a PNG kept in the test data directory. Every case goes through Draw(), which builds a camera, a
 * sprite and a material, lets the case set its properties, renders into a texture and takes the
 * scene down again. The stored picture then gives the expected pixels, or is first rewritten when
 * the update variable is set. The pictures are made in code, so the PNG files are the test's only
 * outside input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/camera.h"
#include "host/render/material.h"
#include "host/render/rasterizer.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

constexpr int kSize = 16;
// No texel of Picture() has this colour, since its blue is 200 throughout, so an untouched pixel
// can be told from a drawn one.
const host::Color32 kBackground(40, 90, 140, 255);

// A picture with every channel varying, a clear corner and a half-clear band.
std::shared_ptr<host::Texture2D> Picture() {
  // Sixteen columns times 17 reach exactly 255 at x = 15, so red and green run over the whole byte
  // range without wrapping. The clear corner x + y < 4 holds 4 + 3 + 2 + 1 = 10 texels, and rows
  // 12 to 15 have alpha 128.
  auto t = std::make_shared<host::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const std::uint8_t a = x + y < 4 ? 0 : (y >= 12 ? 128 : 255);
      t->SetPixel32(x, y, host::Color32(static_cast<std::uint8_t>(x * 17), static_cast<std::uint8_t>(y * 17), 200, a));
    }
  return t;
}

// Vertical stripes four texels wide, the odd ones red and half clear.
std::shared_ptr<host::Texture2D> Stripes() {
  // x / 4 numbers the stripes 0 to 3, so columns 4 to 7 and 12 to 15 are the red ones. Both colour
  // and alpha change at each stripe edge.
  auto t = std::make_shared<host::Texture2D>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      t->SetPixel32(x, y, (x / 4) % 2 ? host::Color32(255, 0, 0, 128) : host::Color32(255, 255, 255, 255));
  return t;
}

// The base fixture is set up first, and the shaders must be registered before Draw() looks one up
// by name.
class SpriteShadersTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    RegisterSpriteShaders();
    host::Application::SetIsPlaying(true);
  }

  // The sprite filling a camera's view of kSize x kSize pixels, one texel a pixel.
  host::Texture2D Draw(const std::string& shaderName, const std::function<void(AnySprite&)>& setUp) {
    // The orthographic size is half the view's height, so 0.5 shows one unit. The sprite is 16
    // texels at 16 texels a unit, also one unit, which puts one texel on each target pixel.
    host::GameObject& cameraObject = host::GameObject::Create("Camera");
    cameraObject.transform().SetPosition(host::Vector3(0, 0, -10));
    host::Camera& camera = cameraObject.AddComponent<host::Camera>();
    camera.SetOrthographicSize(0.5f);
    camera.SetBackgroundColor(host::Color(kBackground));
    host::GameObject& object = host::GameObject::Create("sprite");
    host::SpriteRenderer& renderer = object.AddComponent<host::SpriteRenderer>();
    renderer.SetSprite(host::Sprite::Create(Picture(), static_cast<float>(kSize)));
    const host::Shader* shader = host::Shader::Find(shaderName);
    // An EXPECT, because the fatal ASSERT macros need a function returning void. The wrong name is
    // reported and the drawing goes on.
    EXPECT_NE(shader, nullptr) << shaderName;
    renderer.SetSharedMaterial(std::make_shared<host::Material>(shader));
    AnySprite& sprite = object.AddComponent<PureSprite>();
    // The component is loaded before the case's setUp touches it, and it is added after the
    // renderer has its sprite and material.
    sprite.LoadComponent();
    setUp(sprite);
    host::Texture2D target(kSize, kSize);
    host::Rasterizer::RenderCamera(camera, target);
    // Draw() runs once for each case within a single test, so a sprite or camera left behind would
    // still be there in the next drawing. The target is a separate texture and outlives both
    // objects.
    host::Object::DestroyImmediate(object);
    host::Object::DestroyImmediate(cameraObject);
    return target;
  }
};

// Each family drawn against its recorded picture, within 2 of 255 in every
// channel. GRELM_UPDATE_GOLDEN=1 records them anew.
TEST_F(SpriteShadersTest, EveryFamilyDrawsAsRecorded) {
  using P = AnySprite::ShaderProps;
  // One family: the picture's name without its extension, the shader's name, and the properties to
  // set before drawing.
  struct Case {
    const char* file;
    const char* shader;
    std::function<void(AnySprite&)> setUp;
  };
  const Case cases[] = {
      {"basic", "Zelvo/BasicSprite", [](AnySprite& s) { s.SetColor(host::Color(1.0f, 0.8f, 0.6f, 0.75f)); }},
      {"color_dodge", "Zelvo/ColorDodgeSprite", [](AnySprite& s) { s.SetColor(host::Color(0.5f, 0.25f, 0.0f, 1.0f)); }},
      {"clip_overlay", "Zelvo/ClipOverlaySprite",
       [](AnySprite& s) {
         s.SetShaderColor(P::ColorOverlay, host::Color(1.0f, 1.0f, 0.0f, 0.6f));
         s.SetShaderVector4(P::ClipRect, host::Vector4(-0.5f, -0.5f, 0.0f, 0.25f));
       }},
      {"desaturator", "Zelvo/DesaturatorSprite",
       [](AnySprite& s) { s.SetShaderColor(P::ColorOverlay, host::Color(1.0f, 0.9f, 0.7f, 1.0f)); }},
      {"combine2", "Zelvo/Combine2Sprite",
       [](AnySprite& s) {
         s.SetShaderTex(P::BlendTex, Stripes());
         s.SetShaderFloat(P::BlendAlpha, 0.4f);
       }},
      {"mask", "Zelvo/MaskSprite",
       [](AnySprite& s) {
         s.SetShaderTex(P::MaskTex, Stripes());
         s.SetShaderTexUV(P::MaskTex, host::Vector2(0.0f, 0.0f), host::Vector2(2.0f, 1.0f));
       }},
      {"skew", "Zelvo/SkewSprite",
       [](AnySprite& s) {
         // The two skews differ in size and in sign, so the case does not treat the axes alike.
         s.SetShaderFloat(P::HorizontalSkew, 0.3f);
         s.SetShaderFloat(P::VerticalSkew, -0.2f);
       }},
      {"hsb", "Zelvo/HSBSprite",
       [](AnySprite& s) {
         s.SetShaderColor(P::RC, host::Color(0.5f, 0.5f, 0.0f, 0.6f));
         s.SetShaderColor(P::GC, host::Color(0.0f, 1.0f, 0.0f, 0.5f));
         s.SetShaderColor(P::BC, host::Color(0.2f, 0.2f, 0.6f, 0.4f));
       }},
      {"hsb_shadow", "Zelvo/HSBShadow",
       [](AnySprite& s) {
         s.SetShaderColor(P::RC, host::Color(0.3f, 0.3f, 0.3f, 0.5f));
         s.SetShaderColor(P::GC, host::Color(0.3f, 0.3f, 0.3f, 0.5f));
         s.SetShaderColor(P::BC, host::Color(0.3f, 0.3f, 0.3f, 0.5f));
         s.SetShaderColor(P::SC, host::Color(0.2f, 0.2f, 0.4f, 0.5f));
       }},
  };
  // Only the variable's presence counts, so GRELM_UPDATE_GOLDEN=0 records as well.
  const bool update = std::getenv("GRELM_UPDATE_GOLDEN") != nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const host::Texture2D image = Draw(c.shader, c.setUp);
    const std::filesystem::path golden = std::filesystem::path(GRELM_TESTDATA_DIR) / (std::string(c.file) + ".png");
    // Recording does not skip the checks: the file just written is read back and compared, which
    // also tests the trip through PNG. A failed write ends the test, and the later families are
    // not recorded.
    if (update) {
      ASSERT_TRUE(host::Texture2D::WriteFile(golden, image.EncodeToPNG()));
    }
    const auto expected = host::Texture2D::LoadFromFile(golden);
    ASSERT_NE(expected, nullptr) << "no picture; GRELM_UPDATE_GOLDEN=1 records it";
    // The loop below reads the same coordinates from both pictures, so a difference in size has to
    // stop the test here.
    ASSERT_EQ(expected->width(), image.width());
    ASSERT_EQ(expected->height(), image.height());
    // worst is the largest difference of any one channel, not a sum. background guards the
    // recording itself: an empty drawing would match its own fresh PNG, but would count 256
    // background pixels where fewer than 64 are allowed.
    int worst = 0, background = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const host::Color32 a = image.GetPixel32(x, y), b = expected->GetPixel32(x, y);
        // The byte channels widen to int before the subtraction, so 3 - 5 gives -2 and a
        // difference of 2, not 254.
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        background += a == kBackground;
      }
    EXPECT_LE(worst, 2);
    // The sprite was drawn: only its clear corner (and sheared-off parts) shows the background.
    EXPECT_LT(background, kSize * kSize / 4);
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
