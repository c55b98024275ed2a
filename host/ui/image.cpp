#include "host/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/ui/rect_transform.h"

namespace host::ui {

namespace {

// Vertices in local units through the drawing's matrix.
struct Builder {
  RenderGeometry& out;
  const Matrix4x4& toPixels;
  Color color;

  int Vertex(const Vector2& local, const Vector2& uv) {
    RenderGeometry::Vertex v;
    v.position = toPixels.MultiplyPoint3x4(Vector3(local.x, local.y, 0.0f));
    v.uv0 = uv;
    v.uv1 = uv;
    v.color = color;
    out.vertices.push_back(v);
    return static_cast<int>(out.vertices.size()) - 1;
  }
  void Quad(const Rect& at, const Rect& uv) {
    if (!(at.width > 0.0f) || !(at.height > 0.0f)) return;
    const int a = Vertex(at.Min(), uv.Min());
    const int b = Vertex({at.XMax(), at.YMin()}, {uv.XMax(), uv.YMin()});
    const int c = Vertex({at.XMin(), at.YMax()}, {uv.XMin(), uv.YMax()});
    const int d = Vertex(at.Max(), uv.Max());
    out.indices.insert(out.indices.end(), {a, c, b, c, d, b});
  }
};

// The point at fractions (fx, fy) of a rectangle, and the part of it that
// fractions make.
Vector2 At(const Rect& r, float fx, float fy) { return {r.x + r.width * fx, r.y + r.height * fy}; }
Rect Part(const Rect& r, const Rect& fractions) {
  const Vector2 lo = At(r, fractions.XMin(), fractions.YMin()), hi = At(r, fractions.XMax(), fractions.YMax());
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// The band of the rectangle a horizontal or vertical fill shows, as
// fractions of its width and height.
Rect FilledBand(Image::FillMethod method, int origin, float amount) {
  if (method == Image::FillMethod::Horizontal)
    return origin == 1 ? Rect(1.0f - amount, 0.0f, amount, 1.0f) : Rect(0.0f, 0.0f, amount, 1.0f);
  return origin == 1 ? Rect(0.0f, 1.0f - amount, 1.0f, amount) : Rect(0.0f, 0.0f, 1.0f, amount);
}

// A sector of a full turn (amount below 1) over the unit square, about its
// centre, as a fan: the centre, then the points where the sector's edge meets
// the square's sides, the corners between them included. The turn is
// measured on the square (its corners lie at 45 degrees), then stretched
// over the rectangle.
std::vector<Vector2> RadialFan(int origin, bool clockwise, float amount) {
  const Vector2 starts[4] = {{0.0f, -1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}};
  const Vector2 start = starts[std::clamp(origin, 0, 3)];
  const float sign = clockwise ? -1.0f : 1.0f;
  // The direction `degrees` round from the start, on the square's edge.
  auto edgePoint = [&](float degrees) {
    const float r = sign * degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    Vector2 d(start.x * c - start.y * s, start.x * s + start.y * c);
    const float reach = std::max(std::fabs(d.x), std::fabs(d.y));
    return Vector2(0.5f + d.x * 0.5f / reach, 0.5f + d.y * 0.5f / reach);
  };
  const float end = amount * 360.0f;
  std::vector<Vector2> fan = {{0.5f, 0.5f}, Vector2(0.5f, 0.5f) + start * 0.5f};
  for (float corner = 45.0f; corner < end; corner += 90.0f) {
    // The corner after the start's side, exactly.
    const Vector2 p = edgePoint(corner);
    fan.emplace_back(std::round(p.x), std::round(p.y));
  }
  fan.push_back(edgePoint(end));
  return fan;
}

}  // namespace

Rect Image::DrawingRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect();
  if (!preserveAspect || !sprite || type == Type::Sliced || sprite->rect().height <= 0.0f || r.height <= 0.0f)
    return r;
  const float spriteAspect = sprite->rect().width / sprite->rect().height;
  const Vector2 pivot = rt->pivot();
  if (spriteAspect > r.width / r.height) {
    const float height = r.width / spriteAspect;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  } else {
    const float width = r.height * spriteAspect;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  }
  return r;
}

bool Image::BuildGeometry(RenderGeometry& out, const DrawContext& context) {
  if (!rectTransform()) return false;
  ApplyMaterial(out, sprite ? sprite->texture() : Texture2D::White());
  const Rect r = DrawingRect();
  const Rect uv = sprite ? sprite->uvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
  Builder b{out, context.localToPixels, VertexColor(context)};

  const Vector4 border = sprite ? sprite->border() : Vector4();
  const bool sliced = type == Type::Sliced && (border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f);
  if (sliced) {
    // Border pixels to local units, shrunk together where they do not fit.
    const float unitsPerPixel = context.referencePixelsPerUnit / sprite->pixelsPerUnit();
    float left = border.x * unitsPerPixel, bottom = border.y * unitsPerPixel;
    float right = border.z * unitsPerPixel, top = border.w * unitsPerPixel;
    if (left + right > r.width && left + right > 0.0f) {
      const float k = std::max(r.width, 0.0f) / (left + right);
      left *= k;
      right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
      const float k = std::max(r.height, 0.0f) / (bottom + top);
      bottom *= k;
      top *= k;
    }
    const Rect& texel = sprite->rect();
    const float tw = texel.width > 0.0f ? uv.width / texel.width : 0.0f;
    const float th = texel.height > 0.0f ? uv.height / texel.height : 0.0f;
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const float us[4] = {uv.XMin(), uv.XMin() + border.x * tw, uv.XMax() - border.z * tw, uv.XMax()};
    const float vs[4] = {uv.YMin(), uv.YMin() + border.y * th, uv.YMax() - border.w * th, uv.YMax()};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        b.Quad(Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
               Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]));
      }
    }
    return !out.indices.empty();
  }

  if (type != Type::Filled || fillAmount >= 1.0f) {
    b.Quad(r, uv);
    return !out.indices.empty();
  }
  const float amount = std::isfinite(fillAmount) ? std::max(fillAmount, 0.0f) : 0.0f;
  if (amount <= 0.0f) return false;
  if (fillMethod != FillMethod::Radial360) {
    const Rect f = FilledBand(fillMethod, fillOrigin, amount);
    b.Quad(Part(r, f), Part(uv, f));
    return !out.indices.empty();
  }
  const std::vector<Vector2> fan = RadialFan(fillOrigin, fillClockwise, amount);
  std::vector<int> index(fan.size());
  for (std::size_t i = 0; i < fan.size(); ++i) index[i] = b.Vertex(At(r, fan[i].x, fan[i].y), At(uv, fan[i].x, fan[i].y));
  for (std::size_t i = 1; i + 1 < fan.size(); ++i) out.indices.insert(out.indices.end(), {index[0], index[i], index[i + 1]});
  return !out.indices.empty();
}

}  // namespace host::ui
