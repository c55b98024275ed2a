/*
 * Turns a list of 2D points into a ribbon mesh, either as separate quads or as one joined thread
 * with optional smoothing. Edits only set a flag, and the next Update rebuilds the whole mesh, so
 * many edits in one frame cost one rebuild. Refresh picks the builder by connection type and
 * passes its vertices, texture coordinates and triangles to a mesh that is created once and
 * reused.
 */
#include "match3/field/line_mesh.h"

#include <cmath>
#include <utility>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/math/mathf.h"
#include "host/math/vector3.h"
#include "host/text/number_format.h"

using host::Vector2;

namespace {

// Shorter than this, a segment has no direction (the normalisation limit).
constexpr float kMinSegment = Vector2::kEpsilon;

// Repeated interpolation narrows four points to three, two and one. The result is p0 at t = 0 and
// p3 at t = 1.
Vector2 Bezier(const Vector2& p0, const Vector2& p1, const Vector2& p2, const Vector2& p3, float t) {
  const Vector2 a = Vector2::LerpUnclamped(p0, p1, t), b = Vector2::LerpUnclamped(p1, p2, t),
                c = Vector2::LerpUnclamped(p2, p3, t);
  const Vector2 d = Vector2::LerpUnclamped(a, b, t), e = Vector2::LerpUnclamped(b, c, t);
  return Vector2::LerpUnclamped(d, e, t);
}

// Expects the pair at the start of the quad in k and k + 1 and the pair at its end in k + 2 and k
// + 3, same side first. Both triangles then wind the same way; k = 4 gives (4, 5, 6) and (7, 6,
// 5).
void AddQuadTriangles(std::vector<Triangle>& triangles, int k) {
  triangles.emplace_back(k, k + 1, k + 2);
  triangles.emplace_back(k + 3, k + 2, k + 1);
}

}  // namespace

void Line::SetThickness(float value) {
  if (value == _thickness) return;
  _thickness = value;
  changed = true;
}

void Line::SetLoop(bool value) {
  if (value == _loop) return;
  _loop = value;
  changed = true;
}

host::MeshFilter* Line::filter() {
  if (!_filter) _filter = host::Ref<host::MeshFilter>(GetComponent<host::MeshFilter>());
  return _filter.get();
}

const std::shared_ptr<host::Mesh>& Line::mesh() {
  if (!_mesh) _mesh = std::make_shared<host::Mesh>("Line_" + host::text::ToString(gameObject().GetInstanceID()));
  return _mesh;
}

void Line::AddPoint(const Vector2& point) {
  points.push_back(point);
  changed = true;
}

void Line::ChangePoint(int id, const Vector2& point) {
  // An unknown index is ignored, and an unchanged point does not trigger a rebuild.
  if (id < 0 || id >= static_cast<int>(points.size()) || points[id] == point) return;
  points[id] = point;
  changed = true;
}

void Line::Clear() {
  points.clear();
  changed = true;
}

void Line::Awake() {
  if (_thickness != Thickness) {
    _thickness = Thickness;
    changed = true;
  }
}

void Line::Update() {
  if (!changed) return;
  Refresh();
  changed = false;
}

// Gives the ends of the line a neighbour. A loop wraps to the other end; an open line is extended
// straight on by mirroring, so for (0, 0) and (2, 0) index -1 gives (-2, 0) and index 2 gives (4,
// 0). Callers go at most one step outside the list.
Vector2 Line::GetPoint(int i, const std::vector<Vector2>& list) const {
  const int n = static_cast<int>(list.size());
  if (n == 0) return Vector2::Zero();
  if (n == 1) return list[0];
  if (i >= 0 && i < n) return list[i];
  if (i < 0) return _loop ? list[n - 1] : list[0] * 2.0f - list[1];
  return _loop ? list[0] : list[n - 1] * 2.0f - list[n - 2];
}

void Line::Refresh() {
  std::vector<host::Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Triangle> triangles;
  if (type == ConnectionType::Thread)
    BuildThread(vertices, uv, triangles);
  else
    BuildSegments(vertices, uv, triangles);

  const std::shared_ptr<host::Mesh>& m = mesh();
  // The old triangles and coordinates go first, so that a shorter vertex list never meets indices
  // left from the former shape.
  m->SetTriangles({});
  m->SetUVs(0, {});
  m->SetVertices(std::move(vertices));
  std::vector<int> indices;
  indices.reserve(triangles.size() * 3);
  for (const Triangle& t : triangles) indices.insert(indices.end(), {t.a, t.b, t.c});
  m->SetTriangles(std::move(indices));
  m->SetUVs(0, std::move(uv));
  if (host::MeshFilter* holder = filter())
    holder->SetMesh(m);
  else
    host::Log::Error("Line: Refresh: there is no mesh holder on " + gameObject().name());
}

void Line::BuildSegments(std::vector<host::Vector3>& vertices, std::vector<Vector2>& uv,
                         std::vector<Triangle>& triangles) const {
  const int n = static_cast<int>(points.size());
  int k = 0;
  for (int i = 0; i < n; ++i) {
    // A chain joins each point to the one before it, and a loop adds a quad at index 0 back to the
    // last point. Otherwise points are taken in pairs. Four points give 3 quads as a chain, 4 as a
    // looped chain and 2 as pairs.
    const bool quad = type == ConnectionType::Chain ? (i >= 1 || _loop) : (i % 2 == 1);
    if (!quad) continue;
    const Vector2 p0 = GetPoint(i - 1, points), p1 = GetPoint(i, points);
    const Vector2 d = Vector2::Perpendicular(p1 - p0).Normalized() * (_thickness / 2);
    for (const Vector2& v : {p0 + d, p0 - d, p1 + d, p1 - d}) vertices.emplace_back(v.x, v.y, 0.0f);
    uv.insert(uv.end(), {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)});
    AddQuadTriangles(triangles, k);
    k += 4;
  }
}

// Builds a curve that still passes through the given points. The caller must ensure more than two
// points and a smooth value above 1.
std::vector<Vector2> Line::Smoothed() const {
  const int n = static_cast<int>(points.size());
  std::vector<Vector2> handles(n, Vector2::Zero());
  for (int i = 1; i < n - 1; ++i) {
    const Vector2 toPrevious = (points[i - 1] - points[i]).Normalized();
    const Vector2 toNext = (points[i + 1] - points[i]).Normalized();
    const Vector2 normal = (toPrevious + toNext).Normalized();
    // The direction along the curve is perpendicular to the corner's bisector. Of the two choices,
    // the one facing the next point is kept. The end points keep a zero handle.
    Vector2 t(normal.y, -normal.x);
    if (Vector2::Angle(t, points[i + 1] - points[i]) > 90.0f) t = -t;
    handles[i] = t;
  }
  std::vector<Vector2> result;
  // Three points with smooth at 4 give 2 * 4 + 1 = 9 points: each segment adds its start and three
  // points between, and the last point follows at the end.
  result.reserve(static_cast<std::size_t>((n - 1) * smooth + 1));
  for (int i = 0; i < n - 1; ++i) {
    const float d = Vector2::Distance(points[i], points[i + 1]);
    const Vector2 c1 = points[i] + handles[i] * (d * smoothPower);
    // Handles face forward, so the one at the segment's end is subtracted to reach back into the
    // segment.
    const Vector2 c2 = points[i + 1] - handles[i + 1] * (d * smoothPower);
    result.push_back(points[i]);
    for (int j = 1; j < smooth; ++j)
      result.push_back(Bezier(points[i], c1, c2, points[i + 1], static_cast<float>(j) / static_cast<float>(smooth)));
  }
  result.push_back(points[n - 1]);
  return result;
}

void Line::BuildThread(std::vector<host::Vector3>& vertices, std::vector<Vector2>& uv,
                       std::vector<Triangle>& triangles) const {
  std::vector<Vector2> raw = smooth > 1 && points.size() > 2 ? Smoothed() : points;
  // A segment of no length has no direction to build a joint from; such
  // points are left out (and so is a closing segment of no length).
  std::vector<Vector2> S;
  S.reserve(raw.size());
  for (const Vector2& p : raw)
    if (S.empty() || Vector2::Distance(S.back(), p) >= kMinSegment) S.push_back(p);
  while (_loop && S.size() > 1 && Vector2::Distance(S.back(), S.front()) < kMinSegment) S.pop_back();

  float length = 0.0f;
  int k = 0;
  const int n = static_cast<int>(S.size());
  for (int i = 0; i < n; ++i) {
    const Vector2 a = (GetPoint(i - 1, S) - S[i]).Normalized();
    const Vector2 b = (GetPoint(i + 1, S) - S[i]).Normalized();
    Vector2 m = (a + b) * 0.5f;
    // On a straight run the two directions cancel out and leave no bisector, so the perpendicular
    // takes its place.
    if (m.SqrMagnitude() < Vector2::kEqualSqrDistance) m = Vector2::Perpendicular(a);
    m.Normalize();
    const float theta = Vector2::Angle(a, b);
    // w = thickness / cos(90 - theta/2) = thickness / sin(theta/2), limited.
    const float sine = std::cos((90.0f - theta / 2.0f) * host::Mathf::Deg2Rad);
    // A straight run has sine 1 and keeps the thickness; a right angle has about 0.707 and widens
    // it to about 1.414 times. Testing the product first avoids dividing by a sine near zero on a
    // sharp turn back.
    const float mitre = sine * kMitreLimit > 1.0f ? 1.0f / sine : kMitreLimit;
    const float w = _thickness * mitre;
    const Vector2 side = Vector2::Perpendicular(a);
    // Only the sign of the dot product survives the normalising. It keeps plus and minus on their
    // own sides of the ribbon when the line bends the other way; without it the ribbon would cross
    // over itself.
    const Vector2 off = (m * Vector2::Dot(side, m)).Normalized() * (w / 2.0f);
    const Vector2 minus = S[i] - off, plus = S[i] + off;
    vertices.emplace_back(minus.x, minus.y, 0.0f);
    vertices.emplace_back(plus.x, plus.y, 0.0f);
    if (i >= 1) length += Vector2::Distance(S[i - 1], S[i]);
    uv.emplace_back(1.0f, length);
    uv.emplace_back(0.0f, length);
    if (i >= 1) {
      AddQuadTriangles(triangles, k);
      // Neighbouring quads share a pair of vertices, so the index moves by two here and not by
      // four.
      k += 2;
    }
  }
  // The first pair is repeated and not reused, because V must be the full length at the closing
  // end but 0 at the start.
  if (_loop && n > 0) {
    const host::Vector3 first = vertices[0], second = vertices[1];
    vertices.push_back(first);
    vertices.push_back(second);
    AddQuadTriangles(triangles, k);
    length += Vector2::Distance(S[n - 1], S[0]);
    uv.emplace_back(1.0f, length);
    uv.emplace_back(0.0f, length);
  }
  // V runs from 0 to 1 along the ribbon; a ribbon of no length keeps V at 0.
  if (length > 0.0f)
    for (Vector2& t : uv) t.y /= length;
}
