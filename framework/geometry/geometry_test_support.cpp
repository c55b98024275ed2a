/*
 * Builds solids from primitive tables and measures finished ones through their vertex and index
 * lists. The closedness check welds close positions into shared ids, cuts triangle sides at the
 * vertices lying on them, and compares how often each piece runs one way and the other. The volume
 * is a plain sum over the triangles and needs no welding.
 */
#include "framework/geometry/geometry_test_support.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "framework/geometry/primitive_tables.h"
#include "framework/geometry/vertex.h"

namespace Plomark::testing {

// Scaling comes before the rotation, so it acts along the table's own axes, and the offset is
// added last.
Solid PoseTable(const std::vector<Point3d>& vertices, const std::vector<int>& indices, const Point3d& scale,
                const std::array<double, 9>& r, const Point3d& offset) {
  std::vector<Point3d> posed;
  posed.reserve(vertices.size());
  for (const Point3d& v : vertices) {
    const double x = v.x * scale.x, y = v.y * scale.y, z = v.z * scale.z;
    posed.emplace_back(r[0] * x + r[1] * y + r[2] * z + offset.x, r[3] * x + r[4] * y + r[5] * z + offset.y,
                       r[6] * x + r[7] * y + r[8] * z + offset.z);
  }
  Solid solid;
  solid.setData(posed, indices, Color3f(1.0, 1.0, 1.0), Vector3d(), Point3d());
  return solid;
}

Solid UnitCube(const Point3d& offset) {
  const PrimitiveTable& box = BoxTable();
  return PoseTable(box.vertices, box.indices, Point3d(1, 1, 1), {1, 0, 0, 0, 1, 0, 0, 0, 1},
                   Point3d(offset.x + 0.5, offset.y + 0.5, offset.z + 0.5));
}

namespace {

// Gives each position the index of its group's representative, by union-find. Groups grow through
// chains: two points further apart than TOL share an id when points between them link up.
std::vector<int> Weld(const std::vector<Point3d>& positions) {
  std::vector<int> parent(positions.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto root = [&](int i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  };
  std::vector<int> order(positions.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return positions[a].x < positions[b].x; });
  for (size_t k = 0; k < order.size(); ++k) {
    for (size_t m = k + 1; m < order.size(); ++m) {
      const Point3d &p = positions[order[k]], &q = positions[order[m]];
      // Sorted by x, so every later point is at least this far away too.
      if (q.x - p.x >= Vertex::TOL) break;
      if (p.near(q, Vertex::TOL)) parent[root(order[m])] = root(order[k]);
    }
  }
  std::vector<int> id(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) id[i] = root(static_cast<int>(i));
  return id;
}

}  // namespace

std::string ClosedProblem(const Solid& solid) {
  const std::vector<Point3d>& positions = solid.vertices();
  const std::vector<int> id = Weld(positions);
  const std::vector<int>& indices = solid.indices();
  std::vector<int> used;
  for (int i : indices) used.push_back(id[i]);
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());

  // Where one object's cut meets the other's uncut edge, the edge passes
  // through a vertex of the other side (a T-junction): such an edge counts
  // as its pieces between the vertices lying on it.
  std::map<std::pair<int, int>, int> edges;
  // Counts the side from a to b as directed pieces. The parameter t is a vertex's place along the
  // side, 0 at a and 1 at b; those strictly between and within TOL of the line cut it. Vertices at
  // 0.7 and 0.3 are sorted first, giving a to 0.3, 0.3 to 0.7, 0.7 to b.
  auto addEdge = [&](int a, int b) {
    const Point3d& pa = positions[a];
    const Vector3d ab = Difference(positions[b], pa);
    const double length = ab.length();
    std::vector<std::pair<double, int>> on;
    for (int c : used) {
      if (c == a || c == b) continue;
      const Vector3d ac = Difference(positions[c], pa);
      const double t = ac.dot(ab) / (length * length);
      if (t <= 0.0 || t >= 1.0) continue;
      Vector3d off = ac;
      off.sub(Vector3d(ab.x * t, ab.y * t, ab.z * t));
      if (off.length() < Vertex::TOL) on.emplace_back(t, c);
    }
    std::sort(on.begin(), on.end());
    int from = a;
    for (const auto& [t, c] : on) {
      ++edges[{from, c}];
      from = c;
    }
    ++edges[{from, b}];
  };
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const int a = id[indices[t]], b = id[indices[t + 1]], c = id[indices[t + 2]];
    // A sliver whose corners weld together has its two edges along one
    // line, one each way: nothing to pair with the rest.
    if (a == b || b == c || c == a) continue;
    addEdge(a, b);
    addEdge(b, c);
    addEdge(c, a);
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    // Both directions are visited, so a pair with unequal counts adds two. A lone triangle has
    // three pieces without a partner: "3 of 3".
    if (back == edges.end() || back->second != count) ++open;
  }
  if (open > 0) return std::to_string(open) + " of " + std::to_string(edges.size()) + " edges are not closed";
  return "";
}

// Each term is six times the signed volume of the tetrahedron from the origin to one triangle:
// corners (1,0,0), (0,1,0), (0,0,1) add 1, so 1/6. The surface must be closed for the origin's
// place to cancel out.
double Volume(const Solid& solid) {
  const std::vector<Point3d>& p = solid.vertices();
  const std::vector<int>& indices = solid.indices();
  double sum = 0.0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Point3d &a = p[indices[t]], &b = p[indices[t + 1]], &c = p[indices[t + 2]];
    Vector3d n;
    n.cross(b, c);
    sum += n.dot(a);
  }
  return sum / 6.0;
}

}  // namespace Plomark::testing
