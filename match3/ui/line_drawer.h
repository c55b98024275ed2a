#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"

namespace host {
class GameObject;
class Mesh;
class MeshFilter;
class TypeRegistry;
}  // namespace host

// One triangle of a line mesh, by vertex index.
struct LineDrawerTri {
  int a = 0;
  int b = 0;
  int c = 0;
  LineDrawerTri() = default;
  LineDrawerTri(int a_, int b_, int c_) : a(a_), b(b_), c(c_) {}
};

// Draws a path through 2D points as a flat triangle mesh on the object's mesh
// filter: a ribbon with mitred joints and a texture running once along the
// whole length, one quad per segment, or one quad for every second segment.
// The mesh is rebuilt at most once a frame, and only after a change.
class LineDrawer : public host::Component {
 public:
  enum class ConnectionType : int { Thread = 0, Chain = 1, Brick = 2 };

  bool IsRefreshingAtStart = false;
  // Holder of the point markers "1", "2", ...; the own object when empty.
  host::Ref<host::GameObject> PointsSource;
  ConnectionType type = ConnectionType::Thread;
  // Subdivisions per ribbon segment; below 2 the path is drawn as it is.
  int smooth = 0;
  float smoothPower = 0.33f;
  std::vector<host::Vector2> points;
  // Scene values, copied into the working width and offset on creation and
  // whenever the points are loaded.
  float Thickness = 0.0f;
  float ThickOffset = 0.5f;

  float thickness() const { return thickness_; }
  void SetThickness(float value);
  // Share of the width on the minus side of the path (0.5 centres it).
  float thickOffset() const { return thickOffset_; }
  void SetThickOffset(float value);
  bool loop() const { return loop_; }
  void SetLoop(bool value);
  bool changed() const { return changed_; }

  void AddPoint(const host::Vector2& point);
  // Outside the list or for an equal point nothing happens.
  void ChangePoint(int id, const host::Vector2& point);
  void Clear();
  // Reads the local positions of the holder's children "1", "2", ... up to
  // the first missing number (inactive ones count).
  void LoadPoints(bool isRefresing);
  void Refresh();
  // The point at index i, the ends continued straight (or wrapped with loop).
  host::Vector2 GetPoint(int i, const std::vector<host::Vector2>& list) const;

  // The mesh, created on first use.
  const std::shared_ptr<host::Mesh>& mesh();

  void Awake() override;
  void Update() override;

 private:
  friend void RegisterUiShellTypes(host::TypeRegistry&);

  void RefreshThread();
  void RefreshBrick();
  std::vector<host::Vector2> PathPoints() const;
  void SetMesh(const std::vector<host::Vector2>& vertices, const std::vector<LineDrawerTri>& tris,
               const std::vector<host::Vector2>& uvs);

  float thickness_ = 1.0f;
  float thickOffset_ = 0.5f;
  bool loop_ = false;
  host::Ref<host::MeshFilter> filter_;
  bool changed_ = true;
  std::shared_ptr<host::Mesh> mesh_;
};
