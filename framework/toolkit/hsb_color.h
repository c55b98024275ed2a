#pragma once

#include <string>

#include "host/math/color.h"

namespace Zelvo::Common {

// A colour in hue, saturation, brightness and alpha, each 0 to 1.
struct HSBColor {
  float h = 0.0f;
  float s = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  HSBColor() = default;
  HSBColor(float h_, float s_, float b_, float a_) : h(h_), s(s_), b(b_), a(a_) {}
  HSBColor(float h_, float s_, float b_) : h(h_), s(s_), b(b_), a(1.0f) {}
  explicit HSBColor(const host::Color& col) : HSBColor(FromColor(col)) {}

  static HSBColor FromColor(const host::Color& color);
  static host::Color ToColor(const HSBColor& hsbColor);
  host::Color ToColor() const { return ToColor(*this); }

  // Blends along the shorter way round the hue circle; t is clamped to [0, 1].
  static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);
  // The blur generator's offset: (0, 0.5, 0.5) leaves the colour as it is, with alpha 1.
  static HSBColor Add(const HSBColor& source, const HSBColor& offset);

  friend bool operator==(const HSBColor& x, const HSBColor& y) {
    return x.h == y.h && x.s == y.s && x.b == y.b && x.a == y.a;
  }
  friend bool operator!=(const HSBColor& x, const HSBColor& y) { return !(x == y); }
  bool Equals(const HSBColor& other) const { return *this == other; }
  int GetHashCode() const;

  std::string ToString() const;

  // Self-check of the conversions, written to the platform log.
  static void Test();
};

}  // namespace Zelvo::Common
