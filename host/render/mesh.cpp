#include "host/render/mesh.h"

#include "host/core/log.h"

namespace host {

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  uv2_.clear();
  triangles_.clear();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
  if (channel == 0) {
    uv_ = std::move(uvs);
  } else if (channel == 1) {
    uv2_ = std::move(uvs);
  } else {
    Log::Error("Mesh: SetUVs: channel " + std::to_string(channel) + " does not exist");
  }
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
  static const std::vector<Vector2> none;
  if (channel == 0) return uv_;
  if (channel == 1) return uv2_;
  Log::Error("Mesh: GetUVs: channel " + std::to_string(channel) + " does not exist");
  return none;
}

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
  if (submesh != 0) {
    Log::Error("Mesh: SetTriangles: submesh " + std::to_string(submesh) + " does not exist");
    return;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh: SetTriangles: the index count is not a multiple of 3");
    return;
  }
  triangles_ = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  static const std::vector<int> none;
  if (submesh != 0) {
    Log::Error("Mesh: GetTriangles: submesh " + std::to_string(submesh) + " does not exist");
    return none;
  }
  return triangles_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::Zero());
  const int n = vertexCount();
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // Clockwise triangles as seen from the camera (looking down +z) face it: -z.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  normals_.resize(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    Vector3 v = sums[i].Normalized();
    normals_[i] = v == Vector3::Zero() ? Vector3(0.0f, 0.0f, -1.0f) : v;
  }
}

}  // namespace host
