/*
 * Compares, classifies and blends mesh corners. addAdjacentVertex builds the neighbour graph, and
 * mark spreads a status through it. The interpolating functions make new corners on an edge or
 * from three weighted corners, without neighbours. Neighbours are plain pointers that a vertex
 * does not own, so they must stay valid for as long as mark may follow them.
 */
#include "framework/geometry/vertex.h"

#include <cmath>
#include <stdexcept>

#include "host/text/number_format.h"

namespace Plomark {

void Vertex::setStatus(int s) {
  // Other values, such as 0 or 5, are ignored and the old status stays.
  if (s >= UNKNOWN && s <= BOUNDARY) status = s;
}

bool Vertex::equals(const Vertex& other) const {
  if (&other == this) return true;
  return std::abs(x - other.x) < TOL && std::abs(y - other.y) < TOL && std::abs(z - other.z) < TOL &&
         color.equals(other.color, TOL) && normal.near(other.normal, TOL_NORMAL) && uvm.near(other.uvm, TOL_UV);
}

// Links one way only: the link back takes a second call, on v. The search keeps a neighbour from
// being listed twice.
void Vertex::addAdjacentVertex(Vertex* v) {
  for (const Vertex* known : adjacentVertices_) {
    if (known == v) return;
  }
  adjacentVertices_.push_back(v);
}

void Vertex::mark(int s) {
  // The starting vertex takes the status whatever it had before; only the vertices reached from it
  // must be UNKNOWN.
  status = s;
  if (s == UNKNOWN) return;
  std::vector<Vertex*> pending{this};
  while (!pending.empty()) {
    Vertex* v = pending.back();
    pending.pop_back();
    for (Vertex* next : v->adjacentVertices_) {
      if (next->status != UNKNOWN) continue;
      // Set on pushing, not on popping, so a vertex reached by two paths is queued once and loops
      // in the graph come to an end.
      next->status = s;
      pending.push_back(next);
    }
  }
}

Vertex Vertex::Clone() const {
  // The copy constructor would drop the neighbours silently; here that is an error.
  if (!adjacentVertices_.empty()) throw std::logic_error("CLONE of adjacents! ");
  return Vertex(*this);
}

std::string Vertex::toString() const {
  using host::text::ToString;
  return "(" + ToString(x) + ", " + ToString(y) + ", " + ToString(z) + ")";
}

namespace {

double Blend(double a, double b, double ratio) { return a + ratio * (b - a); }

Tuple3d Blend(const Tuple3d& a, const Tuple3d& b, double ratio) {
  return Tuple3d(Blend(a.x, b.x, ratio), Blend(a.y, b.y, ratio), Blend(a.z, b.z, ratio));
}

}  // namespace

Vertex Vertex::interpolate(const Vertex& v1, const Vertex& v2, double ratio, int s) {
  // Ratios at or past an end give a copy of that end, so nothing is extrapolated: -0.2 gives v1
  // and 1.3 gives v2.
  if (ratio <= TOL_NORMAL) return Vertex(v1, s);
  if (ratio >= 1.0 - TOL_NORMAL) return Vertex(v2, s);
  const Point3d position(Blend(v1.getPosition(), v2.getPosition(), ratio));
  const Vector3d c(Blend(v1.color.vector(), v2.color.vector(), ratio));
  // Not brought back to unit length: halfway between (1, 0, 0) and (0, 1, 0) it is (0.5, 0.5, 0).
  const Vector3d n(Blend(v1.normal, v2.normal, ratio));
  Point3d uv = v1.uvm;
  // Attributes of two materials are never blended: the first one's stay.
  if (std::abs(v1.uvm.z - v2.uvm.z) <= TOL_M) {
    uv = Point3d(Blend(v1.uvm, v2.uvm, ratio));
    // Indices less than TOL_M apart count as one material, and the blend must not shift the index.
    uv.z = v1.uvm.z;
  }
  return Vertex(position, c.color(), n, uv, s);
}

Vertex Vertex::interpolateNearest(const Vertex& v1, const Vertex& v2, const Point3d& p, int s) {
  const Point3d a = v1.getPosition(), b = v2.getPosition();
  const double l = a.distance(b);
  // The projection of p as a fraction of the edge: for a (0, 0, 0), b (4, 0, 0) and p (1, 2, 0) it
  // is 4 / 4 / 4 = 0.25. An edge of almost no length gives v1.
  const double ratio = l <= 1e-10 ? 0.0 : (Difference(p, a).dot(Difference(b, a)) / l) / l;
  return interpolate(v1, v2, ratio, s);
}

Vertex Vertex::interpolateBallanceOf(const Vertex& v1, double w1, const Vertex& v2, double w2, const Vertex& v3,
                                     double w3, const std::optional<Point3d>& p, int s) {
  // The weights need not add up to 1: with 1, 1 and 2, v3 counts for half.
  const double sum = w1 + w2 + w3;
  if (sum <= TOL_NORMAL) return Vertex(v1, s);
  const double f = 1.0 / sum;
  auto mean = [&](const Tuple3d& a, const Tuple3d& b, const Tuple3d& c) {
    return Tuple3d((a.x * w1 + b.x * w2 + c.x * w3) * f, (a.y * w1 + b.y * w2 + c.y * w3) * f,
                   (a.z * w1 + b.z * w2 + c.z * w3) * f);
  };
  // A given p replaces the position only; the attributes still follow the weights.
  const Point3d position = p ? *p : Point3d(mean(v1.getPosition(), v2.getPosition(), v3.getPosition()));
  const Vector3d c(mean(v1.color.vector(), v2.color.vector(), v3.color.vector()));
  // The factor f is left out, since normalize sets the length anyway.
  Vector3d n(v1.normal.x * w1 + v2.normal.x * w2 + v3.normal.x * w3,
             v1.normal.y * w1 + v2.normal.y * w2 + v3.normal.y * w3,
             v1.normal.z * w1 + v2.normal.z * w2 + v3.normal.z * w3);
  n.normalize();
  Point3d uv = v1.uvm;
  if (std::abs(v1.uvm.z - v2.uvm.z) <= TOL_M && std::abs(v1.uvm.z - v3.uvm.z) <= TOL_M) {
    uv = Point3d(mean(v1.uvm, v2.uvm, v3.uvm));
    uv.z = v1.uvm.z;
  }
  return Vertex(position, c.color(), n, uv, s);
}

}  // namespace Plomark
