#pragma once

#include <optional>
#include <string>

#include "framework/geometry/tuple3d.h"

namespace Plomark {

class Face;

// The line point + t * direction. The direction is kept as given, not
// normalised, except by the two-face constructor.
class Line {
 public:
  // The float nearest 1e-10, widened.
  static constexpr double TOL = static_cast<double>(1e-10f);

  Line() = default;
  Line(const Vector3d& direction, const Point3d& point) : point_(point), direction_(direction) {}
  // The line where the planes of the two faces meet. When their normals are
  // parallel there is no such line: the direction is then shorter than TOL
  // and hasPoint() is false.
  Line(const Face& face1, const Face& face2);

  Point3d getPoint() const { return point_; }
  Vector3d getDirection() const { return direction_; }
  void setPoint(const Point3d& p) {
    point_ = p;
    hasPoint_ = true;
  }
  void setDirection(const Vector3d& d) { direction_ = d; }
  bool hasPoint() const { return hasPoint_; }
  Line Clone() const { return *this; }

  // Negative when q lies behind the point, against the direction.
  double computePointToPointDistance(const Point3d& q) const;
  std::optional<Point3d> computePlaneIntersection(const Vector3d& normal, const Point3d& planePoint) const;
  std::optional<Point3d> computeLineIntersection(const Line& other) const;
  // Nudges the direction by up to 1e-5 per axis, drawn from the shared
  // random source.
  void perturbDirection();
  std::string toString() const;

 private:
  Point3d point_;
  Vector3d direction_;
  bool hasPoint_ = true;
};

}  // namespace Plomark
