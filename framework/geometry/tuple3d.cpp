/*
 * Does the arithmetic on positions, directions and colours in doubles. Methods that return a
 * reference change the object itself and return it for chaining, so a caller who still needs the
 * old value must copy it first.
 */
#include "framework/geometry/tuple3d.h"

#include <algorithm>
#include <cmath>

#include "host/text/number_format.h"

namespace Plomark {

namespace {

// Lengths up to this are too short to divide by safely (the float nearest 1e-15).
constexpr double kShortLength = static_cast<double>(1e-15f);

}  // namespace

bool Tuple3d::near(const Tuple3d& p, double tolerance) const {
  return std::abs(x - p.x) < tolerance && std::abs(y - p.y) < tolerance && std::abs(z - p.z) < tolerance;
}

double Tuple3d::distance(const Tuple3d& p) const {
  const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::string Tuple3d::toString() const {
  return "(" + host::text::ToString(x) + ", " + host::text::ToString(y) + ", " + host::text::ToString(z) + ")";
}

Point3d& Point3d::set(const Tuple3d& t) {
  x = t.x;
  y = t.y;
  z = t.z;
  return *this;
}

Point3d& Point3d::nearestToEdge(const Point3d& e1, const Point3d& e2, const Point3d& p, double tolerance) {
  Vector3d u = Difference(e2, e1);
  // Ends this close give no usable direction to project along.
  if (u.length() <= tolerance) return set(p);
  u.normalize();
  // u has unit length, so this is the signed distance from e1, not limited to the edge. With e1
  // (0, 0, 0), e2 (2, 0, 0) and p (5, 3, 0) it is 5, and the result is (5, 0, 0).
  const double along = Difference(p, e1).dot(u);
  x = e1.x + u.x * along;
  y = e1.y + u.y * along;
  z = e1.z + u.z * along;
  return *this;
}

double Vector3d::length() const { return std::sqrt(x * x + y * y + z * z); }

double Vector3d::angle(const Vector3d& v) const {
  const double quotient = dot(v) / (length() * v.length());
  // A NaN quotient stays NaN through the clamp: callers rely on it.
  if (std::isnan(quotient)) return quotient;
  // Rounding can push the quotient of parallel vectors just past 1, where acos has no value.
  return std::acos(std::clamp(quotient, -1.0, 1.0));
}

Vector3d& Vector3d::cross(const Tuple3d& a, const Tuple3d& b) {
  // Computed into locals first, because a or b may be this very vector.
  const double cx = a.y * b.z - a.z * b.y;
  const double cy = a.z * b.x - a.x * b.z;
  const double cz = a.x * b.y - a.y * b.x;
  x = cx;
  y = cy;
  z = cz;
  return *this;
}

Vector3d& Vector3d::invert() {
  x = -x;
  y = -y;
  z = -z;
  return *this;
}

Vector3d& Vector3d::divide(double d) {
  x /= d;
  y /= d;
  z /= d;
  return *this;
}

Vector3d& Vector3d::normalize() {
  const double l = length();
  if (l > kShortLength) return divide(l);
  if (x == 0.0 && y == 0.0 && z == 0.0) return *this;
  if (l != 0.0) return divide(l);
  // The squares underflowed: bring the largest component to 1 first.
  divide(std::max({std::abs(x), std::abs(y), std::abs(z)}));
  // (3e-200, 4e-200, 0) has squares that underflow to 0. Dividing by 4e-200 gives (0.75, 1, 0) of
  // length 1.25, and this step then gives (0.6, 0.8, 0).
  return divide(length());
}

bool Color3f::equals(const Color3f& other, double tolerance) const {
  return std::abs(r - other.r) < tolerance && std::abs(g - other.g) < tolerance && std::abs(b - other.b) < tolerance;
}

}  // namespace Plomark
