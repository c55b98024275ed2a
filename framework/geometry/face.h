#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "framework/geometry/bound.h"
#include "framework/geometry/tuple3d.h"
#include "framework/geometry/vertex.h"

namespace Plomark {

class Object3D;

// A triangle over an object's shared vertices, counter-clockwise as seen
// from the side its normal points to.
class Face {
 public:
  static constexpr int UNKNOWN = 1;
  static constexpr int INSIDE = 2;
  static constexpr int OUTSIDE = 3;
  static constexpr int SAME = 4;
  static constexpr int OPPOSITE = 5;
  static constexpr int UP = 6;
  static constexpr int DOWN = 7;
  static constexpr int ON = 8;
  static constexpr int NONE = 9;
  static constexpr int NOTUSED = 10;
  static constexpr int ALL = 11;
  static constexpr double TOL = static_cast<double>(1e-10f);

  Vertex* v1 = nullptr;
  Vertex* v2 = nullptr;
  Vertex* v3 = nullptr;
  int status = UNKNOWN;
  int safetyCounter = 0;

  Face() = default;
  Face(Vertex* a, Vertex* b, Vertex* c) : v1(a), v2(b), v3(c) {}
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;

  // Unit normal; (0, 0, 0) for collinear or coincident corners.
  Vector3d getNormal() const;
  // Not a number when v2 or v3 sits on v1.
  double getArea() const;
  Bound getBound() const { return Bound(v1->getPosition(), v2->getPosition(), v3->getPosition()); }
  int getStatus() const { return status; }
  // The same corners in one of the three rotations of the same order.
  bool equals(const Face& face) const;
  void invert() { std::swap(v1, v2); }
  // A face over copies of its corners, which it owns; throws as
  // Vertex::Clone does for corners with neighbours.
  std::unique_ptr<Face> Clone() const;
  std::string toString() const;

  // A vertex at a point inside or on this face with attributes interpolated
  // from its corners.
  Vertex CreateVertexAverageInterpolated(const Point3d& p, int s) const;
  Vertex CreateVertexAverageInterpolated2(const Point3d& p, int s) const;
  // The ends of the longest edge, then the opposite corner.
  std::array<Vertex*, 3> GetVerticesByLargestEdge() const;

  // Classification against another object (see Object3D::classifyFaces).
  bool simpleClassify();
  void rayTraceClassify(Object3D& other);
  // Whether a point of this face's plane lies in the triangle, edges included.
  bool hasPoint(const Point3d& p) const;
  static int linePositionInX(const Point3d& p, const Point3d& a, const Point3d& b);
  static int linePositionInY(const Point3d& p, const Point3d& a, const Point3d& b);
  static int linePositionInZ(const Point3d& p, const Point3d& a, const Point3d& b);

 private:
  Vertex AverageInterpolated(const Point3d& p, int s) const;

  std::unique_ptr<std::array<Vertex, 3>> ownCorners_;
};

}  // namespace Plomark
