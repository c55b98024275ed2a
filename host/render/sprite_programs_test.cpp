/*
 * Checks each sprite pixel program on a single pixel worked out by hand. A table row names the
 * program, fills in its properties, and gives the coordinates, vertex colour and position, with
 * the colour wanted back. One loop binds the program to its own property set and to the two-texel
 * picture, shades once and compares channel by channel. Since one texel is coloured and the other
 * clear, a shift of coordinates shows up as a plain change of colour.
 */
#include "host/render/sprite_programs.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "host/render/material.h"

namespace host {
namespace {

// Two texels side by side: left (0.4, 0.6, 0.2, 1), right clear.
std::shared_ptr<Texture2D> TwoTexels() {
  // Bytes 102, 153 and 51 over 255 are exactly 0.4, 0.6 and 0.2. With two texels across, their
  // centres lie at u 0.25 and 0.75, so an offset of 0.5 moves a sample from one centre to the
  // other.
  auto t = std::make_shared<Texture2D>(2, 1);
  t->SetPixel32(0, 0, Color32(102, 153, 51, 255));
  t->SetPixel32(1, 0, Color32(0, 0, 0, 0));
  return t;
}

std::shared_ptr<Texture2D> White() {
  auto t = std::make_shared<Texture2D>(1, 1);
  t->SetPixel32(0, 0, Color32(255, 255, 255, 255));
  return t;
}

// Each program at a hand-worked pixel: the left texel at (0.25, 0.5) unless
// the case moves it, colour k, geometry position (x, 0).
TEST(SpriteProgramsTest, EachProgramShadesAsWorkedOut) {
  const auto tex = TwoTexels();
  const PixelRgba left{0.4f, 0.6f, 0.2f, 1.0f}, clear{0, 0, 0, 0}, white{1, 1, 1, 1};
  using Set = std::function<void(MaterialProperties&)>;
  // An empty `set` leaves the properties untouched, which tests the program's defaults. `x`
  // matters just to the clip rectangle cases.
  struct Case {
    const char* what;
    PixelProgram program;
    Set set;
    float u, v;
    PixelRgba k;
    float x;
    PixelRgba want;
  };
  // Half red over the left texel gives 0.4 x 0.5 + 0.5 = 0.7, 0.6 x 0.5 = 0.3 and 0.2 x 0.5 = 0.1.
  const Set overlay = [](MaterialProperties& p) {
    p.SetColor("_ColorOverlay", Color(1, 0, 0, 0.5f));
    p.SetVector("_ClipRect", Vector4(0, 0, 1, 1));
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Dodge: 0.4 / 0.5 = 0.8, and 0.6 / 0.5 = 1.2 is cut to 1. Desaturate: the grey is 0.1196 +
  // 0.3522 + 0.0228 = 0.4946, halved in green by the overlay. Skew 0.5 at (0.5, 0) reads u = 0.5 +
  // 0.5 x (0 - 0.5) = 0.25, the left texel; skew 1 at (0.25, 0) reads u = -0.25, off the picture.
  const Case cases[] = {
      // t / (1 - k), at most 1; no room left gives 1.
      {"dodge", SpritePrograms::Dodge(), {}, 0.25f, 0.5f, {0.5f, 0.5f, 1.0f, 0.5f}, 0, {0.8f, 1.0f, 1.0f, 0.5f}},
      {"overlay inside", SpritePrograms::ClipOverlay(), overlay, 0.25f, 0.5f, white, 0.5f, {0.7f, 0.3f, 0.1f, 1}},
      {"overlay on the edge", SpritePrograms::ClipOverlay(), overlay, 0.25f, 0.5f, white, 1.0f, {0.7f, 0.3f, 0.1f, 1}},
      {"overlay outside", SpritePrograms::ClipOverlay(), overlay, 0.25f, 0.5f, white, 1.5f, left},
      {"desaturate", SpritePrograms::Desaturate(),
       [](MaterialProperties& p) { p.SetColor("_ColorOverlay", Color(1, 0.5f, 1, 1)); }, 0.25f, 0.5f,
       {1, 1, 1, 0.5f}, 0, {0.4946f, 0.2473f, 0.4946f, 0.5f}},
      {"blend half", SpritePrograms::Blend(),
       [](MaterialProperties& p) {
         p.SetTexture("_BlendTex", White());
         p.SetFloat("_BlendAlpha", 0.5f);
       },
       0.25f, 0.5f, white, 0, {0.7f, 0.8f, 0.6f, 1}},
      {"blend unset slot", SpritePrograms::Blend(),
       [](MaterialProperties& p) {
         // Clamping turns -10000 into a weight of 0, so the texel comes back unmixed.
         p.SetTexture("_BlendTex", White());
         p.SetFloat("_BlendAlpha", -10000.0f);
       },
       0.25f, 0.5f, white, 0, left},
      {"blend not a number", SpritePrograms::Blend(),
       [nan](MaterialProperties& p) {
         // Comparisons with NaN are false, so an ordinary clamp would let it through; the wanted
         // result is that of weight 0.
         p.SetTexture("_BlendTex", White());
         p.SetFloat("_BlendAlpha", nan);
       },
       0.25f, 0.5f, white, 0, left},
      {"mask clear there", SpritePrograms::Mask(),
       [tex](MaterialProperties& p) {
         // The offset reads the mask at u = 0.25 + 0.5 = 0.75, its clear texel. Alpha becomes 0
         // while the colours stay, as they are straight alpha.
         p.SetTexture("_MaskTex", tex);
         p.SetVector("_MaskTex_ST", Vector4(1, 1, 0.5f, 0));
       },
       0.25f, 0.5f, white, 0, {0.4f, 0.6f, 0.2f, 0}},
      {"main clip moved", SpritePrograms::Mask(),
       [](MaterialProperties& p) { p.SetVector("_MainClip_ST", Vector4(1, 1, 0.5f, 0)); }, 0.25f, 0.5f, white, 0,
       clear},
      {"no mask", SpritePrograms::Mask(), {}, 0.25f, 0.5f, white, 0, left},
      {"skew back onto the left", SpritePrograms::Skew(),
       [](MaterialProperties& p) { p.SetFloat("_HorizontalSkew", 0.5f); }, 0.5f, 0.0f, white, 0, left},
      {"skew off the picture", SpritePrograms::Skew(),
       [](MaterialProperties& p) { p.SetFloat("_HorizontalSkew", 1.0f); }, 0.25f, 0.0f, white, 0, clear},
      {"skew vertical", SpritePrograms::Skew(),
       [](MaterialProperties& p) { p.SetFloat("_VerticalSkew", 3.0f); }, 0.25f, 0.5f, white, 0, clear},
      {"skew unset slot", SpritePrograms::Skew(),
       [](MaterialProperties& p) { p.SetFloat("_HorizontalSkew", -10000.0f); }, 0.25f, 0.5f, white, 0, left},
      {"matrix", SpritePrograms::ColorMatrix(),
       [](MaterialProperties& p) {
         // Red is 0.6 + 0.1 = 0.7, then halved by "_SC" to 0.35. Blue adds 0.4 + 0.6 + 0.2 before
         // the clamp.
         p.SetColor("_RC", Color(0, 1, 0, 0.1f));   // g + 0.1
         p.SetColor("_GC", Color(0, 0, 0, 0.75f));  // -0.25, clamped to 0
         p.SetColor("_BC", Color(1, 1, 1, 0));      // 1.2, clamped to 1
         p.SetColor("_SC", Color(0.5f, 1, 1, 0.5f));
       },
       0.25f, 0.5f, white, 0, {0.35f, 0.0f, 1.0f, 0.5f}},
      {"matrix unset", SpritePrograms::ColorMatrix(), {}, 0.25f, 0.5f, white, 0, left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh properties for each row, so no setting carries over to the next.
    MaterialProperties p;
    // Calling an empty std::function throws, so rows without a setter skip the call.
    if (c.set) c.set(p);
    const PixelRgba got = c.program(p, tex.get())->Shade({c.u, c.v, c.x, 0.0f, c.k});
    // The tolerance takes up float rounding but stays far below one 8-bit step, about 0.004.
    EXPECT_NEAR(got.r, c.want.r, 1e-4f);
    EXPECT_NEAR(got.g, c.want.g, 1e-4f);
    EXPECT_NEAR(got.b, c.want.b, 1e-4f);
    EXPECT_NEAR(got.a, c.want.a, 1e-4f);
  }
}

}  // namespace
}  // namespace host
