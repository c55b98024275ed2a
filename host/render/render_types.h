#pragma once

#include "host/data/type_registry.h"

namespace host {

// "Renderer", "SpriteRenderer", "MeshRenderer", "MeshFilter", "Camera", the
// particle types (RegisterParticleTypes) and
// the enumerations "CameraClearFlags" and "TextAnchor". Sprites, materials and meshes are
// shared assets: clones share them with their source. Files name sprites,
// materials and textures through the asset readers registered here (their
// forms are in content/README.md); a picture named more than once is loaded
// once while it is in use. Meshes are generated in code and have no file form.
void RegisterRenderTypes(TypeRegistry& registry);
// The enumeration "TextAnchor" alone, for registries that read text
// alignments without the rest of rendering.
void RegisterTextAnchor(TypeRegistry& registry);

}  // namespace host
