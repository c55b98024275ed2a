#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/geometry/tuple3d.h"

namespace Plomark {

// A corner shared by faces: position, classification status, neighbours and
// the attributes carried onto every cut (colour, normal, and u, v plus the
// material index in uvm). Its identity matters: faces and lists share it.
class Vertex {
 public:
  static constexpr int UNKNOWN = 1;
  static constexpr int INSIDE = 2;
  static constexpr int OUTSIDE = 3;
  static constexpr int BOUNDARY = 4;

  // The floats nearest 1e-5 and 1e-6, widened: the values compared.
  static constexpr double TOL = static_cast<double>(1e-5f);
  static constexpr double TOL_NORMAL = static_cast<double>(1e-6f);
  static constexpr double TOL_UV = static_cast<double>(1e-6f);
  static constexpr double TOL_M = 0.5;

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  int status = 0;
  Color3f color;
  Vector3d normal;
  Point3d uvm;

  Vertex() = default;
  Vertex(const Point3d& position, const Color3f& c) : Vertex(position, c, UNKNOWN) {}
  Vertex(double x_, double y_, double z_, const Color3f& c) : Vertex(x_, y_, z_, c, UNKNOWN) {}
  Vertex(const Point3d& position, const Color3f& c, int s) : Vertex(position.x, position.y, position.z, c, s) {}
  Vertex(const Point3d& position, const Color3f& c, const Vector3d& n, const Point3d& uv, int s)
      : x(position.x), y(position.y), z(position.z), status(s), color(c), normal(n), uvm(uv) {}
  Vertex(const Vertex& other, int s) : Vertex(other.getPosition(), other.color, other.normal, other.uvm, s) {}
  Vertex(double x_, double y_, double z_, const Color3f& c, int s) : x(x_), y(y_), z(z_), status(s), color(c) {}
  // A copy without the neighbours: adjacency belongs to one object's graph.
  Vertex(const Vertex& other) : Vertex(other, other.status) {}
  Vertex& operator=(const Vertex&) = delete;

  Point3d getPosition() const { return Point3d(x, y, z); }
  Color3f getColor() const { return color; }
  Vector3d getNormal() const { return normal; }
  Point3d getUVM() const { return uvm; }
  int getStatus() const { return status; }
  // Only UNKNOWN..BOUNDARY are taken.
  void setStatus(int s);

  // This very vertex, or one alike within the tolerances; status and
  // neighbours do not count.
  bool equals(const Vertex& other) const;

  void addAdjacentVertex(Vertex* v);
  std::vector<Vertex*> getAdjacentVertices() const { return adjacentVertices_; }

  // Gives the status to this vertex and to every UNKNOWN vertex connected to
  // it through UNKNOWN vertices. Iterative, so a deep mesh cannot exhaust
  // the stack; marking with UNKNOWN itself would spread nothing and stops at
  // once.
  void mark(int s);
  void invertNormal() { normal.invert(); }

  // Throws "CLONE of adjacents! " for a vertex that has neighbours.
  Vertex Clone() const;
  std::string toString() const;

  static Vertex interpolate(const Vertex& v1, const Vertex& v2, double ratio, int s);
  static Vertex interpolateNearest(const Vertex& v1, const Vertex& v2, const Point3d& p, int s);
  static Vertex interpolateBallanceOf(const Vertex& v1, double w1, const Vertex& v2, double w2, const Vertex& v3,
                                      double w3, const std::optional<Point3d>& p, int s);

 private:
  std::vector<Vertex*> adjacentVertices_;
};

}  // namespace Plomark
