/*
 * Edits a host colour by converting it to HSB, changing one channel and converting back into the
 * output reference. The argument type picks the scale: integers are divided by 360, for saturation
 * and brightness as well as hue, so 1 means 1/360 while 1.0f means the full channel. No channel
 * value is clamped here.
 */
#include "framework/toolkit/hsb_color_x.h"

#include "framework/toolkit/hsb_color.h"

namespace Zelvo::Common {

host::Color HSBColorX::Slerp(const host::Color& a, const host::Color& b, float t) {
  return HSBColor::ToColor(HSBColor::Lerp(HSBColor::FromColor(a), HSBColor::FromColor(b), t));
}

void HSBColorX::H(const host::Color& c, int hue0to360, host::Color& thisColor) {
  HSBColor hsb = HSBColor::FromColor(c);
  hsb.h = static_cast<float>(hue0to360) / 360.0f;
  thisColor = hsb.ToColor();
}

void HSBColorX::H(const host::Color&, float hue0to1, host::Color& thisColor) {
  HSBColor hsb = HSBColor::FromColor(thisColor);
  hsb.h = hue0to1;
  thisColor = hsb.ToColor();
}

void HSBColorX::S(const host::Color& c, int saturation0to360, host::Color& thisColor) {
  S(c, static_cast<float>(saturation0to360) / 360.0f, thisColor);
}

void HSBColorX::S(const host::Color&, float saturation0to1, host::Color& thisColor) {
  HSBColor hsb = HSBColor::FromColor(thisColor);
  // Only the host colour is kept between calls, so at saturation 0 the hue is lost and a later
  // increase starts from hue 0, red.
  hsb.s = saturation0to1;
  thisColor = hsb.ToColor();
}

void HSBColorX::B(const host::Color& c, int brightness0to360, host::Color& thisColor) {
  B(c, static_cast<float>(brightness0to360) / 360.0f, thisColor);
}

void HSBColorX::B(const host::Color&, float brightness0to1, host::Color& thisColor) {
  HSBColor hsb = HSBColor::FromColor(thisColor);
  hsb.b = brightness0to1;
  thisColor = hsb.ToColor();
}

}  // namespace Zelvo::Common
