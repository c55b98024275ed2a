#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/render/mesh.h"

// Three vertex indices, collected before the triangle list goes to the mesh.
struct Triangle {
  int a = 0, b = 0, c = 0;
  Triangle() = default;
  Triangle(int _a, int _b, int _c) : a(_a), b(_b), c(_c) {}
};

// Turns a list of 2D points (local space) into a generated mesh: a ribbon of
// the given thickness with mitred joints and optional smoothing (Thread), or
// one quad per segment (Chain: every segment; Brick: every other one). It
// rebuilds in its per-frame hook, at most once a frame, when its points or
// settings changed through its operations.
class Line : public host::Component {
 public:
  enum class ConnectionType : int { Thread = 0, Chain = 1, Brick = 2 };

  // A joint never widens the ribbon beyond this many thicknesses: a joint
  // that turns back on itself would otherwise be infinitely wide.
  static constexpr float kMitreLimit = 4.0f;

  ConnectionType type = ConnectionType::Thread;
  // Sub-steps per segment of a Thread; smoothing applies above 1.
  int smooth = 0;
  // Length of the smoothing handles, as a fraction of the segment length.
  float smoothPower = 0.33f;
  std::vector<host::Vector2> points;
  // Set on the template; taken as the thickness when the object is created.
  float Thickness = 0.0f;
  bool changed = true;

  float thickness() const { return _thickness; }
  void SetThickness(float value);
  bool loop() const { return _loop; }
  void SetLoop(bool value);
  host::MeshFilter* filter();
  // Made on first use, named "Line_" and the object's instance id.
  const std::shared_ptr<host::Mesh>& mesh();
  void SetMesh(std::shared_ptr<host::Mesh> value) { _mesh = std::move(value); }

  void AddPoint(const host::Vector2& point);
  // Nothing for an index out of range or an equal point.
  void ChangePoint(int id, const host::Vector2& point);
  void Clear();
  // Rebuilds the mesh at once.
  void Refresh();

  // Point i of the list, extended past both ends: wrapping when the line
  // loops, else continuing the end segment by its own length.
  host::Vector2 GetPoint(int i, const std::vector<host::Vector2>& list) const;

  void Awake() override;
  void Update() override;

 private:
  void BuildSegments(std::vector<host::Vector3>& vertices, std::vector<host::Vector2>& uv,
                     std::vector<Triangle>& triangles) const;
  void BuildThread(std::vector<host::Vector3>& vertices, std::vector<host::Vector2>& uv,
                   std::vector<Triangle>& triangles) const;
  std::vector<host::Vector2> Smoothed() const;

  float _thickness = 1.0f;
  bool _loop = false;
  host::Ref<host::MeshFilter> _filter;
  std::shared_ptr<host::Mesh> _mesh;
};
