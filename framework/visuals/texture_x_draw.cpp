/*
 * Draws antialiased points, lines and rings into a bitmap's shared pixels on the CPU. DrawLine
 * splits a line into short stripes across its major axis, DrawStripe splits these into points, and
 * DrawPoint does the bounds test and the blending. DrawCircleArcs takes another path: it visits
 * the whole bitmap, picks an arc by angle and overwrites the pixel with a colour that GetArcColor
 * finds by distance, so no blend mode applies. ColorLerp does the mixing for the rings in whole
 * thousandths.
 */
#include "framework/visuals/texture_x_draw.h"

#include <algorithm>
#include <cmath>

#include "framework/toolkit/toolkit_math.h"
#include "framework/visuals/texture_x.h"
#include "host/math/mathf.h"

namespace Zelvo::Visuals {

using host::Color32;
namespace Toolkit = Zelvo::Common::Toolkit;

// ---- descriptions ---------------------------------------------------------------------

TextureXCircleArc::TextureXCircleArc(float radius, Color32 color, float thickness, float thicknessBorder, float angle,
                                     float stepAngle, float borderExpRatio)
    : Blend(TextureXBlend::Types::OneMinusAlpha, 1.0f, 1.0f),
      Angle(angle),
      StepAngle(std::max(0.0f, stepAngle)),
      BorderExpRatio(borderExpRatio) {
  // The radii run outward as R0 <= R1 <= R2 <= R3: inner fade, solid band, outer fade. Radius 0.8,
  // thickness 0.2 and border 0.05 give 0.65, 0.7, 0.9 and 0.95. C0 and C3 keep the colour's
  // channels with alpha 0, so the fades change alpha alone.
  const float r = std::max(0.0f, radius);
  const float h = std::max(0.0f, thickness) * 0.5f;
  const float b = std::max(0.0f, thicknessBorder);
  R1 = std::max(0.0f, r - h);
  R2 = r + h;
  R3 = r + h + b;
  R0 = std::max(0.0f, R1 - b);
  C1 = C2 = color;
  C0 = C3 = Color32(color.r, color.g, color.b, 0);
}

// The ratio is measured from the centre: 0 gives the centre itself, 1 a point a full length away
// along the angle.
host::Vector2 TextureXLineDrawFunction::GetPosOnLine(float ratio) {
  const host::Vector2 c = GetCenter();
  const float a = GetAngle(), l = GetLength() * ratio;
  return {c.x + std::cos(a) * l, c.y + std::sin(a) * l};
}

void TextureXCircleDrawFunction::Begin() {
  if (Radius0 <= 0.00001f) Radius0 = 0.00001f;
  if (Radius1 <= 0.00001f) Radius1 = 0.00001f;
  if (Thickness0 <= 0.00001f) Thickness0 = 0.001f;
  if (Thickness1 <= 0.00001f) Thickness1 = 0.001f;
}

// The step shrinks as the arc grows: radius 2 with a sweep of 5 gives 0.1 / 10 = 0.01. A sweep of
// zero or less counts as 0.001.
float TextureXCircleDrawFunction::GetMaximumStep(float) {
  return std::clamp(0.1f / (std::max(Radius0, Radius1) * std::max(Angle1 - Angle0, 0.001f)), 0.001f, 1.0f);
}

host::Vector2 TextureXCircleDrawFunction::GetCenter() {
  const float r = GetCircleRadius(), a = GetCircleAngle();
  return {r * std::cos(a) * Scale.x, r * std::sin(a) * Scale.y};
}

// ---- drawing -----------------------------------------------------------------------------

void TextureX::DrawPoint(TextureXBitmap target, int x, int y, Color32 c, float alpha, TextureXBlend blend) {
  // This test must come before At, which indexes the array unchecked; callers pass points outside
  // the bitmap freely.
  if (x < 0 || y < 0 || x >= target.Width || y >= target.Height || !target.HasPixels()) return;
  Color32& d = target.At(x, y);
  const float srcA = static_cast<float>(c.a) / 255.0f * alpha * blend.SourceAlpha;
  const float dstA = static_cast<float>(d.a) / 255.0f * blend.DestAlpha;
  float wD = dstA, A = dstA;
  switch (blend.Type) {
    case TextureXBlend::Types::OneMinusAlpha:
      wD = (1.0f - srcA) * dstA;
      A = std::min(1.0f, srcA + wD);
      break;
    case TextureXBlend::Types::One:
      wD = dstA;
      A = std::min(1.0f, srcA + dstA);
      break;
    case TextureXBlend::Types::AlphaMax:
      // The larger of the two alphas: the drawn one never lowers the pixel's.
      wD = 1.0f - srcA;
      A = std::min(1.0f, std::max(srcA, dstA));
      break;
  }
  // Weights are whole numbers up to 255, and both divisions round down: two weights of 0.5 become
  // 127 each, so white over white gives 64770 / 255 = 254. In modes whose weights can add up to
  // more than 1, the 65025 (255 x 255) test keeps the sum from wrapping in a byte.
  const int kS = std::clamp(host::Mathf::FloorToInt(alpha * 255.0f), 0, 255);
  const int kD = std::clamp(host::Mathf::FloorToInt(wD * 255.0f), 0, 255);
  auto channel = [&](std::uint8_t cs, std::uint8_t cd) {
    const int v = kS * cs + kD * cd;
    return static_cast<std::uint8_t>(v >= 65025 ? 255 : v / 255);
  };
  d = Color32(channel(c.r, d.r), channel(c.g, d.g), channel(c.b, d.b),
              static_cast<std::uint8_t>(std::clamp(host::Mathf::FloorToInt(A * 255.0f), 0, 255)));
}

void TextureX::DrawStripe(TextureXBitmap target, int x, int y, int length, bool isX, Color32 c, float a0, float ac,
                          float a1, TextureXBlend blend) {
  if (length <= 0) return;
  // One pixel is both ends of the stripe, so it gets their mean; ac is unused here, as it is for
  // length 2.
  if (length == 1) {
    DrawPoint(target, x, y, c, (a0 + a1) * 0.5f, blend);
    return;
  }
  for (int i = 0; i < length; ++i) {
    const float a = i == 0 ? a0 : (i == length - 1 ? a1 : ac);
    DrawPoint(target, isX ? x + i : x, isX ? y : y + i, c, a, blend);
  }
}

float TextureX::DrawLine_GetF(float x) {
  const float f = x - std::floor(x);
  return x >= 0.0f ? f : 1.0f - f;
}

void TextureX::DrawLine(TextureXBitmap target, float x0, float y0, float x1, float y1, Color32 color,
                        TextureXBlend blend, int thickness) {
  // After both swaps the line runs left to right along its longer axis, so the gradient stays
  // within -1 to 1 and each column needs one stripe.
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  if (steep) {
    std::swap(x0, y0);
    std::swap(x1, y1);
  }
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // Equal ends have no direction: only the end stripe is drawn.
  const bool isPoint = x1 == x0;
  const float gradient = isPoint ? 0.0f : (y1 - y0) / (x1 - x0);
  // A steep line's stripes run along x, written with x and y swapped back.
  auto stripe = [&](int major, float minor, float a0, float ac, float a1) {
    // The stripe starts at the floor of the minor coordinate and grows upward from it. With
    // thickness 3 and minor 4.25, pixels 4, 5 and 6 get 0.75, 1 and 0.25.
    const int m = host::Mathf::FloorToInt(minor);
    if (steep) DrawStripe(target, m, major, thickness, true, color, a0, ac, a1, blend);
    else DrawStripe(target, major, m, thickness, false, color, a0, ac, a1, blend);
  };
  const float xe = std::nearbyint(x0);
  const float ye = y0 + gradient * (xe - x0);
  // The share of the end pixel that the line covers: a start at 2.25 covers 0.25 of pixel 2, while
  // an end at 5.25 covers 0.75 of pixel 5.
  const float gap = DrawLine_GetRF(x0 + 0.5f);
  stripe(static_cast<int>(xe), ye, gap * DrawLine_GetRF(ye), gap, gap * DrawLine_GetF(ye));
  if (isPoint) return;
  const float xe2 = std::nearbyint(x1);
  const float ye2 = y1 + gradient * (xe2 - x1);
  const float gap2 = DrawLine_GetF(x1 + 0.5f);
  stripe(static_cast<int>(xe2), ye2, gap2 * DrawLine_GetRF(ye2), gap2, gap2 * DrawLine_GetF(ye2));
  // The end columns are left out because they are already drawn, and blending them again would
  // make them denser.
  for (int x = static_cast<int>(xe) + 1; x <= static_cast<int>(xe2) - 1; ++x) {
    const float y = ye + gradient * (static_cast<float>(x) - xe);
    stripe(x, y, DrawLine_GetRF(y), 1.0f, DrawLine_GetF(y));
  }
}

Color32 TextureX::ColorLerp(Color32 c1, Color32 c2, int p12, int pOne) {
  if (pOne <= 0) pOne = ScaleInpixelForRatioOne;
  auto lerp = [&](std::uint8_t a, std::uint8_t b) {
    // The product is widened so that a large p12 cannot overflow. From 200 to 100 at 250 of 1000:
    // 200 - 25 = 175.
    const long long v = a + static_cast<long long>(p12) * (static_cast<int>(b) - static_cast<int>(a)) / pOne;
    return static_cast<std::uint8_t>(std::clamp(v, 0LL, 255LL));
  };
  return {lerp(c1.r, c2.r), lerp(c1.g, c2.g), lerp(c1.b, c2.b), lerp(c1.a, c2.a)};
}

Color32 TextureX::GetArcColor(float radius, float py, const TextureXCircleArc& arc) {
  // The zones and the ratios inside them both use the radii scaled by the
  // drawing radius.
  const float r0 = arc.R0 * radius, r1 = arc.R1 * radius, r2 = arc.R2 * radius, r3 = arc.R3 * radius;
  auto permille = [](float t) { return host::Mathf::RoundToInt(t * 1000.0f); };
  // The tests run outward, and a band of zero width is never entered, so none of the divisions
  // below has a zero divisor.
  if (py < r0) return arc.C0;
  if (py < r1) return ColorLerp(arc.C0, arc.C1, permille(Toolkit::ExpRatio((py - r0) / (r1 - r0), arc.BorderExpRatio)), 0);
  if (py < r2) return ColorLerp(arc.C1, arc.C2, permille((py - r1) / (r2 - r1)), 0);
  if (py < r3)
    return ColorLerp(arc.C2, arc.C3,
                     permille(1.0f - Toolkit::ExpRatio(1.0f - (py - r2) / (r3 - r2), arc.BorderExpRatio)), 0);
  return arc.C3;
}

void TextureX::DrawCircleArcs(TextureXBitmap target, float cx, float cy, float radius, float angle, TextureXBlend,
                              const std::vector<TextureXCircleArc>& arcs) {
  if (arcs.empty() || !target.HasPixels()) return;
  const std::size_t n = arcs.size();
  std::vector<float> ends(n + 1, 0.0f);
  // Running end angles, capped at 360. The last arc takes whatever is left: angles 90 and 90 give
  // ends 0, 90 and 360.
  for (std::size_t i = 0; i < n; ++i) ends[i + 1] = std::min(360.0f, ends[i] + arcs[i].Angle);
  if (ends[n] < 360.0f) ends[n] = 360.0f;
  constexpr int kBins = 361;
  const float step = 360.0f / static_cast<float>(kBins);
  std::vector<int> table(kBins, -1);
  float s = 0.0f;
  for (std::size_t j = 0; j < n; ++j) {
    // s carries on from arc to arc, so a bin exactly on a boundary goes to the earlier arc.
    while (ends[j + 1] >= s) {
      const int bin = host::Mathf::RoundToInt(s / step);
      if (bin >= kBins) break;
      table[static_cast<std::size_t>(bin)] = static_cast<int>(j);
      s += step;
    }
  }
  for (int y = 0; y < target.Height; ++y) {
    for (int x = 0; x < target.Width; ++x) {
      // Column against the centre's x, row against its y.
      const float vx = static_cast<float>(x) - cx, vy = static_cast<float>(y) - cy;
      const float theta = Toolkit::GetAngle360(Toolkit::GetAngle(host::Vector2(vx, -vy)) + angle);
      const float d = std::sqrt(vx * vx + vy * vy);
      // An angle close to 360 rounds to bin 361, one past the table, hence the clamp.
      const int bin = std::clamp(host::Mathf::RoundToInt(theta / step), 0, kBins - 1);
      const int m = table[static_cast<std::size_t>(bin)];
      Color32& out = target.At(x, y);
      if (m < 0) {
        out = Color32();
        continue;
      }
      const std::size_t k = static_cast<std::size_t>(m);
      if (n == 1) {
        out = GetArcColor(radius, d, arcs[k]);
        continue;
      }
      const TextureXCircleArc& next = arcs[(k + 1) % n];
      const float span = ends[k + 1] - ends[k];
      // The blend into the next arc lies wholly inside the end of this one, and the last arc
      // blends into the first. Two arcs of 180 with StepAngle 5 give width 10, so the first blends
      // from 170 to 180 and theta 175 gives t = 0.5.
      const float width = std::min(arcs[k].StepAngle + next.StepAngle, span);
      float t = theta - (ends[k + 1] - width);
      if (t <= 0.0f || width <= 0.0f) {
        out = GetArcColor(radius, d, arcs[k]);
        continue;
      }
      // Bins are rounded, so theta can lie slightly past this arc's end and t above 1.
      t = std::clamp(t / width, 0.0f, 1.0f);
      const Color32 c1 = GetArcColor(radius, d, arcs[k]), c2 = GetArcColor(radius, d, next);
      // A fade from or to full transparency follows the border curve, to match the radial edges;
      // two visible colours mix linearly.
      if (c1.a == 0) t = Toolkit::ExpRatio(t, arcs[k].BorderExpRatio);
      else if (c2.a == 0) t = 1.0f - Toolkit::ExpRatio(1.0f - t, next.BorderExpRatio);
      out = ColorLerp(c1, c2, host::Mathf::RoundToInt(t * 1000.0f), 0);
    }
  }
}

void TextureX::DrawFunction(TextureXBitmap, float, float, TextureXDrawFunction*, float) {}

}  // namespace Zelvo::Visuals
