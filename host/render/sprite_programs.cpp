/*
 * Supplies the per-pixel colour calculations for several sprite effects. Each function returns a
 * program, which is called with a material's properties and the main texture, reads what it needs
 * once and returns a shade holding those values. The shade then samples the texture for a pixel
 * and combines it with the input colour. A property changed later therefore has no effect on a
 * shade that already exists.
 */
#include "host/render/sprite_programs.h"

#include <algorithm>
#include <cmath>

#include "host/render/material.h"

namespace host {
namespace {

PixelRgba ToPixel(const Color& c) { return {c.r, c.g, c.b, c.a}; }
PixelRgba Times(const PixelRgba& a, const PixelRgba& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
float Unit(float v) { return std::clamp(v, 0.0f, 1.0f); }

Color ColorOr(const MaterialProperties& p, const char* name, const Color& fallback) {
  return p.Find<Color>(name).value_or(fallback);
}

// A scale and offset (scale x, scale y, offset x, offset y); the identity
// when not given or not finite.
Vector4 ScaleOffsetOf(const MaterialProperties& p, const char* name) {
  const Vector4 v = p.Find<Vector4>(name).value_or(Vector4(1.0f, 1.0f, 0.0f, 0.0f));
  if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w))
    return Vector4(1.0f, 1.0f, 0.0f, 0.0f);
  return v;
}

// A shade from a lambda that only reads what it captured.
template <class F>
class LambdaShade final : public PixelShade {
 public:
  explicit LambdaShade(F f) : f_(std::move(f)) {}
  // Shade is const, so a lambda that modifies its captures would not compile here.
  PixelRgba Shade(const PixelInput& in) const override { return f_(in); }

 private:
  F f_;
};

// Deduces the lambda's type, which cannot be written by name, and hands it out behind the
// PixelShade interface.
template <class F>
std::unique_ptr<const PixelShade> MakeShade(F f) {
  return std::make_unique<const LambdaShade<F>>(std::move(f));
}

// Brightens t by dividing it by what k leaves of 1: t 0.3 with k 0.5 gives 0.6. When k leaves
// nothing, the division is skipped and any t above zero becomes full.
float Dodged(float t, float k) {
  const float room = 1.0f - k;
  if (!(room > 0.0f)) return t > 0.0f ? 1.0f : 0.0f;
  return std::min(1.0f, t / room);
}

// Lets a value from 0 to 1 carry a sign: 0.25 stays 0.25, while 0.75 becomes -0.25 and 0.5 becomes
// -0.5.
float SignedOffset(float wrapped) { return wrapped < 0.5f ? wrapped : wrapped - 1.0f; }

}  // namespace

PixelProgram SpritePrograms::Dodge() {
  return [](const MaterialProperties&, const Texture2D* main) {
    return MakeShade([tex = TextureSampler::Of(main)](const PixelInput& in) {
      const PixelRgba t = tex.Sample(in.u, in.v);
      const PixelRgba& k = in.color;
      // Alpha is multiplied as usual; only the colour channels are dodged, and a black input
      // colour leaves them as sampled.
      return PixelRgba{Dodged(t.r, k.r), Dodged(t.g, k.g), Dodged(t.b, k.b), t.a * k.a};
    });
  };
}

PixelProgram SpritePrograms::ClipOverlay() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    // The default overlay has alpha 0 and so changes nothing.
    const PixelRgba overlay = ToPixel(ColorOr(p, "_ColorOverlay", Color::Clear()));
    const Vector4 rect = p.Find<Vector4>("_ClipRect").value_or(Vector4(-10000.0f, -10000.0f, 10000.0f, 10000.0f));
    return MakeShade([tex = TextureSampler::Of(main), overlay, rect](const PixelInput& in) {
      PixelRgba c = Times(tex.Sample(in.u, in.v), in.color);
      // The rect holds its minimum and maximum corners, edges included. Pixels outside are still
      // drawn, only without the overlay.
      if (in.x >= rect.x && in.y >= rect.y && in.x <= rect.z && in.y <= rect.w) {
        const float o = Unit(overlay.a);
        // The overlay's alpha is the blend weight: a channel of 0.2 under an overlay of 1.0 at 0.5
        // becomes 0.6. The pixel's own alpha is kept.
        c.r += (overlay.r - c.r) * o;
        c.g += (overlay.g - c.g) * o;
        c.b += (overlay.b - c.b) * o;
      }
      return c;
    });
  };
}

PixelProgram SpritePrograms::Desaturate() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    const PixelRgba overlay = ToPixel(ColorOr(p, "_ColorOverlay", Color::White()));
    return MakeShade([tex = TextureSampler::Of(main), overlay](const PixelInput& in) {
      const PixelRgba t = tex.Sample(in.u, in.v);
      // The weights add up to 1, so white stays white, while pure green becomes 0.587.
      const float grey = 0.299f * t.r + 0.587f * t.g + 0.114f * t.b;
      return Times({grey * overlay.r, grey * overlay.g, grey * overlay.b, t.a}, in.color);
    });
  };
}

PixelProgram SpritePrograms::Blend() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    const float w = p.Find<float>("_BlendAlpha").value_or(0.0f);
    // std::clamp returns NaN unchanged, so the finite check has to come first.
    const float mix = std::isfinite(w) ? Unit(w) : 0.0f;
    const std::shared_ptr<Texture2D> blend = p.GetTexture("_BlendTex");
    // The texture is held for the draw: the shade must not outlive its pixels.
    return MakeShade([tex = TextureSampler::Of(main), other = TextureSampler::Of(blend.get()), blend, mix](
                         const PixelInput& in) {
      const PixelRgba a = tex.Sample(in.u, in.v);
      const PixelRgba b = other.Sample(in.u, in.v);
      // A mix of 0 shows the main texture and 1 the other; 0.2 and 0.6 at 0.25 give 0.3. The
      // alphas are mixed the same way.
      const PixelRgba c{a.r + (b.r - a.r) * mix, a.g + (b.g - a.g) * mix, a.b + (b.b - a.b) * mix,
                        a.a + (b.a - a.a) * mix};
      return Times(c, in.color);
    });
  };
}

PixelProgram SpritePrograms::Mask() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    const Vector4 mainST = ScaleOffsetOf(p, "_MainClip_ST");
    const Vector4 maskST = ScaleOffsetOf(p, "_MaskTex_ST");
    const std::shared_ptr<Texture2D> mask = p.GetTexture("_MaskTex");
    return MakeShade([tex = TextureSampler::Of(main), masker = TextureSampler::Of(mask.get()), mask, mainST,
                      maskST](const PixelInput& in) {
      PixelRgba c = Times(tex.Sample(in.u * mainST.x + mainST.z, in.v * mainST.y + mainST.w), in.color);
      // Only the mask's alpha counts, not its colour. Its scale and offset are separate from the
      // main texture's, so either can move alone: scale 2 and offset 0.5 take u 0.25 to 1.0.
      c.a *= masker.Sample(in.u * maskST.x + maskST.z, in.v * maskST.y + maskST.w).a;
      return c;
    });
  };
}

PixelProgram SpritePrograms::Skew() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    auto skewOf = [&](const char* name) {
      const float s = p.Find<float>(name).value_or(0.0f);
      // A skew that is not finite, or is 9999 or more in size, counts as none.
      return std::isfinite(s) && std::fabs(s) < 9999.0f ? s : 0.0f;
    };
    const float h = skewOf("_HorizontalSkew"), w = skewOf("_VerticalSkew");
    return MakeShade([tex = TextureSampler::Of(main), h, w](const PixelInput& in) {
      // Both lines use the original coordinates, so neither skew feeds the other. The centre stays
      // put: a horizontal skew of 0.2 moves u by 0.1 at v = 1 and by nothing at v = 0.5.
      const float u = in.u + h * (in.v - 0.5f), v = in.v + w * (in.u - 0.5f);
      // Coordinates pushed off the texture give a transparent pixel instead of a sample from
      // outside it.
      if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return PixelRgba{0.0f, 0.0f, 0.0f, 0.0f};
      return Times(tex.Sample(u, v), in.color);
    });
  };
}

PixelProgram SpritePrograms::ColorMatrix() {
  return [](const MaterialProperties& p, const Texture2D* main) {
    // An unset row keeps its channel: weight 1 on it, no offset.
    const Color rc = ColorOr(p, "_RC", Color(1.0f, 0.0f, 0.0f, 0.0f));
    const Color gc = ColorOr(p, "_GC", Color(0.0f, 1.0f, 0.0f, 0.0f));
    const Color bc = ColorOr(p, "_BC", Color(0.0f, 0.0f, 1.0f, 0.0f));
    const PixelRgba sc = ToPixel(ColorOr(p, "_SC", Color::White()));
    // The fourth member of each row holds the signed offset, not an alpha.
    const PixelRgba rows[3] = {{rc.r, rc.g, rc.b, SignedOffset(rc.a)},
                               {gc.r, gc.g, gc.b, SignedOffset(gc.a)},
                               {bc.r, bc.g, bc.b, SignedOffset(bc.a)}};
    return MakeShade([tex = TextureSampler::Of(main), r = rows[0], g = rows[1], b = rows[2], sc](const PixelInput& in) {
      const PixelRgba c = Times(tex.Sample(in.u, in.v), in.color);
      // Every row reads the same unmodified c, so the order of the channels does not matter. The
      // sum is limited to 0..1 before sc scales it: 0.6 with an offset of -0.25 gives 0.35.
      auto row = [&](const PixelRgba& m) { return Unit(m.r * c.r + m.g * c.g + m.b * c.b + m.a); };
      return PixelRgba{row(r) * sc.r, row(g) * sc.g, row(b) * sc.b, c.a * sc.a};
    });
  };
}

}  // namespace host
