#include "host/render/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host {
namespace {

TEST(DisplayTest, EveryDriverButDummyAndOffscreenShowsFrames) {
  struct Case {
    const char* names;
    bool visible;
  };
  const Case cases[] = {
      {"x11", true},         {"wayland", true},    {"kmsdrm", true},
      {"wayland,x11", true}, {"dummy,x11", true},  {",x11", true},
      {"dummy", false},      {"offscreen", false}, {"dummy,offscreen", false},
      {"", false},           {",", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Display::IsVisibleDriver(c.names), c.visible) << '"' << c.names << '"';
}

// A virtual X display for the test's windows, or a skip where none starts.
class DisplayWindowTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    if (!x_.started()) GTEST_SKIP() << "no virtual X display: " << x_.failure();
    display_.emplace("DISPLAY", x_.name());
    wayland_.emplace("WAYLAND_DISPLAY", std::nullopt);
  }
  void TearDown() override {
    Display::Close();
    HostFixture::TearDown();
  }

  // What a display of the given driver request gives: whether HasDisplay
  // says so, and the backend Open picks; one connection to the display.
  void ExpectBackend(std::optional<std::string> driverName, Display::Backend expected) {
    testing::ScopedEnv driver("SDL_VIDEODRIVER", driverName);
    SCOPED_TRACE(driverName.value_or("(unset)") + " on " + x_.name());
    EXPECT_EQ(Display::HasDisplay(), expected == Display::Backend::Window) << SDL_GetError();
    ASSERT_EQ(Display::Open(64, 48, "test"), expected) << SDL_GetError();
    Display::RenderFrame();
    Display::Present();
    EXPECT_TRUE(Display::PumpEvents());
    EXPECT_EQ(Display::frame().width(), 64);
  }

 private:
#if defined(__SANITIZE_ADDRESS__)
  // SDL unloads the X libraries it loaded with some of their allocations
  // still held; those are theirs, not ours.
  __lsan::ScopedDisabler systemLibraries_;
#endif
  testing::VirtualDisplay x_;
  std::optional<testing::ScopedEnv> display_;
  std::optional<testing::ScopedEnv> wayland_;
};

// On a real X display a window opens whether SDL finds the driver itself or
// is told to use x11; SDL's invisible drivers give the offscreen surface.
TEST_F(DisplayWindowTest, AWindowOpensOnTheDriverSDLFinds) { ExpectBackend(std::nullopt, Display::Backend::Window); }

TEST_F(DisplayWindowTest, AWindowOpensOnTheX11DriverNamed) { ExpectBackend("x11", Display::Backend::Window); }

// The window shows the software frame as it is, row for row (the window's
// rows run downwards, the frame's upwards), every colour exact.
TEST_F(DisplayWindowTest, TheWindowShowsTheFrameExactly) {
  ASSERT_EQ(Display::Open(61, 37, "test"), Display::Backend::Window) << SDL_GetError();
  EXPECT_TRUE(Display::ShownPixels().empty());  // nothing presented yet
  Texture2D& frame = Display::frame();
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x)
      frame.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 7),
                                     static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>(x + y)));
  for (int present = 0; present < 2; ++present) {  // the second reuses the streaming texture
    Display::Present();
    const std::vector<Color32> shown = Display::ShownPixels();
    ASSERT_EQ(shown.size(), frame.GetPixels32().size());
    int wrong = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const Color32 a = shown[i], b = frame.GetPixels32()[i];
      wrong += a.r != b.r || a.g != b.g || a.b != b.b;
    }
    EXPECT_EQ(wrong, 0);
    frame.SetPixel32(0, 0, Color32(9, 8, 7, 255));
  }
}

// Frames that differ from the one the window shows in a few boxes send only
// those: what the window shows is still the frame, pixel for pixel, as a
// chip moves, stops, and as the frame is written behind the drawing's back.
TEST_F(DisplayWindowTest, TheWindowShowsEachFrameSentInTheBoxesThatChanged) {
  ASSERT_EQ(Display::Open(120, 90, "test"), Display::Backend::Window) << SDL_GetError();
  GameObject& eye = GameObject::Create("Camera");
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
  Camera& camera = eye.AddComponent<Camera>();
  camera.SetOrthographicSize(4.5f);
  camera.SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
  auto picture = std::make_shared<Texture2D>(5, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      picture->SetPixel32(x, y, Color32(static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(40 * y), 200, 220));
  GameObject& chip = GameObject::Create("Chip");
  chip.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(picture, 5.0f / 1.3f));
  auto expectShown = [] {
    const std::vector<Color32> shown = Display::ShownPixels();
    const std::vector<Color32>& frame = Display::frame().GetPixels32();
    ASSERT_EQ(shown.size(), frame.size());
    int wrong = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
      wrong += shown[i].r != frame[i].r || shown[i].g != frame[i].g || shown[i].b != frame[i].b;
    EXPECT_EQ(wrong, 0);
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"the first frame", [] {}},
      {"the chip moved", [&] { chip.transform().SetPosition({1.2f, -0.7f, 0.0f}); }},
      {"it moved on", [&] { chip.transform().SetPosition({2.9f, -1.9f, 0.0f}); }},
      {"nothing changed", [] {}},
      {"the background changed", [&] { camera.SetBackgroundColor(Color(0.4f, 0.2f, 0.1f, 1.0f)); }},
      {"the chip moved back", [&] { chip.transform().SetPosition({-0.3f, 0.4f, 0.0f}); }},
  };
  for (const auto& [what, change] : steps) {
    SCOPED_TRACE(what);
    change();
    Display::RenderFrame();
    Display::Present();
    expectShown();
  }
  // Written outside any drawing: the whole frame goes.
  Display::frame().SetPixel32(3, 4, Color32(9, 8, 7, 255));
  Display::Present();
  expectShown();
}

TEST_F(DisplayWindowTest, TheDummyAndOffscreenDriversDrawOffscreen) {
  ExpectBackend("dummy", Display::Backend::Offscreen);
  ExpectBackend("offscreen", Display::Backend::Offscreen);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

class DisplayFrameTest : public testing::HostFixture {};

// A screen camera that stops clearing and drawing keeps the last frame on
// the screen; a cleared one paints over it.
TEST_F(DisplayFrameTest, AStoppedCameraKeepsTheLastFrame) {
  Screen::SetSize(8, 8);
  GameObject& object = GameObject::Create("Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.SetBackgroundColor(Color(1, 0, 0, 1));
  Display::RenderFrame();
  EXPECT_EQ(Display::frame().GetPixel32(4, 4).r, 255);
  camera.SetBackgroundColor(Color(0, 0, 1, 1));
  camera.SetClearFlags(CameraClearFlags::Nothing);
  camera.SetCullingMask(0);
  Display::RenderFrame();
  EXPECT_EQ(Display::frame().GetPixel32(4, 4).r, 255);
  camera.SetClearFlags(CameraClearFlags::SolidColor);
  Display::RenderFrame();
  EXPECT_EQ(Display::frame().GetPixel32(4, 4).b, 255);
}

}  // namespace
}  // namespace host
