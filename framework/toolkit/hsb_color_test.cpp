/*
 * Checks HSBColor's conversions, blends, offsets, text and hash, then the host colour helpers
 * built on them. The two conversions are tested first, since the blend and helper tests take their
 * inputs or results through them. Most computed floats are compared within a small tolerance, and
 * values expected to come through untouched are compared exactly. Greys and black recur because
 * they have no hue of their own, which is where blending needs special treatment.
 */
#include "framework/toolkit/hsb_color.h"

#include <gtest/gtest.h>

#include "framework/toolkit/hsb_color_x.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Common {
namespace {

using host::Color;

// Alpha is compared too, so a conversion that drops it fails here.
void ExpectColorNear(const Color& actual, const Color& expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

TEST(HSBColorTest, FromColor) {
  struct Case {
    Color color;
    HSBColor hsb;
  };
  const Case cases[] = {
      {Color::Red(), {0, 1, 1, 1}},
      {Color::White(), {0, 0, 1, 1}},
      {Color::Black(), {0, 0, 0, 1}},
      {Color(0, 0, 0, 0.25f), {0, 0, 0, 0.25f}},
      {Color::Green(), {1.0f / 3, 1, 1, 1}},
      {Color::Blue(), {2.0f / 3, 1, 1, 1}},
      {Color(1, 0, 0.5f, 0.5f), {330.0f / 360, 1, 1, 0.5f}},  // red maximum, blue above green
      {Color(0.5f, 0.5f, 0.5f), {0, 0, 0.5f, 1}},
  };
  for (const Case& c : cases) {
    const HSBColor hsb = HSBColor::FromColor(c.color);
    EXPECT_NEAR(hsb.h, c.hsb.h, 1e-6f);
    EXPECT_NEAR(hsb.s, c.hsb.s, 1e-6f);
    EXPECT_NEAR(hsb.b, c.hsb.b, 1e-6f);
    EXPECT_EQ(hsb.a, c.hsb.a);
    // Hue is half-open: red must be 0 and never 1. Red with half blue lies 30 degrees below red
    // and must come out as 330/360, not as a negative hue.
    EXPECT_GE(hsb.h, 0.0f);
    EXPECT_LT(hsb.h, 1.0f);
  }
}

TEST(HSBColorTest, ToColorAndRoundTrip) {
  ExpectColorNear(HSBColor(0.5f, 1, 1, 1).ToColor(), Color::Cyan());
  // At saturation 0 the hue has no effect, so each colour channel equals the brightness, 0.3.
  ExpectColorNear(HSBColor(0.25f, 0, 0.3f, 0.5f).ToColor(), Color(0.3f, 0.3f, 0.3f, 0.5f));
  ExpectColorNear(HSBColor(1.5f, 1, 1, 1).ToColor(), Color(0, 0, 0, 1));  // hue is not wrapped
  // Hue 1 itself is still accepted as red, although FromColor is expected to stay below it.
  ExpectColorNear(HSBColor(1.0f, 1, 1, 1).ToColor(), Color::Red());
  const Color samples[] = {Color(0.643137f, 0.321568f, 0.329411f), Color(0.4f, 1, 0.84f), Color(0.1f, 0.2f, 0.9f, 0.3f),
                           Color(0.9f, 0.8f, 0.1f)};
  for (const Color& c : samples) ExpectColorNear(HSBColor(c).ToColor(), c);
}

TEST(HSBColorTest, LerpTakesTheShorterWayAndKeepsHueAgainstBlack) {
  const HSBColor red = HSBColor::FromColor(Color::Red());
  const HSBColor blue = HSBColor::FromColor(Color::Blue());
  // From red at 0 down through 1 to blue at 2/3 is only 1/3 of the circle, so the midpoint is 1 -
  // 1/6 = 5/6. The longer way would give 1/3, green.
  EXPECT_NEAR(HSBColor::Lerp(red, blue, 0.5f).h, 5.0f / 6, 1e-6f);
  EXPECT_NEAR(HSBColor::Lerp(blue, red, 0.5f).h, 5.0f / 6, 1e-6f);
  EXPECT_NEAR(HSBColor::Lerp(red, blue, 7.0f).h, 2.0f / 3, 1e-6f);  // t clamped

  const HSBColor black = HSBColor::FromColor(Color::Black());
  const HSBColor teal(0.45f, 0.6f, 0.8f, 1);
  // Black has neither hue nor saturation to offer, so both come from teal even at t = 0, and only
  // brightness moves: 0.24 at t = 0.3.
  for (float t : {0.0f, 0.3f, 1.0f}) {
    const HSBColor mix = HSBColor::Lerp(black, teal, t);
    EXPECT_EQ(mix.h, teal.h);
    EXPECT_EQ(mix.s, teal.s);
    EXPECT_FLOAT_EQ(mix.b, 0.8f * t);
  }
  // Grey lacks a hue but its saturation of 0 is real. The hue therefore comes from teal in either
  // argument order, while saturation still blends: halfway from 0.6 to 0 is 0.3.
  const HSBColor grey(0, 0, 0.5f, 1);
  EXPECT_EQ(HSBColor::Lerp(grey, teal, 0.5f).h, teal.h);
  EXPECT_EQ(HSBColor::Lerp(teal, grey, 0.5f).h, teal.h);
  EXPECT_FLOAT_EQ(HSBColor::Lerp(teal, grey, 0.5f).s, 0.3f);
}

TEST(HSBColorTest, AddOffset) {
  const HSBColor source(0.7f, 0.4f, 0.6f, 0.2f);
  const HSBColor same = HSBColor::Add(source, HSBColor(0, 0.5f, 0.5f));
  EXPECT_EQ(same.h, 0.7f);
  EXPECT_NEAR(same.s, 0.4f, 1e-6f);
  EXPECT_NEAR(same.b, 0.6f, 1e-6f);
  EXPECT_EQ(same.a, 1.0f);
  const HSBColor shifted = HSBColor::Add(source, HSBColor(0.5f, 1, 0));
  // 0.7 + 0.5 = 1.2 wraps to 0.2. The offsets 1 and 0 push saturation and brightness to their
  // ends.
  EXPECT_NEAR(shifted.h, 0.2f, 1e-6f);
  EXPECT_EQ(shifted.s, 1.0f);
  EXPECT_EQ(shifted.b, 0.0f);
  // Wrapping works below zero as well: 0.1 - 0.3 = -0.2 becomes 0.8.
  EXPECT_NEAR(HSBColor::Add(HSBColor(0.1f, 0, 0), HSBColor(-0.3f, 0, 0)).h, 0.8f, 1e-6f);
}

TEST(HSBColorTest, EqualityHashAndText) {
  const HSBColor a(0.1f, 0.2f, 0.3f, 1);
  HSBColor b = a;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  b.a = 0.5f;
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a.Equals(b));
  // -0.0f == 0.0f, so the two colours are equal and must hash alike although their bits differ.
  EXPECT_EQ(HSBColor(-0.0f, 0, 0, 0).GetHashCode(), HSBColor(0, 0, 0, 0).GetHashCode());
  EXPECT_EQ(a.ToString(), "H:0.1 S:0.2 B:0.3");
}

TEST(HSBColorTest, SelfCheckWritesItsLines) {
  host::testing::LogCapture log;
  HSBColor::Test();
  // An assertion that ends the test, because the entries are indexed up to 6 below.
  ASSERT_EQ(log.Entries().size(), 7u);
  EXPECT_EQ(log.Entries()[0].text, "red: H:0 S:1 B:1");
  // A prefix match: rfind from position 0 can only find the text at the very start.
  EXPECT_EQ(log.Entries()[5].text.rfind("0.4, 1f, 0.84: ", 0), 0u);
  EXPECT_EQ(log.Entries()[6].text,
            "164,82,84   .... 0.643137f, 0.321568f, 0.329411f  :RGBA(0.643, 0.322, 0.329, 1.000)");
}

TEST(HSBColorXTest, ChannelHelpers) {
  ExpectColorNear(HSBColorX::Slerp(Color::Red(), Color::Blue(), 0.5f), Color::Magenta());
  // The steps below build on each other through target. It starts black so that green can only
  // come from c; blue then comes from green's saturation and brightness, white from blue at
  // saturation 0, and grey from white at brightness 180/360.
  Color target = Color::Black();
  HSBColorX::H(Color::Red(), 120, target);  // reads c
  ExpectColorNear(target, Color::Green());
  HSBColorX::H(Color::Red(), 2.0f / 3, target);  // reads target
  ExpectColorNear(target, Color::Blue());
  HSBColorX::S(Color::Red(), 0.0f, target);
  ExpectColorNear(target, Color::White());
  HSBColorX::B(Color::Red(), 180, target);
  ExpectColorNear(target, Color(0.5f, 0.5f, 0.5f));
}

}  // namespace
}  // namespace Zelvo::Common
