/*
 * Turns sprites and meshes into world-space triangles with their shading, and keeps the sorting
 * layer, material and property overrides they are drawn with. Each BuildGeometry first returns
 * false if there is nothing to draw, then calls ApplyMaterial for shader, textures and tint, and
 * last fills in vertices and indices. bounds() runs the same build, so it follows what would be
 * drawn.
 */
#include "host/render/renderer.h"

#include "host/core/log.h"
#include "host/core/transform.h"
#include "host/render/mesh.h"
#include "host/render/sorting_layer.h"

namespace host {

void Renderer::SetSortingLayerID(int id) {
  if (!SortingLayer::IsValid(id)) {
    Log::Error("Renderer: SetSortingLayerID: no sorting layer has the id " + std::to_string(id));
    return;
  }
  sortingLayerID_ = id;
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }

void Renderer::SetSortingLayerName(const std::string& name) {
  const auto& layers = SortingLayer::layers();
  bool known = false;
  // The scan only decides whether to log. The id is stored either way, so unlike SetSortingLayerID
  // an unknown name still replaces the earlier layer.
  for (const auto& l : layers) known = known || l == name;
  if (!known) Log::Error("Renderer: SetSortingLayerName: no sorting layer is named \"" + name + "\"");
  sortingLayerID_ = SortingLayer::NameToID(name);
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!ownsMaterial_) {
    // A reference that may be sharedMaterial_ itself, so the copy and its name are taken before
    // that member is replaced. Without a material the default is copied, which keeps callers from
    // changing the default for everyone.
    const std::shared_ptr<Material>& source = sharedMaterial_ ? sharedMaterial_ : Material::DefaultSprite();
    auto copy = std::make_shared<Material>(*source);
    copy->SetName(source->name() + " (Instance)");
    // The copy takes the shared slot, so sharedMaterial() returns it from now on and drawing uses
    // it.
    sharedMaterial_ = std::move(copy);
    ownsMaterial_ = true;
  }
  return sharedMaterial_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  sharedMaterial_ = std::move(material);
  // The new material belongs to the caller, so the next material() call must copy it again.
  ownsMaterial_ = false;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
  // Storing no block at all keeps HasPropertyBlock() false after an empty one is set.
  if (block.isEmpty())
    block_.reset();
  else
    block_ = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
  block = block_ ? *block_ : MaterialPropertyBlock();
}

void Renderer::ApplyMaterial(RenderGeometry& out) const {
  const Material& m = sharedMaterial_ ? *sharedMaterial_ : *Material::DefaultSprite();
  out.shader = &m.shader();
  auto pick = [&](const std::string& name) {
    if (block_) {
      // Tests whether the block has the property, not whether its texture is set.
      if (auto t = block_->Find<std::shared_ptr<Texture2D>>(name)) return *t;
    }
    return m.GetTexture(name);
  };
  out.mainTexture = pick("_MainTex");
  out.secondTexture = pick("_SecondTex");
  std::optional<Color> c;
  if (block_) c = block_->Find<Color>("_Color");
  // The block's colour replaces the material's rather than multiplying it; white is used when
  // neither has one.
  if (!c) c = m.Find<Color>("_Color");
  out.tint = c.value_or(Color::White());
  if (m.shader().pixelProgram()) {
    out.properties = m;
    // Merged after the material's properties are copied in, so the block's values win.
    if (block_) out.properties.Merge(*block_);
  }
}

bool SpriteRenderer::BuildGeometry(RenderGeometry& out) const {
  if (!sprite_ || !sprite_->texture()) return false;
  ApplyMaterial(out);
  // Must follow ApplyMaterial, which sets the material's "_MainTex" here and assigns the tint that
  // the next line multiplies.
  out.mainTexture = sprite_->texture();
  out.tint = out.tint * color_;
  Vector2 lo = sprite_->boundsMin();
  Vector2 hi = sprite_->boundsMax();
  // Mirroring moves the corners, not the texture coordinates.
  if (flipX_) {
    // Mirrors about the local origin, not the sprite's centre: bounds from -1 to 3 become 1 and
    // -3, so the quad then covers -3 to 1.
    lo.x = -lo.x;
    hi.x = -hi.x;
  }
  if (flipY_) {
    lo.y = -lo.y;
    hi.y = -hi.y;
  }
  const Rect uv = sprite_->uvRect();
  const Transform& t = transform();
  const Matrix4x4 m = t.localToWorldMatrix();
  // The order is lower left, lower right, upper left, upper right before any flip; uvs must keep
  // the same order.
  const Vector2 corners[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}};
  const Vector2 uvs[4] = {{uv.XMin(), uv.YMin()}, {uv.XMax(), uv.YMin()}, {uv.XMin(), uv.YMax()},
                          {uv.XMax(), uv.YMax()}};
  out.vertices.resize(4);
  for (int i = 0; i < 4; ++i) {
    out.vertices[i].position = m.MultiplyPoint3x4(Vector3(corners[i].x, corners[i].y, 0.0f));
    out.vertices[i].uv0 = uvs[i];
    out.vertices[i].uv1 = uvs[i];
  }
  // Two triangles that share the edge between corners 1 and 2.
  out.indices = {0, 2, 1, 2, 3, 1};
  return true;
}

bool MeshRenderer::BuildGeometry(RenderGeometry& out) const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->mesh()) return false;
  const Mesh& mesh = *filter->mesh();
  const auto& tris = mesh.triangles();
  const int n = mesh.vertexCount();
  if (n == 0 || tris.empty()) return false;
  // Checked before out is touched. One bad index rejects the whole mesh: with 4 vertices, index 4
  // is already refused.
  for (int i : tris) {
    if (i < 0 || i >= n) {
      Log::Error("MeshRenderer: BuildGeometry: the mesh \"" + mesh.name() + "\" names vertex " +
                 std::to_string(i) + " of " + std::to_string(n));
      return false;
    }
  }
  ApplyMaterial(out);
  // An optional array counts only with exactly one entry per vertex, which keeps the indexing
  // below in range.
  const bool hasUv = static_cast<int>(mesh.uv().size()) == n;
  const bool hasUv2 = static_cast<int>(mesh.uv2().size()) == n;
  const bool hasColors = static_cast<int>(mesh.colors().size()) == n;
  const Matrix4x4 m = transform().localToWorldMatrix();
  // The scale comes from the material alone, not the property block, and applies to uv0 only.
  const Vector2 uvScale = (sharedMaterial() ? *sharedMaterial() : *Material::DefaultSprite()).GetTextureScale("_MainTex");
  out.vertices.resize(n);
  for (int i = 0; i < n; ++i) {
    auto& v = out.vertices[i];
    v.position = m.MultiplyPoint3x4(mesh.vertices()[i]);
    v.uv0 = hasUv ? Vector2(mesh.uv()[i].x * uvScale.x, mesh.uv()[i].y * uvScale.y) : Vector2();
    v.uv1 = hasUv2 ? mesh.uv2()[i] : Vector2(-1.0f, 0.0f);
    v.color = hasColors ? mesh.colors()[i] : Color::White();
  }
  out.indices = tris;
  return true;
}

Bounds Renderer::bounds() const {
  RenderGeometry geometry;
  if (!BuildGeometry(geometry) || geometry.vertices.empty()) return Bounds(transform().position(), Vector3());
  // Starts at the first vertex, not the origin: vertices at x 5 and 7 give 5 to 7, not 0 to 7.
  Bounds box(geometry.vertices.front().position, Vector3());
  for (const RenderGeometry::Vertex& v : geometry.vertices) box.Encapsulate(v.position);
  return box;
}

}  // namespace host
