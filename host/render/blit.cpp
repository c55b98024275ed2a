/*
 * Copies one image over another pixel by pixel, picking the nearest source pixel when sizes
 * differ. With a material, each picked pixel is tinted and then blended with what the destination
 * already holds.
 */
#include "host/render/blit.h"

#include <algorithm>

namespace host {

namespace {

Color Combine(BlendMode mode, const Color& src, const Color& dst) {
  const float a = src.a;
  switch (mode) {
    case BlendMode::Opaque: return Color(src.r, src.g, src.b, 1.0f);
    case BlendMode::Alpha:
      return Color(src.r * a + dst.r * (1 - a), src.g * a + dst.g * (1 - a), src.b * a + dst.b * (1 - a),
                   a + dst.a * (1 - a));
    case BlendMode::Premultiplied:
      return Color(src.r + dst.r * (1 - a), src.g + dst.g * (1 - a), src.b + dst.b * (1 - a), a + dst.a * (1 - a));
    // Light is added up to 1 and the destination keeps its alpha: 0.8 + 0.6 * 0.5 gives 1.1,
    // stored as 1.
    case BlendMode::Additive:
      return Color(std::min(1.0f, dst.r + src.r * a), std::min(1.0f, dst.g + src.g * a),
                   std::min(1.0f, dst.b + src.b * a), dst.a);
    // Alpha fades the factor towards 1, which changes nothing: a source of 0.5 at alpha 0.5 scales
    // the destination by 0.75.
    case BlendMode::Multiply:
      return Color(dst.r * (1 + (src.r - 1) * a), dst.g * (1 + (src.g - 1) * a), dst.b * (1 + (src.b - 1) * a), dst.a);
  }
  return src;
}

}  // namespace

void Graphics::Blit(const Texture2D& source, Texture2D& dest, const Material* material) {
  const int w = dest.width(), h = dest.height();
  if (w <= 0 || h <= 0 || source.width() <= 0 || source.height() <= 0) return;
  const bool same = source.width() == w && source.height() == h;
  // A material rules this shortcut out even at equal sizes, since its tint and blend need the
  // loop.
  if (material == nullptr && same) {
    dest.SetPixels32(source.GetPixels32());
    return;
  }
  const Color tint = material != nullptr ? material->color() : Color::White();
  for (int y = 0; y < h; ++y) {
    // Integer division rounds down: 4 source rows into 2 give rows 0 and 2.
    const int sy = same ? y : std::min(source.height() - 1, y * source.height() / h);
    for (int x = 0; x < w; ++x) {
      const int sx = same ? x : std::min(source.width() - 1, x * source.width() / w);
      const Color s = source.GetPixel(sx, sy);
      if (material == nullptr) {
        dest.SetPixel(x, y, s);
        continue;
      }
      const Color tinted(s.r * tint.r, s.g * tint.g, s.b * tint.b, s.a * tint.a);
      dest.SetPixel(x, y, Combine(material->shader().blendMode(), tinted, dest.GetPixel(x, y)));
    }
  }
}

}  // namespace host
