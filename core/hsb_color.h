#pragma once

#include <string>

#include "host/math/color.h"

namespace Kestav::GameCore {

// Hue (0..1 for 0..360 degrees), saturation, brightness and alpha.
struct HSBColor {
  float h = 0.0f;
  float s = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  HSBColor() = default;
  HSBColor(float _h, float _s, float _b, float _a = 1.0f) : h(_h), s(_s), b(_b), a(_a) {}
  explicit HSBColor(const host::Color& col);

  static HSBColor FromColor(const host::Color& color);
  static host::Color ToColor(const HSBColor& hsbColor);
  host::Color ToColor() const { return ToColor(*this); }

  // Hue along the shorter way round the circle; t clamped to 0..1.
  static HSBColor Lerp(const HSBColor& a, const HSBColor& b, float t);

  // "H:h S:s B:b" (alpha is not written).
  std::string ToString() const;
};

}  // namespace Kestav::GameCore
