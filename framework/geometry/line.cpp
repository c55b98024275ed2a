/*
 * Finds the line shared by two face planes and intersects lines with planes and with each other.
 * Results are points on this line, or nothing when the directions leave no single answer within
 * TOL.
 */
#include "framework/geometry/line.h"

#include <cmath>

#include "framework/geometry/face.h"
#include "framework/geometry/helper.h"

namespace Plomark {

// Writes each plane as n.x + d = 0, sets one coordinate to zero and solves for the other two. The
// zeroed axis needs a direction component above TOL, as that is the divisor. For the planes z = 0
// and x = 2, with normals (0,0,1) and (1,0,0), the direction is (0,1,0) and the point (2,0,0).
Line::Line(const Face& face1, const Face& face2) {
  const Vector3d na = face1.getNormal(), nb = face2.getNormal();
  Vector3d dir;
  dir.cross(na, nb);
  direction_ = dir;
  if (dir.length() < TOL) {
    hasPoint_ = false;
    return;
  }
  const double d1 = -na.dot(face1.v1->getPosition());
  const double d2 = -nb.dot(face2.v1->getPosition());
  if (std::abs(dir.x) > TOL) {
    point_ = Point3d(0.0, (d2 * na.z - d1 * nb.z) / dir.x, (d1 * nb.y - d2 * na.y) / dir.x);
  } else if (std::abs(dir.y) > TOL) {
    point_ = Point3d((d1 * nb.z - d2 * na.z) / dir.y, 0.0, (d2 * na.x - d1 * nb.x) / dir.y);
  } else {
    point_ = Point3d((d2 * na.y - d1 * nb.y) / dir.z, (d1 * nb.x - d2 * na.x) / dir.z, 0.0);
  }
  direction_.normalize();
}

double Line::computePointToPointDistance(const Point3d& q) const {
  const double d = point_.distance(q);
  Vector3d towards = Difference(q, point_);
  towards.normalize();
  return towards.dot(direction_) < 0.0 ? -d : d;
}

std::optional<Point3d> Line::computePlaneIntersection(const Vector3d& normal, const Point3d& planePoint) const {
  const double den = normal.dot(direction_);
  const double num = normal.dot(point_) - normal.dot(planePoint);
  if (std::abs(den) < TOL) {
    // The line lies in the plane, so its own point stands for all the answers.
    if (std::abs(num) < TOL) return point_;
    return std::nullopt;
  }
  const double t = -num / den;
  return Point3d(point_.x + t * direction_.x, point_.y + t * direction_.y, point_.z + t * direction_.z);
}

// Solves for t in the first pair of axes where the directions are not parallel. The third
// coordinate is not compared, so the lines are taken to meet.
std::optional<Point3d> Line::computeLineIntersection(const Line& other) const {
  const Point3d& p = point_;
  const Vector3d& d = direction_;
  const Point3d& q = other.point_;
  const Vector3d& e = other.direction_;
  double t = 0.0;
  if (const double den = d.y * e.x - d.x * e.y; std::abs(den) > TOL) {
    t = ((q.y - p.y) * e.x + e.y * (p.x - q.x)) / den;
  } else if (const double den2 = d.z * e.x - d.x * e.z; std::abs(den2) > TOL) {
    t = -(e.z * (q.x - p.x) + e.x * (p.z - q.z)) / den2;
  } else if (const double den3 = d.y * e.z - d.z * e.y; std::abs(den3) > TOL) {
    t = (e.y * (p.z - q.z) + e.z * (q.y - p.y)) / den3;
  } else {
    return std::nullopt;
  }
  return Point3d(p.x + t * d.x, p.y + t * d.y, p.z + t * d.z);
}

// Takes three draws in the order x, y, z, which moves the shared sequence on for later users. The
// direction is not normalised again.
void Line::perturbDirection() {
  direction_.x += Helper::random() * 1e-5;
  direction_.y += Helper::random() * 1e-5;
  direction_.z += Helper::random() * 1e-5;
}

std::string Line::toString() const {
  return "Direction: " + direction_.toString() + "\nPoint: " + point_.toString();
}

}  // namespace Plomark
