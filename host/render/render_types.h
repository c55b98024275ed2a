#pragma once

#include "host/data/type_registry.h"

namespace host {

// "Renderer", "SpriteRenderer", "MeshRenderer", "MeshFilter", "Camera", the
// particle types (RegisterParticleTypes) and
// the enumeration "CameraClearFlags". Sprites, materials and meshes are
// shared assets: clones share them with their source; scene files cannot
// name them yet.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace host
