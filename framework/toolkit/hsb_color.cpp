/*
 * Converts colours between RGB and hue, saturation and brightness, and blends and shifts them in
 * that form. Hue is stored as a share of the full circle and turned into degrees only inside the
 * calculations. FromColor and ToColor use the same six sectors of 60 degrees, so one undoes the
 * other up to rounding.
 */
#include "framework/toolkit/hsb_color.h"

#include <bit>
#include <cstdint>

#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

namespace {

int FloatHash(float value) {
  if (value == 0.0f) return 0;  // +0 and -0 are equal, so they hash alike
  return static_cast<int>(std::bit_cast<std::uint32_t>(value));
}

std::string ColorText(const host::Color& c) {
  return "RGBA(" + host::text::Format(c.r, "F3") + ", " + host::text::Format(c.g, "F3") + ", " +
         host::text::Format(c.b, "F3") + ", " + host::text::Format(c.a, "F3") + ")";
}

}  // namespace

HSBColor HSBColor::FromColor(const host::Color& color) {
  const float r = color.r, g = color.g, bl = color.b;
  const float max = host::Mathf::Max(r, host::Mathf::Max(g, bl));
  // Black has no hue or saturation, and returning here also avoids dividing by a maximum of 0
  // below.
  if (max <= 0.0f) return {0.0f, 0.0f, 0.0f, color.a};
  const float min = host::Mathf::Min(r, host::Mathf::Min(g, bl));
  const float dif = max - min;
  float hue = 0.0f;
  if (max > min) {
    if (g == max) {
      // The largest channel picks the base angle, and the other two shift it by up to 60 degrees
      // either way. For (0.4, 1, 0.84) the spread is 0.6, so the hue is 0.44 / 0.6 * 60 + 120 =
      // 164 degrees.
      hue = (bl - r) / dif * 60.0f + 120.0f;
    } else if (bl == max) {
      hue = (r - g) / dif * 60.0f + 240.0f;
    } else if (bl > g) {
      hue = (g - bl) / dif * 60.0f + 360.0f;
    } else {
      hue = (g - bl) / dif * 60.0f;
    }
    if (hue < 0.0f) hue += 360.0f;
  }
  return {hue / 360.0f, dif / max, max, color.a};
}

host::Color HSBColor::ToColor(const HSBColor& hsb) {
  float r = hsb.b, g = hsb.b, bl = hsb.b;
  // Without saturation all three channels equal the brightness and the hue has no effect.
  if (hsb.s != 0.0f) {
    const float max = hsb.b;
    const float dif = hsb.b * hsb.s;
    const float min = hsb.b - dif;
    const float hue = hsb.h * 360.0f;
    if (hue < 60.0f) {
      r = max, g = hue * dif / 60.0f + min, bl = min;
    } else if (hue < 120.0f) {
      r = (120.0f - hue) * dif / 60.0f + min, g = max, bl = min;
    } else if (hue < 180.0f) {
      // In a sector one channel is at the maximum, one at the minimum, and the third moves between
      // them. At 164 degrees with s 0.6 and b 1, blue is 44 * 0.6 / 60 + 0.4 = 0.84.
      r = min, g = max, bl = (hue - 120.0f) * dif / 60.0f + min;
    } else if (hue < 240.0f) {
      r = min, g = (240.0f - hue) * dif / 60.0f + min, bl = max;
    } else if (hue < 300.0f) {
      r = (hue - 240.0f) * dif / 60.0f + min, g = min, bl = max;
    } else if (hue <= 360.0f) {
      r = max, g = min, bl = (360.0f - hue) * dif / 60.0f + min;
    } else {
      // A hue above 1 gives black rather than wrapping, so h has to be brought into range
      // beforehand.
      r = g = bl = 0.0f;
    }
  }
  return {host::Mathf::Clamp01(r), host::Mathf::Clamp01(g), host::Mathf::Clamp01(bl), hsb.a};
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
  float h, s;
  // Black carries no usable hue or saturation, so the other colour's are taken whole. Black to red
  // at one half is then a pure dark red, not a washed-out one. A grey end likewise leaves the hue
  // to the other colour.
  if (a.b == 0.0f) {
    h = b.h;
    s = b.s;
  } else if (b.b == 0.0f) {
    h = a.h;
    s = a.s;
  } else {
    s = host::Mathf::Lerp(a.s, b.s, t);
    if (a.s == 0.0f) {
      h = b.h;
    } else if (b.s == 0.0f) {
      h = a.h;
    } else {
      // Blending as an angle takes the shorter way round: halfway between hues 0.9 and 0.1 lies
      // red, not the cyan at 0.5.
      float angle = host::Mathf::LerpAngle(a.h * 360.0f, b.h * 360.0f, t);
      while (angle < 0.0f) angle += 360.0f;
      while (angle > 360.0f) angle -= 360.0f;
      h = angle / 360.0f;
    }
  }
  return {h, s, host::Mathf::Lerp(a.b, b.b, t), host::Mathf::Lerp(a.a, b.a, t)};
}

// An offset with s and b at 0.5 changes neither, since 2 * 0.5 - 1 = 0, while 0.75 adds 0.5. The
// hue wraps once, so 0.8 + 0.4 gives 0.2. The result is opaque whatever the inputs' alpha.
HSBColor HSBColor::Add(const HSBColor& source, const HSBColor& offset) {
  float h = source.h + offset.h;
  if (h >= 1.0f) {
    h -= 1.0f;
  } else if (h < 0.0f) {
    h += 1.0f;
  }
  return {h, host::Mathf::Clamp01(source.s + 2.0f * offset.s - 1.0f),
          host::Mathf::Clamp01(source.b + 2.0f * offset.b - 1.0f), 1.0f};
}

int HSBColor::GetHashCode() const {
  // The sums are done unsigned, where overflow wraps, while signed overflow would be undefined.
  const auto hash = [](float v) { return static_cast<std::uint32_t>(FloatHash(v)); };
  return static_cast<int>(3u * hash(h) + hash(a) + 7u * hash(b) + 11u * hash(s));
}

// Alpha is left out, so colours that differ only in alpha give the same text.
std::string HSBColor::ToString() const {
  return "H:" + host::text::ToString(h) + " S:" + host::text::ToString(s) + " B:" + host::text::ToString(b);
}

void HSBColor::Test() {
  host::Log::Info("red: " + FromColor(host::Color::Red()).ToString());
  host::Log::Info("green: " + FromColor(host::Color::Green()).ToString());
  host::Log::Info("blue: " + FromColor(host::Color::Blue()).ToString());
  host::Log::Info("grey: " + FromColor(host::Color::Grey()).ToString());
  host::Log::Info("white: " + FromColor(host::Color::White()).ToString());
  host::Log::Info("0.4, 1f, 0.84: " + FromColor(host::Color(0.4f, 1.0f, 0.84f)).ToString());
  const host::Color sample(0.643137f, 0.321568f, 0.329411f);
  // A round trip: the printed colour should match the sample to three decimals.
  host::Log::Info("164,82,84   .... 0.643137f, 0.321568f, 0.329411f  :" + ColorText(ToColor(FromColor(sample))));
}

}  // namespace Zelvo::Common
