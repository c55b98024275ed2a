#pragma once

#include <string>
#include <vector>

#include "framework/geometry/tuple3d.h"

namespace host {
struct Matrix4x4;
}

namespace Plomark {

class Shape3D {};

// A triangle mesh as parallel arrays: positions, colours, normals and uvms
// (u, v, material index) by vertex, three indices per triangle. The solid
// owns copies of everything given to it.
class Solid : public Shape3D {
 public:
  Solid() = default;
  Solid(const std::vector<Point3d>& vertices, const std::vector<int>& indices, const std::vector<Color3f>& colors,
        const std::vector<Vector3d>& normals, const std::vector<Point3d>& uvms);
  // The package reads no files: the solid stays empty.
  Solid(const std::string& file, const Color3f& color);

  void setData(const std::vector<Point3d>& vertices, const std::vector<int>& indices,
               const std::vector<Color3f>& colors, const std::vector<Vector3d>& normals,
               const std::vector<Point3d>& uvms);
  // One colour, normal and uvm for every vertex.
  void setData(const std::vector<Point3d>& vertices, const std::vector<int>& indices, const Color3f& color,
               const Vector3d& normal, const Point3d& uvm);

  std::vector<Point3d> getVertices() const { return vertices_; }
  std::vector<int> getIndices() const { return indices_; }
  std::vector<Color3f> getColors() const { return colors_; }
  std::vector<Vector3d> getNormals() const { return normals_; }
  std::vector<Point3d> getUVMs() const { return uvms_; }
  // Read-only views for callers that only look.
  const std::vector<Point3d>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  const std::vector<Color3f>& colors() const { return colors_; }
  const std::vector<Vector3d>& normals() const { return normals_; }
  const std::vector<Point3d>& uvms() const { return uvms_; }

  bool isEmpty() const { return indices_.empty(); }

  // Positions as points and normals as directions through m, in single
  // precision; nothing for the identity.
  void ApplyMatrix(const host::Matrix4x4& m);
  void translate(double dx, double dy);
  void zoom(double dz);
  void scale(double sx, double sy, double sz);
  // Turns the positions about their mean, first about x, then about y
  // (radians); normals are not turned.
  void rotate(double ax, double ay);
  Point3d getMean() const;

  void defineGeometry() {}

 private:
  std::vector<int> indices_;
  std::vector<Point3d> vertices_;
  std::vector<Color3f> colors_;
  std::vector<Vector3d> normals_;
  std::vector<Point3d> uvms_;
};

}  // namespace Plomark
