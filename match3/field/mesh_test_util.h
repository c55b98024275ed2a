/*
 * Compares generated meshes by the bounds of their quads, so a test need not know in which order
 * the quads were built. QuadIndices splits the triangle list into quads, BoundsOf turns the
 * indices of one quad into a box, and HasBox and UV2Of search by such boxes. Positions and boxes
 * are compared within kTolerance.
 */
#pragma once
// Reading generated meshes back in the board mesh tests.

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/mesh.h"

namespace mesh_test {

constexpr float kTolerance = 1e-5f;

// z is compared exactly: a flat mesh should carry 0 there, not a rounded value.
inline void ExpectNear(const host::Vector3& v, float x, float y) {
  EXPECT_NEAR(v.x, x, kTolerance);
  EXPECT_NEAR(v.y, y, kTolerance);
  EXPECT_EQ(v.z, 0.0f);
}
inline void ExpectNear(const host::Vector2& v, float x, float y) {
  EXPECT_NEAR(v.x, x, kTolerance);
  EXPECT_NEAR(v.y, y, kTolerance);
}

// The first n vertices of a mesh with their channels.
inline host::Mesh Prefix(const host::Mesh& mesh, int n) {
  // n must not exceed the vertex count or the length of either uv channel, since the iterators are
  // not checked. Triangles are not copied.
  host::Mesh result;
  result.SetVertices({mesh.vertices().begin(), mesh.vertices().begin() + n});
  result.SetUVs(0, {mesh.uv().begin(), mesh.uv().begin() + n});
  result.SetUVs(1, {mesh.uv2().begin(), mesh.uv2().begin() + n});
  return result;
}

struct Box {
  float xMin, xMax, yMin, yMax;
};

inline bool Near(const Box& a, const Box& b) {
  return std::abs(a.xMin - b.xMin) < kTolerance && std::abs(a.xMax - b.xMax) < kTolerance &&
         std::abs(a.yMin - b.yMin) < kTolerance && std::abs(a.yMax - b.yMax) < kTolerance;
}

// The vertex indices of each quad (every six triangle indices).
inline std::vector<std::vector<int>> QuadIndices(const host::Mesh& mesh) {
  std::vector<std::vector<int>> result;
  const std::vector<int>& t = mesh.triangles();
  for (std::size_t i = 0; i + 6 <= t.size(); i += 6) {
    // The set drops the two repeated corners and sorts the rest: 0, 1, 2, 3, 2, 1 becomes 0, 1, 2,
    // 3. Fewer than six indices left at the end are ignored.
    std::set<int> ids(t.begin() + static_cast<long>(i), t.begin() + static_cast<long>(i) + 6);
    result.emplace_back(ids.begin(), ids.end());
  }
  return result;
}

template <class Get>
Box BoundsOf(const std::vector<int>& ids, Get get) {
  // Starts inverted so that the first point sets all four edges; an empty list returns this
  // inverted box.
  Box b{1e9f, -1e9f, 1e9f, -1e9f};
  for (int id : ids) {
    const host::Vector2 p = get(id);
    b = {std::min(b.xMin, p.x), std::max(b.xMax, p.x), std::min(b.yMin, p.y), std::max(b.yMax, p.y)};
  }
  return b;
}

// The bounds of every quad, in triangle order.
inline std::vector<Box> Quads(const host::Mesh& mesh) {
  std::vector<Box> result;
  for (const auto& ids : QuadIndices(mesh))
    result.push_back(BoundsOf(ids, [&](int id) { return host::Vector2(mesh.vertices()[id].x, mesh.vertices()[id].y); }));
  return result;
}

inline bool HasBox(const std::vector<Box>& quads, const Box& box) {
  return std::any_of(quads.begin(), quads.end(), [&](const Box& q) { return Near(q, box); });
}

// The channel-1 rectangle of the quad with these bounds.
inline Box UV2Of(const host::Mesh& mesh, const Box& box) {
  // The first quad in triangle order with these bounds wins; its indices then read the second uv
  // channel.
  for (const auto& ids : QuadIndices(mesh)) {
    auto position = [&](int id) { return host::Vector2(mesh.vertices()[id].x, mesh.vertices()[id].y); };
    if (Near(BoundsOf(ids, position), box)) return BoundsOf(ids, [&](int id) { return mesh.uv2()[id]; });
  }
  // Fails the test without stopping it, and a box of zeros goes back to the caller.
  ADD_FAILURE() << "no such quad";
  return {};
}

inline bool RectNear(const Box& box, const host::Rect& r) {
  return Near(box, {r.XMin(), r.XMax(), r.YMin(), r.YMax()});
}

}  // namespace mesh_test
