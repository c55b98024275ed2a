/*
 * Converts between RGB and HSB and blends in HSB. FromColor computes the hue in degrees and stores
 * it as a fraction of the circle; ToColor and Lerp multiply by 360 to work in degrees again. The
 * conversions pass alpha through unchanged, while ToColor clamps the other channels to 0..1.
 */
#include "core/hsb_color.h"

#include "host/math/mathf.h"
#include "host/text/number_format.h"

namespace Kestav::GameCore {

HSBColor::HSBColor(const host::Color& col) : HSBColor(FromColor(col)) {}

HSBColor HSBColor::FromColor(const host::Color& color) {
  float r = color.r;
  float g = color.g;
  float bl = color.b;
  float max = host::Mathf::Max(r, host::Mathf::Max(g, bl));
  // Leaving early for black keeps dif / max below from dividing by zero.
  if (max <= 0.0f) return HSBColor(0.0f, 0.0f, 0.0f, color.a);
  float min = host::Mathf::Min(r, host::Mathf::Min(g, bl));
  float dif = max - min;
  float hue = 0.0f;
  // A grey has dif = 0, so it skips the divisions and keeps hue 0.
  if (max > min) {
    if (g == max) {
      hue = 120.0f + 60.0f * (bl - r) / dif;
    } else if (bl == max) {
      hue = 240.0f + 60.0f * (r - g) / dif;
    } else {
      // (1, 0, 0.5) gives -30 here, which the next step turns into 330 degrees.
      hue = 60.0f * (g - bl) / dif;
      if (bl > g) hue += 360.0f;
    }
    if (hue < 0.0f) hue += 360.0f;
  }
  return HSBColor(hue * 0.0027777778f, dif / max, max, color.a);
}

host::Color HSBColor::ToColor(const HSBColor& hsb) {
  float r = hsb.b;
  float g = hsb.b;
  float bl = hsb.b;
  if (hsb.s != 0.0f) {
    float max = hsb.b;
    float dif = hsb.b * hsb.s;
    float min = hsb.b - dif;
    float hue = hsb.h * 360.0f;
    // Each 60-degree sector keeps one channel at max and one at min, and ramps the third up or
    // down by dif / 60 per degree.
    if (hue < 60.0f) {
      r = max; g = min + hue * dif / 60.0f; bl = min;
    } else if (hue < 120.0f) {
      r = min + (hue - 120.0f) * dif / -60.0f; g = max; bl = min;
    } else if (hue < 180.0f) {
      r = min; g = max; bl = min + (hue - 120.0f) * dif / 60.0f;
    } else if (hue < 240.0f) {
      r = min; g = min + (hue - 240.0f) * dif / -60.0f; bl = max;
    } else if (hue < 300.0f) {
      r = min + (hue - 240.0f) * dif / 60.0f; g = min; bl = max;
    } else if (hue <= 360.0f) {
      r = max; g = min; bl = min + (hue - 360.0f) * dif / -60.0f;
    } else {
      r = 0.0f; g = 0.0f; bl = 0.0f;
    }
  }
  return host::Color(host::Mathf::Clamp01(r), host::Mathf::Clamp01(g), host::Mathf::Clamp01(bl), hsb.a);
}

HSBColor HSBColor::Lerp(const HSBColor& a, const HSBColor& b, float t) {
  float h;
  float s;
  // Black carries no usable hue or saturation, so the other colour's are taken; if both are black,
  // b's are used.
  if (a.b == 0.0f) {
    h = b.h;
    s = b.s;
  } else if (b.b == 0.0f) {
    h = a.h;
    s = a.s;
  } else {
    if (a.s == 0.0f) {
      h = b.h;
    } else if (b.s == 0.0f) {
      h = a.h;
    } else {
      // From 350 to 10 degrees at t = 0.75 the angle is 365, which the loops bring back to 5;
      // exactly 360 stays.
      float angle = host::Mathf::LerpAngle(a.h * 360.0f, b.h * 360.0f, t);
      while (angle < 0.0f) angle += 360.0f;
      while (angle > 360.0f) angle -= 360.0f;
      h = angle / 360.0f;
    }
    s = host::Mathf::Lerp(a.s, b.s, t);
  }
  return HSBColor(h, s, host::Mathf::Lerp(a.b, b.b, t), host::Mathf::Lerp(a.a, b.a, t));
}

std::string HSBColor::ToString() const {
  return "H:" + host::text::ToString(h) + " S:" + host::text::ToString(s) + " B:" +
         host::text::ToString(b);
}

}  // namespace Kestav::GameCore
