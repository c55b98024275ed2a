/*
 * Exercises Texture2D and JpegCodec by writing pixels, pushing them through Apply, LoadImage or
 * Decode and reading them back. Pixel lists run row by row from the bottom, so index x + y * width
 * gives the pixel at (x, y). Refused calls are checked twice: the texture must keep its old
 * content, and a LogCapture opened just before them must hold the expected line.
 */
#include "host/render/texture.h"

#include <gtest/gtest.h>

#include "host/render/jpeg_codec.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

TEST(TextureTest, Rgb24KeepsEveryAlphaOpaque) {
  Texture2D t(2, 2, TextureFormat::RGB24, false);
  EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 255));
  t.SetPixel32(1, 1, Color32(1, 2, 3, 4));
  t.SetPixels32(0, 0, 1, 1, std::vector<Color32>{Color32(5, 6, 7, 8)});
  EXPECT_EQ(t.GetPixel32(1, 1), Color32(1, 2, 3, 255));
  EXPECT_EQ(t.GetPixel32(0, 0), Color32(5, 6, 7, 255));
  // pixels() hands out the raw array, so the alpha of 9 stands at (1, 0) until Apply sets it back
  // to 255.
  t.pixels()[1].a = 9;
  t.Apply();
  EXPECT_EQ(t.GetPixel32(1, 0).a, 255);
  EXPECT_EQ(Texture2D(2, 2).GetPixel32(0, 0).a, 0);
}

// The chain is 4x2, 2x1, 1x1. Level 1 averages 2x2 blocks: left (0 + 0 + 100 + 100) / 4 = 50,
// right (200 + 200 + 0 + 0) / 4 = 100; level 2 averages those two to 75.
TEST(TextureTest, MipLevelsAverageDownToOnePixel) {
  Texture2D t(4, 2, TextureFormat::RGBA32, true);
  EXPECT_EQ(t.mipmapCount(), 3);
  for (int x = 0; x < 4; ++x) {
    t.SetPixel32(x, 0, Color32(x < 2 ? 0 : 200, 0, 0, 255));
    t.SetPixel32(x, 1, Color32(x < 2 ? 100 : 0, 0, 0, 255));
  }
  t.Apply(true);
  const std::vector<Color32> one = t.GetPixels32(1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].r, 50);
  EXPECT_EQ(one[1].r, 100);
  ASSERT_EQ(t.GetPixels32(2).size(), 1u);
  EXPECT_EQ(t.GetPixels32(2)[0].r, 75);
  testing::LogCapture log;
  EXPECT_TRUE(t.GetPixels32(3).empty());
  EXPECT_TRUE(Texture2D(2, 2).GetPixels32(1).empty());
  // One line for level 3 of a chain that ends at 2, one for level 1 of a texture without a chain.
  EXPECT_EQ(log.Count("Texture2D: GetPixels32: no mip level"), 2);
  EXPECT_EQ(t.GetPixels(2)[0].r, 75.0f / 255.0f);
}

TEST(TextureTest, BlocksReadAndWriteInsideOnly) {
  Texture2D t(3, 3);
  const std::vector<Color32> block(4, Color32(9, 9, 9, 9));
  t.SetPixels32(1, 1, 2, 2, block);
  EXPECT_EQ(t.GetPixel32(2, 2), Color32(9, 9, 9, 9));
  EXPECT_EQ(t.GetPixel32(0, 0), Color32());
  // Row 0 of the block was never written; row 1 holds the two pixels set above.
  EXPECT_EQ(t.GetPixels32(1, 0, 2, 2), (std::vector<Color32>{Color32(), Color32(), Color32(9, 9, 9, 9), Color32(9, 9, 9, 9)}));
  testing::LogCapture log;
  t.SetPixels32(2, 2, 2, 2, block);            // reaches outside
  t.SetPixels32(0, 0, 2, 2, std::vector<Color32>(3));  // too short
  EXPECT_TRUE(t.GetPixels(-1, 0, 1, 1).empty());
  EXPECT_EQ(t.GetPixel32(0, 0), Color32());
  EXPECT_EQ(log.Count("Texture2D: SetPixels32:"), 2);
  EXPECT_TRUE(log.Contains("Texture2D: GetPixels32: block (-1, 0, 1, 1) outside the 3x3 texture"));
  // Giving up readability stops the block reads but not Resize.
  t.Apply(false, true);
  EXPECT_FALSE(t.isReadable());
  EXPECT_TRUE(t.GetPixels32(0).empty());
  EXPECT_TRUE(t.Resize(5, 1));
  EXPECT_EQ(t.width(), 5);
  EXPECT_FALSE(t.Resize(-1, 1));
}

TEST(TextureTest, LoadImageReadsJpegAsRgb24) {
  // Bottom half red, top half blue.
  std::vector<Color32> pixels(6 * 8, Color32(250, 10, 10, 255));
  // Index 24 starts row 4 of 8, the first row of the top half.
  for (std::size_t i = 6 * 4; i < pixels.size(); ++i) pixels[i] = Color32(10, 10, 250, 255);
  std::string problem;
  const std::vector<std::uint8_t> jpeg = JpegCodec::Encode(pixels, 6, 8, 100, problem);
  ASSERT_FALSE(jpeg.empty()) << problem;
  Texture2D t(2, 2, TextureFormat::RGBA32, true);
  ASSERT_TRUE(t.LoadImage(jpeg));
  EXPECT_EQ(t.width(), 6);
  EXPECT_EQ(t.format(), TextureFormat::RGB24);
  // The chain flag survives the load: 6x8, 3x4, 1x2, 1x1.
  EXPECT_EQ(t.mipmapCount(), 4);
  EXPECT_GT(t.GetPixel32(2, 7).b, 200);  // the file's first row is the top one
  EXPECT_GT(t.GetPixel32(2, 0).r, 200);
  testing::LogCapture log;
  // Without its last 20 bytes the file is incomplete, and the picture loaded before must stay.
  std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() - 20));
  EXPECT_FALSE(t.LoadImage(cut));
  EXPECT_EQ(t.width(), 6);
  EXPECT_TRUE(log.Contains("Texture2D: LoadImage: damaged JPEG picture"));
}

TEST(TextureTest, JpegDecoderRefusesOversizedSidesAndReusesLongArrays) {
  // A header claiming 20000 x 8 pixels: refused before anything is allocated.
  std::vector<Color32> pixels(8 * 8);
  std::string problem;
  std::vector<std::uint8_t> jpeg = JpegCodec::Encode(pixels, 8, 8, 90, problem);
  // Marker, length, precision and height fill the first seven bytes, so the width lies at offsets
  // 7 and 8, high byte first: 20000 becomes 78 and 32. The loop bound keeps both writes inside the
  // array.
  for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // start of frame: height, then width
      jpeg[i + 7] = 20000 >> 8;
      jpeg[i + 8] = 20000 & 0xFF;
      break;
    }
  }
  int w = 0, h = 0;
  std::vector<Color32> out;
  EXPECT_FALSE(JpegCodec::Decode(jpeg, out, w, h, problem));
  EXPECT_NE(problem.find("size out of range"), std::string::npos) << problem;
  std::vector<Color32> longer(100, Color32(1, 1, 1, 1));
  const Color32* before = longer.data();
  // The 8x8 picture fills the first 64 of 100 entries; the array is neither moved nor shrunk, and
  // entry 64 is the first left alone.
  ASSERT_TRUE(JpegCodec::Decode(JpegCodec::Encode(pixels, 8, 8, 90, problem), longer, w, h, problem));
  EXPECT_EQ(longer.data(), before);
  EXPECT_EQ(longer.size(), 100u);
  EXPECT_EQ(longer[0].a, 255);
  EXPECT_EQ(longer[64], Color32(1, 1, 1, 1));
}

}  // namespace
}  // namespace host
