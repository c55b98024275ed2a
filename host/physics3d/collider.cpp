/*
 * Registers the 3D colliders and their plain value fields by name, with isTrigger declared once on
 * the parent the three shapes share.
 */
#include "host/physics3d/collider.h"

#include "host/data/type_registry.h"
#include "host/render/mesh.h"

namespace host {

void RegisterPhysics3DTypes(TypeRegistry& registry) {
  Reflect<Collider>(registry, "Collider", "Component").Field("isTrigger", &Collider::isTrigger);
  Reflect<BoxCollider>(registry, "BoxCollider", "Collider")
      .Field("center", &BoxCollider::center)
      .Field("size", &BoxCollider::size);
  Reflect<SphereCollider>(registry, "SphereCollider", "Collider")
      .Field("center", &SphereCollider::center)
      .Field("radius", &SphereCollider::radius);
  // Only the flag is a field here; the mesh itself is set through SetSharedMesh.
  Reflect<MeshCollider>(registry, "MeshCollider", "Collider").Field("convex", &MeshCollider::convex);
}

}  // namespace host
