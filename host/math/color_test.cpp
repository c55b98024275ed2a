/*
 * Pins down the rounding, clamping and comparison rules of the float and byte colours. Expected
 * bytes are written out by hand, so a change from half-to-even rounding or from truncation in the
 * byte blend shows up as a failure.
 */
#include "host/math/color.h"

#include <gtest/gtest.h>

#include "host/math/math_test_print.h"

namespace host {
namespace {

TEST(ColorTest, FloatToByteClampsScalesAndRoundsHalfToEven) {
  struct Case {
    float value;
    std::uint8_t byte;
  } cases[] = {{0.0f, 0},     {1.0f, 255},     {0.5f, 128} /* 127.5 -> even */,
               {1.5f, 255},   {-0.2f, 0},      {0.2f, 51},
               {0.499f, 127}, {0.998f, 254},   {2.5f / 255.0f, 2} /* 2.5 -> even */};
  for (const Case& c : cases) {
    // The same value goes into each channel, so a case covers the four conversions at once.
    // Swapped channels would go unnoticed here; the mixed colour after the loop catches those.
    Color32 b(Color(c.value, c.value, c.value, c.value));
    EXPECT_EQ(b, Color32(c.byte, c.byte, c.byte, c.byte)) << c.value;
  }
  // Each channel on its own.
  EXPECT_EQ(Color32(Color(1, 0, 0.2f, 0.5f)), Color32(255, 0, 51, 128));
}

TEST(ColorTest, ByteToFloatDividesBy255AndRoundTrips) {
  EXPECT_TRUE(Color(Color32(255, 0, 51, 128)).Equals({1.0f, 0.0f, 51.0f / 255.0f, 128.0f / 255.0f}));
  for (int v = 0; v < 256; ++v) {
    auto b = static_cast<std::uint8_t>(v);
    // Green runs against red and blue, so the round trip also notices mixed-up channels.
    Color32 c(b, static_cast<std::uint8_t>(255 - v), b, 255);
    ASSERT_EQ(Color32(Color(c)), c) << v;
  }
}

TEST(ColorTest, LerpAndComparison) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 3.0f), Color::White());
  EXPECT_EQ(Color::LerpUnclamped(Color::Clear(), Color(0.2f, 0.2f, 0.2f, 0.2f), 2.0f),
            Color(0.4f, 0.4f, 0.4f, 0.4f));
  // 127.5 is truncated to 127, whereas converting a float 0.5 gives 128.
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5f), Color32(127, 127, 127, 127));
  EXPECT_EQ(Color32::Lerp({200, 0, 0, 0}, {100, 0, 0, 0}, 0.5f), Color32(150, 0, 0, 0));
  EXPECT_EQ(Color32::Lerp({0, 0, 0, 0}, {10, 0, 0, 0}, -1.0f), Color32(0, 0, 0, 0));
  // Alpha counts.
  EXPECT_NE(Color(1, 0, 0, 1), Color(1, 0, 0, 0.5f));
  // A difference of about 1e-6 is within the approximate comparison; Equals would reject it.
  EXPECT_EQ(Color(1, 0, 0, 1), Color(1, 0, 0, 1.000001f));
  EXPECT_EQ(Color(1, 0, 0), Color::Red());
}

TEST(ColorTest, NamedColoursAndHelpers) {
  EXPECT_EQ(Color32(Color::Yellow()), Color32(255, 235, 4, 255));
  EXPECT_EQ(Color::Grey(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Clear().a, 0.0f);
  EXPECT_EQ(Color::Magenta(), Color(1, 0, 1, 1));
  EXPECT_NEAR(Color::White().Grayscale(), 1.0f, 1e-6f);
  EXPECT_NEAR(Color(1, 0, 0).Grayscale(), 0.299f, 1e-6f);
  EXPECT_EQ(Color(0.2f, 0.7f, 0.4f).MaxColorComponent(), 0.7f);
  EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 1) * 2.0f, Color(1, 1, 1, 2));
  EXPECT_EQ(Color::White() * Color(0.5f, 0.25f, 1, 1), Color(0.5f, 0.25f, 1, 1));
  EXPECT_TRUE(static_cast<Vector4>(Color(1, 2, 3, 4)).Equals({1, 2, 3, 4}));
}

}  // namespace
}  // namespace host
