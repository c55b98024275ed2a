/*
 * Answers overlap queries for 2D colliders. Each shape turns itself into closed world-space
 * outlines through WorldPaths, and the geometry helpers and Physics2D work on those, while a
 * circle tested against a point or another circle is measured by distance. OnEnable and OnDisable
 * maintain one shared list of raw pointers, which the queries walk in the order of enabling.
 * Outlines are rebuilt from the transform on each call, so nothing needs refreshing after a move.
 */
#include "host/physics2d/collider2d.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/math/matrix4x4.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"
#include "host/render/texture.h"

namespace host {

namespace {

// Distances below this (world units) count as touching.
constexpr float kTouch = 1e-6f;

std::vector<Collider2D*>& WorldList() {
  static std::vector<Collider2D*> world;
  return world;
}

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
// With o (0,0), a (2,0), b (0,3) it is 6.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool OnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
  // Cross is the distance from the line times the segment's length, so the tolerance grows with
  // the length; the 1 keeps it from vanishing on tiny segments. The range test after it cuts the
  // endless line down to the segment.
  if (std::fabs(Cross(a, b, p)) > kTouch * std::max(1.0f, Vector2::Distance(a, b))) return false;
  return p.x >= std::min(a.x, b.x) - kTouch && p.x <= std::max(a.x, b.x) + kTouch &&
         p.y >= std::min(a.y, b.y) - kTouch && p.y <= std::max(a.y, b.y) + kTouch;
}

int Sign(float v) { return v > kTouch ? 1 : (v < -kTouch ? -1 : 0); }

// Opposite signs for both pairs mean a true crossing: (0,0)-(2,2) with (0,2)-(2,0) gives d1 = -1,
// d2 = 1, d3 = 1, d4 = -1. A zero puts an end on the other line, and OnSegment then decides
// whether it lies within the segment, which also covers overlapping parallel segments.
bool SegmentsMeet(const Vector2& a, const Vector2& b, const Vector2& c, const Vector2& d) {
  const int d1 = Sign(Cross(c, d, a));
  const int d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c));
  const int d4 = Sign(Cross(a, b, d));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  return (d1 == 0 && OnSegment(a, c, d)) || (d2 == 0 && OnSegment(b, c, d)) || (d3 == 0 && OnSegment(c, a, b)) ||
         (d4 == 0 && OnSegment(d, a, b));
}

// Starts inside out, at plus and minus infinity, so the first point sets both corners and a box
// without points reports empty.
struct Box {
  Vector2 min{Mathf::Infinity, Mathf::Infinity};
  Vector2 max{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  bool empty() const { return min.x > max.x; }
  bool Meets(const Box& o) const {
    return !empty() && !o.empty() && min.x <= o.max.x + kTouch && o.min.x <= max.x + kTouch &&
           min.y <= o.max.y + kTouch && o.min.y <= max.y + kTouch;
  }
  bool Holds(const Vector2& p) const {
    return !empty() && p.x >= min.x - kTouch && p.x <= max.x + kTouch && p.y >= min.y - kTouch &&
           p.y <= max.y + kTouch;
  }
};

Box BoxOf(const std::vector<std::vector<Vector2>>& paths) {
  Box box;
  for (const auto& path : paths)
    for (const Vector2& p : path) {
      box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
      box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
  return box;
}

bool Usable(const Collider2D& c) { return c.isActiveAndEnabled(); }

}  // namespace

// ---- Collider2D ------------------------------------------------------------

Collider2D::~Collider2D() { std::erase(WorldList(), this); }

// The search keeps a second call from listing the collider twice, which would make queries report
// it twice.
void Collider2D::OnEnable() {
  auto& world = WorldList();
  if (std::find(world.begin(), world.end(), this) == world.end()) world.push_back(this);
}

void Collider2D::OnDisable() { std::erase(WorldList(), this); }

bool Collider2D::OverlapPoint(const Vector2& point) const { return Physics2D::PathsContain(WorldPaths(), point); }

namespace {
// len is the squared length. t places the nearest point along the line, and clamping holds it to
// the segment: p (5,4) with a (0,0), b (2,0) gives t = 2.5, held to 1, so the distance is measured
// to (2,0) and is 5. A segment of no length uses a.
float SegmentDistance(const Vector2& p, const Vector2& a, const Vector2& b) {
  const Vector2 ab(b.x - a.x, b.y - a.y);
  const float len = ab.x * ab.x + ab.y * ab.y;
  float t = len > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len : 0.0f;
  t = std::clamp(t, 0.0f, 1.0f);
  return Vector2::Distance(p, Vector2(a.x + ab.x * t, a.y + ab.y * t));
}
}  // namespace

bool Collider2D::OverlapCircle(const Vector2& center, float radius) const {
  const std::vector<std::vector<Vector2>> paths = WorldPaths();
  // Needed because a circle wholly inside the shape may reach no edge.
  if (Physics2D::PathsContain(paths, center)) return true;
  for (const auto& path : paths) {
    if (path.size() < 2) continue;
    // j trails i and starts at the last point, so the edge that closes the path is tested too. A
    // two-point path counts as a line here, while PathsContain skips it.
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
      if (SegmentDistance(center, path[i], path[j]) <= radius + kTouch) return true;
  }
  return false;
}

// ---- CircleCollider2D ------------------------------------------------------

Vector2 CircleCollider2D::WorldCenter() const {
  const Vector3 c = transform().TransformPoint(Vector3(offset.x, offset.y, 0.0f));
  return {c.x, c.y};
}

float CircleCollider2D::WorldRadius() const {
  const Vector3 s = transform().lossyScale();
  // The circle stays round under uneven scale and takes the larger factor: radius 0.5 with scale
  // (2, -3) gives 1.5.
  return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(const Vector2& point) const {
  return Vector2::Distance(point, WorldCenter()) <= WorldRadius() + kTouch;
}

bool CircleCollider2D::OverlapCircle(const Vector2& center, float r) const {
  return Vector2::Distance(center, WorldCenter()) <= WorldRadius() + r + kTouch;
}

std::vector<std::vector<Vector2>> CircleCollider2D::WorldPaths() const {
  const Vector2 c = WorldCenter();
  const float r = WorldRadius();
  std::vector<Vector2> path;
  if (!(r > 0.0f)) return {};
  constexpr int kSides = 32;
  path.reserve(kSides);
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSides;
    path.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
  }
  return {std::move(path)};
}

// ---- BoxCollider2D ---------------------------------------------------------

std::vector<std::vector<Vector2>> BoxCollider2D::WorldPaths() const {
  const Matrix4x4 m = transform().localToWorldMatrix();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  std::vector<Vector2> path;
  for (const Vector2& corner : {Vector2(-hx, -hy), Vector2(hx, -hy), Vector2(hx, hy), Vector2(-hx, hy)}) {
    // The offset is added before the matrix, so it turns and scales with the object.
    const Vector3 w = m.MultiplyPoint3x4(Vector3(corner.x + offset.x, corner.y + offset.y, 0.0f));
    path.emplace_back(w.x, w.y);
  }
  return {std::move(path)};
}

// Middle of the bounding box, not the centre of mass; without points the object's own position is
// used.
Vector2 Collider2D::Center() const {
  const Box box = BoxOf(WorldPaths());
  if (box.empty()) {
    const Vector3 p = transform().position();
    return {p.x, p.y};
  }
  return {(box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f};
}

float Collider2D::Depth() const { return transform().position().z; }

const std::vector<Collider2D*>& Collider2D::World() { return WorldList(); }

// Empties the list without disabling anything, so a collider still enabled is not found until
// OnEnable runs again.
void Collider2D::ResetForTests() { WorldList().clear(); }

// ---- PolygonCollider2D -----------------------------------------------------

PolygonCollider2D::PolygonCollider2D() {
  // Added beside a sprite, the shape starts as the sprite's outline, as the
  // engines this layer stands in for fill it.
  if (const SpriteRenderer* renderer = GetComponent<SpriteRenderer>())
    if (const std::shared_ptr<Sprite>& sprite = renderer->sprite())
      if (std::vector<Vector2> outline = SpriteOutline(*sprite); !outline.empty()) paths_.push_back(std::move(outline));
}

void PolygonCollider2D::SetPathCount(int count) { paths_.resize(static_cast<std::size_t>(std::max(0, count))); }

const std::vector<Vector2>& PolygonCollider2D::GetPath(int index) const {
  static const std::vector<Vector2> kNone;
  if (index < 0 || index >= pathCount()) return kNone;
  return paths_[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vector2> points) {
  if (index < 0) return;
  // Growing fills the gap with empty paths: setting index 3 when one path exists leaves 1 and 2
  // empty.
  if (index >= pathCount()) SetPathCount(index + 1);
  paths_[static_cast<std::size_t>(index)] = std::move(points);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) { SetPath(0, std::move(points)); }

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (const auto& path : paths_) n += static_cast<int>(path.size());
  return n;
}

// Scans each row for its outermost opaque pixels, builds the convex hull of their corners and
// converts it to local units. Dents and holes in the picture are therefore filled. No texture or
// no opaque pixel gives an empty result.
std::vector<Vector2> PolygonCollider2D::SpriteOutline(const Sprite& sprite, float alphaThreshold) {
  const Texture2D* texture = sprite.texture().get();
  if (texture == nullptr) return {};
  const Rect& rect = sprite.rect();
  const int x0 = std::max(0, static_cast<int>(std::floor(rect.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(rect.y)));
  const int x1 = std::min(texture->width(), static_cast<int>(std::ceil(rect.x + rect.width)));
  const int y1 = std::min(texture->height(), static_cast<int>(std::ceil(rect.y + rect.height)));
  // A threshold of 0.5 gives 127.5, rounded up to 128. At 0 the test below still asks for 1, so
  // fully transparent pixels do not count.
  const auto limit = static_cast<int>(std::ceil(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f));
  const std::vector<Color32>& pixels = texture->GetPixels32();

  // The hull of a row's opaque pixels is that of its first and last, so two
  // pixels a row (their four corners each) are all the hull needs.
  std::vector<Vector2> corners;
  for (int y = y0; y < y1; ++y) {
    int first = -1;
    int last = -1;
    for (int x = x0; x < x1; ++x) {
      if (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(texture->width()) +
                 static_cast<std::size_t>(x)]
              .a < std::max(1, limit))
        continue;
      if (first < 0) first = x;
      last = x;
    }
    if (first < 0) continue;
    // last + 1 and y + 1 are the far edges: a pixel at (2,5) spans (2,5) to (3,6).
    for (int x : {first, last + 1})
      for (int yy : {y, y + 1}) corners.emplace_back(static_cast<float>(x), static_cast<float>(yy));
  }
  if (corners.empty()) return {};

  // Andrew's monotone chain, counter-clockwise, collinear points dropped.
  std::sort(corners.begin(), corners.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  corners.erase(std::unique(corners.begin(), corners.end(),
                            [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }),
                corners.end());
  std::vector<Vector2> hull(corners.size() * 2);
  std::size_t k = 0;
  for (const Vector2& p : corners) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Second pass, right to left, for the upper side; lower keeps it from popping the finished lower
  // side. A single pixel at (2,5) yields (2,5), (3,5), (3,6), (2,6).
  for (std::size_t i = corners.size() - 1, lower = k + 1; i > 0; --i) {
    const Vector2& p = corners[i - 1];
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // The second pass ends on the starting point, and that repeat is dropped here.
  hull.resize(k > 1 ? k - 1 : k);

  const float ppu = sprite.pixelsPerUnit();
  const Vector2 pivot = sprite.pivot();
  // From texture pixels to units around the pivot: x 128 with rect.x 64, pivot.x 32 and 100 pixels
  // per unit gives 0.32.
  for (Vector2& p : hull) p = {(p.x - rect.x - pivot.x) / ppu, (p.y - rect.y - pivot.y) / ppu};
  return hull;
}

std::vector<std::vector<Vector2>> PolygonCollider2D::WorldPaths() const {
  std::vector<std::vector<Vector2>> world;
  world.reserve(paths_.size());
  const Matrix4x4 m = transform().localToWorldMatrix();
  for (const auto& path : paths_) {
    std::vector<Vector2>& out = world.emplace_back();
    out.reserve(path.size());
    for (const Vector2& p : path) {
      const Vector3 w = m.MultiplyPoint3x4(Vector3(p.x + offset.x, p.y + offset.y, 0.0f));
      out.emplace_back(w.x, w.y);
    }
  }
  return world;
}

// ---- ContactFilter2D -------------------------------------------------------

bool ContactFilter2D::Accepts(const Collider2D& collider) const {
  if (!useTriggers && collider.isTrigger) return false;
  if (useLayerMask && (layerMask & (1 << collider.gameObject().layer())) == 0) return false;
  if (useDepth) {
    const float z = collider.Depth();
    if (z < minDepth || z > maxDepth) return false;
  }
  return true;
}

// ---- Physics2D -------------------------------------------------------------

bool Physics2D::PathsContain(const std::vector<std::vector<Vector2>>& paths, const Vector2& point) {
  // Flips at each edge crossed by a ray towards larger x, over all paths together, so a path
  // inside another cuts a hole. Points on an edge count as inside, the rim of a hole included.
  bool inside = false;
  for (const auto& path : paths) {
    const std::size_t n = path.size();
    if (n < 3) continue;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vector2& a = path[i];
      const Vector2& b = path[j];
      if (OnSegment(point, a, b)) return true;
      // Asking for one end above the point and the other not counts a shared corner once and skips
      // level edges, which also keeps b.y - a.y from being zero.
      if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
        inside = !inside;
    }
  }
  return inside;
}

bool Physics2D::PathsOverlap(const std::vector<std::vector<Vector2>>& a, const std::vector<std::vector<Vector2>>& b) {
  if (!BoxOf(a).Meets(BoxOf(b))) return false;
  for (const auto& pa : a) {
    if (pa.size() < 3) continue;
    for (const auto& pb : b) {
      if (pb.size() < 3) continue;
      for (std::size_t i = 0, j = pa.size() - 1; i < pa.size(); j = i++)
        for (std::size_t k = 0, l = pb.size() - 1; k < pb.size(); l = k++)
          if (SegmentsMeet(pa[i], pa[j], pb[k], pb[l])) return true;
    }
  }
  // No edges cross: one shape lies wholly inside the other, or they are apart.
  for (const auto& pa : a)
    if (pa.size() >= 3 && PathsContain(b, pa.front())) return true;
  // Both directions are tested, as either shape may be the inner one. With no edges meeting, one
  // point speaks for its whole path; a shape inside a hole counts as apart.
  for (const auto& pb : b)
    if (pb.size() >= 3 && PathsContain(a, pb.front())) return true;
  return false;
}

// Fills the caller's span in enabling order and stops when it is full, so a count equal to its
// size may hide further hits. Triggers are left to the filter; queriesHitTriggers is not
// consulted.
int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::span<Collider2D*> results) {
  if (results.empty()) return 0;
  const std::vector<std::vector<Vector2>> own = collider.WorldPaths();
  const Box ownBox = BoxOf(own);
  if (ownBox.empty()) return 0;
  int count = 0;
  // Hooks cannot run during the query, so the world stays as it is.
  for (Collider2D* other : WorldList()) {
    if (other == &collider || !Usable(*other) || !filter.Accepts(*other)) continue;
    const std::vector<std::vector<Vector2>> paths = other->WorldPaths();
    if (!ownBox.Meets(BoxOf(paths)) || !PathsOverlap(own, paths)) continue;
    results[static_cast<std::size_t>(count++)] = other;
    if (count == static_cast<int>(results.size())) break;
  }
  return count;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& center, float radius, int layerMask) {
  std::vector<Collider2D*> found;
  for (Collider2D* c : WorldList()) {
    if (!Usable(*c) || (c->isTrigger && !queriesHitTriggers)) continue;
    if ((layerMask & (1 << c->gameObject().layer())) == 0) continue;
    if (c->OverlapCircle(center, radius)) found.push_back(c);
  }
  return found;
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask, float minDepth, float maxDepth) {
  Collider2D* best = nullptr;
  float bestDepth = 0.0f;
  for (Collider2D* c : WorldList()) {
    if (!Usable(*c) || (c->isTrigger && !queriesHitTriggers)) continue;
    if ((layerMask & (1 << c->gameObject().layer())) == 0) continue;
    const float z = c->Depth();
    if (z < minDepth || z > maxDepth) continue;
    // The lowest z wins, and on a tie the collider enabled earlier stays. Testing this before
    // OverlapPoint spares the shape test for a collider that could not win.
    if (best != nullptr && z >= bestDepth) continue;
    if (!c->OverlapPoint(point)) continue;
    best = c;
    bestDepth = z;
  }
  return best;
}

}  // namespace host
