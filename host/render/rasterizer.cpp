#include "host/render/rasterizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <thread>

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/device.h"
#include "host/render/camera.h"
#include "host/render/pixel_shader.h"
#include "host/render/sorting_layer.h"

namespace host {
namespace {

using Rgba = PixelRgba;

inline std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

inline void Blend(Color32& dst, const Rgba& s, BlendMode mode, const std::array<float, 256>& unit) {
  const Rgba d = ToRgba(dst, unit);
  Rgba o{d.r, d.g, d.b, d.a};
  switch (mode) {
    case BlendMode::Opaque:
      o = {s.r, s.g, s.b, 1.0f};
      break;
    case BlendMode::Alpha:
      o = {s.r * s.a + d.r * (1.0f - s.a), s.g * s.a + d.g * (1.0f - s.a), s.b * s.a + d.b * (1.0f - s.a),
           s.a + d.a * (1.0f - s.a)};
      break;
    case BlendMode::Premultiplied:
      o = {s.r + d.r * (1.0f - s.a), s.g + d.g * (1.0f - s.a), s.b + d.b * (1.0f - s.a), s.a + d.a * (1.0f - s.a)};
      break;
    case BlendMode::Additive:
      o = {d.r + s.r * s.a, d.g + s.g * s.a, d.b + s.b * s.a, d.a};
      break;
    case BlendMode::Multiply:
      o = {d.r * (1.0f + (s.r - 1.0f) * s.a), d.g * (1.0f + (s.g - 1.0f) * s.a), d.b * (1.0f + (s.b - 1.0f) * s.a),
           d.a};
      break;
  }
  dst = Color32(ToByte(o.r), ToByte(o.g), ToByte(o.b), ToByte(o.a));
}

// Whether a source pixel of alpha 0 (and finite colour) leaves the image as
// it was: with these modes every term it adds is a zero, and c / 255 turns
// back into c exactly.
inline bool ClearIsNoOp(BlendMode mode) {
  return mode == BlendMode::Alpha || mode == BlendMode::Additive || mode == BlendMode::Multiply;
}

// Small enough that an interpolated colour times the tint stays finite.
inline bool Tame(float v) { return std::fabs(v) <= 1e15f; }
inline bool Tame(const Color& c) { return Tame(c.r) && Tame(c.g) && Tame(c.b) && Tame(c.a); }

struct PixelVertex {
  float x, y;
  RenderGeometry::Vertex v;
};

// Edge a->b of a counter-clockwise triangle (y up) owns the pixels exactly on
// it when it is a left edge (going down) or a top edge (horizontal, going left).
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  return by < ay || (by == ay && bx < ax);
}

// One edge function of a triangle: the weight of the vertex opposite the
// edge at a pixel centre. A centre is inside the edge when w > 0, or w == 0
// on an edge the triangle owns.
struct Edge {
  float ax, by, c;
  bool owns;
  float At(float px, float py) const { return ax * px + by * py + c; }
  bool Inside(float px, float py) const {
    const float w = At(px, py);
    return w > 0.0f || (w == 0.0f && owns);
  }
};

inline float Centre(int i) { return static_cast<float>(i) + 0.5f; }

// Narrows the run [from, to) of row `py` to the pixels inside `e`. Along a
// row w is a monotonic function of x even as computed in floats (every step
// of At rounds monotonically, and FillTriangle only comes here when nothing
// can overflow into a NaN), so the inside pixels form one run. Its end is
// estimated by solving w = 0, then settled by evaluating At itself: the run
// holds exactly the pixels a test of every pixel would pick.
void NarrowToEdge(const Edge& e, float py, int& from, int& to) {
  if (from >= to) return;
  if (e.ax == 0.0f) {
    if (!e.Inside(Centre(from), py)) to = from;
    return;
  }
  const float solved = -(e.by * py + e.c) / e.ax - 0.5f;
  auto clampedTo = [&](float x) {
    if (!(x > static_cast<float>(from))) return from;
    if (!(x < static_cast<float>(to))) return to;
    return static_cast<int>(x);
  };
  if (e.ax > 0.0f) {  // outside, then inside: find the first inside pixel
    int first = clampedTo(std::ceil(solved));
    while (first > from && e.Inside(Centre(first - 1), py)) --first;
    while (first < to && !e.Inside(Centre(first), py)) ++first;
    from = first;
  } else {  // inside, then outside: find the end of the inside pixels
    int end = clampedTo(std::floor(solved) + 1.0f);
    while (end < to && e.Inside(Centre(end), py)) ++end;
    while (end > from && !e.Inside(Centre(end - 1), py)) --end;
    to = end;
  }
}

struct DrawState {
  TextureSampler mainTex;
  TextureSampler secondTex;
  const PixelShade* shade = nullptr;
  BlendMode blend;
  bool twoChannel;
  Color tint;
  bool tameTint;
};

void FillTriangle(const PixelVertex* p0, const PixelVertex* p1, const PixelVertex* p2, const DrawState& ds,
                  Texture2D& target, int minX, int minY, int maxX, int maxY) {
  float area = (p1->x - p0->x) * (p2->y - p0->y) - (p1->y - p0->y) * (p2->x - p0->x);
  if (!(std::fabs(area) > 0.0f) || !std::isfinite(area)) return;
  if (area < 0.0f) {
    std::swap(p1, p2);
    area = -area;
  }
  const int x0 = std::max(minX, static_cast<int>(std::floor(std::min({p0->x, p1->x, p2->x}))));
  const int x1 = std::min(maxX, static_cast<int>(std::ceil(std::max({p0->x, p1->x, p2->x}))));
  const int y0 = std::max(minY, static_cast<int>(std::floor(std::min({p0->y, p1->y, p2->y}))));
  const int y1 = std::min(maxY, static_cast<int>(std::ceil(std::max({p0->y, p1->y, p2->y}))));
  if (x0 >= x1 || y0 >= y1) return;

  // Edge functions: e[i] is the weight of the vertex opposite edge i.
  const PixelVertex* v[3] = {p0, p1, p2};
  Edge e[3];
  for (int i = 0; i < 3; ++i) {
    const PixelVertex* a = v[(i + 1) % 3];
    const PixelVertex* b = v[(i + 2) % 3];
    e[i] = {a->y - b->y, b->x - a->x, a->x * b->y - a->y * b->x, OwnsEdge(a->x, a->y, b->x, b->y)};
  }
  // Rows are cut to the covered run (NarrowToEdge) when the edge functions
  // cannot overflow at any pixel centre of the target; otherwise every pixel
  // of the box is tested, as the definition reads.
  bool runs = true;
  for (const Edge& edge : e)
    runs = runs && std::isfinite(edge.c) && std::fabs(edge.ax) <= 1e30f && std::fabs(edge.by) <= 1e30f;

  const float inv = 1.0f / area;
  const auto& A = v[0]->v;
  const auto& B = v[1]->v;
  const auto& C = v[2]->v;
  // A pixel sampled clear changes nothing under these modes, unless its
  // colour factors could turn the zero into a NaN.
  const bool skipClear = ClearIsNoOp(ds.blend) && ds.tameTint && Tame(A.color) && Tame(B.color) && Tame(C.color);
  const Color tint = ds.tint;
  const std::array<float, 256>& unit = UnitFloats();
  Color32* pixels = target.pixels().data();
  const int tw = target.width();

  for (int y = y0; y < y1; ++y) {
    const float py = Centre(y);
    int from = x0, to = x1;
    if (runs)
      for (const Edge& edge : e) NarrowToEdge(edge, py, from, to);
    Color32* row = pixels + static_cast<std::size_t>(y) * tw;
    for (int x = from; x < to; ++x) {
      const float px = Centre(x);
      if (!runs && !(e[0].Inside(px, py) && e[1].Inside(px, py) && e[2].Inside(px, py))) continue;
      const float b0 = e[0].At(px, py) * inv, b1 = e[1].At(px, py) * inv, b2 = e[2].At(px, py) * inv;
      Rgba s;
      if (ds.shade) {
        const PixelInput in{A.uv0.x * b0 + B.uv0.x * b1 + C.uv0.x * b2,
                            A.uv0.y * b0 + B.uv0.y * b1 + C.uv0.y * b2,
                            A.position.x * b0 + B.position.x * b1 + C.position.x * b2,
                            A.position.y * b0 + B.position.y * b1 + C.position.y * b2,
                            {(A.color.r * b0 + B.color.r * b1 + C.color.r * b2) * tint.r,
                             (A.color.g * b0 + B.color.g * b1 + C.color.g * b2) * tint.g,
                             (A.color.b * b0 + B.color.b * b1 + C.color.b * b2) * tint.b,
                             (A.color.a * b0 + B.color.a * b1 + C.color.a * b2) * tint.a}};
        s = ds.shade->Shade(in);
        if (skipClear && s.a == 0.0f && std::isfinite(s.r) && std::isfinite(s.g) && std::isfinite(s.b)) continue;
        Blend(row[x], s, ds.blend, unit);
        continue;
      }
      const float u1x = A.uv1.x * b0 + B.uv1.x * b1 + C.uv1.x * b2;
      if (ds.twoChannel && u1x >= 0.0f && ds.secondTex.given()) {
        s = ds.secondTex.Sample(u1x, A.uv1.y * b0 + B.uv1.y * b1 + C.uv1.y * b2, unit);
      } else {
        s = ds.mainTex.Sample(A.uv0.x * b0 + B.uv0.x * b1 + C.uv0.x * b2, A.uv0.y * b0 + B.uv0.y * b1 + C.uv0.y * b2,
                              unit);
      }
      if (skipClear && s.a == 0.0f) continue;
      s.r *= (A.color.r * b0 + B.color.r * b1 + C.color.r * b2) * tint.r;
      s.g *= (A.color.g * b0 + B.color.g * b1 + C.color.g * b2) * tint.g;
      s.b *= (A.color.b * b0 + B.color.b * b1 + C.color.b * b2) * tint.b;
      s.a *= (A.color.a * b0 + B.color.a * b1 + C.color.a * b2) * tint.a;
      Blend(row[x], s, ds.blend, unit);
    }
  }
}

struct Clip {
  int minX, minY, maxX, maxY;
};

Clip ClipOf(const Rect& r, const Texture2D& target) {
  return {std::max(0, static_cast<int>(std::floor(r.XMin() + 0.5f))),
          std::max(0, static_cast<int>(std::floor(r.YMin() + 0.5f))),
          std::min(target.width(), static_cast<int>(std::floor(r.XMax() + 0.5f))),
          std::min(target.height(), static_cast<int>(std::floor(r.YMax() + 0.5f)))};
}

// The shading of a geometry whose shader has a pixel function; nullptr for
// the plain texture times colour.
std::unique_ptr<const PixelShade> ShadeOf(const RenderGeometry& g) {
  if (!g.shader || !g.shader->pixelProgram()) return nullptr;
  return g.shader->pixelProgram()(g.properties, g.mainTexture.get());
}

void Draw(const std::vector<PixelVertex>& pv, const RenderGeometry& g, const PixelShade* shade, Texture2D& target,
          const Clip& clip, const std::vector<bool>* skip) {
  DrawState ds;
  ds.mainTex = TextureSampler::Of(g.mainTexture.get());
  ds.secondTex = TextureSampler::Of(g.secondTexture.get());
  ds.shade = shade;
  ds.blend = g.shader ? g.shader->blendMode() : BlendMode::Alpha;
  ds.twoChannel = g.shader && g.shader->shadeMode() == ShadeMode::TwoChannel;
  ds.tint = g.tint;
  ds.tameTint = Tame(g.tint);
  const int n = static_cast<int>(pv.size());
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const int a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (skip && (*skip)[i / 3]) continue;
    FillTriangle(&pv[a], &pv[b], &pv[c], ds, target, clip.minX, clip.minY, clip.maxX, clip.maxY);
  }
}

// One renderer's geometry for this frame, in target pixels.
struct Prepared {
  RenderGeometry g;
  std::vector<PixelVertex> pv;
  std::vector<bool> skip;  // per triangle: outside the depth range
  std::unique_ptr<const PixelShade> shade;
};

// Draws the frame's geometry in order. Each pixel sees the same blends in
// the same order whichever band of rows draws it, so bands of rows are drawn
// on several threads at once and the image is the one a single pass gives.
// The exception is geometry that samples the target itself: there a band
// would read rows another band is writing, so that frame takes one pass.
void DrawInBands(const std::vector<Prepared>& draws, Texture2D& target, const Clip& clip) {
  bool readsTarget = false;
  for (const Prepared& d : draws)
    readsTarget = readsTarget || d.g.mainTexture.get() == &target || d.g.secondTexture.get() == &target;
  // Bands are many and small so that threads that draw the board's busy
  // middle and threads that draw its plain margins finish together.
  constexpr int kBandRows = 32;
  const int rows = clip.maxY - clip.minY;
  const int bands = rows > 0 ? (rows + kBandRows - 1) / kBandRows : 0;
  const int threads =
      readsTarget ? 1 : std::min(bands, std::max(1, Device::ProcessorCount()));
  std::atomic<int> next{0};
  auto work = [&] {
    for (int band = next++; band < bands; band = next++) {
      Clip part = clip;
      part.minY = clip.minY + band * kBandRows;
      part.maxY = std::min(clip.maxY, part.minY + kBandRows);
      for (const Prepared& d : draws) Draw(d.pv, d.g, d.shade.get(), target, part, &d.skip);
    }
  };
  if (threads <= 1) {
    work();
    return;
  }
  std::vector<std::jthread> helpers;
  helpers.reserve(static_cast<std::size_t>(threads - 1));
  for (int i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
}

}  // namespace

std::vector<Renderer*> Rasterizer::VisibleRenderers(const Camera& camera) {
  struct Entry {
    Renderer* r;
    int layer;
    int order;
    float distance;
  };
  std::vector<Entry> entries;
  const Transform& ct = camera.transform();
  const Quaternion inv = Quaternion::Inverse(ct.rotation());
  const Vector3 camPos = ct.position();
  for (Renderer* r : Object::FindObjectsOfType<Renderer>()) {
    if (!r->enabled()) continue;
    const int layer = r->gameObject().layer();
    if ((camera.cullingMask() & (1 << layer)) == 0) continue;
    const float distance = (inv * (r->transform().position() - camPos)).z;
    entries.push_back({r, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(), distance});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
  std::vector<Renderer*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.r);
  return out;
}

void Rasterizer::RenderCamera(const Camera& camera, Texture2D& target) {
  const Rect view = camera.PixelRectIn(target.width(), target.height());
  const Clip clip = ClipOf(view, target);
  if (camera.clearFlags() == CameraClearFlags::SolidColor) {
    const Color32 bg(camera.backgroundColor());
    for (int y = clip.minY; y < clip.maxY; ++y)
      for (int x = clip.minX; x < clip.maxX; ++x) target.pixels()[static_cast<std::size_t>(y) * target.width() + x] = bg;
  }
  const Transform& ct = camera.transform();
  const Quaternion inv = Quaternion::Inverse(ct.rotation());
  const Vector3 camPos = ct.position();
  const float halfH = camera.orthographicSize();
  const float halfW = halfH * camera.AspectIn(view);
  const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();

  std::vector<Prepared> draws;
  std::vector<float> depth;
  for (Renderer* r : VisibleRenderers(camera)) {
    const int parts = r->GeometryCount();
    for (int part = 0; part < parts; ++part) {
      Prepared d;
      if (!r->BuildSubGeometry(d.g, part)) continue;
      if (halfW == 0.0f || halfH == 0.0f) continue;
      const RenderGeometry& g = d.g;
      d.pv.resize(g.vertices.size());
      depth.resize(g.vertices.size());
      for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        const Vector3 local = inv * (g.vertices[i].position - camPos);
        d.pv[i].x = view.x + (local.x / (2.0f * halfW) + 0.5f) * view.width;
        d.pv[i].y = view.y + (local.y / (2.0f * halfH) + 0.5f) * view.height;
        d.pv[i].v = g.vertices[i];
        depth[i] = local.z;
      }
      // A triangle wholly before the near plane or beyond the far one is not seen.
      d.skip.assign(g.indices.size() / 3, false);
      const int n = static_cast<int>(depth.size());
      for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        bool before = true, beyond = true;
        for (int k = 0; k < 3; ++k) {
          const int idx = g.indices[t + k];
          if (idx < 0 || idx >= n) continue;
          before = before && depth[idx] < nearZ;
          beyond = beyond && depth[idx] > farZ;
        }
        d.skip[t / 3] = before || beyond;
      }
      d.shade = ShadeOf(d.g);
      draws.push_back(std::move(d));
    }
  }
  DrawInBands(draws, target, clip);
  if (camera.onPostRender) camera.onPostRender(target);
}

namespace {
std::vector<PixelVertex> AtPixels(const RenderGeometry& geometry) {
  std::vector<PixelVertex> pv(geometry.vertices.size());
  for (std::size_t i = 0; i < pv.size(); ++i) {
    pv[i].x = geometry.vertices[i].position.x;
    pv[i].y = geometry.vertices[i].position.y;
    pv[i].v = geometry.vertices[i];
  }
  return pv;
}
}  // namespace

void Rasterizer::DrawPixels(const RenderGeometry& geometry, Texture2D& target, const Rect& clipRect) {
  const std::unique_ptr<const PixelShade> shade = ShadeOf(geometry);
  Draw(AtPixels(geometry), geometry, shade.get(), target, ClipOf(clipRect, target), nullptr);
}

void Rasterizer::DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clipRect) {
  std::vector<Prepared> draws(geometries.size());
  for (std::size_t i = 0; i < geometries.size(); ++i) {
    draws[i].pv = AtPixels(geometries[i]);
    draws[i].skip.assign(geometries[i].indices.size() / 3, false);
    draws[i].g = std::move(geometries[i]);
    draws[i].shade = ShadeOf(draws[i].g);
  }
  DrawInBands(draws, target, ClipOf(clipRect, target));
}

}  // namespace host
