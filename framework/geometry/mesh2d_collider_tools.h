#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"

namespace host {
class Component;
class MeshFilter;
class PolygonCollider2D;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// A mesh filter and a polygon collider held for scene data.
class Mesh2DColliderComponent : public host::Component {
 public:
  host::Ref<host::MeshFilter> filter;
  host::Ref<host::PolygonCollider2D> polyCollider;
  void Start() override {}
};

// Turns a flat mesh into the paths of a 2D polygon collider: the outer
// edges of its triangles chained into closed outlines, points on straight
// runs dropped.
class Mesh2DColliderTools {
 public:
  // An edge from a to b; equal to another with the same ends either way round.
  struct Edge2D {
    host::Vector2 a;
    host::Vector2 b;
    bool Equals(const Edge2D& other) const;
    std::size_t GetHashCode() const;
    std::string ToString() const;
    friend bool operator==(const Edge2D& x, const Edge2D& y) { return x.Equals(y); }
  };
  struct EdgeHash {
    std::size_t operator()(const Edge2D& e) const { return e.GetHashCode(); }
  };
  // Each edge with the number of triangles using it, in the order the edges were first met.
  class EdgeCounts {
   public:
    void Add(const Edge2D& edge);
    const std::vector<std::pair<Edge2D, int>>& entries() const { return entries_; }
    int CountOf(const Edge2D& edge) const;

   private:
    std::vector<std::pair<Edge2D, int>> entries_;
    std::unordered_map<Edge2D, std::size_t, EdgeHash> index_;
  };

  host::MeshFilter* filter = nullptr;
  host::PolygonCollider2D* polyCollider = nullptr;

  // The filter and the collider of the component's object (either may be missing).
  explicit Mesh2DColliderTools(const host::Component* component);
  Mesh2DColliderTools(host::MeshFilter* filter_, host::PolygonCollider2D* polyCollider_)
      : filter(filter_), polyCollider(polyCollider_) {}

  static void ConvertIt(const host::Component* component);
  static void ConvertIt(host::MeshFilter* filter, host::PolygonCollider2D* polyCollider);

  void CreatePolygon2DColliderPoints();
  // None (false) when the filter has no mesh.
  bool BuildEdgesFromMesh(EdgeCounts& out) const;
  static std::vector<Edge2D> GetOuterEdges(const EdgeCounts& allEdges);
  static std::vector<std::vector<host::Vector2>> BuildColliderPaths(const EdgeCounts& allEdges);
  void ApplyPathsToPolygonCollider(const std::vector<std::vector<host::Vector2>>& paths) const;
};

void RegisterMesh2DColliderTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
