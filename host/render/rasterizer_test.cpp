#include "host/render/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/data/device.h"
#include "host/render/material.h"
#include "host/render/pixel_shader.h"

namespace host {
namespace {

constexpr int kSize = 48;

struct Point {
  float x, y;
};

// The fill rule written out pixel by pixel: a centre is covered when it lies
// inside every edge of the counter-clockwise triangle, or exactly on a left
// or top edge. The rasteriser cuts each row to its covered run instead of
// testing every pixel; it must pick the very same pixels, ties included.
bool Covers(Point p0, Point p1, Point p2, int x, int y) {
  float area = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
  if (!(std::fabs(area) > 0.0f) || !std::isfinite(area)) return false;
  if (area < 0.0f) std::swap(p1, p2);
  const Point v[3] = {p0, p1, p2};
  const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
  for (int i = 0; i < 3; ++i) {
    const Point a = v[(i + 1) % 3], b = v[(i + 2) % 3];
    const float w = (a.y - b.y) * px + (b.x - a.x) * py + (a.x * b.y - a.y * b.x);
    const bool owns = b.y < a.y || (b.y == a.y && b.x < a.x);
    if (!(w > 0.0f || (w == 0.0f && owns))) return false;
  }
  return true;
}

RenderGeometry Triangle(Point p0, Point p1, Point p2, const Shader* shader, const Color& color) {
  RenderGeometry g;
  for (const Point& p : {p0, p1, p2}) {
    RenderGeometry::Vertex v;
    v.position = Vector3(p.x, p.y, 0.0f);
    v.color = color;
    g.vertices.push_back(v);
  }
  g.indices = {0, 1, 2};
  g.shader = shader;
  return g;
}

std::string Describe(Point p0, Point p1, Point p2) {
  auto f = [](Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; };
  return f(p0) + " " + f(p1) + " " + f(p2);
}

TEST(RasterizerTest, TrianglesCoverExactlyThePixelCentresTheFillRuleNames) {
  std::vector<std::array<Point, 3>> cases = {
      {{{4, 4}, {40, 4}, {4, 40}}},                // edges through pixel corners
      {{{4.5f, 4.5f}, {40.5f, 4.5f}, {4.5f, 40.5f}}},  // edges through pixel centres
      {{{0, 0}, {48, 1}, {47, 48}}},               // long, nearly axis-aligned edges
      {{{2, 10}, {46, 10.25f}, {24, 10.5f}}},      // a flat sliver
      {{{10.5f, 0}, {10.75f, 48}, {11, 24}}},      // a tall sliver
      {{{-30, -20}, {90, 5}, {20, 100}}},          // larger than the image
      {{{-1e20f, 0}, {1e20f, 1}, {0, 1e20f}}},     // edge functions beyond float range
      {{{20, 20}, {20.1f, 20.1f}, {20.2f, 20}}},   // smaller than a pixel
  };
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> anywhere(-8.0f, kSize + 8.0f);
  // Half-pixel steps put many centres exactly on edges.
  std::uniform_int_distribution<int> halfSteps(-8, 2 * kSize + 8);
  for (int i = 0; i < 150; ++i) {
    std::array<Point, 3> t;
    for (Point& p : t) {
      if (i % 2 == 0)
        p = {anywhere(random), anywhere(random)};
      else
        p = {halfSteps(random) * 0.5f, halfSteps(random) * 0.5f};
    }
    cases.push_back(t);
  }
  const Shader* opaque = Shader::Find("Host/Opaque");
  ASSERT_NE(opaque, nullptr);
  for (const auto& [p0, p1, p2] : cases) {
    Texture2D target(kSize, kSize);
    Rasterizer::DrawPixels(Triangle(p0, p1, p2, opaque, Color::White()), target, Rect(0, 0, kSize, kSize));
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        wrong += (target.GetPixel32(x, y).a == 255) != Covers(p0, p1, p2, x, y);
    EXPECT_EQ(wrong, 0) << Describe(p0, p1, p2);
  }
}

TEST(RasterizerTest, PixelsOnASharedEdgeAreDrawnOnce) {
  const Shader* additive = Shader::Find("Host/Additive");
  ASSERT_NE(additive, nullptr);
  const Color step(0.2f, 0.2f, 0.2f, 1.0f);  // 51 of 255 per draw
  const Point quads[][4] = {
      {{3, 3}, {45, 3}, {3, 45}, {45, 45}},                  // the diagonal through pixel corners
      {{3.5f, 2.5f}, {40.5f, 9.5f}, {7.5f, 44.5f}, {44.5f, 41.5f}},  // edges through centres
  };
  for (const auto& q : quads) {
    Texture2D target(kSize, kSize);
    target.Fill(Color32(0, 0, 0, 255));
    // Both triangles of the quad, the second one wound the other way.
    Rasterizer::DrawPixels(Triangle(q[0], q[1], q[2], additive, step), target, Rect(0, 0, kSize, kSize));
    Rasterizer::DrawPixels(Triangle(q[1], q[3], q[2], additive, step), target, Rect(0, 0, kSize, kSize));
    int twice = 0, once = 0;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const int r = target.GetPixel32(x, y).r;
        twice += r > 51;
        once += r == 51;
      }
    EXPECT_EQ(twice, 0);
    EXPECT_GT(once, 0);
  }
}

// The texture times the colour as a pixel program: the float path, pixel by
// pixel, that the byte path of plain shaders stands in for.
class PlainShade final : public PixelShade {
 public:
  explicit PlainShade(const Texture2D* t) : tex_(TextureSampler::Of(t)) {}
  PixelRgba Shade(const PixelInput& in) const override {
    const PixelRgba t = tex_.Sample(in.u, in.v);
    return {t.r * in.color.r, t.g * in.color.g, t.b * in.color.b, t.a * in.color.a};
  }

 private:
  TextureSampler tex_;
};

// A picture with smooth ramps, hard steps, flat patches and clear texels.
std::shared_ptr<Texture2D> Busy(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool flat = x < w / 4;
      const std::uint8_t a = (x + y) % 7 == 0 ? 0 : (y < h / 2 ? 255 : static_cast<std::uint8_t>(40 + 13 * x % 200));
      t->SetPixel32(x, y, flat ? Color32(200, 40, 90, 255)
                               : Color32(static_cast<std::uint8_t>(x * 255 / w), static_cast<std::uint8_t>(y * 255 / h),
                                         static_cast<std::uint8_t>((x * 37 + y * 11) % 256), a));
    }
  return t;
}

RenderGeometry Quad(const Point (&corner)[4], const Point (&uv)[4], const Color& color) {
  RenderGeometry g;
  for (int i = 0; i < 4; ++i) {
    RenderGeometry::Vertex v;
    v.position = Vector3(corner[i].x, corner[i].y, 0.0f);
    v.uv0 = Vector2(uv[i].x, uv[i].y);
    v.color = color;
    g.vertices.push_back(v);
  }
  g.indices = {0, 1, 2, 2, 1, 3};
  return g;
}

// Plain shaders draw texture times colour in bytes, with spans, flat runs,
// nearest texels where a picture lies 1:1 and the opaque and clear texels
// written or skipped without mixing; the picture is the one the float path
// gives, within two steps of a channel (bilinear weights are kept in
// 1/256ths, each mix rounds). Magnified point sampling keeps texel edges off
// pixel centres: exactly on one, either texel is as right.
TEST(RasterizerTest, PlainShadersDrawWhatTheFloatPathDraws) {
  constexpr int kW = 96, kH = 80;
  const Point whole[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  struct Case {
    const char* what;
    Point corner[4];
    Point uv[4];
    int texW, texH;
    FilterMode filter;
    TextureWrapMode wrap;
  };
  const Case cases[] = {
      {"1:1 on texel centres", {{8, 8}, {72, 8}, {8, 72}, {72, 72}}, {}, 64, 64, FilterMode::Bilinear,
       TextureWrapMode::Clamp},
      {"1:1 point", {{8, 8}, {72, 8}, {8, 72}, {72, 72}}, {}, 64, 64, FilterMode::Point, TextureWrapMode::Clamp},
      {"half a pixel off", {{8.5f, 8}, {72.5f, 8}, {8.5f, 72}, {72.5f, 72}}, {}, 64, 64, FilterMode::Bilinear,
       TextureWrapMode::Clamp},
      {"magnified", {{-20, -10}, {110, -10}, {-20, 90}, {110, 90}}, {}, 12, 10, FilterMode::Bilinear,
       TextureWrapMode::Clamp},
      {"magnified point", {{-20.3f, -10.6f}, {110.7f, -10.6f}, {-20.3f, 90.2f}, {110.7f, 90.2f}}, {}, 12, 10, FilterMode::Point,
       TextureWrapMode::Clamp},
      {"minified", {{4, 4}, {60, 4}, {4, 50}, {60, 50}}, {}, 150, 120, FilterMode::Bilinear, TextureWrapMode::Clamp},
      {"repeated", {{0, 0}, {96, 0}, {0, 80}, {96, 80}}, {{-1.3f, -0.7f}, {2.6f, -0.7f}, {-1.3f, 2.2f}, {2.6f, 2.2f}},
       24, 20, FilterMode::Bilinear, TextureWrapMode::Repeat},
      {"repeated, odd size, point", {{0, 0}, {96, 0}, {0, 80}, {96, 80}},
       {{-1.3f, -0.7f}, {2.6f, -0.7f}, {-1.3f, 2.2f}, {2.6f, 2.2f}}, 13, 7, FilterMode::Point,
       TextureWrapMode::Repeat},
      {"clamped beyond the picture", {{0, 0}, {96, 0}, {0, 80}, {96, 80}},
       {{-0.5f, -0.5f}, {1.5f, -0.5f}, {-0.5f, 1.5f}, {1.5f, 1.5f}}, 16, 16, FilterMode::Bilinear,
       TextureWrapMode::Clamp},
      {"rotated", {{48, -6}, {100, 40}, {2, 34}, {54, 86}}, {}, 32, 32, FilterMode::Bilinear, TextureWrapMode::Clamp},
      {"rotated, repeated, odd size", {{48, -6}, {100, 40}, {2, 34}, {54, 86}},
       {{-0.6f, -1.2f}, {2.1f, -1.2f}, {-0.6f, 1.7f}, {2.1f, 1.7f}}, 13, 11, FilterMode::Bilinear,
       TextureWrapMode::Repeat},
      {"rotated point", {{48.3f, -6.1f}, {100.2f, 40.4f}, {2.1f, 34.3f}, {54.4f, 86.2f}}, {}, 9, 7, FilterMode::Point,
       TextureWrapMode::Clamp},
      {"one texel", {{3, 5}, {90, 5}, {3, 70}, {90, 70}}, {}, 1, 1, FilterMode::Bilinear, TextureWrapMode::Clamp},
  };
  const Color colors[] = {Color::White(), Color(0.9f, 0.5f, 0.25f, 1.0f), Color(1.0f, 1.0f, 1.0f, 0.45f),
                          Color(0.3f, 0.8f, 1.0f, 0.0f)};
  int worst = 0;
  for (const char* name : {"Host/Sprite", "Host/Opaque", "Host/Premultiplied"}) {
    const Shader* plain = Shader::Find(name);
    ASSERT_NE(plain, nullptr);
    const Shader& reference = Shader::Register(std::string("Test/Float ") + name, plain->blendMode(),
                                               ShadeMode::MainTexture, [](const MaterialProperties&, const Texture2D* t) {
                                                 return std::make_unique<const PlainShade>(t);
                                               });
    for (const Case& c : cases)
      for (const Color& color : colors) {
        SCOPED_TRACE(std::string(name) + ", " + c.what + ", alpha " + std::to_string(color.a));
        const auto tex = Busy(c.texW, c.texH);
        tex->SetFilterMode(c.filter);
        tex->SetWrapMode(c.wrap);
        const bool uvGiven = c.uv[3].x != 0.0f;
        RenderGeometry g = Quad(c.corner, uvGiven ? c.uv : whole, color);
        g.mainTexture = tex;
        auto draw = [&](const Shader* shader) {
          Texture2D target(kW, kH);
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
              target.SetPixel32(x, y, Color32(static_cast<std::uint8_t>(x * 2), 90, static_cast<std::uint8_t>(y * 3),
                                              static_cast<std::uint8_t>(100 + x)));
          g.shader = shader;
          Rasterizer::DrawPixels(g, target, Rect(0, 0, kW, kH));
          return target.GetPixels32();
        };
        const std::vector<Color32> bytes = draw(plain), floats = draw(&reference);
        int off = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
          const Color32 a = bytes[i], b = floats[i];
          const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
          worst = std::max(worst, d);
          off += d > 2;
        }
        EXPECT_EQ(off, 0);
      }
  }
  EXPECT_GE(worst, 1);  // the two paths are not one and the same
}

// Bands drawn on as many threads as the device has processors give the
// image one band at a time gives. The image is large enough (near a phone
// screen) for the rasterizer to start several threads.
TEST(RasterizerTest, ThreadedBandsDrawWhatOnePassDraws) {
  const Shader* additive = Shader::Find("Host/Additive");
  ASSERT_NE(additive, nullptr);
  constexpr int kSide = 1200;
  std::vector<RenderGeometry> draws;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> anywhere(-10.0f, kSide + 10.0f);
  for (int i = 0; i < 40; ++i)
    draws.push_back(Triangle({anywhere(random), anywhere(random)}, {anywhere(random), anywhere(random)},
                             {anywhere(random), anywhere(random)}, additive, Color(0.1f, 0.05f, 0.02f, 1.0f)));
  Device::SetProcessorCountForTests(1);
  Texture2D single(kSide, kSide);
  Rasterizer::DrawPixels(draws, single, Rect(0, 0, kSide, kSide));
  for (int cores : {2, 5, 16}) {
    Device::SetProcessorCountForTests(cores);
    Texture2D banded(kSide, kSide);
    Rasterizer::DrawPixels(draws, banded, Rect(0, 0, kSide, kSide));
    EXPECT_EQ(banded.GetPixels32(), single.GetPixels32()) << cores;
  }
  Device::SetProcessorCountForTests(0);
}

}  // namespace
}  // namespace host
