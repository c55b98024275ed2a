/*
 * Declares a sprite that builds its mesh along a path of joined cubic segments. The sprite owns
 * the segments, and each segment keeps the vertices, triangles and cached path points worked out
 * for it. Building ends either in one mesh joined from all segments or, with HasLineSeperatedMesh
 * set, in a mesh per segment. Queries run over the same segments, and dirty flags on both the
 * sprite and its segments mark what is stale.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/toolkit/bezier_point.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

class BezierMeshSprite;

// One segment of a Bezier mesh sprite's path, with its own model lists,
// point cache and (when lines are separated) its own child object and mesh.
class BezierMeshSprite_Line {
 public:
  // Plain back pointer that owns nothing: the sprite holds its lines by unique_ptr, so ownership
  // runs only from sprite to line.
  BezierMeshSprite* Sprite = nullptr;
  int LineIndex = -1;
  // Neighbouring lines share the record of their common point.
  std::shared_ptr<Zelvo::Common::BezierPoint> P0;
  std::shared_ptr<Zelvo::Common::BezierPoint> P1;
  // T0 and T1 bound this line within the t of the whole path; -1 lies outside 0..1 and marks a
  // line not yet placed. A line from 0.25 to 0.5 with a CacheResolution of 10 has a cache step of
  // 0.025.
  float T0 = -1.0f;
  float T1 = -1.0f;
  int Resolution = -1;
  host::Ref<host::GameObject> MeshObject;
  host::Ref<host::MeshFilter> MeshFilter;
  host::Ref<host::MeshRenderer> MeshRenderer;
  std::shared_ptr<host::Mesh> Mesh;
  std::vector<host::Vector3> Vertices;
  std::vector<host::Vector2> UVs;
  std::vector<host::Vector2> UVs2;
  // Three indices into Vertices for each triangle. A band of two steps has three rings of two
  // vertices and so 12 entries here.
  std::vector<int> Faces;
  std::vector<int> Faces2;
  std::vector<host::Color> Colors;
  bool HasFirstCoverInFaces = false;
  bool HasLastCoverInFaces = false;
  bool IsCacheDirty = true;
  // Starts at 0, so it must not serve as a divisor before the cache has been filled.
  int CacheResolution = 0;
  std::vector<host::Vector3> CachePoints;
  std::vector<host::Vector3> CacheTangents;
  bool IsDirty = true;

  void SetDirty();
  // Only raises the flag: the cached points and tangents keep their old contents, so readers must
  // check the flag first.
  void SetCacheDirty() { IsCacheDirty = true; }
  void OnLineIsCreatedInSprite(BezierMeshSprite* sprite, std::shared_ptr<Zelvo::Common::BezierPoint> p0,
                               std::shared_ptr<Zelvo::Common::BezierPoint> p1);
};

// A sprite that extrudes a flat band or a four-sided tube along a path of
// cubic Bezier segments, parameterised by one t from 0 to 1 over the path.
class BezierMeshSprite : public AnySprite {
 public:
  // Band2Sided uses the same vertices as Band but repeats each step's two triangles with reversed
  // winding, giving 12 indices per step in place of 6.
  enum class Types { Band = 0, Band2Sided = 1, Cubic = 2 };
  using Point = Zelvo::Common::BezierPoint;
  using PointRef = std::shared_ptr<Point>;

  std::vector<Point> PointsDefined;
  Types Type = Types::Band;
  float TangentStep = 0.001f;
  host::Vector3 Up{0.0f, 0.0f, -1.0f};
  host::Vector3 Size{1.0f, 1.0f, 1.0f};
  // Zero still gives geometry: with the other defaults, a straight band between two points is then
  // built from two steps, that is three rings.
  float ResolutionByUnit = 12.0f;
  float ResolutionBendMin = 0.0f;
  int ResolutionForced = 0;
  host::Vector2 UVOffset;
  host::Vector2 UVSize{1.0f, 1.0f};
  // Shifts the texture by the heading of the path. With (1, 0), a band running towards +x takes u
  // from 0.5 to 1 across its width, and one running towards -x takes 0 to 0.5.
  host::Vector2 UVOffsetByDirection;
  std::shared_ptr<host::Material> Material2;
  bool IsUV2 = false;
  host::Vector2 UV2Offset;
  host::Vector2 UV2Size{1.0f, 1.0f};
  host::Vector2 UV2OffsetByDirection;
  bool IsColored = false;
  float HandleRatio = 0.0f;
  float CacheResolutionByUnit = 12.0f;
  bool HasLineSeperatedMesh = false;
  std::string MeshLayerName;
  bool IsCreatingAtStart = true;

  host::MeshRenderer* MeshRenderer() const { return meshRenderer.get(); }
  const std::shared_ptr<host::Mesh>& Mesh() const { return mesh; }

  // ---- path ----
  void LoadPoints(const std::vector<Point>& points);
  void AddLine(PointRef p0, PointRef p1, int index);
  void AddPoint(PointRef p, int index);
  void DeleteLine(int lineIndex);
  void DeleteLines();
  int LinesNumber() const { return static_cast<int>(lines.size()); }
  BezierMeshSprite_Line* GetLine(int index);
  // The pointer is borrowed from the line's shared record, so callers must handle null on an empty
  // path and must not keep it beyond the life of the point.
  Point* FirstPoint() { return lines.empty() ? nullptr : lines.front()->P0.get(); }
  Point* LastPoint() { return lines.empty() ? nullptr : lines.back()->P1.get(); }
  Point* GetPointOfLine(int lineIndex, int pointIndexInLine);

  // ---- building ----
  void ConstructMesh();
  void CreateMesh();
  void DeleteMesh();
  host::GameObject* GetMeshLayer(bool isCreatingIfNotFound);
  void SetMeshDirty(bool areAllLines);
  void RefreshLines();
  void RefreshLinesOrder();
  void RefreshLine(BezierMeshSprite_Line& line);
  void CreateModelAsBandOrCubic(BezierMeshSprite_Line& line);
  void RefreshPointsAndTangentsCache(BezierMeshSprite_Line& line);
  void CreateHandles(float handleRatio, bool isOnlyOnDirtyLines);

  // ---- queries (t in 0..1 over the whole path) ----
  host::Vector3 GetPointAt(float t, float offset);
  host::Vector3 GetWorldPointAt(float t);
  host::Vector3 GetTangentAt(float t, float step);
  host::Vector3 GetSizeAt(float t);
  host::Color GetColorAt(float t);
  float GetTimeAt(int lineIndex, float tLine);
  bool GetLineAt(int& lineIndex, float& tLine, float t, float offset);
  // Returns a t, accurate to about one cache step of the line it falls on, or -1 when the path has
  // no lines.
  float GetNearestToPoint(const host::Vector3& point);
  float GetNearestToWorldPoint(const host::Vector3& point);
  float GetNearestToPlane(const host::Vector3& point, const host::Vector3& normal, bool isOnPlane);
  float GetNearestToWorldPlane(const host::Vector3& point, const host::Vector3& normal, bool isOnPlane);

  void MovePoints(const host::Vector3& offset);

  // Set by the lines.
  void MarkModelsDirty() { areLinesMeshDirty = true; }

 protected:
  void OnComponentIsLoading() override;

 private:
  friend void RegisterBezierMeshSpriteTypes(host::TypeRegistry&);
  void LoadMesh();
  void MarkLineDirty(int index);
  host::Vector3 PointOfLine(int index, float tLine) const;
  // The line models joined into the sprite's own mesh.
  void JoinLines();
  // Has no body here, so it can be instantiated only where its definition is visible.
  template <class Measure> float Nearest(Measure measure);

  // Held by pointer so that a line keeps its address when the vector grows or is reordered; a
  // pointer to a line dies only with that line.
  std::vector<std::unique_ptr<BezierMeshSprite_Line>> lines;
  bool areLinesOrderDirty = true;
  bool areLinesMeshDirty = true;
  host::Ref<host::MeshFilter> meshFilter;
  host::Ref<host::MeshRenderer> meshRenderer;
  std::shared_ptr<host::Mesh> mesh;
  int lineObjectCounter = 1;
};

void RegisterBezierMeshSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
