/*
 * Runs the blur on tiny pictures whose results can be worked out by hand, and checks sizes, single
 * pixels and the copied settings. A size of 0 with the default distance weights leaves just the
 * centre sample, so the first two bitmap tests see plain copies and can check placement alone. The
 * later ones use average weights with a larger reach.
 */
#include "framework/visuals/gaussian_blur.h"

#include <gtest/gtest.h>

#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

using host::Color32;

class GaussianBlurTest : public host::testing::HostFixture {};

// Opaque red and half-transparent blue take turns by index. With an odd width they also alternate
// down the columns, so a shift by one pixel in either direction shows up.
std::vector<Color32> Picture(int w, int h) {
  std::vector<Color32> p(static_cast<std::size_t>(w) * h);
  for (std::size_t i = 0; i < p.size(); ++i)
    p[i] = (i % 2) ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 128);
  return p;
}

TEST_F(GaussianBlurTest, SizeZeroDistanceEnlargedFramesTheSourceWithOneClearPixel) {
  for (float size : {0.0f, -3.0f}) {  // a negative size counts as 0
    GaussianBlur blur;
    blur.BlurSize = size;
    blur.IsBluredTextureEnlargedByBlurSize = true;
    const std::vector<Color32> source = Picture(3, 2);
    std::vector<Color32> out;
    int w = 0, h = 0;
    EXPECT_TRUE(blur.CreateBlurBitmap(out, w, h, 0, source, 3, 2, host::Rect(0, 0, 3, 2)));
    // Reach is 1 at this size, so 3 x 2 grows by one pixel on each side to 5 x 4.
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 4);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const Color32 got = out[static_cast<std::size_t>(y) * w + x];
        const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 2;
        EXPECT_EQ(got, inside ? source[static_cast<std::size_t>(y - 1) * 3 + (x - 1)] : Color32()) << x << "," << y;
      }
    }
    // Enlarging keeps the content at the region's own size, hence a scale of 1.
    EXPECT_FLOAT_EQ(blur.GeneratedBlurScale().x, 1.0f);
  }
}

TEST_F(GaussianBlurTest, ARegionReachingOutsideTheSourceReadsClear) {
  GaussianBlur blur;
  blur.BlurOverlayHSB.a = 0.0f;  // no round trip through hue, saturation and brightness
  const std::vector<Color32> source(4, Color32(10, 20, 30, 255));
  std::vector<Color32> out;
  int w = 0, h = 0;
  blur.IsBluredTextureEnlargedByBlurSize = true;
  // The region is 4 x 4 and starts one pixel before the source; the reach adds one more, so output
  // (2, 2) is source (0, 0).
  EXPECT_TRUE(blur.CreateBlurBitmap(out, w, h, 0, source, 2, 2, host::Rect(-1, -1, 4, 4)));
  ASSERT_EQ(w, 6);
  EXPECT_EQ(out[static_cast<std::size_t>(1) * w + 1], Color32());                // source (-1, -1)
  EXPECT_EQ(out[static_cast<std::size_t>(2) * w + 2], Color32(10, 20, 30, 255));  // source (0, 0)
}

TEST_F(GaussianBlurTest, SmallRegionsKeepAContentOfOnePixelAndPadToPowersOfTwo) {
  GaussianBlur blur;
  blur.BlurSize = 2.6f;  // reach 4
  blur.BlurType = GaussianBlur::BlurTypes::Average;
  blur.IsBluredTexturePow2 = true;
  const std::vector<Color32> source(36, Color32(0, 255, 0, 255));
  std::vector<Color32> out;
  int w = 0, h = 0;
  // The content would be 6 - 2 * 4 = -2 pixels and is lifted to 1, which gives the scale 1 / 6.
  // The 6 x 6 picture gets one pixel of padding a side, so its centre (3, 3) lands at (4, 4).
  blur.CreateBlurBitmap(out, w, h, 0, source, 6, 6, host::Rect(0, 0, 6, 6));
  EXPECT_EQ(w, 8);
  EXPECT_EQ(h, 8);
  EXPECT_FLOAT_EQ(blur.GeneratedBlurScale().x, 1.0f / 6.0f);
  EXPECT_EQ(out[0], Color32());  // padding
  EXPECT_EQ(out[static_cast<std::size_t>(4) * 8 + 4].g, 255);  // the one content pixel, centred
}

TEST_F(GaussianBlurTest, KeepingSourceAlphaTakesTheFirstVisibleSample) {
  GaussianBlur blur;
  blur.BlurType = GaussianBlur::BlurTypes::Average;
  blur.BlurSize = 0.6f;  // reach 2, a 3 x 3 kernel with offsets -1, 0, 1
  blur.IsBlurKeepingSourceAlpha = true;
  blur.IsBluredTextureEnlargedByBlurSize = true;
  std::vector<Color32> source(9, Color32());
  source[5] = Color32(255, 255, 255, 77);  // right of the centre
  std::vector<Color32> out;
  int w = 0, h = 0;
  // The centre pixel is clear and is passed over, so the alpha comes from its right neighbour.
  // Averaging over the nine samples would give 77 / 9, cut to 8.
  blur.CreateBlurBitmap(out, w, h, 0, source, 3, 3, host::Rect(0, 0, 3, 3));
  ASSERT_EQ(w, 7);
  EXPECT_EQ(out[static_cast<std::size_t>(3) * w + 3].a, 77);
}

TEST_F(GaussianBlurTest, CopyAndCompareSkipTheAveragingMode) {
  GaussianBlur a, b;
  a.BlurSize = 3;
  a.BluredTextureSuffix = "-x";
  a.IsBlurOnHSBColor = true;
  EXPECT_FALSE(a.IsSameAs(b));
  a.CopyTo(b);
  // Equal although IsBlurOnHSBColor still differs, as the next check shows.
  EXPECT_TRUE(a.IsSameAs(b));
  EXPECT_FALSE(b.IsBlurOnHSBColor);
  host::testing::LogCapture log;
  // Starts with a real texture, so the null check below proves that the call clears it.
  TexturePtr made = std::make_shared<host::Texture2D>(1, 1);
  EXPECT_FALSE(a.CreateBlurTexturePNG(made, nullptr, host::Rect(), true, false));
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(log.Contains("GENERAGE BLUR:There is no source texture on sprite:"));
}

}  // namespace
}  // namespace Zelvo::Visuals
