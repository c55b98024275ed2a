#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {

// A generated mesh: vertices with two texture channels, normals and
// colours, and the triangle list of submesh 0 (three vertex indices per
// triangle). Channels that are set must match the vertex count to be drawn;
// the renderer skips a mesh whose triangles name vertices that do not exist.
class Mesh {
 public:
  explicit Mesh(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Everything emptied.
  void Clear();
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  // Channel 0 is uv, channel 1 uv2; other channels are logged and ignored.
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Vector2>& uv2() const { return uv2_; }
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Vector2>& GetUVs(int channel) const;

  // Only submesh 0 exists; another index is logged and ignored (read: empty).
  void SetTriangles(std::vector<int> triangles, int submesh = 0);
  const std::vector<int>& GetTriangles(int submesh = 0) const;
  const std::vector<int>& triangles() const { return triangles_; }

  // Area-weighted face normals summed per vertex and normalised; vertices of
  // no (or only degenerate) triangles get (0, 0, -1), facing the camera.
  void RecalculateNormals();

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<Vector2> uv2_;
  std::vector<int> triangles_;
};

// The mesh holder: the component that gives a mesh renderer on the same
// object its mesh.
class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

 private:
  friend void RegisterRenderTypes(class TypeRegistry&);
  std::shared_ptr<Mesh> mesh_;
};

}  // namespace host
