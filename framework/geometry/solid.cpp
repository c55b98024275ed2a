/*
 * Keeps a triangle mesh's arrays and transforms its positions in place. ApplyMatrix takes the
 * normals along; the other transforms change vertices_ alone, and none touches indices, colours or
 * uvms. Each call works on the result of the one before, so their order matters.
 */
#include "framework/geometry/solid.h"

#include <cmath>

#include "framework/geometry/helper.h"
#include "host/math/matrix4x4.h"

namespace Plomark {

Solid::Solid(const std::vector<Point3d>& vertices, const std::vector<int>& indices,
             const std::vector<Color3f>& colors, const std::vector<Vector3d>& normals,
             const std::vector<Point3d>& uvms) {
  setData(vertices, indices, colors, normals, uvms);
}

Solid::Solid(const std::string&, const Color3f&) {}

void Solid::setData(const std::vector<Point3d>& vertices, const std::vector<int>& indices,
                    const std::vector<Color3f>& colors, const std::vector<Vector3d>& normals,
                    const std::vector<Point3d>& uvms) {
  vertices_ = vertices;
  indices_ = indices;
  colors_ = colors;
  normals_ = normals;
  uvms_ = uvms;
}

// Repeats the single values once per vertex, so that the arrays stay parallel, and stores them
// through the other overload.
void Solid::setData(const std::vector<Point3d>& vertices, const std::vector<int>& indices, const Color3f& color,
                    const Vector3d& normal, const Point3d& uvm) {
  std::vector<Color3f> colors(vertices.size());
  std::vector<Vector3d> normals(vertices.size());
  std::vector<Point3d> uvms(vertices.size());
  Helper::fill(colors, color);
  Helper::fill(normals, normal);
  Helper::fill(uvms, uvm);
  setData(vertices, indices, colors, normals, uvms);
}

namespace {

host::Vector3 ToFloat(const Tuple3d& t) {
  return host::Vector3(static_cast<float>(t.x), static_cast<float>(t.y), static_cast<float>(t.z));
}

}  // namespace

void Solid::ApplyMatrix(const host::Matrix4x4& m) {
  // Leaving early also keeps the positions' full double precision, which the trip through float
  // below would cut.
  if (m.IsIdentity()) return;
  for (Point3d& p : vertices_) {
    const host::Vector3 r = m.MultiplyPoint3x4(ToFloat(p));
    p = Point3d(r.x, r.y, r.z);
  }
  for (Vector3d& n : normals_) {
    // The result is stored as it comes; nothing here brings it back to unit length.
    const host::Vector3 r = m.MultiplyVector(ToFloat(n));
    n = Vector3d(r.x, r.y, r.z);
  }
}

void Solid::translate(double dx, double dy) {
  if (dx == 0.0 && dy == 0.0) return;
  for (Point3d& p : vertices_) {
    p.x += dx;
    p.y += dy;
  }
}

void Solid::zoom(double dz) {
  if (dz == 0.0) return;
  for (Point3d& p : vertices_) p.z += dz;
}

// Scales about the origin, not the mean, so a solid away from the origin also moves: with sx 2, x
// from 2 to 4 becomes 4 to 8.
void Solid::scale(double sx, double sy, double sz) {
  for (Point3d& p : vertices_) {
    p.x *= sx;
    p.y *= sy;
    p.z *= sz;
  }
}

void Solid::rotate(double ax, double ay) {
  if (ax == 0.0 && ay == 0.0) return;
  // Taken once before the loop, because the loop changes the positions the mean is computed from.
  const Point3d c = getMean();
  for (Point3d& p : vertices_) {
    p.sub(c);
    if (ax != 0.0) {
      // Both new values come from the old y and z, so neither is stored until both are known. A
      // quarter turn takes y 1, z 0 to y 0, z 1.
      const double y = std::cos(ax) * p.y - std::sin(ax) * p.z;
      const double z = std::sin(ax) * p.y + std::cos(ax) * p.z;
      p.y = y;
      p.z = z;
    }
    if (ay != 0.0) {
      // Uses the z already turned about x. A quarter turn takes x 1, z 0 to x 0, z -1.
      const double x = std::cos(ay) * p.x + std::sin(ay) * p.z;
      const double z = std::cos(ay) * p.z - std::sin(ay) * p.x;
      p.x = x;
      p.z = z;
    }
    p.add(c);
  }
}

Point3d Solid::getMean() const {
  Point3d mean;
  // An empty solid gives the origin instead of dividing by zero.
  if (vertices_.empty()) return mean;
  for (const Point3d& p : vertices_) mean.add(p);
  return mean.scale(1.0 / static_cast<double>(vertices_.size()));
}

}  // namespace Plomark
