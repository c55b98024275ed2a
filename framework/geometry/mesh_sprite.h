/*
 * Turns texel points or a sphere patch into vertex and UV arrays with a triangle index list, and
 * keeps those arrays beside the mesh itself. The public fields are inputs, so they have to be set
 * before CreateMesh; the circle and sphere methods take their shape as arguments instead. The Add
 * methods append to the same arrays and return the index that the Change methods take later.
 */
#pragma once

#include <memory>
#include <vector>

#include "framework/toolkit/min_max_range.h"
#include "framework/visuals/any_sprite.h"
#include "host/core/ref.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace host {
// Declarations are enough here because the class holds these types only through pointers and
// handles; code that looks inside a mesh includes its header itself.
class Mesh;
class MeshFilter;
class MeshRenderer;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// A sprite that draws a mesh it builds itself: a polygon in texel units of
// its texture (an outline, a triangle list or a band), or a patch of a
// sphere, put on a mesh filter and mesh renderer of its own object.
class MeshSprite : public AnySprite {
 public:
  // The type decides how point order becomes triangles. Five Convex points give 0 1 4, 1 3 4, 1 2
  // 3, working inward from both ends. Concave reads each three points as one triangle, and Band
  // joins each point to the two before it.
  enum class FaceTypes { Convex = 0, Concave = 1, Band = 2, Sphere = 3 };
  // Back swaps the last two indices of a triangle, so 0 1 3 becomes 0 3 1. Both keeps the front
  // list and appends the reversed one.
  enum class FaceVisibilities { Front = 0, Back = 1, Both = 2 };

  // Offsets from the index AddQuadToMesh returns. They run around the quad, so v11 sits at 2 and
  // v01 at 3, although the parameters name v01 first.
  static constexpr int QuadV00 = 0, QuadV10 = 1, QuadV11 = 2, QuadV01 = 3;
  static constexpr int TriV00 = 0, TriV11 = 1, TriV01 = 2;

  // Texel units: x to the right, y downward.
  std::vector<host::Vector2> Texels;
  // A component <= 0: the real texture's width (height).
  host::Vector2 TextureSizeForTexels;
  host::Vector2 TexelsOffset;
  host::Vector2 TexelsScale{1.0f, 1.0f};
  // At 100, a quad 100 texels wide becomes one unit wide.
  float TexelsPerUnit = 100.0f;
  host::Vector2 VerticesScale{1.0f, 1.0f};
  host::Vector3 VerticesOffset;
  // With the centre pivot, texel (0, 0) of a 100 x 100 texture lands at (-0.5, 0.5): the y axis
  // turns over on the way to mesh space.
  host::Vector2 Pivot{0.5f, 0.5f};
  // Matched to Texels by index. A point beyond the end of this list gets its UV from its texel
  // position, so the list may be shorter.
  std::vector<host::Vector2> UVs;
  bool HasColorOnVertices = false;
  bool HasComplexUVs = false;
  FaceTypes FaceType = FaceTypes::Convex;
  FaceVisibilities FaceVisibility = FaceVisibilities::Front;
  Zelvo::Common::MinMaxRange SphereHorizontalAngle;
  int SphereHorizontalResolution = 0;
  Zelvo::Common::MinMaxRange SphereVerticalAngle;
  int SphereVerticalResolution = 0;
  bool SphereUVIsFlat = false;
  bool IsCreatingAtStart = true;

  host::MeshRenderer* MeshRenderer() const { return meshRenderer.get(); }
  // The sprite's own pointer by reference; copy it to keep the mesh alive independently of the
  // sprite.
  const std::shared_ptr<host::Mesh>& Mesh() const { return mesh; }
  const std::vector<host::Vector3>& GetVertices() const { return vertices; }
  const std::vector<host::Vector2>& GetUVs() const { return uvs; }
  const std::vector<host::Color>& GetColors() const { return colors; }
  const std::vector<int>& GetTriangles() const { return triangles; }
  const std::vector<host::Vector4>& GetUV1s() const { return uv1s; }
  const std::vector<host::Vector4>& GetUV2s() const { return uv2s; }

  void CreateMesh();
  void ConstructMesh();
  void DeleteMesh();
  void CreateCircle(int resolution, float firstAngle, float lastAngle, const host::Vector3& texelSizeRatio,
                    const host::Vector2& texelOffsetRatio);
  void CreateCircleOrBand(int resolution, float firstAngle, float lastAngle, const host::Vector3& texelSizeRatio,
                          const host::Vector2& texelOffsetRatio, const host::Vector2& uvOffset,
                          const host::Vector2& uvSize);
  // Equal horizontal ends mean a full turn, whose last column reuses the first one's vertices. A
  // pole is a single vertex, so the rows touching it have one triangle per step instead of two.
  void CreateSphere(float xMin, float xMax, int xResolution, float yMin, float yMax, int yResolution,
                    const host::Vector3& radius, const host::Vector3& offset, const host::Vector2& uvOffset,
                    const host::Vector2& uvSize, bool uvIsFlat);
  void PrepareMeshForCreating();
  void FinishMesh();

  int AddQuadToMesh(const host::Vector3& v00, const host::Vector3& v10, const host::Vector3& v01,
                    const host::Vector3& v11, const host::Vector2& u0, const host::Vector2& u1,
                    const host::Color& color);
  int AddQuadToMesh(const host::Vector3& v00, const host::Vector3& v10, const host::Vector3& v01,
                    const host::Vector3& v11, const host::Vector2& u0, const host::Vector2& u1,
                    const host::Color& c00, const host::Color& c10, const host::Color& c01, const host::Color& c11);
  int AddTriangleToMesh(const host::Vector3& v00, const host::Vector3& v10, const host::Vector3& v01,
                        const host::Vector2& u0, const host::Vector2& u1, const host::Color& color);
  int AddTriangleToMesh(const host::Vector3& v00, const host::Vector3& v10, const host::Vector3& v01,
                        const host::Vector2& u0, const host::Vector2& u1, const host::Color& c00,
                        const host::Color& c10, const host::Color& c01);
  void ChangeQuadVerticesOnMesh(int i, const host::Vector3& v00, const host::Vector3& v10, const host::Vector3& v01,
                                const host::Vector3& v11);
  // Changes nothing unless i + 2 is still a vertex index.
  void ChangeTriangleVerticesOnMesh(int i, const host::Vector3& v00, const host::Vector3& v10,
                                    const host::Vector3& v01);
  void RefreshMeshVertices();

 protected:
  void OnComponentIsLoading() override;
  void OnComponentIsDestroying() override;

 private:
  friend void RegisterMeshSpriteTypes(host::TypeRegistry&);
  void LoadMesh();
  void AddUV(const host::Vector2& uv);

  host::Ref<host::MeshFilter> meshFilter;
  host::Ref<host::MeshRenderer> meshRenderer;
  // Shared with the mesh filter, which shows this same object.
  std::shared_ptr<host::Mesh> mesh;
  std::vector<host::Vector3> vertices;
  std::vector<host::Vector2> uvs;
  std::vector<host::Color> colors;
  std::vector<int> triangles;
  // With HasComplexUVs the UVs go here as (u, v, 0, 0) and uvs stays empty; uv2s then has one
  // entry per vertex too.
  std::vector<host::Vector4> uv1s;
  std::vector<host::Vector4> uv2s;
};

// "MeshSprite" with its settings (and "MinMaxRange" for the sphere ranges).
void RegisterMeshSpriteTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
