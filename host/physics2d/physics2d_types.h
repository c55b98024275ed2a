#pragma once

#include "host/data/type_registry.h"

namespace host {

// "Collider2D" (isTrigger, offset) and "PolygonCollider2D" (paths: a list
// of outlines, each a list of x,y points in the object's units). A polygon
// collider read from a file keeps the paths the file gives; one added in code
// beside a sprite starts with the sprite's outline.
void RegisterPhysics2DTypes(TypeRegistry& registry);

}  // namespace host
