/*
 * Answers the questions a boolean operation asks of a triangle: its normal and area, the
 * attributes of a new vertex at a cut point, and where it lies relative to another object.
 * Classification first tries simpleClassify, which reads the corners' status; rayTraceClassify
 * instead casts a ray from the centre along the normal and judges the nearest face it meets. That
 * search relies on hasPoint, which projects a triangle onto a coordinate plane and compares the
 * point with each edge. Faces point at vertices they do not own, except for clones.
 */
#include "framework/geometry/face.h"

#include <cmath>
#include <limits>

#include "framework/geometry/line.h"
#include "framework/geometry/object3d.h"

namespace Plomark {

Vector3d Face::getNormal() const {
  const Point3d p1 = v1->getPosition(), p2 = v2->getPosition(), p3 = v3->getPosition();
  Vector3d n;
  n.cross(Difference(p2, p1), Difference(p3, p1));
  return n.normalize();
}

double Face::getArea() const {
  const Point3d p1 = v1->getPosition();
  const Vector3d a = Difference(v2->getPosition(), p1), b = Difference(v3->getPosition(), p1);
  return a.length() * b.length() * std::sin(a.angle(b)) / 2.0;
}

bool Face::equals(const Face& face) const {
  const bool same = v1->equals(*face.v1) && v2->equals(*face.v2) && v3->equals(*face.v3);
  const bool turned1 = v1->equals(*face.v2) && v2->equals(*face.v3) && v3->equals(*face.v1);
  const bool turned2 = v1->equals(*face.v3) && v2->equals(*face.v1) && v3->equals(*face.v2);
  return same || turned1 || turned2;
}

// The copied corners live in a heap array owned by the new face, and its pointers aim into that
// array. The safety counter is not copied and starts at 0.
std::unique_ptr<Face> Face::Clone() const {
  auto copy = std::make_unique<Face>();
  copy->ownCorners_ = std::make_unique<std::array<Vertex, 3>>(std::array<Vertex, 3>{v1->Clone(), v2->Clone(), v3->Clone()});
  copy->v1 = &(*copy->ownCorners_)[0];
  copy->v2 = &(*copy->ownCorners_)[1];
  copy->v3 = &(*copy->ownCorners_)[2];
  copy->status = status;
  return copy;
}

std::string Face::toString() const { return v1->toString() + "\n" + v2->toString() + "\n" + v3->toString(); }

std::array<Vertex*, 3> Face::GetVerticesByLargestEdge() const {
  const double d12 = v1->getPosition().distance(v2->getPosition());
  const double d23 = v2->getPosition().distance(v3->getPosition());
  const double d31 = v3->getPosition().distance(v1->getPosition());
  // The strict comparisons let ties fall through: if d12 and d23 tie for longest, the second test
  // picks v2-v3, and three equal edges give v3-v1. The cyclic order of the corners is kept in each
  // case.
  if (d12 > d23 && d12 > d31) return {v1, v2, v3};
  if (d23 > d31) return {v2, v3, v1};
  return {v3, v1, v2};
}

Vertex Face::CreateVertexAverageInterpolated(const Point3d& p, int s) const {
  Vertex v = AverageInterpolated(p, s);
  // The attributes come from the blends, the position stays the cut's own:
  // a blend that snaps to a corner or to the long edge moves the point by
  // up to the tolerance, and the other object, cut at the exact point, would
  // then no longer meet this one there.
  v.x = p.x;
  v.y = p.y;
  v.z = p.z;
  return v;
}

Vertex Face::AverageInterpolated(const Point3d& p, int s) const {
  constexpr double tol = Vertex::TOL;
  const auto [va, vb, vo] = GetVerticesByLargestEdge();
  const Point3d a = va->getPosition(), b = vb->getPosition(), o = vo->getPosition();
  if (o.distance(p) <= tol) return Vertex(*vo, s);
  Point3d e, f;
  e.nearestToEdge(a, b, p, tol);
  f.nearestToEdge(a, b, o, tol);
  // The heights of p and of the opposite corner above the long edge.
  const double hp = p.distance(e), ho = o.distance(f);
  if (ho <= tol) return Vertex(*vo, s);
  // At equal heights the line through both runs parallel to the long edge, and the division below
  // would be by almost zero.
  if (std::abs(ho - hp) <= tol) return Vertex(*vo, s);
  // Q: where the line from the opposite corner through p meets the long edge.
  const double t = ho * f.distance(e) / (ho - hp);
  // Similar triangles give Q's distance t from f, laid off on the side where p lies. With a = (0,
  // 0), b = (4, 0), o = (1, 2) and p = (2, 1): ho = 2, hp = 1, t = 2 * 1 / (2 - 1) = 2 and q = 1 +
  // 2 = 3, so Q = (3, 0), at 3/4 of the edge.
  const double fa = f.distance(a);
  const double q = fa <= e.distance(a) ? fa + t : fa - t;
  const double l = b.distance(a);
  const Vertex atQ = (l <= tol || q <= tol) ? Vertex(*va, s) : Vertex::interpolate(*va, *vb, q / l, s);
  const double dp = atQ.getPosition().distance(p);
  if (dp < tol) return Vertex(atQ, s);
  const double dO = atQ.getPosition().distance(o);
  // The fraction is 0 at Q and 1 at the opposite corner; in the example above p lies halfway.
  if (dO >= tol) return Vertex::interpolate(atQ, *vo, dp / dO, s);
  return Vertex(*vo, s);
}

Vertex Face::CreateVertexAverageInterpolated2(const Point3d& p, int s) const {
  const Vertex a = Vertex::interpolateNearest(*v1, *v2, p, s);
  const Vertex b = Vertex::interpolateNearest(*v1, *v3, p, s);
  const Vertex c = Vertex::interpolateNearest(*v2, *v3, p, s);
  const double da = a.getPosition().distance(p), db = b.getPosition().distance(p), dc = c.getPosition().distance(p);
  // A point on an edge takes that edge's blend, which also keeps the reciprocals below from
  // dividing by zero. Otherwise the nearer edge weighs more.
  if (da <= Vertex::TOL) return Vertex(a, s);
  if (db <= Vertex::TOL) return Vertex(b, s);
  if (dc <= Vertex::TOL) return Vertex(c, s);
  return Vertex::interpolateBallanceOf(a, 1.0 / da, b, 1.0 / db, c, 1.0 / dc, p, s);
}

// The first corner marked INSIDE or OUTSIDE decides for the whole face, which holds only if the
// face does not cross the other object's surface. On false the status is unchanged. The value is
// copied as it is, so the constants of Vertex and Face must agree.
bool Face::simpleClassify() {
  for (const Vertex* v : {v1, v2, v3}) {
    if (v->getStatus() == Vertex::INSIDE || v->getStatus() == Vertex::OUTSIDE) {
      status = v->getStatus();
      return true;
    }
  }
  return false;
}

void Face::rayTraceClassify(Object3D& other) {
  const Point3d p1 = v1->getPosition(), p2 = v2->getPosition(), p3 = v3->getPosition();
  const Point3d centre((p1.x + p2.x + p3.x) / 3.0, (p1.y + p2.y + p3.y) / 3.0, (p1.z + p2.z + p3.z) / 3.0);
  Line ray(getNormal(), centre);
  // The counters live on the other object's faces, so an earlier call may have left counts there.
  for (int i = 0; i < other.getNumFaces(); ++i) other.getFace(i)->safetyCounter = 0;

  Face* closest = nullptr;
  double closestDistance = 0.0;
  bool firstPass = true;
  bool again = true;
  while (again) {
    again = false;
    closestDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < other.getNumFaces(); ++i) {
      Face* f = other.getFace(i);
      if (f->status == NOTUSED) continue;
      // Limits the retries: after its 25th nudge a face is left out, so the outer loop ends.
      if (!firstPass && f->safetyCounter > 24) continue;
      const Vector3d fn = f->getNormal();
      const double dot = fn.dot(ray.getDirection());
      const std::optional<Point3d> hit = ray.computePlaneIntersection(fn, f->v1->getPosition());
      if (!hit) continue;
      const double dist = ray.computePointToPointDistance(*hit);
      if (std::abs(dist) < TOL && std::abs(dot) < TOL) {
        // The ray lies in the plane of f: cast again in a nudged direction.
        ray.perturbDirection();
        ++f->safetyCounter;
        again = true;
        break;
      }
      if (std::abs(dist) < TOL && std::abs(dot) > TOL) {
        // The centre lies in the plane of f. If it is also within the triangle, no hit can be
        // closer and the search stops.
        if (f->hasPoint(*hit)) {
          closest = f;
          closestDistance = 0.0;
          break;
        }
        continue;
      }
      if (std::abs(dot) > TOL && dist > TOL && dist < closestDistance && f->hasPoint(*hit)) {
        closest = f;
        closestDistance = dist;
      }
    }
    firstPass = false;
  }

  if (closest == nullptr) {
    status = OUTSIDE;
    return;
  }
  // Leaving through a face means the ray began inside. From the middle of a cube, a ray along +x
  // meets the face whose normal is +x, so dot = 1 and INSIDE; from outside it first meets the -x
  // face, so dot = -1 and OUTSIDE. At distance zero the faces touch, and the sign tells whether
  // their normals agree.
  const double dot = closest->getNormal().dot(ray.getDirection());
  if (std::abs(closestDistance) < TOL) {
    if (dot > TOL) {
      status = SAME;
    } else if (dot < -TOL) {
      status = OPPOSITE;
    }
  } else if (dot > TOL) {
    status = INSIDE;
  } else if (dot < -TOL) {
    status = OUTSIDE;
  }
}

bool Face::hasPoint(const Point3d& p) const {
  const Vector3d n = getNormal();
  int (*position)(const Point3d&, const Point3d&, const Point3d&) = &linePositionInZ;
  // Projects along an axis on which the normal has a component, so that the triangle does not
  // collapse into a line.
  if (std::abs(n.x) > TOL) {
    position = &linePositionInX;
  } else if (std::abs(n.y) > TOL) {
    position = &linePositionInY;
  }
  const Point3d a = v1->getPosition(), b = v2->getPosition(), c = v3->getPosition();
  const int r1 = position(p, a, b), r2 = position(p, b, c), r3 = position(p, c, a);
  if (r1 == ON || r2 == ON || r3 == ON) return true;
  const bool up = r1 == UP || r2 == UP || r3 == UP;
  const bool down = r1 == DOWN || r2 == DOWN || r3 == DOWN;
  // Inside, one edge passes above p and another below. For (0, 0), (4, 0), (0, 4) and p = (1, 1),
  // the edges pass at 0 (DOWN) and 3 (UP), and the upright one gives NONE. For p = (1, 5) both are
  // DOWN, so p is outside.
  return up && down;
}

namespace {

// Where the edge a-b passes relative to p in a projection: `run` is the axis
// along which the edge is followed, `value` the one compared.
int LinePosition(double pRun, double pValue, double aRun, double aValue, double bRun, double bValue) {
  // An edge at right angles to the run axis has no slope to compute; the other two edges decide.
  if (std::abs(aRun - bRun) <= Face::TOL) return Face::NONE;
  if (!((pRun >= aRun && pRun <= bRun) || (pRun <= aRun && pRun >= bRun))) return Face::NONE;
  const double slope = (bValue - aValue) / (bRun - aRun);
  const double offset = aValue - slope * aRun;
  const double value = slope * pRun + offset;
  if (value > pValue + Face::TOL) return Face::UP;
  if (value < pValue - Face::TOL) return Face::DOWN;
  return Face::ON;
}

}  // namespace

int Face::linePositionInX(const Point3d& p, const Point3d& a, const Point3d& b) {
  return LinePosition(p.y, p.z, a.y, a.z, b.y, b.z);
}

int Face::linePositionInY(const Point3d& p, const Point3d& a, const Point3d& b) {
  return LinePosition(p.x, p.z, a.x, a.z, b.x, b.z);
}

int Face::linePositionInZ(const Point3d& p, const Point3d& a, const Point3d& b) {
  return LinePosition(p.x, p.y, a.x, a.y, b.x, b.y);
}

}  // namespace Plomark
