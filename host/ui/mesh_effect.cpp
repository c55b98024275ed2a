/*
 * Builds graphics from meshes in local units and lets mesh effects rewrite built triangles.
 * MaskableGraphic keeps the mesh its subclass fills in and, at each drawing, turns it into target
 * pixels with the current tint. ApplyMeshEffects takes built geometry back to local units, passes
 * one VertexHelper through the active effects in turn, and writes the result out in pixels again.
 * Shadow does its part on an unrolled triangle list, where it can double vertices without
 * renumbering indices.
 */
#include "host/ui/mesh_effect.h"

#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/render/texture.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

void VertexHelper::Clear() {
  vertices_.clear();
  indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, const Color32& color, const Vector2& uv0) {
  UIVertex v;
  v.position = position;
  v.color = color;
  v.uv0 = uv0;
  vertices_.push_back(v);
}

void VertexHelper::AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
  // Shared vertices are repeated: a quad of 4 vertices and 6 indices gives 6 entries.
  stream.clear();
  stream.reserve(indices_.size());
  for (int i : indices_)
    if (i >= 0 && i < currentVertCount()) stream.push_back(vertices_[static_cast<size_t>(i)]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
  // The stream must not be this helper's own vertices, since they are emptied before the copy.
  Clear();
  vertices_ = stream;
  indices_.reserve(stream.size());
  for (int i = 0; i + 2 < static_cast<int>(stream.size()); i += 3) AddTriangle(i, i + 1, i + 2);
}

bool BaseMeshEffect::IsActive() const { return enabled() && gameObject().activeInHierarchy(); }

void Shadow::ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x,
                         float y) const {
  const int count = end - start;
  if (count <= 0) return;
  verts.reserve(verts.size() + static_cast<size_t>(count));
  // The originals are copied to the end and the first set becomes the shadow, because earlier
  // triangles are drawn first and so lie behind. Six vertices become twelve: 0 to 5 shadow, 6 to
  // 11 original.
  for (int i = start; i < end; ++i) verts.push_back(verts[static_cast<size_t>(i)]);
  for (int i = start; i < end; ++i) {
    UIVertex& v = verts[static_cast<size_t>(i)];
    v.position.x += x;
    v.position.y += y;
    Color32 c = color;
    // Reads the vertex alpha before the colour is overwritten; alphas of 128 and 128 give 64.
    if (useGraphicAlpha) c.a = static_cast<std::uint8_t>(c.a * v.color.a / 255);
    v.color = c;
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<UIVertex> list;
  vh.GetUIVertexStream(list);
  ApplyShadow(list, Color32(effectColor), 0, static_cast<int>(list.size()), effectDistance.x, effectDistance.y);
  vh.AddUIVertexTriangleStream(list);
}

void ApplyMeshEffects(const Graphic& graphic, RenderGeometry& geometry, const Matrix4x4& localToPixels) {
  std::vector<BaseMeshEffect*> effects;
  for (BaseMeshEffect* e : graphic.GetComponents<BaseMeshEffect>())
    if (e->IsActive()) effects.push_back(e);
  if (effects.empty()) return;
  const Matrix4x4 toLocal = localToPixels.Inverse();
  VertexHelper vh;
  for (const RenderGeometry::Vertex& v : geometry.vertices) {
    UIVertex u;
    u.position = toLocal.MultiplyPoint(v.position);
    // Built colours already hold the canvas groups' alpha, so a shadow with useGraphicAlpha fades
    // along with its graphic.
    u.color = Color32(v.color);
    u.uv0 = v.uv0;
    u.uv1 = v.uv1;
    vh.AddVert(u);
  }
  for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3)
    vh.AddTriangle(geometry.indices[i], geometry.indices[i + 1], geometry.indices[i + 2]);
  // Each effect gets the output of the one before, so two shadows turn 6 vertices into 24.
  for (BaseMeshEffect* e : effects) e->ModifyMesh(vh);
  geometry.vertices.clear();
  for (const UIVertex& u : vh.vertices()) {
    RenderGeometry::Vertex v;
    v.position = localToPixels.MultiplyPoint(u.position);
    v.color = Color(u.color);
    v.uv0 = u.uv0;
    v.uv1 = u.uv1;
    geometry.vertices.push_back(v);
  }
  geometry.indices = vh.indices();
}

std::shared_ptr<Texture2D> MaskableGraphic::mainTexture() const { return Texture2D::White(); }

bool MaskableGraphic::BuildGeometry(RenderGeometry& out, const DrawContext& context) {
  if (!built_ || builtVersion_ != verticesVersion()) {
    mesh_.Clear();
    OnPopulateMesh(mesh_);
    built_ = true;
    // Read after OnPopulateMesh, so a dirty mark set while filling the mesh does not cause another
    // rebuild.
    builtVersion_ = verticesVersion();
  }
  if (mesh_.currentIndexCount() == 0) return false;
  // The tint is applied at each drawing and not kept in the mesh, so a new colour or group alpha
  // needs no rebuild.
  const Color tint = VertexColor(context);
  for (const UIVertex& u : mesh_.vertices()) {
    RenderGeometry::Vertex v;
    v.position = context.localToPixels.MultiplyPoint(u.position);
    const Color c(u.color);
    v.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
    v.uv0 = u.uv0;
    v.uv1 = u.uv1;
    out.vertices.push_back(v);
  }
  // The indices count from 0, so `out` must come in without vertices.
  out.indices = mesh_.indices();
  ApplyMaterial(out, mainTexture());
  return true;
}

void RegisterMeshEffectTypes(TypeRegistry& registry) {
  Reflect<Shadow>(registry, "Shadow", "Component")
      .Field("effectColor", &Shadow::effectColor)
      .Field("effectDistance", &Shadow::effectDistance)
      .Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace host::ui
