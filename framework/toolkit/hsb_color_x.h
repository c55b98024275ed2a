#pragma once

#include "host/math/color.h"

namespace Zelvo::Common {

// Colour helpers that work through HSB.
class HSBColorX {
 public:
  static host::Color Slerp(const host::Color& a, const host::Color& b, float t);

  // thisColor becomes c with its hue replaced.
  static void H(const host::Color& c, int hue0to360, host::Color& thisColor);
  // These five replace one channel of thisColor's own current value; c is not read.
  static void H(const host::Color& c, float hue0to1, host::Color& thisColor);
  static void S(const host::Color& c, int saturation0to360, host::Color& thisColor);
  static void S(const host::Color& c, float saturation0to1, host::Color& thisColor);
  static void B(const host::Color& c, int brightness0to360, host::Color& thisColor);
  static void B(const host::Color& c, float brightness0to1, host::Color& thisColor);
};

}  // namespace Zelvo::Common
