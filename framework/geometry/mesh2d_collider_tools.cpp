/*
 * Derives the outline of a flat mesh and hands it to a polygon collider. Triangle sides are
 * counted by position, those counted once are chained into paths, and points on straight runs are
 * removed before the collider receives them. The conversion does nothing when the filter, its mesh
 * or the collider is missing, so existing paths then stay as they are.
 */
#include "framework/geometry/mesh2d_collider_tools.h"

#include <functional>

#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/physics2d/collider2d.h"
#include "host/render/mesh.h"
#include "host/text/number_format.h"

namespace Zelvo::Visuals {

using host::Vector2;

namespace {

// The shift makes the order of the coordinates count, so (1, 2) and (2, 1) normally hash apart.
std::size_t PointHash(const Vector2& p) {
  const std::size_t hx = std::hash<float>()(p.x), hy = std::hash<float>()(p.y);
  return hx ^ (hy << 2);
}

// Twice the signed area of the triangle, about zero when the points are on one line.
bool OnOneLine(const Vector2& a, const Vector2& b, const Vector2& c) {
  const float value = c.x * (a.y - b.y) + a.x * (b.y - c.y) + b.x * (c.y - a.y);
  return host::Mathf::Approximately(value, 0.0f);
}

// Tests each point against the last one kept, not its direct predecessor, and the final point
// against the first. The first point is kept untested, even on a straight run. A repeated point
// spans no area and is dropped.
std::vector<Vector2> Cleaned(const std::vector<Vector2>& points) {
  std::vector<Vector2> kept;
  if (points.empty()) return kept;
  kept.push_back(points.front());
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vector2& next = i + 1 < points.size() ? points[i + 1] : points.front();
    if (!OnOneLine(kept.back(), points[i], next)) kept.push_back(points[i]);
  }
  return kept;
}

}  // namespace

bool Mesh2DColliderTools::Edge2D::Equals(const Edge2D& other) const {
  return (a == other.a && b == other.b) || (a == other.b && b == other.a);
}

// Exclusive or ignores the order of the ends, as Equals does; equal edges must hash alike for the
// index map to find them.
std::size_t Mesh2DColliderTools::Edge2D::GetHashCode() const { return PointHash(a) ^ PointHash(b); }

std::string Mesh2DColliderTools::Edge2D::ToString() const {
  using host::text::ToString;
  return "[" + ToString(a.x) + "," + ToString(a.y) + "->" + ToString(b.x) + "," + ToString(b.y) + "]";
}

void Mesh2DColliderTools::EdgeCounts::Add(const Edge2D& edge) {
  // The size is the slot a new edge is about to take. A known edge keeps its old slot and the
  // direction in which it was first met.
  auto [it, added] = index_.try_emplace(edge, entries_.size());
  if (added)
    entries_.emplace_back(edge, 1);
  else
    ++entries_[it->second].second;
}

int Mesh2DColliderTools::EdgeCounts::CountOf(const Edge2D& edge) const {
  auto it = index_.find(edge);
  return it == index_.end() ? 0 : entries_[it->second].second;
}

Mesh2DColliderTools::Mesh2DColliderTools(const host::Component* component) {
  if (component == nullptr) return;
  filter = component->gameObject().GetComponent<host::MeshFilter>();
  polyCollider = component->gameObject().GetComponent<host::PolygonCollider2D>();
}

void Mesh2DColliderTools::ConvertIt(const host::Component* component) {
  Mesh2DColliderTools(component).CreatePolygon2DColliderPoints();
}

void Mesh2DColliderTools::ConvertIt(host::MeshFilter* filter, host::PolygonCollider2D* polyCollider) {
  Mesh2DColliderTools(filter, polyCollider).CreatePolygon2DColliderPoints();
}

void Mesh2DColliderTools::CreatePolygon2DColliderPoints() {
  if (filter == nullptr || polyCollider == nullptr) return;
  EdgeCounts edges;
  if (!BuildEdgesFromMesh(edges)) return;
  ApplyPathsToPolygonCollider(BuildColliderPaths(edges));
}

// Drops z and stores positions instead of vertex indices, so triangles with separate vertices at
// the same place still share an edge. Counts are added to whatever the output already holds.
bool Mesh2DColliderTools::BuildEdgesFromMesh(EdgeCounts& out) const {
  if (filter == nullptr || !filter->sharedMesh()) return false;
  const host::Mesh& mesh = *filter->sharedMesh();
  const auto& v = mesh.vertices();
  const auto& t = mesh.triangles();
  const int n = mesh.vertexCount();
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    // A triangle with an index outside the vertex list is skipped whole.
    if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) continue;
    const Vector2 p0 = v[t[i]].XY(), p1 = v[t[i + 1]].XY(), p2 = v[t[i + 2]].XY();
    out.Add({p0, p1});
    out.Add({p1, p2});
    out.Add({p2, p0});
  }
  return true;
}

std::vector<Mesh2DColliderTools::Edge2D> Mesh2DColliderTools::GetOuterEdges(const EdgeCounts& allEdges) {
  std::vector<Edge2D> outer;
  // A side between two triangles is counted twice; one on the rim or round a hole only once.
  for (const auto& [edge, count] : allEdges.entries())
    if (count == 1) outer.push_back(edge);
  return outer;
}

// Grows one path at a time at both ends until a whole pass adds nothing, then starts the next from
// the first edge left. Edges join only head to tail and are never turned round, so an outline
// comes out whole only if its triangles are wound alike.
std::vector<std::vector<Vector2>> Mesh2DColliderTools::BuildColliderPaths(const EdgeCounts& allEdges) {
  std::vector<Edge2D> outer = GetOuterEdges(allEdges);
  std::vector<std::vector<Edge2D>> paths;
  bool hasCurrent = false;
  while (!outer.empty()) {
    if (!hasCurrent) {
      paths.push_back({outer.front()});
      outer.erase(outer.begin());
      hasCurrent = true;
    }
    std::vector<Edge2D>& current = paths.back();
    bool moved = false;
    for (std::size_t i = 0; i < outer.size();) {
      if (outer[i].b == current.front().a) {
        current.insert(current.begin(), outer[i]);
      } else if (outer[i].a == current.back().b) {
        current.push_back(outer[i]);
      } else {
        ++i;
        continue;
      }
      // The next edge slides into this slot, so the index stays.
      outer.erase(outer.begin() + static_cast<std::ptrdiff_t>(i));
      moved = true;
    }
    if (!moved) hasCurrent = false;
  }
  std::vector<std::vector<Vector2>> result;
  for (const std::vector<Edge2D>& path : paths) {
    std::vector<Vector2> points;
    // The start of each edge is enough: in a closed path the last edge ends where the first
    // begins.
    for (const Edge2D& e : path) points.push_back(e.a);
    result.push_back(Cleaned(points));
  }
  return result;
}

void Mesh2DColliderTools::ApplyPathsToPolygonCollider(const std::vector<std::vector<Vector2>>& paths) const {
  if (polyCollider == nullptr) return;
  // The count comes first so that every index set below exists, and paths left from an earlier,
  // longer outline go.
  polyCollider->SetPathCount(static_cast<int>(paths.size()));
  for (std::size_t i = 0; i < paths.size(); ++i) polyCollider->SetPath(static_cast<int>(i), paths[i]);
}

void RegisterMesh2DColliderTypes(host::TypeRegistry& registry) {
  host::Reflect<Mesh2DColliderComponent>(registry, "Mesh2DColliderComponent", "Component")
      .Field("filter", &Mesh2DColliderComponent::filter)
      .Field("polyCollider", &Mesh2DColliderComponent::polyCollider);
}

}  // namespace Zelvo::Visuals
