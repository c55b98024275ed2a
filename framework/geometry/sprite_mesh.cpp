/*
 * Builds a mesh from a sprite's vertices, UVs and triangles, laid flat at z 0. RefreshMesh finds
 * the source sprite, copies its data and, when HasFilter is set, puts the mesh on this component's
 * own object. The registration makes both settings known to the type registry by name.
 */
#include "framework/geometry/sprite_mesh.h"

#include "framework/visuals/any_sprite.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/mesh.h"
#include "host/render/renderer.h"
#include "host/render/sprite.h"

namespace Zelvo::Visuals {

std::shared_ptr<host::Mesh> SpriteMesh::RefreshMesh() {
  LoadComponent();
  AnySprite* source = SourceSprite.get();
  if (source == nullptr) source = gameObject().GetComponentInChildren<AnySprite>(true);
  if (source == nullptr) return nullptr;
  source->LoadComponent();
  std::shared_ptr<host::Sprite> sprite = source->Sprite();
  if (!sprite) return nullptr;
  auto mesh = std::make_shared<host::Mesh>(source->gameObject().name() + "-mesh");
  std::vector<host::Vector3> vertices;
  for (const host::Vector2& v : sprite->vertices()) vertices.emplace_back(v.x, v.y, 0.0f);
  // The sprite's indices are 16 bits wide and the mesh is given ints, so they are widened one by
  // one below.
  const std::vector<std::uint16_t> narrow = sprite->triangles();
  mesh->SetVertices(std::move(vertices));
  mesh->SetUVs(0, sprite->uv());
  mesh->SetTriangles(std::vector<int>(narrow.begin(), narrow.end()));
  mesh->RecalculateBounds();
  if (HasFilter) {
    // Filter and renderer are added only where absent, so a repeated refresh reuses them and just
    // replaces the mesh.
    host::MeshFilter* filter = GetComponent<host::MeshFilter>();
    if (filter == nullptr) filter = &gameObject().AddComponent<host::MeshFilter>();
    filter->SetMesh(mesh);
    if (GetComponent<host::MeshRenderer>() == nullptr) gameObject().AddComponent<host::MeshRenderer>();
  }
  return mesh;
}

void RegisterSpriteMeshTypes(host::TypeRegistry& registry) {
  host::Reflect<SpriteMesh>(registry, "SpriteMesh", "LoadableComponent")
      .Field("SourceSprite", &SpriteMesh::SourceSprite)
      .Field("HasFilter", &SpriteMesh::HasFilter);
}

}  // namespace Zelvo::Visuals
