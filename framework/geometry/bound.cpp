/*
 * Keeps an axis-aligned box by growing it: start collapses the box onto one point, then
 * checkVertex widens it for each further point. Without that start, the zeros of a default box
 * would stay inside the result.
 */
#include "framework/geometry/bound.h"

#include "host/text/number_format.h"

namespace Plomark {

void Bound::start(const Point3d& p) {
  xMax = xMin = p.x;
  yMax = yMin = p.y;
  zMax = zMin = p.z;
}

Bound::Bound(const Point3d& p1, const Point3d& p2, const Point3d& p3) {
  start(p1);
  checkVertex(p2);
  checkVertex(p3);
}

Bound::Bound(const std::vector<Point3d>& points) {
  if (points.empty()) return;
  start(points[0]);
  for (size_t i = 1; i < points.size(); ++i) checkVertex(points[i]);
}

bool Bound::overlap(const Bound& b) const {
  // Each gap test has TOL of slack, so boxes a hair apart also overlap.
  return !(xMin > b.xMax + TOL || xMax < b.xMin - TOL || yMin > b.yMax + TOL || yMax < b.yMin - TOL ||
           zMin > b.zMax + TOL || zMax < b.zMin - TOL);
}

void Bound::checkVertex(const Point3d& p) {
  // The else is enough because xMin <= xMax: no point lies beyond both.
  if (p.x > xMax) {
    xMax = p.x;
  } else if (p.x < xMin) {
    xMin = p.x;
  }
  if (p.y > yMax) {
    yMax = p.y;
  } else if (p.y < yMin) {
    yMin = p.y;
  }
  if (p.z > zMax) {
    zMax = p.z;
  } else if (p.z < zMin) {
    zMin = p.z;
  }
}

std::string Bound::toString() const {
  using host::text::ToString;
  return "x: " + ToString(xMin) + " .. " + ToString(xMax) + "\ny: " + ToString(yMin) + " .. " + ToString(yMax) +
         "\nz: " + ToString(zMin) + " .. " + ToString(zMax);
}

}  // namespace Plomark
