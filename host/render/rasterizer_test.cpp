#include "host/render/rasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "host/data/device.h"
#include "host/render/material.h"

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

// Bands drawn on as many threads as the device has processors give the
// image one band at a time gives.
TEST(RasterizerTest, ThreadedBandsDrawWhatOnePassDraws) {
  const Shader* additive = Shader::Find("Host/Additive");
  ASSERT_NE(additive, nullptr);
  std::vector<RenderGeometry> draws;
  std::mt19937 random(7);
  std::uniform_real_distribution<float> anywhere(-10.0f, 200.0f);
  for (int i = 0; i < 40; ++i)
    draws.push_back(Triangle({anywhere(random), anywhere(random)}, {anywhere(random), anywhere(random)},
                             {anywhere(random), anywhere(random)}, additive, Color(0.1f, 0.05f, 0.02f, 1.0f)));
  Device::SetProcessorCountForTests(1);
  Texture2D single(190, 190);
  Rasterizer::DrawPixels(draws, single, Rect(0, 0, 190, 190));
  for (int cores : {2, 5, 16}) {
    Device::SetProcessorCountForTests(cores);
    Texture2D banded(190, 190);
    Rasterizer::DrawPixels(draws, banded, Rect(0, 0, 190, 190));
    EXPECT_EQ(banded.GetPixels32(), single.GetPixels32()) << cores;
  }
  Device::SetProcessorCountForTests(0);
}

}  // namespace
}  // namespace host
