#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/common/loadable_component.h"
#include "framework/geometry/solid.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {
class Material;
class Mesh;
class PhysicMaterial;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

// Produces a mesh on a scene object from settings alone (a rounded box, a
// sphere, a torus or a cone frustum), maps, bends or combines it with a
// second mesh by solid operations, and hands the result down a chain of
// further components. Meshes it was given are never changed: it works on
// copies.
class ProceduralMesh : public Zelvo::Common::LoadableComponent {
 public:
  enum class Operations {
    NotSelected = 0, Shape = 1, UVOnly = 2, SaveOnly = 3, OpUnion = 4, OpIntersection = 5, OpSubtract = 6,
    OpAdd = 7, Bending = 8, Transforming = 9,
  };
  enum class Shapes { None = 0, Box = 1, Sphere = 2, Torus = 3, Cylinder = 4 };
  enum class RoundingTypes { Normal = 0, Cut45 = 1 };
  enum class UVMappings { Shape = 0, PlanarXY = 1, PlanarXZ = 2, PlanarZY = 3 };
  enum class ColliderShapes { None = 0, Box = 1, Sphere = 2, Mesh = 3, ConvexMesh = 4 };

  Operations Operation = Operations::NotSelected;
  Shapes Shape = Shapes::None;
  bool IsProducingAtLoading = false;
  host::Vector3 Scale{1.0f, 1.0f, 1.0f};
  int LongitudeParts = 16;
  int LatitudeParts = 16;
  int DepthParts = 1;
  int RoundingParts = 0;
  float RoundingScale = 0.1f;
  RoundingTypes RoundingType = RoundingTypes::Normal;
  host::Vector2 BendingAngle;
  std::shared_ptr<host::Material> DefaultMaterial;
  bool UVIsLocal = true;
  host::Vector2 UVTiling{1.0f, 1.0f};
  host::Vector2 UVOffset;
  float UVAngle = 0.0f;
  UVMappings UVMapping = UVMappings::Shape;
  ColliderShapes ColliderShape = ColliderShapes::None;
  std::shared_ptr<host::PhysicMaterial> ColliderMaterial;
  // The running game has no asset writer: a path set here makes the step fail.
  std::string SaveMeshPath;
  host::Ref<host::GameObject> SourceObject;
  std::string SourceName;
  host::Ref<host::GameObject> OpSourceObject;
  std::string OpSourceName;
  host::Vector3 OpSourceOffset;
  host::Vector3 OpSourceRotation;
  host::Vector3 OpSourceScale{1.0f, 1.0f, 1.0f};
  host::Ref<host::GameObject> ResultObject;
  std::string ResultName;
  bool IsResultTemporary = false;
  bool IsResultRendererEndabled = true;
  host::Ref<ProceduralMesh> Next;
  std::vector<host::Ref<ProceduralMesh>> MoreNexts;
  int ProceduralOrderIndex = -1;

  const std::shared_ptr<host::Mesh>& SourceMesh() const { return sourceMesh; }
  const std::shared_ptr<host::Mesh>& OpSourceMesh() const { return opSourceMesh; }
  const std::shared_ptr<host::Mesh>& ResultMesh() const { return resultMesh; }
  host::GameObject* Result() const { return resultObject.get(); }

  // ---- shapes ----
  // A new mesh of Shape, named after the object; none for None.
  std::shared_ptr<host::Mesh> CreateMesh() const;
  std::shared_ptr<host::Mesh> CreateBox() const;
  std::shared_ptr<host::Mesh> CreateSphere() const;
  std::shared_ptr<host::Mesh> CreateTorus() const;
  std::shared_ptr<host::Mesh> CreateCylinder() const;
  void ApplyUV(const std::vector<host::Vector3>& vertices, std::vector<host::Vector2>& uvs, int v0, int vn,
               UVMappings mapping, float uvAngle, bool uvIsLocal, const host::Vector2& uv0,
               const host::Vector2& uvT) const;
  void ApplyUV(const std::vector<host::Vector3>& vertices, std::vector<host::Vector2>& uvs) const;
  static host::Vector2 ApplyUV(float u, float v, float angle, const host::Vector2& offset,
                               const host::Vector2& tiling);
  host::Vector2 ApplyUV(float u, float v) const { return ApplyUV(u, v, UVAngle, UVOffset, UVTiling); }
  void ApplyBending(std::vector<host::Vector3>& vertices, std::vector<host::Vector3>& normals,
                    const host::Vector2& angles) const;
  void ApplyBending(std::vector<host::Vector3>& vertices, std::vector<host::Vector3>& normals) const {
    ApplyBending(vertices, normals, BendingAngle);
  }
  void ClearMesh() {}
  void LoadOperations() {}

  // ---- processing ----
  void Process();
  void CleanProcess();
  void SetSource(host::GameObject* sourceObject, std::shared_ptr<host::Mesh> sourceMesh);
  static host::GameObject* FindChildUnderParent(host::GameObject* parentObject, const std::string& name);
  static Plomark::Solid ConvertMeshToSolid(const host::Mesh& mesh, int materialIndex);
  static std::shared_ptr<host::Mesh> ConvertSolidToMesh(const Plomark::Solid& solid,
                                                        std::shared_ptr<host::Mesh> mesh = nullptr);
  // The union, intersection, difference or merge (OpAdd) of two solids. A
  // result is kept for the same operation on the same solids from the same
  // state of the geometry draws, which it leaves as working it out would.
  static Plomark::Solid CombineSolids(Operations operation, const Plomark::Solid& a, const Plomark::Solid& b);
  static void ForgetCombinedSolids();

 protected:
  void OnComponentIsLoading() override;

 private:
  friend void RegisterProceduralMeshTypes(host::TypeRegistry&);
  void ApplyResultCollider(host::GameObject& target) const;
  std::string SavePath() const;

  host::Ref<host::GameObject> sourceObject;
  std::shared_ptr<host::Mesh> sourceMesh;
  host::Ref<host::GameObject> opSourceObject;
  std::shared_ptr<host::Mesh> opSourceMesh;
  std::shared_ptr<host::Mesh> resultMesh;
  host::Ref<host::GameObject> resultObject;
  bool isResultObjectTemporary = false;
  // Set while this component's step runs: a chain that leads back to it stops there.
  bool isProcessing = false;
};

void RegisterProceduralMeshTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
