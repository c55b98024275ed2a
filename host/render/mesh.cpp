/*
 * Keeps the arrays of a triangle mesh consistent and derives normals and bounds from them. Setters
 * take their vectors by value and move them in; a channel or sub-mesh index out of range, or a
 * triangle list of the wrong length, is logged and changes nothing. Index values are not checked
 * on entry, so code that follows them into the vertices has to test them. Normals and bounds stay
 * as they were after an edit until the matching Recalculate call.
 */
#include "host/render/mesh.h"

#include <algorithm>

#include "host/core/log.h"

namespace host {

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  for (int c = 0; c < 2; ++c) {
    uv_[c].clear();
    uv4_[c].clear();
  }
  // One list must remain, because triangles() reads subMeshes_[0] unchecked.
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
}

void Mesh::SetUVs(int channel, std::vector<Vector2> uvs) {
  if (channel != 0 && channel != 1) {
    Log::Error("Mesh: SetUVs: channel " + std::to_string(channel) + " does not exist");
    return;
  }
  uv_[channel] = std::move(uvs);
  uv4_[channel].clear();
}

void Mesh::SetUVs4(int channel, std::vector<Vector4> uvs) {
  if (channel != 0 && channel != 1) {
    Log::Error("Mesh: SetUVs4: channel " + std::to_string(channel) + " does not exist");
    return;
  }
  // The flat copy is filled before uvs is moved from below.
  std::vector<Vector2> flat(uvs.size());
  for (std::size_t i = 0; i < uvs.size(); ++i) flat[i] = Vector2(uvs[i].x, uvs[i].y);
  uv_[channel] = std::move(flat);
  uv4_[channel] = std::move(uvs);
}

const std::vector<Vector2>& Mesh::GetUVs(int channel) const {
  // The result is a reference, so the empty answer needs an object that outlives the call.
  static const std::vector<Vector2> none;
  if (channel == 0 || channel == 1) return uv_[channel];
  Log::Error("Mesh: GetUVs: channel " + std::to_string(channel) + " does not exist");
  return none;
}

const std::vector<Vector4>& Mesh::GetUVs4(int channel) const {
  static const std::vector<Vector4> none;
  if (channel == 0 || channel == 1) return uv4_[channel];
  Log::Error("Mesh: GetUVs4: channel " + std::to_string(channel) + " does not exist");
  return none;
}

// The clamp comes before the cast: -3 becomes 1 instead of a huge unsigned size.
void Mesh::SetSubMeshCount(int count) { subMeshes_.resize(static_cast<std::size_t>(std::max(1, count))); }

void Mesh::SetTriangles(std::vector<int> triangles, int submesh) {
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error("Mesh: SetTriangles: submesh " + std::to_string(submesh) + " does not exist");
    return;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error("Mesh: SetTriangles: the index count is not a multiple of 3");
    return;
  }
  subMeshes_[static_cast<std::size_t>(submesh)] = std::move(triangles);
}

const std::vector<int>& Mesh::GetTriangles(int submesh) const {
  static const std::vector<int> none;
  if (submesh < 0 || submesh >= subMeshCount()) {
    Log::Error("Mesh: GetTriangles: submesh " + std::to_string(submesh) + " does not exist");
    return none;
  }
  return subMeshes_[static_cast<std::size_t>(submesh)];
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3::Zero());
  const int n = vertexCount();
  for (const std::vector<int>& triangles : subMeshes_) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      // Clockwise triangles as seen from the camera (looking down +z) face it: -z.
      Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
      // The cross product is left at its full length, twice the triangle's area, which gives the
      // weighting: right-angled legs of 2 and 1 add a length of 2, legs of 1 and 1 add 1.
      sums[a] += face;
      sums[b] += face;
      sums[c] += face;
    }
  }
  normals_.resize(sums.size());
  for (std::size_t i = 0; i < sums.size(); ++i) {
    Vector3 v = sums[i].Normalized();
    normals_[i] = v == Vector3::Zero() ? Vector3(0.0f, 0.0f, -1.0f) : v;
  }
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts at a real vertex; growing a default box would pull in the origin, so x from 5 to 6
  // would become 0 to 6.
  bounds_ = Bounds(vertices_.front(), Vector3::Zero());
  for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

}  // namespace host
