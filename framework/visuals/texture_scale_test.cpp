/*
 * Checks how rows are divided into slices, that the number of threads never shows in the pixels,
 * and that thin sources and refused sizes behave. The tests force a processor count on the host's
 * device, so slicing does not depend on the machine running them.
 */
#include "framework/visuals/texture_scale.h"

#include <gtest/gtest.h>

#include "host/data/device.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

using Slice = TextureScale::ThreadData;

// The forced processor count outlives a test, so it is set back to 0 before the base fixture is
// torn down.
class TextureScaleTest : public host::testing::HostFixture {
 protected:
  void TearDown() override {
    host::Device::SetProcessorCountForTests(0);
    HostFixture::TearDown();
  }
};

// At the largest size used here, 37x23, red reaches 36 * 7 = 252 and green 22 * 11 = 242, so
// neither wraps and neighbouring pixels differ.
host::Texture2D Gradient(int w, int h) {
  host::Texture2D t(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t.SetPixel32(x, y, host::Color32(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                       static_cast<std::uint8_t>((x * y) % 256), 255));
  return t;
}

TEST_F(TextureScaleTest, ThreadedSlicesFollowTheProcessorCount) {
  host::Device::SetProcessorCountForTests(4);
  EXPECT_EQ(TextureScale::Slices(10), (std::vector<Slice>{{0, 2}, {2, 4}, {4, 6}, {6, 10}}));
  EXPECT_EQ(TextureScale::Slices(1), (std::vector<Slice>{{0, 1}}));
  host::Device::SetProcessorCountForTests(1);
  EXPECT_EQ(TextureScale::Slices(10), (std::vector<Slice>{{0, 10}}));
}

TEST_F(TextureScaleTest, ThreadedScalingEqualsOneThreadExactly) {
  for (bool bilinear : {false, true}) {
    host::Device::SetProcessorCountForTests(1);
    host::Texture2D single = Gradient(37, 23);
    TextureScale::ThreadedScale(single, 61, 45, bilinear);
    // With 45 output rows, 7 processors give six slices of 6 rows and a last one of 9, while 64
    // are capped at one slice per row.
    for (int cores : {2, 3, 7, 64}) {
      host::Device::SetProcessorCountForTests(cores);
      host::Texture2D many = Gradient(37, 23);
      TextureScale::ThreadedScale(many, 61, 45, bilinear);
      EXPECT_EQ(many.GetPixels32(), single.GetPixels32()) << cores << (bilinear ? " bilinear" : " point");
    }
    EXPECT_EQ(single.width(), 61);
    EXPECT_EQ(single.height(), 45);
  }
}

TEST_F(TextureScaleTest, ThreadedBilinearOfOnePixelWideOrHighStaysInside) {
  host::Device::SetProcessorCountForTests(3);
  host::Texture2D column(1, 4);
  column.Fill(host::Color32(50, 60, 70, 255));
  TextureScale::Bilinear(column, 3, 8);
  for (const host::Color32& p : column.GetPixels32()) EXPECT_EQ(p, host::Color32(50, 60, 70, 255));
  // Two pixels to four step by 0.25, so the last output pixel lies 0.75 of the way along each
  // axis.
  host::Texture2D square = Gradient(2, 2);
  TextureScale::Bilinear(square, 4, 4);
  EXPECT_EQ(square.GetPixel32(0, 0), host::Color32(0, 0, 0, 255));
  EXPECT_EQ(square.GetPixel32(3, 3), host::Color32(5, 8, 1, 255));  // (0.75 of 7, 0.75 of 11, 0.5625 of 1)
}

TEST_F(TextureScaleTest, ASizeBelowOneLeavesTheTexture) {
  host::testing::LogCapture log;
  host::Texture2D t = Gradient(3, 3);
  const auto before = t.GetPixels32();
  TextureScale::Point(t, 0, 5);
  EXPECT_EQ(t.width(), 3);
  EXPECT_EQ(t.GetPixels32(), before);
  EXPECT_TRUE(log.Contains("TextureScale: ThreadedScale: size 0x5 below 1"));
}

}  // namespace
}  // namespace Zelvo::Visuals
