#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace host {

// A generated mesh: vertices with two texture channels, normals and
// colours, and one triangle list per sub-mesh (three vertex indices per
// triangle; a renderer draws sub-mesh i with its material i). Channels that
// are set must match the vertex count to be drawn; the renderer skips a
// sub-mesh whose triangles name vertices that do not exist.
class Mesh {
 public:
  explicit Mesh(std::string name = "") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Everything emptied; one empty sub-mesh is left.
  void Clear();
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices) { vertices_ = std::move(vertices); }
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
  const std::vector<Color>& colors() const { return colors_; }
  void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
  // Channel 0 is uv, channel 1 uv2; other channels are logged and ignored.
  const std::vector<Vector2>& uv() const { return uv_[0]; }
  const std::vector<Vector2>& uv2() const { return uv_[1]; }
  void SetUVs(int channel, std::vector<Vector2> uvs);
  const std::vector<Vector2>& GetUVs(int channel) const;
  // Four-component coordinates in channel 0 or 1: kept whole for whoever
  // reads them back, drawn by their x and y. A two-component set on the
  // same channel drops them.
  void SetUVs4(int channel, std::vector<Vector4> uvs);
  const std::vector<Vector4>& GetUVs4(int channel) const;

  // At least 1; growing adds empty sub-meshes, shrinking drops the last ones.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // A sub-mesh index at or beyond the count is logged and ignored (read: empty).
  void SetTriangles(std::vector<int> triangles, int submesh = 0);
  const std::vector<int>& GetTriangles(int submesh = 0) const;
  // Sub-mesh 0.
  const std::vector<int>& triangles() const { return subMeshes_[0]; }

  // Area-weighted face normals of every sub-mesh summed per vertex and
  // normalised; vertices of no (or only degenerate) triangles get (0, 0, -1),
  // facing the camera.
  void RecalculateNormals();
  // The box round the vertices in the mesh's own space; an empty box at the
  // origin without vertices.
  const Bounds& bounds() const { return bounds_; }
  void RecalculateBounds();

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_[2];
  std::vector<Vector4> uv4_[2];
  std::vector<std::vector<int>> subMeshes_ = std::vector<std::vector<int>>(1);
  Bounds bounds_;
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
