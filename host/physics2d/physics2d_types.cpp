/*
 * Registers the 2D colliders and their data fields by name; the three shapes name Collider2D as
 * parent, through which isTrigger and offset are found on them too.
 */
#include "host/physics2d/physics2d_types.h"

#include "host/physics2d/collider2d.h"

namespace host {

void RegisterPhysics2DTypes(TypeRegistry& registry) {
  Reflect<Collider2D>(registry, "Collider2D", "Component")
      .Field("isTrigger", &Collider2D::isTrigger)
      .Field("offset", &Collider2D::offset);
  Reflect<CircleCollider2D>(registry, "CircleCollider2D", "Collider2D").Field("radius", &CircleCollider2D::radius);
  Reflect<BoxCollider2D>(registry, "BoxCollider2D", "Collider2D").Field("size", &BoxCollider2D::size);
  // The field is private, reachable here through the class's friend declaration.
  Reflect<PolygonCollider2D>(registry, "PolygonCollider2D", "Collider2D").Field("paths", &PolygonCollider2D::paths_);
}

}  // namespace host
