#pragma once

#include <memory>

#include "framework/common/loadable_component.h"
#include "host/core/ref.h"

namespace host {
class Mesh;
class TypeRegistry;
}  // namespace host

namespace Zelvo::Visuals {

class AnySprite;

// Copies a sprite's outline (its vertices, UVs and triangles) into a mesh
// of its own, so the sprite's shape can be drawn or processed as a mesh.
class SpriteMesh : public Zelvo::Common::LoadableComponent {
 public:
  // Unset: the first sprite on this object or below it, inactive ones included.
  host::Ref<AnySprite> SourceSprite;
  // Also show the mesh here through a mesh filter and a mesh renderer.
  bool HasFilter = false;

  // A new mesh on every call, the caller's; none without a sprite.
  std::shared_ptr<host::Mesh> RefreshMesh();
};

void RegisterSpriteMeshTypes(host::TypeRegistry& registry);

}  // namespace Zelvo::Visuals
