#pragma once

#include <string>

namespace Plomark {

class Point3d;
class Vector3d;
class Color3f;

// Three doubles: the base of positions and directions. Every operation that
// returns a tuple returns a new value unless it says it changes this one.
class Tuple3d {
 public:
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  Tuple3d() = default;
  Tuple3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}

  // Each of |dx|, |dy|, |dz| strictly below the tolerance.
  bool near(const Tuple3d& p, double tolerance) const;
  bool equals(const Tuple3d& other, double tolerance) const { return near(other, tolerance); }
  double distance(const Tuple3d& p) const;

  // "(x, y, z)".
  std::string toString() const;

 protected:
  // The in-place arithmetic both points and vectors offer.
  void addTuple(const Tuple3d& t) {
    x += t.x;
    y += t.y;
    z += t.z;
  }
  void subTuple(const Tuple3d& t) {
    x -= t.x;
    y -= t.y;
    z -= t.z;
  }
  void scaleTuple(double f) {
    x *= f;
    y *= f;
    z *= f;
  }
};

// A position; in a vertex's uvm it holds u, v and the material index.
class Point3d : public Tuple3d {
 public:
  using Tuple3d::Tuple3d;
  Point3d() = default;
  explicit Point3d(const Tuple3d& t) : Tuple3d(t) {}

  Vector3d vector() const;

  Point3d& set(const Tuple3d& t);
  Point3d& add(const Tuple3d& t) {
    addTuple(t);
    return *this;
  }
  Point3d& sub(const Tuple3d& t) {
    subTuple(t);
    return *this;
  }
  Point3d& scale(double f) {
    scaleTuple(f);
    return *this;
  }
  // This point becomes the projection of p onto the infinite line through e1
  // and e2; p itself when the two are at most the tolerance apart.
  Point3d& nearestToEdge(const Point3d& e1, const Point3d& e2, const Point3d& p, double tolerance);

  Point3d Clone() const { return *this; }
};

// A direction or offset; colours ride in it while they are blended.
class Vector3d : public Tuple3d {
 public:
  using Tuple3d::Tuple3d;
  Vector3d() = default;
  explicit Vector3d(const Tuple3d& t) : Tuple3d(t) {}

  double length() const;
  double size() const { return length(); }
  double dot(const Tuple3d& t) const { return x * t.x + y * t.y + z * t.z; }
  // Not a number when either vector has no length.
  double angle(const Vector3d& v) const;

  // This vector becomes a x b.
  Vector3d& cross(const Tuple3d& a, const Tuple3d& b);
  Vector3d& add(const Tuple3d& t) {
    addTuple(t);
    return *this;
  }
  Vector3d& sub(const Tuple3d& t) {
    subTuple(t);
    return *this;
  }
  Vector3d& scale(double f) {
    scaleTuple(f);
    return *this;
  }
  Vector3d& invert();
  // Unit length; the zero vector stays zero, and a vector so short that its
  // squares underflow is first divided by its largest component.
  Vector3d& normalize();
  // Each component divided by d.
  Vector3d& divide(double d);

  Point3d point() const { return Point3d(x, y, z); }
  Color3f color() const;

  Vector3d Clone() const { return *this; }
};

// A vertex colour, nominally 0..1 per channel.
class Color3f {
 public:
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;

  Color3f() = default;
  Color3f(double r_, double g_, double b_) : r(r_), g(g_), b(b_) {}

  Color3f Clone() const { return *this; }
  Vector3d vector() const { return Vector3d(r, g, b); }
  // Each channel strictly within the tolerance.
  bool equals(const Color3f& other, double tolerance) const;
};

// The difference a - b of two tuples as a vector.
inline Vector3d Difference(const Tuple3d& a, const Tuple3d& b) { return Vector3d(a.x - b.x, a.y - b.y, a.z - b.z); }

inline Vector3d Point3d::vector() const { return Vector3d(x, y, z); }
inline Color3f Vector3d::color() const { return Color3f(x, y, z); }

}  // namespace Plomark
