/*
 * Turns a list of 2D points into vertices, triangles and texture coordinates and hands them to the
 * object's mesh filter. The setters and point edits only raise changed_; Update then calls
 * Refresh, which picks the ribbon or the quad builder, and both finish in SetMesh. The ribbon
 * first passes through PathPoints, which may insert curve points, while the quads use the points
 * as they are. Code that writes the public fields directly does not raise changed_, so such a
 * write shows only at the next rebuild.
 */
#include "match3/ui/line_drawer.h"

#include <string>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/math/vector3.h"
#include "host/render/mesh.h"
#include "match3/ui/set_sorting_layer.h"

namespace {

using host::Vector2;

// A joint that folds back on itself has a factor of 0 and would widen the
// ribbon without bound; it is held at ten times the width at most.
constexpr float kMinJointFactor = 0.1f;

// Cubic curve from p0 at f = 0 to p1 at f = 1, pulled towards c1 and c2. Halfway the four weights
// are 1/8, 3/8, 3/8 and 1/8; they add up to 1 for every f.
Vector2 Bezier(const Vector2& p0, const Vector2& c1, const Vector2& c2, const Vector2& p1, float f) {
  float g = 1.0f - f;
  return p0 * (g * g * g) + c1 * (3.0f * g * g * f) + c2 * (3.0f * g * f * f) + p1 * (f * f * f);
}

}  // namespace

void LineDrawer::SetThickness(float value) {
  if (value == thickness_) return;
  thickness_ = value;
  changed_ = true;
}

void LineDrawer::SetThickOffset(float value) {
  if (value == thickOffset_) return;
  thickOffset_ = value;
  changed_ = true;
}

void LineDrawer::SetLoop(bool value) {
  if (value == loop_) return;
  loop_ = value;
  changed_ = true;
}

void LineDrawer::AddPoint(const Vector2& point) {
  points.push_back(point);
  changed_ = true;
}

void LineDrawer::ChangePoint(int id, const Vector2& point) {
  if (id < 0 || id >= static_cast<int>(points.size())) return;
  Vector2& current = points[static_cast<size_t>(id)];
  // Exact comparison: even the smallest move counts as a change, and only an identical point is
  // ignored.
  if (current.x == point.x && current.y == point.y) return;
  current = point;
  changed_ = true;
}

void LineDrawer::Clear() {
  points.clear();
  changed_ = true;
}

void LineDrawer::LoadPoints(bool isRefresing) {
  // Clearing also raises changed_, so the points added directly to the list below need no flag of
  // their own.
  Clear();
  SetThickness(Thickness);
  SetThickOffset(ThickOffset);
  host::Transform& holder = PointsSource ? PointsSource->transform() : transform();
  // Markers are looked up by name, so the order of the children does not matter. With "1", "2" and
  // "4" the search for "3" fails and "4" is never read.
  for (int number = 1;; ++number) {
    const std::string name = std::to_string(number);
    host::Transform* found = nullptr;
    for (int c = 0; c < holder.childCount() && found == nullptr; ++c) {
      host::Transform& child = holder.GetChild(c);
      if (child.gameObject().name() == name) found = &child;
    }
    if (found == nullptr) break;
    // The local position is taken over unconverted as a mesh coordinate, and its z is dropped.
    const host::Vector3& p = found->localPosition();
    points.emplace_back(p.x, p.y);
  }
  if (isRefresing) {
    Refresh();
    // The mesh is up to date now; a flag left raised would make the next Update build it again.
    // Without isRefresing the flag stays up and Update does the work.
    changed_ = false;
  }
  if (auto* layer = GetComponent<SetSortingLayer>()) layer->Refresh();
}

void LineDrawer::Refresh() {
  if (type == ConnectionType::Thread)
    RefreshThread();
  else
    RefreshBrick();
}

// Any index outside the list gives the neighbour of the nearest end, however far out it is.
// Without loop that is the mirrored point: for (0,0), (1,0) index -1 gives (-1,0) and index 2
// gives (2,0).
Vector2 LineDrawer::GetPoint(int i, const std::vector<Vector2>& list) const {
  const int count = static_cast<int>(list.size());
  if (count == 0) return Vector2::Zero();
  if (count == 1) return list[0];
  if (i < 0) return loop_ ? list.back() : list[0] - (list[1] - list[0]);
  if (i >= count) return loop_ ? list.front() : list.back() - (list[count - 2] - list.back());
  return list[static_cast<size_t>(i)];
}

const std::shared_ptr<host::Mesh>& LineDrawer::mesh() {
  if (!mesh_) mesh_ = std::make_shared<host::Mesh>("Line_" + std::to_string(gameObject().GetInstanceID()));
  return mesh_;
}

void LineDrawer::Awake() {
  SetThickness(Thickness);
  SetThickOffset(ThickOffset);
  if (IsRefreshingAtStart) LoadPoints(true);
}

void LineDrawer::Update() {
  if (!changed_) return;
  Refresh();
  changed_ = false;
}

std::vector<Vector2> LineDrawer::PathPoints() const {
  const int n = static_cast<int>(points.size());
  // Curves need an inner point to bend around and at least one step between points; otherwise the
  // path stays as it is.
  if (smooth < 2 || n < 3) return points;
  // The two ends keep a zero tangent, so the control point next to each end coincides with it.
  // This holds with loop_ too, where the closing piece stays straight.
  std::vector<Vector2> tangents(static_cast<size_t>(n), Vector2::Zero());
  for (int i = 1; i + 1 < n; ++i) {
    const Vector2& p = points[static_cast<size_t>(i)];
    const Vector2 next = points[static_cast<size_t>(i + 1)] - p;
    // The sum of the unit directions to both neighbours bisects the corner, and the tangent is
    // perpendicular to it. Of the two perpendiculars, the one facing the next point is kept, or
    // the curve would run backwards through the point.
    Vector2 s = ((points[static_cast<size_t>(i - 1)] - p).Normalized() + next.Normalized()).Normalized();
    Vector2 t(s.y, -s.x);
    if (Vector2::Angle(t, next) > 90.0f) t = -t;
    tangents[static_cast<size_t>(i)] = t;
  }
  std::vector<Vector2> path;
  // Each of the n - 1 segments gives its start and smooth - 1 curve points, and the last point
  // closes the list: 4 points with smooth 4 make 3 * 4 + 1 = 13.
  path.reserve(static_cast<size_t>((n - 1) * smooth + 1));
  for (int i = 0; i + 1 < n; ++i) {
    const Vector2& a = points[static_cast<size_t>(i)];
    const Vector2& b = points[static_cast<size_t>(i + 1)];
    const float d = Vector2::Distance(a, b);
    const Vector2 c1 = a + tangents[static_cast<size_t>(i)] * (d * smoothPower);
    const Vector2 c2 = b - tangents[static_cast<size_t>(i + 1)] * (d * smoothPower);
    path.push_back(a);
    for (int k = 1; k < smooth; ++k) path.push_back(Bezier(a, c1, c2, b, static_cast<float>(k) / static_cast<float>(smooth)));
  }
  path.push_back(points.back());
  return path;
}

void LineDrawer::RefreshThread() {
  std::vector<Vector2> vertices;
  std::vector<LineDrawerTri> tris;
  std::vector<Vector2> uvs;
  const std::vector<Vector2> path = PathPoints();
  // A single point has no direction and no length: nothing to draw.
  if (path.size() < 2) {
    SetMesh(vertices, tris, uvs);
    return;
  }
  float length = 0.0f;
  for (int i = 0; i < static_cast<int>(path.size()); ++i) {
    // u points back to the previous point and w on to the next. At an open end GetPoint supplies a
    // straight continuation, which gives the ribbon a square end.
    const Vector2 here = GetPoint(i, path);
    const Vector2 u = (GetPoint(i - 1, path) - here).Normalized();
    const Vector2 w = (GetPoint(i + 1, path) - here).Normalized();
    Vector2 m = (u + w) * 0.5f;
    // On a straight stretch u and w cancel out and leave no bisector, so the perpendicular takes
    // its place.
    if (m.x == 0.0f && m.y == 0.0f) m = Vector2::Perpendicular(u);
    m = m.Normalized();
    // The sine of half the angle between the arms, written as a cosine. At a right angle it is
    // 0.707, so the joint becomes 1 / 0.707 = 1.414 widths across, which keeps the ribbon's width
    // even on both sides.
    const float l = host::Mathf::Max(host::Mathf::Cos((90.0f - Vector2::Angle(u, w) / 2.0f) * host::Mathf::Deg2Rad), kMinJointFactor);
    const Vector2 side = Vector2::Perpendicular(u);
    // The dot product turns the bisector to the same side of the path at every joint, whichever
    // way it bends. Otherwise left and right vertices would swap at some corners and the ribbon
    // would cross itself.
    const Vector2 o = (m * Vector2::Dot(side, m)).Normalized() * (thickness_ / l);
    vertices.push_back(here - o * thickOffset_);
    vertices.push_back(here + o * (1.0f - thickOffset_));
    if (i > 0) length += Vector2::Distance(GetPoint(i - 1, path), here);
    uvs.emplace_back(1.0f, length);
    uvs.emplace_back(0.0f, length);
    if (i > 0) {
      const int k = (i - 1) * 2;
      // Both triangles wind the same way, so the quad faces one side.
      tris.emplace_back(k, k + 1, k + 2);
      tris.emplace_back(k + 3, k + 2, k + 1);
    }
  }
  if (loop_) {
    // The first pair is repeated at the end instead of being reused, because the closing edge
    // needs the full length as its texture coordinate while the first pair has 0. k must be taken
    // before the pair is added.
    const int k = static_cast<int>(vertices.size()) - 2;
    vertices.push_back(vertices[0]);
    vertices.push_back(vertices[1]);
    tris.emplace_back(k, k + 1, k + 2);
    tris.emplace_back(k + 3, k + 2, k + 1);
    length += Vector2::Distance(path.back(), path.front());
    uvs.emplace_back(1.0f, length);
    uvs.emplace_back(0.0f, length);
  }
  // All points in one place: the texture stays at its start.
  if (length > 0.0f)
    for (Vector2& uv : uvs) uv.y /= length;
  SetMesh(vertices, tris, uvs);
}

void LineDrawer::RefreshBrick() {
  std::vector<Vector2> vertices;
  std::vector<LineDrawerTri> tris;
  std::vector<Vector2> uvs;
  const int count = static_cast<int>(points.size());
  for (int i = 0; i < count; ++i) {
    bool drawn = false;
    // Here i is the end of its segment. Brick takes the odd ones: 5 points give segments 0-1 and
    // 2-3. Chain takes every segment, and with loop_ also i = 0, where GetPoint(-1) wraps to the
    // last point and closes the ring.
    if (type == ConnectionType::Brick)
      drawn = i % 2 == 1;
    else
      drawn = i >= 1 || loop_;
    if (!drawn) continue;
    const Vector2 a = GetPoint(i - 1, points);
    const Vector2 b = GetPoint(i, points);
    // Half the width goes to each side; thickOffset_ has no effect on quads.
    const Vector2 h = Vector2::Perpendicular(b - a).Normalized() * (thickness_ / 2.0f);
    const int k = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a + h, a - h, b + h, b - h});
    uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
    tris.emplace_back(k, k + 1, k + 2);
    tris.emplace_back(k + 3, k + 2, k + 1);
  }
  SetMesh(vertices, tris, uvs);
}

void LineDrawer::SetMesh(const std::vector<Vector2>& vertices, const std::vector<LineDrawerTri>& tris,
                         const std::vector<Vector2>& uvs) {
  host::Mesh& m = *mesh();
  // The old triangles go first: with fewer vertices than before they would point past the end of
  // the new list.
  m.SetTriangles({});
  m.SetUVs(0, {});
  std::vector<host::Vector3> v3;
  v3.reserve(vertices.size());
  for (const Vector2& v : vertices) v3.emplace_back(v.x, v.y, 0.0f);
  m.SetVertices(std::move(v3));
  std::vector<int> indices;
  indices.reserve(tris.size() * 3);
  for (const LineDrawerTri& t : tris) indices.insert(indices.end(), {t.a, t.b, t.c});
  m.SetTriangles(std::move(indices));
  m.SetUVs(0, uvs);
  // Looked up until found, so a filter added after the first build is picked up by a later one.
  if (!filter_) filter_ = GetComponent<host::MeshFilter>();
  if (filter_) filter_->SetMesh(mesh_);
}
