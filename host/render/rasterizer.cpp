#include "host/render/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/render/camera.h"
#include "host/render/sorting_layer.h"

namespace host {
namespace {

struct Rgba {
  float r, g, b, a;
};

inline Rgba ToRgba(Color32 c) {
  constexpr float k = 1.0f / 255.0f;
  return {c.r * k, c.g * k, c.b * k, c.a * k};
}

inline std::uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<std::uint8_t>(v * 255.0f + 0.5f);
}

inline int Wrap(int i, int n, TextureWrapMode mode) {
  if (mode == TextureWrapMode::Repeat) {
    i %= n;
    return i < 0 ? i + n : i;
  }
  return std::clamp(i, 0, n - 1);
}

Rgba Sample(const Texture2D& t, float u, float v) {
  const int w = t.width(), h = t.height();
  if (w == 0 || h == 0) return {1.0f, 1.0f, 1.0f, 1.0f};
  const auto& px = t.GetPixels32();
  const TextureWrapMode wrap = t.wrapMode();
  const float x = u * static_cast<float>(w);
  const float y = v * static_cast<float>(h);
  if (t.filterMode() == FilterMode::Point) {
    const int ix = Wrap(static_cast<int>(std::floor(x)), w, wrap);
    const int iy = Wrap(static_cast<int>(std::floor(y)), h, wrap);
    return ToRgba(px[static_cast<std::size_t>(iy) * w + ix]);
  }
  const float fx = x - 0.5f, fy = y - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  const float tx = fx - x0f, ty = fy - y0f;
  const int x0 = Wrap(static_cast<int>(x0f), w, wrap), x1 = Wrap(static_cast<int>(x0f) + 1, w, wrap);
  const int y0 = Wrap(static_cast<int>(y0f), h, wrap), y1 = Wrap(static_cast<int>(y0f) + 1, h, wrap);
  const Rgba a = ToRgba(px[static_cast<std::size_t>(y0) * w + x0]);
  const Rgba b = ToRgba(px[static_cast<std::size_t>(y0) * w + x1]);
  const Rgba c = ToRgba(px[static_cast<std::size_t>(y1) * w + x0]);
  const Rgba d = ToRgba(px[static_cast<std::size_t>(y1) * w + x1]);
  auto mix = [&](float p, float q, float r, float s) {
    const float top = p + (q - p) * tx;
    const float bottom = r + (s - r) * tx;
    return top + (bottom - top) * ty;
  };
  return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b), mix(a.a, b.a, c.a, d.a)};
}

inline void Blend(Color32& dst, const Rgba& s, BlendMode mode) {
  const Rgba d = ToRgba(dst);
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

struct PixelVertex {
  float x, y;
  RenderGeometry::Vertex v;
};

// Edge a->b of a counter-clockwise triangle (y up) owns the pixels exactly on
// it when it is a left edge (going down) or a top edge (horizontal, going left).
inline bool OwnsEdge(float ax, float ay, float bx, float by) {
  return by < ay || (by == ay && bx < ax);
}

void FillTriangle(const PixelVertex* p0, const PixelVertex* p1, const PixelVertex* p2, const RenderGeometry& g,
                  const Texture2D* mainTex, const Texture2D* secondTex, Texture2D& target, int minX, int minY,
                  int maxX, int maxY) {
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

  // Edge functions: e_i is the weight of the vertex opposite edge i.
  const PixelVertex* v[3] = {p0, p1, p2};
  float ax[3], by[3], c[3];
  bool owns[3];
  for (int i = 0; i < 3; ++i) {
    const PixelVertex* a = v[(i + 1) % 3];
    const PixelVertex* b = v[(i + 2) % 3];
    ax[i] = a->y - b->y;  // d/dx
    by[i] = b->x - a->x;  // d/dy
    c[i] = a->x * b->y - a->y * b->x;
    owns[i] = OwnsEdge(a->x, a->y, b->x, b->y);
  }
  const float inv = 1.0f / area;
  const BlendMode blend = g.shader ? g.shader->blendMode() : BlendMode::Alpha;
  const bool twoChannel = g.shader && g.shader->shadeMode() == ShadeMode::TwoChannel;
  const Color tint = g.tint;
  auto& pixels = target.pixels();
  const int tw = target.width();

  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      float w[3];
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        w[i] = ax[i] * px + by[i] * py + c[i];
        inside = w[i] > 0.0f || (w[i] == 0.0f && owns[i]);
      }
      if (!inside) continue;
      const float b0 = w[0] * inv, b1 = w[1] * inv, b2 = w[2] * inv;
      const auto& A = v[0]->v;
      const auto& B = v[1]->v;
      const auto& C = v[2]->v;
      Rgba s;
      const float u1x = A.uv1.x * b0 + B.uv1.x * b1 + C.uv1.x * b2;
      if (twoChannel && u1x >= 0.0f && secondTex) {
        s = Sample(*secondTex, u1x, A.uv1.y * b0 + B.uv1.y * b1 + C.uv1.y * b2);
      } else if (mainTex) {
        s = Sample(*mainTex, A.uv0.x * b0 + B.uv0.x * b1 + C.uv0.x * b2, A.uv0.y * b0 + B.uv0.y * b1 + C.uv0.y * b2);
      } else {
        s = {1.0f, 1.0f, 1.0f, 1.0f};
      }
      s.r *= (A.color.r * b0 + B.color.r * b1 + C.color.r * b2) * tint.r;
      s.g *= (A.color.g * b0 + B.color.g * b1 + C.color.g * b2) * tint.g;
      s.b *= (A.color.b * b0 + B.color.b * b1 + C.color.b * b2) * tint.b;
      s.a *= (A.color.a * b0 + B.color.a * b1 + C.color.a * b2) * tint.a;
      Blend(pixels[static_cast<std::size_t>(y) * tw + x], s, blend);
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

void Draw(const std::vector<PixelVertex>& pv, const RenderGeometry& g, Texture2D& target, const Clip& clip,
          const std::vector<bool>* skip) {
  const Texture2D* mainTex = g.mainTexture ? g.mainTexture.get() : nullptr;
  const Texture2D* secondTex = g.secondTexture ? g.secondTexture.get() : nullptr;
  const int n = static_cast<int>(pv.size());
  for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
    const int a = g.indices[i], b = g.indices[i + 1], c = g.indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    if (skip && (*skip)[i / 3]) continue;
    FillTriangle(&pv[a], &pv[b], &pv[c], g, mainTex, secondTex, target, clip.minX, clip.minY, clip.maxX,
                 clip.maxY);
  }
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

  RenderGeometry g;
  std::vector<PixelVertex> pv;
  std::vector<bool> skip;
  std::vector<float> depth;
  for (Renderer* r : VisibleRenderers(camera)) {
    g = RenderGeometry();
    if (!r->BuildGeometry(g)) continue;
    if (halfW == 0.0f || halfH == 0.0f) continue;
    pv.resize(g.vertices.size());
    depth.resize(g.vertices.size());
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
      const Vector3 local = inv * (g.vertices[i].position - camPos);
      pv[i].x = view.x + (local.x / (2.0f * halfW) + 0.5f) * view.width;
      pv[i].y = view.y + (local.y / (2.0f * halfH) + 0.5f) * view.height;
      pv[i].v = g.vertices[i];
      depth[i] = local.z;
    }
    // A triangle wholly before the near plane or beyond the far one is not seen.
    skip.assign(g.indices.size() / 3, false);
    const int n = static_cast<int>(depth.size());
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
      bool before = true, beyond = true;
      for (int k = 0; k < 3; ++k) {
        const int idx = g.indices[t + k];
        if (idx < 0 || idx >= n) continue;
        before = before && depth[idx] < nearZ;
        beyond = beyond && depth[idx] > farZ;
      }
      skip[t / 3] = before || beyond;
    }
    Draw(pv, g, target, clip, &skip);
  }
  if (camera.onPostRender) camera.onPostRender(target);
}

void Rasterizer::DrawPixels(const RenderGeometry& geometry, Texture2D& target, const Rect& clipRect) {
  std::vector<PixelVertex> pv(geometry.vertices.size());
  for (std::size_t i = 0; i < pv.size(); ++i) {
    pv[i].x = geometry.vertices[i].position.x;
    pv[i].y = geometry.vertices[i].position.y;
    pv[i].v = geometry.vertices[i];
  }
  Draw(pv, geometry, target, ClipOf(clipRect, target), nullptr);
}

}  // namespace host
