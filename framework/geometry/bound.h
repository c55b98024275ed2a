#pragma once

#include <string>
#include <vector>

#include "framework/geometry/tuple3d.h"

namespace Plomark {

// An axis-aligned box.
class Bound {
 public:
  // The float nearest 1e-10, widened.
  static constexpr double TOL = static_cast<double>(1e-10f);

  double xMax = 0.0;
  double xMin = 0.0;
  double yMax = 0.0;
  double yMin = 0.0;
  double zMax = 0.0;
  double zMin = 0.0;

  Bound() = default;
  Bound(const Point3d& p1, const Point3d& p2, const Point3d& p3);
  // The array holds at least one point; an empty one gives the empty box at
  // the origin.
  explicit Bound(const std::vector<Point3d>& points);

  // Touching boxes overlap.
  bool overlap(const Bound& b) const;
  void checkVertex(const Point3d& p);
  std::string toString() const;

 private:
  void start(const Point3d& p);
};

}  // namespace Plomark
