/*
 * Puts solids into the scene and combines them. An operator's Start copies the solids of its two
 * operands and builds one modeller from the copies; FixedUpdate then compares the current settings
 * with those last applied and calls ApplyCSG when they differ. ApplyCSG turns the modeller's
 * result into a mesh on the output object through CSGSceneObject and hides the operands. Until
 * Start has found both solids there is no modeller, and the later calls do nothing.
 */
#include "framework/geometry/csg_components.h"

#include "framework/geometry/bezier_mesh_sprite.h"
#include "framework/geometry/mesh2d_collider_tools.h"
#include "framework/geometry/mesh_sprite.h"
#include "framework/geometry/procedural_mesh.h"
#include "framework/geometry/sprite_mesh.h"
#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"

using Plomark::Solid;

void CSGObject::AssignSolid(const Solid &solid) {
  // Both copies are set, so GetSolid gives the untransformed solid again until the next
  // GenerateSolid.
  assigned_ = solid;
  solidObject = solid;
}

void CSGObject::GenerateSolid() {
  // The filter is only a precondition: the vertices come from the assigned solid.
  if (GetComponent<host::MeshFilter>() == nullptr) {
    host::Log::Error("No mesh filter to get vertices from.");
    return;
  }
  if (!assigned_)
    return;
  solidObject = *assigned_;
  solidObject->ApplyMatrix(transform().localToWorldMatrix());
}

namespace {

// Null covers three cases: an empty reference, an object without a CSGObject, and a CSGObject with
// no solid yet.
const Solid *SolidOf(const host::Ref<host::GameObject> &object) {
  host::GameObject *o = object.get();
  if (o == nullptr)
    return nullptr;
  const CSGObject *csg = o->GetComponent<CSGObject>();
  return csg != nullptr ? csg->GetSolid() : nullptr;
}

} // namespace

void CSGOperator::Start() {
  const Solid *a = SolidOf(objectA);
  if (a == nullptr) {
    host::Log::Error("ObjectA is not a CSGObject.");
    return;
  }
  const Solid *b = SolidOf(objectB);
  if (b == nullptr) {
    host::Log::Error("ObjectB is not a CSGObject.");
    return;
  }
  solidA = *a;
  solidB = *b;
  modeller_ = std::make_unique<Plomark::BooleanModeller>(*solidA, *solidB);
  // Makes the first FixedUpdate apply whatever is set: 1 - operation differs from operation for
  // all three values (0 gives 1, 1 gives 0, 2 gives -1, which names no enumerator). The inverted
  // switch does the same.
  lastop = static_cast<OperatorType>(1 - static_cast<int>(operation));
  lasten = !enableOperator;
}

void CSGOperator::FixedUpdate() {
  if (modeller_ == nullptr)
    return;
  if (lasten != enableOperator || lastop != operation)
    ApplyCSG();
}

void CSGOperator::ApplyCSG() {
  if (modeller_ == nullptr)
    return;
  switch (operation) {
  case OperatorType::Union:
    temp = modeller_->getUnion();
    break;
  case OperatorType::Intersection:
    temp = modeller_->getIntersection();
    break;
  case OperatorType::Difference:
    temp = modeller_->getDifference();
    break;
  }
  host::GameObject *out = output.get();
  if (out != nullptr && temp) {
    // The mesh comes first because it adds a missing mesh filter, without which GenerateSolid logs
    // an error and returns.
    CSGSceneObject::GenerateMesh(*out, ObjMaterial, *temp);
    if (CSGObject *csg = out->GetComponent<CSGObject>())
      csg->GenerateSolid();
  }
  if (host::GameObject *a = objectA.get())
    a->SetActive(false);
  if (host::GameObject *b = objectB.get())
    b->SetActive(false);
  // Recorded even when there was no output to show the result on, so the same settings are not
  // computed again on every physics step.
  lasten = enableOperator;
  lastop = operation;
}

std::shared_ptr<host::Mesh>
CSGSceneObject::GenerateMesh(host::GameObject &target,
                             const std::shared_ptr<host::Material> &material,
                             const Solid &solid) {
  host::MeshFilter *filter = target.GetComponent<host::MeshFilter>();
  // Existing components are reused, so repeated calls do not pile up filters or renderers.
  if (filter == nullptr)
    filter = &target.AddComponent<host::MeshFilter>();

  // The filter's previous mesh, when only it held that, goes with the swap.
  auto mesh = Zelvo::Visuals::ProceduralMesh::ConvertSolidToMesh(
      solid, std::make_shared<host::Mesh>(target.name() + "-mesh"));
  filter->SetMesh(mesh);

  host::MeshRenderer *renderer = target.GetComponent<host::MeshRenderer>();
  if (renderer == nullptr)
    renderer = &target.AddComponent<host::MeshRenderer>();
  renderer->SetSharedMaterial(material);
  return mesh;
}

namespace Plomark {

void RegisterGeometryTypes(host::TypeRegistry &registry) {
  using host::Reflect;
  host::RegisterEnum<CSGOperator::OperatorType>(
      registry, "CSGOperator.OperatorType",
      {{"Union", CSGOperator::OperatorType::Union},
       {"Intersection", CSGOperator::OperatorType::Intersection},
       {"Difference", CSGOperator::OperatorType::Difference}});
  Reflect<CSGObject>(registry, "CSGObject", "Component")
      .Field("MaterialIndex", &CSGObject::MaterialIndex);
  Reflect<CSGOperator>(registry, "CSGOperator", "Component")
      .Field("operation", &CSGOperator::operation)
      .Field("objectA", &CSGOperator::objectA)
      .Field("objectB", &CSGOperator::objectB)
      .Field("output", &CSGOperator::output)
      .Field("ObjMaterial", &CSGOperator::ObjMaterial)
      .Field("enableOperator", &CSGOperator::enableOperator);
  Reflect<Assets::CSGOperatorObject>(registry, "CSGOperatorObject", "Component")
      .Field("Result", &Assets::CSGOperatorObject::Result);
  Zelvo::Visuals::RegisterMeshSpriteTypes(registry);
  Zelvo::Visuals::RegisterProceduralMeshTypes(registry);
  Zelvo::Visuals::RegisterSpriteMeshTypes(registry);
  Zelvo::Visuals::RegisterMesh2DColliderTypes(registry);
  Zelvo::Visuals::RegisterBezierMeshSpriteTypes(registry);
}

} // namespace Plomark
