#include "host/render/display.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

class DisplayWindowTest : public testing::HostFixture {
 protected:
  void TearDown() override {
    Display::Close();
    HostFixture::TearDown();
  }
};

// On a real X display a window opens whether SDL finds the driver itself or
// is told to use x11; SDL's invisible drivers give the offscreen surface.
TEST_F(DisplayWindowTest, AWindowOpensOnTheX11DriverAndNotOnTheInvisibleOnes) {
  testing::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << "no virtual X display: " << x.failure();
#if defined(__SANITIZE_ADDRESS__)
  // SDL unloads the X libraries it loaded with some of their allocations
  // still held; those are theirs, not ours.
  __lsan::ScopedDisabler systemLibraries;
#endif
  testing::ScopedEnv display("DISPLAY", x.name());
  testing::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
  struct Case {
    std::optional<std::string> driver;
    Display::Backend backend;
  };
  const Case cases[] = {{std::nullopt, Display::Backend::Window},
                        {"x11", Display::Backend::Window},
                        {"dummy", Display::Backend::Offscreen},
                        {"offscreen", Display::Backend::Offscreen}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driver.value_or("(unset)"));
    testing::ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
    EXPECT_EQ(Display::HasDisplay(), c.backend == Display::Backend::Window);
    ASSERT_EQ(Display::Open(64, 48, "test"), c.backend);
    Display::RenderFrame();
    Display::Present();
    EXPECT_TRUE(Display::PumpEvents());
    EXPECT_EQ(Display::frame().width(), 64);
    Display::Close();
  }
}

}  // namespace
}  // namespace host
