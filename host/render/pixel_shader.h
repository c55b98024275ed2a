#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "host/math/color.h"
#include "host/render/texture.h"

namespace host {

class MaterialProperties;

// A colour of four floats, straight alpha, as the pixel loops work on it.
struct PixelRgba {
  float r, g, b, a;
};

// c / 255 for every byte, as float(c) * (1 / 255) gives it: the pixel loops
// convert millions of channels per frame and a lookup is cheaper than the
// int-to-float conversion and multiply.
inline const std::array<float, 256>& UnitFloats() {
  static const std::array<float, 256> table = [] {
    constexpr float k = 1.0f / 255.0f;
    std::array<float, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<float>(c) * k;
    return t;
  }();
  return table;
}

inline PixelRgba ToRgba(Color32 c, const std::array<float, 256>& unit) {
  return {unit[c.r], unit[c.g], unit[c.b], unit[c.a]};
}

// Samples a texture as the rasterizer does: the filter and wrap modes of the
// texture, coordinates 0..1 over the picture, white where there is no
// picture. What it needs is read once per draw; the pixels are read live.
class TextureSampler {
 public:
  static TextureSampler Of(const Texture2D* t) {
    TextureSampler s;
    s.given_ = t != nullptr;
    if (!t || t->width() == 0 || t->height() == 0) return s;
    s.px_ = t->GetPixels32().data();
    s.w_ = t->width();
    s.h_ = t->height();
    s.filter_ = t->filterMode();
    s.wrap_ = t->wrapMode();
    return s;
  }

  // Whether a texture was named at all (an empty one still samples white).
  bool given() const { return given_; }

  PixelRgba Sample(float u, float v, const std::array<float, 256>& unit = UnitFloats()) const {
    if (!px_) return {1.0f, 1.0f, 1.0f, 1.0f};
    const float x = u * static_cast<float>(w_);
    const float y = v * static_cast<float>(h_);
    if (filter_ == FilterMode::Point) {
      const int ix = Wrap(static_cast<int>(std::floor(x)), w_);
      const int iy = Wrap(static_cast<int>(std::floor(y)), h_);
      return ToRgba(At(ix, iy), unit);
    }
    const float fx = x - 0.5f, fy = y - 0.5f;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = Wrap(static_cast<int>(x0f), w_), x1 = Wrap(static_cast<int>(x0f) + 1, w_);
    const int y0 = Wrap(static_cast<int>(y0f), h_), y1 = Wrap(static_cast<int>(y0f) + 1, h_);
    const Color32 ca = At(x0, y0), cb = At(x1, y0), cc = At(x0, y1), cd = At(x1, y1);
    // Most pixels of a sprite lie where the four texels agree (flat fill,
    // clear surround); mixing equal values with finite weights gives the
    // value itself, so the mix is skipped.
    if (Packed(ca) == Packed(cb) && Packed(ca) == Packed(cc) && Packed(ca) == Packed(cd) && std::isfinite(tx) &&
        std::isfinite(ty))
      return ToRgba(ca, unit);
    const PixelRgba a = ToRgba(ca, unit), b = ToRgba(cb, unit), c = ToRgba(cc, unit), d = ToRgba(cd, unit);
    auto mix = [&](float p, float q, float r, float s) {
      const float top = p + (q - p) * tx;
      const float bottom = r + (s - r) * tx;
      return top + (bottom - top) * ty;
    };
    return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
  }

 private:
  // The four channels as one word: one compare instead of four.
  static std::uint32_t Packed(Color32 c) { return std::bit_cast<std::uint32_t>(c); }
  int Wrap(int i, int n) const {
    if (wrap_ == TextureWrapMode::Repeat) {
      i %= n;
      return i < 0 ? i + n : i;
    }
    return std::clamp(i, 0, n - 1);
  }
  Color32 At(int x, int y) const { return px_[static_cast<std::size_t>(y) * w_ + x]; }

  bool given_ = false;
  const Color32* px_ = nullptr;  // nullptr: sample white (none, or empty)
  int w_ = 0, h_ = 0;
  FilterMode filter_ = FilterMode::Point;
  TextureWrapMode wrap_ = TextureWrapMode::Clamp;
};

// What a pixel function is given at one pixel centre: the main texture
// coordinates, the position in the geometry's own space (world for cameras,
// target pixels for DrawPixels) and the vertex colour times the tint.
struct PixelInput {
  float u, v;
  float x, y;
  PixelRgba color;
};

// One draw's shading: built once from the draw's properties, then asked for
// every pixel, from several band threads at once, so Shade reads only.
class PixelShade {
 public:
  virtual ~PixelShade() = default;
  // The shaded colour, straight alpha, before blending.
  virtual PixelRgba Shade(const PixelInput& in) const = 0;
};

// Builds a draw's shading from its properties (the renderer's block over its
// material) and its main texture (nullptr: white).
using PixelProgram =
    std::function<std::unique_ptr<const PixelShade>(const MaterialProperties& properties, const Texture2D* mainTexture)>;

}  // namespace host
