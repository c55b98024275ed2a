#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/debug_text.h"
#include "host/render/display.h"
#include "host/render/mesh.h"
#include "host/render/rasterizer.h"
#include "host/render/render_clip.h"
#include "host/render/renderer.h"
#include "host/render/sorting_layer.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

constexpr Color32 kRed(255, 0, 0, 255);
constexpr Color32 kBlue(0, 0, 255, 255);
constexpr Color32 kBlack(0, 0, 0, 255);

class RenderTest : public testing::HostFixture {
 protected:

  // A camera 10 units wide and high on a 100x100 image: 10 pixels per unit,
  // world (0, 0) at pixel (50, 50).
  Camera& MakeCamera(std::shared_ptr<Texture2D> target) {
    GameObject& go = GameObject::Create("Camera");
    go.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& cam = go.AddComponent<Camera>();
    cam.SetOrthographicSize(5.0f);
    cam.SetBackgroundColor(Color::Black());
    cam.SetTargetTexture(std::move(target));
    return cam;
  }

  // A white square sprite of `size` units at (x, y).
  SpriteRenderer& MakeQuad(const std::string& name, float x, float y, float size, const Color& color) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    tex->Fill(Color32(255, 255, 255, 255));
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({x, y, 0.0f});
    SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Create(tex, 4.0f / size));
    r.SetColor(color);
    return r;
  }
};

TEST_F(RenderTest, OverlappingQuadsDrawInSortingOrderNotCreationOrder) {
  auto image = std::make_shared<Texture2D>(100, 100);
  Camera& cam = MakeCamera(image);
  // Created first but on the higher layer: drawn last, on top.
  SpriteRenderer& top = MakeQuad("Top", 1.0f, 1.0f, 4.0f, Color::Blue());
  top.SetSortingLayerName("UI");
  SpriteRenderer& bottom = MakeQuad("Bottom", -1.0f, -1.0f, 4.0f, Color::Red());
  bottom.SetSortingLayerName("Chips");
  bottom.SetSortingOrder(100);
  cam.Render();

  EXPECT_EQ(image->GetPixel32(50, 50), kBlue);  // the overlap
  EXPECT_EQ(image->GetPixel32(25, 25), kRed);   // bottom quad only: x -3..1, y -3..1
  EXPECT_EQ(image->GetPixel32(65, 65), kBlue);  // top quad only
  EXPECT_EQ(image->GetPixel32(5, 95), kBlack);  // background
  // Edges: the bottom quad covers pixels 20..59 exactly.
  EXPECT_EQ(image->GetPixel32(20, 20), kRed);
  EXPECT_EQ(image->GetPixel32(19, 20), kBlack);
  EXPECT_EQ(image->GetPixel32(20, 19), kBlack);

  // Same layer: the order decides; then equal orders fall back to distance.
  top.SetSortingLayerName("Chips");
  top.SetSortingOrder(99);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), kRed);
  top.SetSortingOrder(100);
  top.transform().SetPosition({1.0f, 1.0f, 5.0f});  // farther: drawn first
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), kRed);
}

TEST_F(RenderTest, HiddenRenderersAreNotDrawn) {
  auto image = std::make_shared<Texture2D>(100, 100);
  Camera& cam = MakeCamera(image);
  SpriteRenderer& disabled = MakeQuad("Disabled", 0.0f, 0.0f, 2.0f, Color::Red());
  disabled.SetEnabled(false);
  GameObject& inactive = MakeQuad("Inactive", 0.0f, 0.0f, 2.0f, Color::Red()).gameObject();
  inactive.SetActive(false);
  GameObject& culled = MakeQuad("Culled", 0.0f, 0.0f, 2.0f, Color::Red()).gameObject();
  culled.SetLayer(5);
  cam.SetCullingMask(~(1 << 5));
  GameObject& behind = MakeQuad("Behind", 0.0f, 0.0f, 2.0f, Color::Red()).gameObject();
  behind.transform().SetPosition({0.0f, 0.0f, -20.0f});
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), kBlack);
}

// A clear that the camera's first drawing paints over wholly with opaque
// pixels is left out; the frame is still the one a clear under the drawing
// gives, also where the drawing falls short of the image by half a pixel,
// is turned, or lets a little of the clear through.
TEST_F(RenderTest, AClearUnderAnOpaqueBackdropGivesTheFrameOfAClearedImage) {
  struct Case {
    const char* what;
    float x, size, degrees;
    Color color;
    std::uint8_t cornerAlpha;
  };
  const Case cases[] = {
      {"beyond every edge", 0.0f, 12.0f, 0.0f, Color::White(), 255},
      {"tinted, opaque", 0.0f, 12.0f, 0.0f, Color(0.5f, 0.9f, 0.2f, 1.0f), 255},
      {"edges through the outer pixel centres", 0.0f, 9.9f, 0.0f, Color::White(), 255},
      {"half a pixel short on the left", 0.05f, 10.0f, 0.0f, Color::White(), 255},
      {"edges a hair outside the outer centres", 0.0f, 9.9002f, 0.0f, Color::White(), 255},
      {"turned", 0.0f, 12.0f, 2.0f, Color::White(), 255},
      {"translucent colour", 0.0f, 12.0f, 0.0f, Color(1.0f, 1.0f, 1.0f, 0.99f), 255},
      {"one translucent texel", 0.0f, 12.0f, 0.0f, Color::White(), 254},
  };
  const Color32 background(30, 60, 90, 255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tex = std::make_shared<Texture2D>(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        tex->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(40 + 50 * x), static_cast<std::uint8_t>(200 - 40 * y),
                                      static_cast<std::uint8_t>(17 * (x + y)), 255));
    tex->SetPixel32(0, 0, Color32(250, 10, 10, c.cornerAlpha));
    GameObject& go = GameObject::Create("Backdrop");
    go.transform().SetPosition({c.x, 0.0f, 0.0f});
    go.transform().SetEulerAngles({0.0f, 0.0f, c.degrees});
    SpriteRenderer& backdrop = go.AddComponent<SpriteRenderer>();
    backdrop.SetSprite(Sprite::Create(tex, 4.0f / c.size));
    backdrop.SetColor(c.color);
    MakeQuad("Over", 1.0f, 1.0f, 2.0f, Color(0.2f, 0.4f, 1.0f, 0.5f));

    auto cleared = std::make_shared<Texture2D>(100, 100);
    cleared->Fill(Color32(255, 0, 255, 7));  // what a skipped clear would let through
    Camera& cam = MakeCamera(cleared);
    cam.SetBackgroundColor(Color(background));
    cam.Render();
    auto reference = std::make_shared<Texture2D>(100, 100);
    reference->Fill(background);
    cam.SetTargetTexture(reference);
    cam.SetClearFlags(CameraClearFlags::Nothing);
    cam.Render();
    EXPECT_EQ(cleared->GetPixels32(), reference->GetPixels32());
    testing::ResetProcessState(nullptr);
  }
}

// A clip on an ancestor limits its renderers to its world rectangle, and a
// clip within another cuts what the outer one lets through; renderers
// outside every clip draw whole.
TEST_F(RenderTest, ARenderClipLimitsTheRenderersBelowItToItsWorldRectangle) {
  auto image = std::make_shared<Texture2D>(100, 100);
  Camera& cam = MakeCamera(image);
  GameObject& window = GameObject::Create("Window");
  window.AddComponent<RenderClip>().worldRect = Rect::MinMaxRect(-100.0f, -1.0f, 100.0f, 2.0f);
  SpriteRenderer& clipped = MakeQuad("Clipped", -2.0f, 0.0f, 4.0f, Color::Red());
  clipped.transform().SetParent(&window.transform(), true);
  GameObject& inner = GameObject::Create("Inner");
  inner.transform().SetParent(&window.transform(), true);
  inner.AddComponent<RenderClip>().worldRect = Rect::MinMaxRect(1.0f, -100.0f, 4.0f, 100.0f);
  SpriteRenderer& cut = MakeQuad("Cut", 2.0f, 0.0f, 4.0f, Color::Blue());
  cut.transform().SetParent(&inner.transform(), true);
  MakeQuad("Free", 0.0f, -3.5f, 2.0f, Color::Red());
  cam.Render();
  // The red quad spans y -2..2 but shows only from -1 to 2 (pixels 40..70).
  EXPECT_EQ(image->GetPixel32(20, 45), kRed);
  EXPECT_EQ(image->GetPixel32(20, 65), kRed);
  EXPECT_EQ(image->GetPixel32(20, 35), kBlack);
  EXPECT_EQ(image->GetPixel32(20, 75), kBlack);
  // The blue one spans x 0..4, cut to 1..4 and y -1..2.
  EXPECT_EQ(image->GetPixel32(65, 55), kBlue);
  EXPECT_EQ(image->GetPixel32(55, 55), kBlack);
  EXPECT_EQ(image->GetPixel32(65, 35), kBlack);
  // The quad under no clip draws whole.
  EXPECT_EQ(image->GetPixel32(50, 16), kRed);
  ASSERT_TRUE(RenderClip::Of(cut).has_value());
  EXPECT_EQ(RenderClip::Of(cut)->XMin(), 1.0f);
  EXPECT_EQ(RenderClip::Of(cut)->YMax(), 2.0f);
}

// A camera starts from the image it kept after the leading draws that did
// not change; every frame must still be the one drawing all of it gives,
// whichever draw changes, on one thread or in bands.
TEST_F(RenderTest, ThreadedFramesStartedFromAKeptImageAreTheFramesDrawnWhole) {
  for (const int processors : {1, 4}) {
    SCOPED_TRACE(processors);
    Device::SetProcessorCountForTests(processors);
    // Big enough for band threads.
    auto image = std::make_shared<Texture2D>(800, 800);
    Camera& cam = MakeCamera(image);
    cam.SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
    auto picture = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        picture->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(30 * x), static_cast<std::uint8_t>(25 * y), 140,
                                          static_cast<std::uint8_t>(200 + 7 * x)));
    GameObject& back = GameObject::Create("Backdrop");
    SpriteRenderer& backdrop = back.AddComponent<SpriteRenderer>();
    backdrop.SetSprite(Sprite::Create(picture, 8.0f / 11.0f));
    SpriteRenderer& panel = MakeQuad("Panel", -1.0f, 1.0f, 5.0f, Color(0.9f, 0.3f, 0.2f, 0.6f));
    panel.SetSortingOrder(1);
    GameObject& window = GameObject::Create("Window");
    RenderClip& clip = window.AddComponent<RenderClip>();
    clip.worldRect = Rect::MinMaxRect(-4.0f, -3.0f, 2.0f, 1.5f);
    SpriteRenderer& cell = MakeQuad("Cell", 0.5f, -0.5f, 4.0f, Color(0.2f, 0.9f, 0.4f, 0.7f));
    cell.transform().SetParent(&window.transform(), true);
    cell.SetSortingOrder(2);
    SpriteRenderer& chip = MakeQuad("Chip", 2.0f, 2.0f, 1.3f, Color(1.0f, 1.0f, 0.2f, 0.8f));
    chip.SetSortingOrder(3);

    struct Step {
      const char* what;
      std::function<void()> change;
      std::size_t kept;  // draws the kept images hold after it (4 in all: the last picture is kept whole)
    };
    const Step steps[] = {
        {"the first frame", [] {}, 4},
        {"nothing changed", [] {}, 4},
        {"a chip moved", [&] { chip.transform().SetPosition({1.5f, 2.0f, 0.0f}); }, 4},
        {"the chip moved again", [&] { chip.transform().SetPosition({1.0f, 1.8f, 0.0f}); }, 4},
        {"the chip stopped", [] {}, 4},
        {"a texel of the backdrop changed", [&] { picture->SetPixel32(3, 4, Color32(255, 0, 0, 9)); }, 4},
        {"the panel's colour changed", [&] { panel.SetColor(Color(0.9f, 0.3f, 0.2f, 0.5f)); }, 4},
        {"nothing changed", [] {}, 4},
        {"the clip changed", [&] { clip.worldRect = Rect::MinMaxRect(-4.0f, -2.0f, 2.0f, 1.5f); }, 4},
        {"the backdrop's filter changed", [&] { picture->SetFilterMode(FilterMode::Point); }, 4},
        {"pixels written through the pixel list", [&] { picture->pixels()[5] = Color32(1, 2, 3, 4); }, 4},
        {"the background changed", [&] { cam.SetBackgroundColor(Color(0.3f, 0.2f, 0.1f, 1.0f)); }, 4},
        {"the target resized", [&] { image->Resize(700, 820); }, 4},
        {"nothing changed", [] {}, 4},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      step.change();
      image->Fill(Color32(255, 0, 255, 7));  // what a missed pixel would show
      cam.Render();
      const std::vector<Color32> kept = image->GetPixels32();
      EXPECT_EQ(Rasterizer::KeptDraws(cam), step.kept);
      Rasterizer::SetFrameCache(false);
      image->Fill(Color32(0, 255, 0, 3));
      cam.Render();
      Rasterizer::SetFrameCache(true);
      ASSERT_EQ(kept, image->GetPixels32());
    }
    testing::ResetProcessState(nullptr);
  }
  Device::SetProcessorCountForTests(0);
}

// A chip falling down its column changes a narrow box of each frame, which
// is drawn again alone over the kept picture: the box cuts across the spans
// of the stretched, repeated and turned pictures under the chip, and every
// pixel must still be the one drawing the whole frame gives. The same over a
// target left as the last frame left it, the interface drawn over it (the
// window's frame), and as chips come and go and the interface changes.
TEST_F(RenderTest, AChipFallingDownAColumnRedrawsItsBoxesAsTheWholeFrameDoes) {
  auto gradient = [](int w, int h, int alpha) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        t->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(37 * x), static_cast<std::uint8_t>(29 * y + 11),
                                    static_cast<std::uint8_t>(90 + 13 * (x ^ y)),
                                    static_cast<std::uint8_t>(alpha + 5 * ((x + y) % 7))));
    return t;
  };
  for (const int processors : {1, 4}) {
    for (const bool refilled : {true, false}) {
      SCOPED_TRACE(std::to_string(processors) + (refilled ? " processors, target refilled" : " processors, target kept"));
      Device::SetProcessorCountForTests(processors);
      // Big enough for band threads.
      auto image = std::make_shared<Texture2D>(640, 800);
      Camera& cam = MakeCamera(image);
      cam.SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
      GameObject& back = GameObject::Create("Backdrop");
      back.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(gradient(8, 8, 200), 8.0f / 11.0f));
      // Mist: a picture repeated three times across, drawn over the backdrop.
      GameObject& mist = GameObject::Create("Mist");
      auto mesh = std::make_shared<Mesh>();
      mesh->SetVertices({{-4.3f, -2.1f, 0}, {4.1f, -2.1f, 0}, {-4.3f, 3.7f, 0}, {4.1f, 3.7f, 0}});
      mesh->SetUVs(0, {{0.1f, 0.0f}, {3.1f, 0.0f}, {0.1f, 1.0f}, {3.1f, 1.0f}});
      mesh->SetTriangles({0, 2, 1, 2, 3, 1});
      mist.AddComponent<MeshFilter>().SetMesh(mesh);
      MeshRenderer& mistRenderer = mist.AddComponent<MeshRenderer>();
      auto mistPicture = gradient(5, 3, 90);
      mistPicture->SetWrapMode(TextureWrapMode::Repeat);
      auto mistMaterial = Material::Create("Host/Sprite");
      mistMaterial->SetTexture("_MainTex", mistPicture);
      mistRenderer.SetSharedMaterial(mistMaterial);
      mistRenderer.SetSortingOrder(1);
      GameObject& lamp = GameObject::Create("Lamp");
      lamp.transform().SetEulerAngles({0.0f, 0.0f, 17.0f});
      SpriteRenderer& lampRenderer = lamp.AddComponent<SpriteRenderer>();
      lampRenderer.SetSprite(Sprite::Create(gradient(6, 9, 150), 9.0f / 6.0f));
      lampRenderer.SetSortingOrder(2);
      auto chipPicture = gradient(7, 7, 170);
      auto makeChip = [&](const char* name, float y) -> SpriteRenderer& {
        GameObject& go = GameObject::Create(name);
        go.transform().SetPosition({0.37f, y, 0.0f});
        SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Create(chipPicture, 7.0f / 0.9f));
        r.SetSortingOrder(3);
        return r;
      };
      SpriteRenderer& falling = makeChip("Falling", 3.2f);
      makeChip("Below", -1.9f);
      SpriteRenderer& fresh = makeChip("Fresh", 4.4f);
      fresh.SetEnabled(false);

      // The interface: a bar over the top and a label that changes, drawn
      // over the camera's picture in pixels.
      CameraFrameSlot overlay;
      auto bar = gradient(4, 2, 230);
      Color labelColor(1.0f, 0.9f, 0.2f, 0.8f);
      bool popup = false;
      auto quad = [](float x0, float y0, float x1, float y1, std::shared_ptr<Texture2D> t, const Color& c) {
        RenderGeometry g;
        for (const auto& [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}}) {
          RenderGeometry::Vertex v;
          v.position = Vector3(x, y, 0.0f);
          v.uv0 = Vector2(x == x0 ? 0.0f : 1.0f, y == y0 ? 0.0f : 1.0f);
          v.color = c;
          g.vertices.push_back(v);
        }
        g.indices = {0, 1, 2, 2, 1, 3};
        g.shader = Shader::Find("Host/Sprite");
        g.mainTexture = std::move(t);
        return g;
      };
      auto interfaceDraws = [&] {
        std::vector<RenderGeometry> draws;
        draws.push_back(quad(12.3f, 690.6f, 627.9f, 781.2f, bar, Color(1.0f, 1.0f, 1.0f, 0.85f)));
        draws.push_back(quad(40.5f, 712.2f, 171.7f, 760.1f, nullptr, labelColor));
        if (popup) draws.push_back(quad(150.2f, 300.4f, 480.6f, 520.9f, bar, Color(0.9f, 0.9f, 1.0f, 0.9f)));
        return draws;
      };
      const Rect screen(0, 0, 640, 800);

      struct Step {
        const char* what;
        std::function<void()> change;
      };
      auto fall = [&](float y) { return [&falling, y] { falling.transform().SetPosition({0.37f, y, 0.0f}); }; };
      const Step steps[] = {
          {"the first frame", [] {}},
          {"nothing changed", [] {}},
          {"the chip fell a little", fall(3.05f)},
          {"the chip fell on", fall(2.61f)},
          {"the chip fell through the bar's rows", fall(1.93f)},
          {"the chip fell on", fall(0.77f)},
          {"the chip fell by half a pixel", fall(0.7637f)},
          {"the chip came to rest on the one below", fall(-0.98f)},
          {"nothing changed", [] {}},
          {"a chip came in above", [&] { fresh.SetEnabled(true); }},
          {"the new chip fell", [&] { fresh.transform().SetPosition({0.37f, 2.4f, 0.0f}); }},
          {"the label changed colour", [&] { labelColor = Color(0.2f, 0.9f, 1.0f, 0.7f); }},
          {"a popup opened over the board", [&] { popup = true; }},
          {"a chip went under the popup", [&] { falling.SetEnabled(false); }},
          {"the popup closed", [&] { popup = false; }},
          {"the lamp swung", [&] { lamp.transform().SetEulerAngles({0.0f, 0.0f, 14.0f}); }},
          {"nothing changed", [] {}},
      };
      for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        if (refilled) image->Fill(Color32(255, 0, 255, 7));  // what a missed pixel would show
        cam.Render();
        Rasterizer::DrawPixels(interfaceDraws(), *image, screen, overlay);
        EXPECT_GT(Rasterizer::KeptDraws(cam), 0u);
        Rasterizer::SetFrameCache(false);
        Texture2D whole(640, 800);
        Rasterizer::RenderCamera(cam, whole);
        Rasterizer::DrawPixels(interfaceDraws(), whole, screen);
        Rasterizer::SetFrameCache(true);
        ASSERT_EQ(image->GetPixels32(), whole.GetPixels32());
      }
      testing::ResetProcessState(nullptr);
    }
  }
  Device::SetProcessorCountForTests(0);
}

TEST_F(RenderTest, BlendModesCombineWithTheImageBelow) {
  struct Case {
    const char* shader;
    Color color;
    Color32 expected;
  };
  const Case cases[] = {
      {"Host/Sprite", Color(1.0f, 0.0f, 0.0f, 0.5f), Color32(128, 0, 64, 255)},
      {"Host/Opaque", Color(1.0f, 0.0f, 0.0f, 0.5f), Color32(255, 0, 0, 255)},
      {"Host/Additive", Color(1.0f, 0.0f, 0.0f, 0.5f), Color32(128, 0, 128, 255)},
      {"Host/Multiply", Color(1.0f, 0.0f, 0.0f, 1.0f), Color32(0, 0, 0, 255)},
      {"Host/Premultiplied", Color(0.5f, 0.0f, 0.0f, 0.5f), Color32(128, 0, 64, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shader);
    Host::ResetForTests();
    auto image = std::make_shared<Texture2D>(100, 100);
    Camera& cam = MakeCamera(image);
    cam.SetBackgroundColor(Color(0.0f, 0.0f, 0.5f, 1.0f));
    SpriteRenderer& r = MakeQuad("Q", 0.0f, 0.0f, 4.0f, c.color);
    r.SetSharedMaterial(Material::Create(c.shader));
    cam.Render();
    // Interpolated colours may miss an exact half by a rounding step.
    const Color32 got = image->GetPixel32(50, 50);
    EXPECT_NEAR(got.r, c.expected.r, 1);
    EXPECT_NEAR(got.g, c.expected.g, 1);
    EXPECT_NEAR(got.b, c.expected.b, 1);
    EXPECT_EQ(got.a, c.expected.a);
  }
}

TEST_F(RenderTest, MeshRendererUsesVertexColoursMaterialTintAndPropertyBlock) {
  auto image = std::make_shared<Texture2D>(100, 100);
  Camera& cam = MakeCamera(image);
  GameObject& go = GameObject::Create("Mesh");
  auto mesh = std::make_shared<Mesh>("quad");
  mesh->SetVertices({{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {2, 2, 0}});
  mesh->SetTriangles({1, 0, 2, 2, 3, 1});
  mesh->SetColors({Color::White(), Color::White(), Color::White(), Color::White()});
  mesh->RecalculateNormals();
  EXPECT_EQ(mesh->normals()[0], Vector3(0.0f, 0.0f, -1.0f));
  go.AddComponent<MeshFilter>().SetMesh(mesh);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  auto material = Material::Create("Host/Sprite");
  material->SetColor(Color::Green());
  r.SetSharedMaterial(material);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), Color32(0, 255, 0, 255));

  MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Blue());
  r.SetPropertyBlock(block);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), kBlue);
  EXPECT_EQ(material->color(), Color::Green());  // the shared material is untouched

  // A mesh whose triangles name missing vertices is skipped with a log line.
  mesh->SetTriangles({0, 1, 7});
  testing::LogCapture log;
  cam.Render();
  EXPECT_EQ(image->GetPixel32(50, 50), kBlack);
  EXPECT_TRUE(log.Contains("MeshRenderer: BuildGeometry:"));
}

// A material's texture scale repeats its texture across a mesh's uv range;
// unset it is (1, 1), and setting it keeps the offset.
TEST_F(RenderTest, TextureScaleMultipliesAMeshsUv) {
  GameObject& go = GameObject::Create("Quad");
  auto mesh = std::make_shared<Mesh>();
  mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  mesh->SetUVs(0, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
  mesh->SetTriangles({0, 1, 2});
  go.AddComponent<MeshFilter>().SetMesh(mesh);
  MeshRenderer& r = go.AddComponent<MeshRenderer>();
  auto material = Material::Create("Host/Sprite");
  r.SetSharedMaterial(material);
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(1.0f, 1.0f));
  material->SetVector("_MainTex_ST", Vector4(1.0f, 1.0f, 0.25f, 0.5f));
  material->SetTextureScale("_MainTex", Vector2(3.0f, 2.0f));
  EXPECT_EQ(material->GetVector("_MainTex_ST"), Vector4(3.0f, 2.0f, 0.25f, 0.5f));
  RenderGeometry geometry;
  ASSERT_TRUE(r.BuildGeometry(geometry));
  EXPECT_EQ(geometry.vertices[1].uv0, Vector2(3.0f, 0.0f));
  EXPECT_EQ(geometry.vertices[2].uv0, Vector2(1.5f, 2.0f));
}

TEST_F(RenderTest, TwoChannelShaderPicksTheTextureByTheSecondChannel) {
  auto image = std::make_shared<Texture2D>(100, 100);
  Camera& cam = MakeCamera(image);
  auto fill = std::make_shared<Texture2D>(1, 1);
  fill->Fill(kRed);
  auto frame = std::make_shared<Texture2D>(1, 1);
  frame->Fill(kBlue);
  auto material = Material::Create("Host/TwoChannel");
  material->SetMainTexture(fill);
  material->SetTexture("_SecondTex", frame);
  auto mesh = std::make_shared<Mesh>();
  // Left quad: a cell (channel 1 = (-1, 0)); right quad: a frame piece.
  mesh->SetVertices({{-4, -1, 0}, {-2, -1, 0}, {-4, 1, 0}, {-2, 1, 0}, {2, -1, 0}, {4, -1, 0}, {2, 1, 0}, {4, 1, 0}});
  mesh->SetTriangles({1, 0, 2, 2, 3, 1, 5, 4, 6, 6, 7, 5});
  mesh->SetUVs(0, std::vector<Vector2>(8, Vector2(0.5f, 0.5f)));
  mesh->SetUVs(1, {{-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}, {1, 1}});
  GameObject& go = GameObject::Create("Slots");
  go.AddComponent<MeshFilter>().SetMesh(mesh);
  go.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  cam.Render();
  EXPECT_EQ(image->GetPixel32(20, 50), kRed);
  EXPECT_EQ(image->GetPixel32(80, 50), kBlue);
}

TEST_F(RenderTest, CameraConvertsBetweenWorldAndScreen) {
  auto image = std::make_shared<Texture2D>(200, 100);
  Camera& cam = MakeCamera(image);
  cam.transform().SetPosition({3.0f, 1.0f, -10.0f});
  EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
  const Vector3 screen = cam.WorldToScreenPoint({3.0f + 5.0f, 1.0f + 2.5f, 0.0f});
  EXPECT_EQ(screen, Vector3(150.0f, 75.0f, 10.0f));
  EXPECT_EQ(cam.ScreenToWorldPoint(screen), Vector3(8.0f, 3.5f, 0.0f));
  EXPECT_EQ(cam.WorldToViewportPoint({3.0f, 1.0f, 0.0f}), Vector3(0.5f, 0.5f, 10.0f));
  cam.SetRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
  EXPECT_EQ(cam.pixelRect(), Rect(100.0f, 0.0f, 100.0f, 100.0f));
}

TEST_F(RenderTest, SortingLayersHaveAFixedOrder) {
  EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
  EXPECT_LT(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Chips")),
            SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Foreground")));
  EXPECT_LT(SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("Foreground")),
            SortingLayer::GetLayerValueFromID(SortingLayer::NameToID("UI")));
  EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID("Map")), "Map");
  testing::LogCapture log;
  GameObject& go = GameObject::Create();
  SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
  r.SetSortingLayerName("Chips");
  r.SetSortingLayerID(99);
  EXPECT_EQ(r.sortingLayerName(), "Chips");
  r.SetSortingLayerName("Nowhere");
  EXPECT_EQ(r.sortingLayerName(), "Default");
  EXPECT_EQ(log.Count("Renderer: SetSortingLayer"), 2);
}

TEST_F(RenderTest, PngIsWrittenAndReadBack) {
  testing::TempDir dir;
  Texture2D t(3, 2);
  t.SetPixel32(0, 0, Color32(10, 20, 30, 255));     // bottom left
  t.SetPixel32(2, 1, Color32(200, 100, 50, 128));   // top right
  const auto file = dir.Path() / "pic.png";
  ASSERT_TRUE(Texture2D::WriteFile(file, t.EncodeToPNG()));
  auto back = Texture2D::LoadFromFile(file);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "pic");
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  EXPECT_EQ(back->GetPixels32(), t.GetPixels32());
}

// A drawing cache knows a texture's pixels by its content version: a texture
// made anew, read from a file or not, never has the version of another,
// also where a destroyed one lay before.
TEST_F(RenderTest, EveryNewTextureHasAContentVersionOfItsOwn) {
  testing::TempDir dir;
  const auto file = dir.Path() / "pic.png";
  ASSERT_TRUE(Texture2D::WriteFile(file, Texture2D(2, 2).EncodeToPNG()));
  std::vector<std::uint64_t> versions;
  for (int i = 0; i < 3; ++i) {
    versions.push_back(Texture2D().contentVersion());
    versions.push_back(Texture2D::LoadFromFile(file)->contentVersion());
  }
  std::sort(versions.begin(), versions.end());
  EXPECT_EQ(std::adjacent_find(versions.begin(), versions.end()), versions.end());
}

TEST_F(RenderTest, DamagedOrRefusedPicturesGiveNothing) {
  testing::TempDir dir;
  testing::LogCapture log;
  Texture2D t(2, 2);
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  Texture2D target(5, 5);
  EXPECT_FALSE(target.LoadImage(cut));
  EXPECT_FALSE(target.LoadImage({'n', 'o', 't', ' ', 'p', 'n', 'g'}));
  EXPECT_FALSE(target.LoadImage({}));
  EXPECT_EQ(target.width(), 5);  // left as it was
  EXPECT_FALSE(Texture2D::LoadFromFile(dir.Write("bad.png", "garbage")));
  EXPECT_FALSE(Texture2D::LoadFromFile(dir.Path() / "missing.png"));
  EXPECT_FALSE(Texture2D::Load("../secret"));
  EXPECT_FALSE(Texture2D::Load("/etc/passwd"));
  EXPECT_TRUE(log.Contains("Texture2D: Load: refused path"));
}

// A picture file is decoded when its pixels are first asked for: its size is
// known at once, copies share the pixels until one is written to, and data
// found damaged only then reads as transparent with one line naming the file.
TEST_F(RenderTest, PictureFilesAreDecodedWhenFirstUsed) {
  testing::TempDir dir;
  Texture2D t(3, 2);
  t.Fill(Color32(10, 20, 30, 255));
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  const auto good = dir.Path() / "good.png";
  ASSERT_TRUE(Texture2D::WriteFile(good, png));
  auto loaded = Texture2D::LoadFromFile(good);
  ASSERT_TRUE(loaded);
  Texture2D copy = *loaded;
  copy.SetPixel32(0, 0, kRed);
  EXPECT_EQ(copy.GetPixel32(0, 0), kRed);
  EXPECT_EQ(copy.GetPixel32(1, 0), Color32(10, 20, 30, 255));
  EXPECT_EQ(loaded->GetPixels32(), t.GetPixels32());

  // Spoil the compressed data, keeping the chunks whole.
  const auto idat = std::search(png.begin(), png.end(), std::begin("IDAT"), std::end("IDAT") - 1);
  ASSERT_NE(idat, png.end());
  for (auto p = idat + 4; p != idat + 10; ++p) *p ^= 0x5A;
  const auto spoiled = dir.Path() / "spoiled.png";
  ASSERT_TRUE(Texture2D::WriteFile(spoiled, png));
  testing::LogCapture log;
  auto damaged = Texture2D::LoadFromFile(spoiled);
  ASSERT_TRUE(damaged);
  EXPECT_EQ(damaged->width(), 3);
  EXPECT_EQ(damaged->height(), 2);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(damaged->GetPixels32(), std::vector<Color32>(6, Color32(0, 0, 0, 0)));
  EXPECT_EQ(damaged->GetPixel32(2, 1), Color32(0, 0, 0, 0));
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_NE(log.Entries()[0].text.find(spoiled.string()), std::string::npos);
}

// A picture file that cannot be loaded gives one line naming it and what is
// wrong, however often it is asked for.
TEST_F(RenderTest, APictureFileThatCannotBeLoadedIsReportedOnce) {
  testing::TempDir dir;
  Texture2D t(2, 2);
  std::vector<std::uint8_t> png = t.EncodeToPNG();
  const std::string cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
  const std::filesystem::path files[] = {dir.Write("cut.png", cut), dir.Write("text.png", "garbage"),
                                         dir.Path() / "missing.png"};
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    testing::LogCapture log;
    for (int use = 0; use < 3; ++use) EXPECT_FALSE(Texture2D::LoadFromFile(file));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find(file.string()), std::string::npos);
  }
  testing::LogCapture log;
  EXPECT_FALSE(Texture2D::LoadFromFile(files[0]));
  EXPECT_TRUE(log.Entries().empty());
  // Bytes handed over directly are a new question each time.
  Texture2D target;
  EXPECT_FALSE(target.LoadImage(std::vector<std::uint8_t>(cut.begin(), cut.end())));
  EXPECT_FALSE(target.LoadImage(std::vector<std::uint8_t>(cut.begin(), cut.end())));
  EXPECT_EQ(log.Count("Texture2D: LoadImage: "), 2);
}

TEST_F(RenderTest, WithoutADisplayFramesGoOffscreenAndScreenshotsAreWritten) {
  testing::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
  ASSERT_EQ(Display::Open(60, 40, "test"), Display::Backend::Offscreen);
  EXPECT_EQ(Screen::Width(), 60);
  Camera& cam = MakeCamera(nullptr);
  cam.gameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &cam);
  cam.SetBackgroundColor(Color::Red());
  const int pass = DebugText::AddPass([] { DebugText::DrawLabel(Rect(0, 0, 60, 16), "Hi", 16, Color::White()); });
  Display::RenderFrame();
  Display::Present();  // nothing to show offscreen
  EXPECT_TRUE(Display::PumpEvents());
  EXPECT_EQ(Display::frame().GetPixel32(30, 5), kRed);
  ASSERT_EQ(DebugText::Recorded().size(), 1u);
  EXPECT_EQ(DebugText::Recorded()[0].text, "Hi");
  // "H" at 2 pixels a dot: its left column covers GUI rows 0..13, image rows 39..26.
  EXPECT_EQ(Display::frame().GetPixel32(0, 39), Color32(255, 255, 255, 255));
  EXPECT_EQ(Display::frame().GetPixel32(0, 20), kRed);

  testing::TempDir dir;
  ASSERT_TRUE(Screenshot::Capture(dir.Path() / "shot.png", 2));
  auto shot = Texture2D::LoadFromFile(dir.Path() / "shot.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 120);
  EXPECT_EQ(shot->height(), 80);
  EXPECT_EQ(shot->GetPixel32(60, 10), kRed);
  EXPECT_EQ(shot->GetPixel32(0, 79), Color32(255, 255, 255, 255));
  DebugText::RemovePass(pass);
  testing::LogCapture log;
  EXPECT_FALSE(Screenshot::Capture(dir.Path() / "no-such-dir" / "shot.png"));
  EXPECT_TRUE(log.Contains("Texture2D: WriteFile:"));
}

}  // namespace
}  // namespace host
