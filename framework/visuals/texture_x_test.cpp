/*
 * Checks TextureX on small pictures whose expected pixels can be worked out by hand: power-of-two
 * sizes, scaling, dividing, the pixel pool, colour measuring and JPEG decoding. Scaling, dividing
 * and decoding come in two forms, one on TextureXBitmap arrays and one on host textures, and both
 * are exercised. Row 0 is the bottom row, so the top row has the highest index. Results often come
 * back through reference arguments, several of them preset to values such as -1 so that a call
 * that writes nothing is noticed.
 */
#include "framework/visuals/texture_x.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "framework/toolkit/hsb_color.h"
#include "framework/visuals/texture_test_resets.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Visuals {
namespace {

using host::Color32;

// The pool behind TextureX::NewPixels is reached through static calls and outlives each of them,
// so the base fixture is handed the texture resets to register.
class TextureXTest : public host::testing::HostFixture {
 protected:
  TextureXTest() : HostFixture(&RegisterTextureTestResets) {}
};

// Reads the whole file in binary mode, so no byte is translated. A file that can't be opened gives
// an empty vector, not an error; callers therefore check the size before they use the bytes.
std::vector<std::uint8_t> ReadTestFile(const char* name) {
  std::ifstream in(std::string(GRELM_TESTDATA_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Enlarging takes each side up to the next power of two, so 300x900 becomes 512x1024. Scaling down
// brings one side to a power of two and keeps the proportions: 300x900 becomes 170x512, as 300 x
// 512 / 900 is 170.67 and the fraction is cut off.
TEST_F(TextureXTest, PowerOfTwoSizeRules) {
  struct Case {
    int w, h;
    bool enlarged;
    int ew, eh;
    bool scaled;
    int sw, sh;
  };
  // Sizes that are powers of two already, and a size with a zero side, come back unchanged with
  // false. For 200x100 the expected width is 127, not the exact 128, so the cases also pin down
  // how the result is rounded.
  const Case cases[] = {
      {256, 100, true, 256, 128, true, 128, 50},
      {300, 900, true, 512, 1024, true, 170, 512},  {900, 300, true, 1024, 512, true, 512, 170},
      {200, 100, true, 256, 128, true, 127, 64},    {256, 64, false, 256, 64, false, 256, 64},
      {256, 128, false, 256, 128, false, 256, 128}, {0, 5, false, 0, 5, false, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    // The second call finds the first call's results in w and h, so it must write both even when
    // it returns false.
    int w = -1, h = -1;
    EXPECT_EQ(TextureX::GetSizeOfEnlargedToPOT(w, h, c.w, c.h), c.enlarged);
    EXPECT_EQ(w, c.ew);
    EXPECT_EQ(h, c.eh);
    EXPECT_EQ(TextureX::GetSizeOfScaleDownToPOT(w, h, c.w, c.h), c.scaled);
    EXPECT_EQ(w, c.sw);
    EXPECT_EQ(h, c.sh);
  }
}

// A 3x2 picture needs 6 pixels. With 5 the bitmap ends up without pixels and with width 0, and
// logs why; with 10 it keeps the caller's own array, surplus included, and makes no copy.
TEST_F(TextureXTest, ABitmapRefusesAnArrayShorterThanItsPicture) {
  host::testing::LogCapture log;
  TextureXBitmap short_(std::make_shared<std::vector<Color32>>(5), 3, 2, false);
  EXPECT_FALSE(short_.HasPixels());
  EXPECT_EQ(short_.Width, 0);
  EXPECT_TRUE(log.Contains("TextureXBitmap: TextureXBitmap: 5 pixels for 3x2"));
  auto longer = std::make_shared<std::vector<Color32>>(10);
  TextureXBitmap kept(longer, 3, 2, true);
  EXPECT_EQ(kept.Pixels, longer);
  EXPECT_EQ(TextureXBitmap(0, 4, false).Width, 0);
}

// Red holds the column and green the row, so a copied pixel shows where it came from. Going from
// 3x2 to 4x2, the new column 3 must equal column 2, which gives (2, 1) in the upper row. The 1x3
// picture grows in height instead, and its new row 3 repeats row 2.
TEST_F(TextureXTest, EnlargeToPOTRepeatsTheLastColumnAndTheTopRow) {
  TextureXBitmap source(3, 2, false);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) source.At(x, y) = Color32(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255);
  TextureXBitmap out = TextureX::EnlargeToPOT(TextureXBitmap(false), source);
  ASSERT_EQ(out.Width, 4);
  ASSERT_EQ(out.Height, 2);
  EXPECT_EQ(out.At(3, 1), Color32(2, 1, 0, 255));
  TextureXBitmap tall(1, 3, false);
  tall.At(0, 2) = Color32(9, 9, 9, 255);
  TextureXBitmap up = TextureX::EnlargeToPOT(TextureXBitmap(false), tall);
  EXPECT_EQ(up.At(0, 3), Color32(9, 9, 9, 255));
}

TEST_F(TextureXTest, ScalePixelsKeepsAPlainColourAndReadsNoNeighbourPastTheEdge) {
  // A source one pixel wide: every neighbour on the right is the edge itself.
  TextureXBitmap source(1, 3, false);
  TextureX::Fill(source, Color32(10, 200, 30, 255));
  TextureXBitmap target(4, 8, false);
  // The scaled content is 3x7 inside a 4x8 target. The loop below checks all 32 pixels, so the
  // spare column and row must be filled too, and the result must share the target's array.
  TextureXBitmap out = TextureX::ScalePixels(target, 3, 7, source, 1.0f);
  ASSERT_EQ(out.Pixels, target.Pixels);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.At(x, y), Color32(10, 200, 30, 255)) << x << "," << y;
  // Too small a target returns the source.
  EXPECT_EQ(TextureX::ScalePixels(TextureXBitmap(2, 2, false), 3, 1, source, 0.0f).Pixels, source.Pixels);
}

// Each sub-position of a 10 x 10 grid has four whole-number weights that share out 1000. Rounding
// can leave the sum slightly off, hence the tolerance of 4. A wrong sum would brighten or darken
// every scaled picture.
TEST_F(TextureXTest, WeightTableSumsToTheFixedPointOne) {
  for (int t = 0; t < TextureX::ScaleInpixelForExpRatioSize; ++t) {
    for (int iy = 0; iy < 10; ++iy) {
      for (int ix = 0; ix < 10; ++ix) {
        int sum = 0;
        const int offset = TextureX::GetInpixelMapOffset(ix, iy, t, 0);
        for (int i = 0; i < 4; ++i) sum += TextureX::ScaleInpixelMap[static_cast<std::size_t>(offset + i)];
        EXPECT_NEAR(sum, 1000, 4);
      }
    }
  }
  EXPECT_EQ(TextureX::GetInpixelMapOffset(0, 0, 0, 0), 0);
  // One table takes 10 x 10 x 4 = 400 entries, so the next begins at 400. Indexes 3 and 7 must
  // lead to the same table.
  EXPECT_EQ(TextureX::GetInpixelMapOffset(0, 0, 1, 0), 400);
  EXPECT_EQ(TextureX::GetInpixelMapOffset(0, 0, 3, 0), TextureX::GetInpixelMapOffset(0, 0, 7, 0));
  // At a sub-position of 0 the pixel itself takes all the weight.
  EXPECT_EQ(TextureX::ScaleInpixelMap[3], 1000);
}

TEST_F(TextureXTest, ScaleDownToPOTShrinksTheDominantSide) {
  TextureXBitmap source(300, 90, false);
  TextureX::Fill(source, Color32(1, 2, 3, 255));
  int ow = 0, oh = 0;
  // The content becomes 213x64 inside a 256x64 picture, and ow and oh report the content's size,
  // not the picture's. Pixel (255, 63) lies beyond column 212, so its colour shows that the
  // padding is filled as well.
  TextureXBitmap out = TextureX::ScaleDownToPOT(TextureXBitmap(false), ow, oh, source);
  EXPECT_EQ(out.Width, 256);
  EXPECT_EQ(out.Height, 64);
  EXPECT_EQ(ow, 213);  // 64 x 300 / 90
  EXPECT_EQ(oh, 64);
  EXPECT_EQ(out.At(255, 63), Color32(1, 2, 3, 255));
}

TEST_F(TextureXTest, DividePixelsWithABorder) {
  TextureXBitmap source(10, 10, false);
  TextureX::Fill(source, Color32(100, 50, 25, 255));
  host::Rect rect;
  // Blocks of 2 with a border of 1 cover 1 + 10 + 1 = 12 source pixels a side, which makes 6
  // output pixels. The rect tells where the source lies in the result as fractions: it starts at
  // 1/12 and spans 10/12.
  TextureXBitmap out = TextureX::DividePixels(rect, source, 2, 1);
  ASSERT_EQ(out.Width, 6);
  ASSERT_EQ(out.Height, 6);
  EXPECT_FLOAT_EQ(rect.x, 1.0f / 12.0f);
  EXPECT_FLOAT_EQ(rect.y, 1.0f / 12.0f);
  EXPECT_FLOAT_EQ(rect.width, 10.0f / 12.0f);
  EXPECT_FLOAT_EQ(rect.height, 10.0f / 12.0f);
  // The corner block holds one source pixel only; its average is that pixel.
  EXPECT_EQ(out.At(0, 0), Color32(100, 50, 25, 255));
  EXPECT_EQ(out.At(5, 5), Color32(100, 50, 25, 255));
  EXPECT_FALSE(out.HasAlpha);
  TextureX::DividePixels(rect, source, 1, 0);
  EXPECT_FLOAT_EQ(rect.width, 1.0f);
}

// A size that is a power of two already gets no container. Otherwise the pool lends one of the
// enlarged size, and SizeID joins both sides in one number: 128 + 64 x 10000 = 640128.
TEST_F(TextureXTest, PoolLendsAndTakesBack) {
  EXPECT_EQ(TextureX::NewPixels(128, 64), nullptr);
  auto first = TextureX::NewPixels(100, 60);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Width, 128);
  EXPECT_EQ(first->Height, 64);
  EXPECT_EQ(first->SizeID, 128 + 64 * 10000);
  EXPECT_EQ(first->ToString(), "ID:640128; size:128x64, array:8192");
  TextureX::DeletePixels(first);
  // The same container must come back for the same size, which proves that it was reused and not
  // built again.
  EXPECT_EQ(TextureX::NewPixels(100, 60), first);
  TextureX::DeletePixels(first);
  try {
    TextureX::DeletePixels(first);
    FAIL() << "a second delete must fail";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), ::testing::StartsWith("POT pixels is already deleted or not created here! "));
  }
  // A container that the pool didn't create is refused with the same exception type as a second
  // delete.
  auto stranger = std::make_shared<TextureXPOTPixelsContainer>();
  stranger->SizeID = 7;
  EXPECT_THROW(TextureX::DeletePixels(stranger), std::logic_error);
}

// Red holds the source index, 0 to 3. Pixels is indexed across the 4-wide buffer and not the
// 3-wide content, so index 15 is column 3 of row 3.
TEST_F(TextureXTest, PoolResamplesAndRepeatsTheLastContentColumn) {
  std::vector<Color32> source(4);
  for (int i = 0; i < 4; ++i) source[static_cast<std::size_t>(i)] = Color32(static_cast<std::uint8_t>(i), 0, 0, 255);
  auto c = TextureX::NewPixels(&source, 3, 3, 2, 2);  // 2x2 into 3x3 content of a 4x4 buffer
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Pixels[0].r, 0);
  EXPECT_EQ(c->Pixels[2].r, 1);   // column 2 reads 2 x 2 / 3 = 1
  EXPECT_EQ(c->Pixels[3].r, 1);   // beyond the content: the last content column
  EXPECT_EQ(c->Pixels[15].r, 3);  // top rows read the top source row
}

// Builds a one-row texture with a pixel for each hue, at full saturation and brightness, so only
// the hue differs between pixels.
TexturePtr TextureOfHues(const std::vector<float>& hues) {
  auto texture = TextureX::CreateWorkTexture2D(static_cast<int>(hues.size()), 1, true);
  for (std::size_t i = 0; i < hues.size(); ++i)
    texture->SetPixel(static_cast<int>(i), 0, Zelvo::Common::HSBColor(hues[i], 1.0f, 1.0f, 1.0f).ToColor());
  return texture;
}

// Four bins are each 0.25 wide, and a bin is reported by its lower edge: 0.6 falls in bin 2 and
// gives 0.5. With one pixel in each bin the range starts at bin 2, passes through zero and ends at
// bin 0 or 1; hueMin above hueMax is thus a valid result that callers must handle.
TEST_F(TextureXTest, HueRangeOfEqualCountsWrapsThroughZero) {
  auto texture = TextureOfHues({0.1f, 0.35f, 0.6f, 0.85f});
  float hueMin = -1, hueMax = -1, saturation = -1;
  TextureX::CalculateTopRangeOfHueOnTexture(hueMin, hueMax, saturation, texture, host::Rect(0, 0, 4, 1), 4, 50, 0);
  EXPECT_FLOAT_EQ(hueMin, 0.5f);
  EXPECT_FLOAT_EQ(hueMax, 0.25f);
  EXPECT_NEAR(saturation, 1.0f, 1e-5f);
  // Only the peak qualifies: its bin alone.
  TextureX::CalculateTopRangeOfHueOnTexture(hueMin, hueMax, saturation, TextureOfHues({0.6f, 0.6f, 0.6f, 0.1f}),
                                            host::Rect(0, 0, 4, 1), 4, 100, 0);
  EXPECT_FLOAT_EQ(hueMin, 0.5f);
  EXPECT_FLOAT_EQ(hueMax, 0.5f);
}

TEST_F(TextureXTest, MeasuringRectsAreClampedToTheTexture) {
  auto texture = TextureX::CreateWorkTexture2D(4, 4, true);
  // Nothing is drawn yet, so the used rect is empty, but the margin of 2 still applies on each
  // side: the origin moves to -2 and the size grows to 4.
  EXPECT_EQ(TextureX::CalculateUsedRectOnTexture(texture, host::Rect(0, 0, 4, 4), 2), host::Rect(-2, -2, 4, 4));
  texture->SetPixel32(3, 1, Color32(1, 1, 1, 255));
  // A rect far larger than the texture reads nothing outside it.
  EXPECT_EQ(TextureX::CalculateUsedRectOnTexture(texture, host::Rect(-10, -10, 100, 100), 0), host::Rect(3, 1, 1, 1));
  std::vector<int> counters(8);
  float saturation = 0;
  TextureX::CountColorsOnTexture(&counters, saturation, texture, host::Rect(-5, -5, 50, 50), 0);
  EXPECT_EQ(counters[0], 1);
  std::vector<int> map;
  int mw = -1, mh = -1;
  // Cells of 2 turn the 4x4 texture into a 2x2 map with one integer for each row and one bit for
  // each column. Pixel (3, 1) falls in cell (1, 0), which sets bit 1 of row 0: the value 2.
  TextureX::CreateAlphaMapOnTexture(texture, host::Rect(-8, -8, 80, 80), 0.5f, 2, map, mw, mh);
  EXPECT_EQ(mw, 2);
  EXPECT_EQ(mh, 2);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map[0], 2);  // cell (1, 0)
  EXPECT_EQ(map[1], 0);
  // A cell size of 0 must also clear what the previous call left in the map and its sizes.
  TextureX::CreateAlphaMapOnTexture(texture, host::Rect(0, 0, 4, 4), 0.5f, 0, map, mw, mh);
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(mw, 0);
  EXPECT_EQ(mh, 0);
}

TEST_F(TextureXTest, TextureFormsKeepAlphaAndMipmaps) {
  auto texture = TextureX::CreateTexture2D(4, 4, false, true, false);
  texture->Fill(Color32(255, 0, 0, 255));
  texture->Apply(true);
  auto scaled = TextureX::ScalePixels(8, 8, 8, 8, texture, false, 0.0f);
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->width(), 8);
  EXPECT_EQ(scaled->format(), host::TextureFormat::RGB24);
  // An 8x8 texture has the levels 8, 4, 2 and 1. Level 3 is the single last pixel, and its red
  // shows that the smaller levels were filled too.
  EXPECT_EQ(scaled->mipmapCount(), 4);
  EXPECT_EQ(scaled->GetPixels32(3)[0], Color32(255, 0, 0, 255));
  host::Rect rect;
  auto divided = TextureX::DividePixels(rect, texture, false, 2, 0);
  EXPECT_EQ(divided->width(), 2);
}

// The committed picture: four 16 x 16 quadrants, bottom left red, bottom
// right green, top left blue, top right white.
TEST_F(TextureXTest, BothDecodersReadTheQuadrantsBottomRowFirst) {
  const std::vector<std::uint8_t> bytes = ReadTestFile("quadrants.jpg");
  ASSERT_FALSE(bytes.empty());
  const Color32 expected[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  // JPEG is lossy, so each colour channel may be off by 4, but alpha must be exactly 255. The
  // channels are promoted to int before the subtraction, so a negative difference doesn't wrap.
  auto near = [](Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 4 && std::abs(a.g - b.g) <= 4 && std::abs(a.b - b.b) <= 4 && a.a == 255;
  };
  for (bool useDecoder : {true, false}) {
    SCOPED_TRACE(useDecoder ? "baseline decoder" : "platform decoder");
    bool decoded = false;
    TextureXBitmap bitmap = TextureX::DecodeJPG(TextureXBitmap(true), bytes, useDecoder, &decoded);
    EXPECT_TRUE(decoded);
    ASSERT_EQ(bitmap.Width, 32);
    ASSERT_EQ(bitmap.Height, 32);
    EXPECT_TRUE(bitmap.HasAlpha);
    for (int q = 0; q < 4; ++q) {
      // Samples the middle of each quadrant, away from the edges where JPEG colours bleed: q = 2
      // reads (8, 24), the upper left.
      const Color32 c = bitmap.At(8 + 16 * (q % 2), 8 + 16 * (q / 2));
      EXPECT_TRUE(near(c, expected[q])) << q << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
    }
  }
  // The baseline decoder writes into an array that is long enough.
  auto buffer = std::make_shared<std::vector<Color32>>(32 * 32 + 5);
  // The bitmap claims to be 1x1, but what counts is the length of its array. The 5 surplus pixels
  // must survive, as the buffer is not resized.
  TextureXBitmap reused = TextureX::DecodeJPG(TextureXBitmap(buffer, 1, 1, false), bytes, true);
  EXPECT_EQ(reused.Pixels, buffer);
  EXPECT_EQ(buffer->size(), 32u * 32u + 5u);
  bool decoded = false;
  auto texture = TextureX::DecodeJPG(bytes, true, false, false, &decoded);
  EXPECT_TRUE(decoded);
  EXPECT_EQ(texture->width(), 32);
  EXPECT_EQ(texture->format(), host::TextureFormat::RGB24);
  EXPECT_EQ(texture->mipmapCount(), 6);
}

TEST_F(TextureXTest, DamagedJpegFailsWithALogLine) {
  std::vector<std::uint8_t> bytes = ReadTestFile("quadrants.jpg");
  ASSERT_GT(bytes.size(), 200u);
  std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
  // Begins with valid JPEG markers, so a check of the first bytes alone would accept it.
  std::vector<std::uint8_t> garbage = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3, 4, 5, 6, 7};
  for (const auto& data : {truncated, garbage}) {
    for (bool useDecoder : {true, false}) {
      host::testing::LogCapture log;
      // Preset to true, so the decoder has to write false itself. A failed decode still yields a
      // picture, 2 pixels wide.
      bool decoded = true;
      TextureXBitmap bitmap = TextureX::DecodeJPG(TextureXBitmap(false), data, useDecoder, &decoded);
      EXPECT_FALSE(decoded);
      EXPECT_EQ(bitmap.Width, 2);
      EXPECT_TRUE(log.Contains("Texture2D: LoadImage: damaged JPEG picture"));
    }
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
