#include "framework/visuals/texture_x.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

using host::Color32;
using Types = TextureXBlend::Types;

class TextureXDrawTest : public host::testing::HostFixture {};

Color32 PointOn(Color32 below, Color32 c, float coverage, TextureXBlend blend) {
  TextureXBitmap bitmap(1, 1, true);
  bitmap.At(0, 0) = below;
  TextureX::DrawPoint(bitmap, 0, 0, c, coverage, blend);
  return bitmap.At(0, 0);
}

TEST_F(TextureXDrawTest, DrawPointBlends) {
  const Color32 c(200, 100, 40, 255), clear, white(255, 255, 255, 255), half(10, 20, 30, 128);
  auto mixed = [](int ch) { return static_cast<std::uint8_t>((127 * ch + 127 * 255) / 255); };
  struct Case {
    Color32 below;
    float coverage;
    TextureXBlend blend;
    Color32 expected;
  };
  const Case cases[] = {
      {clear, 1.0f, TextureXBlend(Types::OneMinusAlpha), c},
      {white, 0.5f, TextureXBlend(Types::OneMinusAlpha), Color32(mixed(200), mixed(100), mixed(40), 255)},
      // One: the pixel below keeps its whole weight: (255 x 200 + 128 x 10) / 255 ...
      {half, 1.0f, TextureXBlend(Types::One), Color32(205, 110, 55, 255)},
      // The larger alpha: a faint stroke on an opaque pixel keeps it opaque,
      // on a fainter one it raises the alpha to its own.
      {white, 0.2f, TextureXBlend(Types::AlphaMax), Color32(244, 224, 212, 255)},
      {Color32(0, 0, 0, 51), 0.6f, TextureXBlend(Types::AlphaMax), Color32(120, 60, 24, 153)},
  };
  for (const Case& k : cases) {
    const Color32 got = PointOn(k.below, c, k.coverage, k.blend);
    EXPECT_EQ(got, k.expected) << int(got.r) << " " << int(got.g) << " " << int(got.b) << " " << int(got.a);
  }
  TextureXBitmap bitmap(2, 2, true);
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{2, 0}, std::pair{0, 2}}) TextureX::DrawPoint(bitmap, x, y, c, 1, {});
  for (const Color32& p : *bitmap.Pixels) EXPECT_EQ(p, clear);
}

TEST_F(TextureXDrawTest, AStripeOfOneIsOnePointAtTheMeanCoverage) {
  TextureXBitmap bitmap(3, 3, true);
  TextureX::DrawStripe(bitmap, 1, 1, 1, true, Color32(255, 255, 255, 255), 0.2f, 1.0f, 0.6f, TextureXBlend());
  EXPECT_EQ(bitmap.At(1, 1).a, static_cast<std::uint8_t>(std::floor(0.4f * 255.0f)));
  EXPECT_EQ(bitmap.At(2, 1).a, 0);
}

TEST_F(TextureXDrawTest, AFlatWuLineFillsItsRowAndRoundsItsEndsToEven) {
  TextureXBitmap bitmap(16, 8, true);
  const Color32 c(10, 200, 90, 255);
  TextureX::DrawLine(bitmap, 2.5f, 3.0f, 10.5f, 3.0f, c, TextureXBlend(), 2);
  EXPECT_EQ(bitmap.At(1, 3).a, 0);
  EXPECT_EQ(bitmap.At(2, 3), c);  // the first end lands on column 2
  for (int x = 2; x < 10; ++x) EXPECT_EQ(bitmap.At(x, 3), c) << x;
  for (int x = 3; x < 10; ++x) EXPECT_EQ(bitmap.At(x, 4).a, 0) << x;
  // Equal ends draw the end stripe only, and nothing made of 0 / 0.
  TextureXBitmap dot(4, 4, true);
  TextureX::DrawLine(dot, 1.0f, 1.0f, 1.0f, 1.0f, c, TextureXBlend(), 2);
  int drawn = 0;
  for (const Color32& p : *dot.Pixels) drawn += p.a > 0;
  EXPECT_EQ(drawn, 1);
  EXPECT_EQ(dot.At(1, 1).a, 127);  // gap 0.5 at the pixel's centre
}

TEST_F(TextureXDrawTest, ARingIsCentredWhereItIsAsked) {
  TextureXBitmap bitmap(40, 30, true);
  const std::vector<TextureXCircleArc> arcs = {
      TextureXCircleArc(5.0f, Color32(255, 0, 0, 255), 2.0f, 1.5f, 360.0f, 0.0f, 0.0f)};
  TextureX::DrawCircleArcs(bitmap, 20.0f, 10.0f, 1.0f, 0.0f, TextureXBlend(), arcs);
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      const double a = bitmap.At(x, y).a;
      sx += a * x;
      sy += a * y;
      sum += a;
    }
  }
  ASSERT_GT(sum, 0);
  EXPECT_NEAR(sx / sum, 20.0, 1e-6);
  EXPECT_NEAR(sy / sum, 10.0, 1e-6);
  EXPECT_EQ(bitmap.At(25, 10).a, 255);  // on the ring, right of the centre
  EXPECT_EQ(bitmap.At(20, 15).a, 255);  // above it
  EXPECT_EQ(bitmap.At(20, 10).a, 0);    // inside
  EXPECT_EQ(bitmap.At(0, 0).a, 0);      // beyond R3: C3, clear
}

TEST_F(TextureXDrawTest, HalfArcsBlendAcrossTheirSeam) {
  TextureXCircleArc red(5.0f, Color32(255, 0, 0, 255), 20.0f, 0.0f, 180.0f, 10.0f, 0.0f);
  TextureXCircleArc blue(5.0f, Color32(0, 0, 255, 255), 20.0f, 0.0f, 180.0f, 10.0f, 0.0f);
  TextureXBitmap bitmap(21, 21, true);
  TextureX::DrawCircleArcs(bitmap, 10.0f, 10.0f, 1.0f, 0.0f, TextureXBlend(), {red, blue});
  EXPECT_EQ(bitmap.At(10, 5), Color32(255, 0, 0, 255));   // 90 degrees: inside the first arc
  EXPECT_EQ(bitmap.At(10, 15), Color32(0, 0, 255, 255));  // 270 degrees: the second
  const Color32 seam = bitmap.At(4, 10);                   // 180 degrees: the last of the first arc
  EXPECT_GT(seam.b, 0);
  EXPECT_EQ(TextureX::ColorLerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 500, 0), Color32(127, 127, 127, 127));
  EXPECT_EQ(TextureX::ColorLerp(Color32(10, 10, 10, 10), Color32(0, 0, 0, 0), 2000, 1000), Color32(0, 0, 0, 0));
}

}  // namespace
}  // namespace Zelvo::Visuals
