#pragma once

#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/ui/graphic.h"

namespace host {
class TypeRegistry;
class Texture2D;
}  // namespace host

// The canvas's mesh-effect hook: a graphic's triangles, in its own local
// units, pass through the mesh effects on its object before they are drawn.
namespace host::ui {

struct UIVertex {
  Vector3 position;
  Color32 color{255, 255, 255, 255};
  Vector2 uv0;
  Vector2 uv1;
};

// Builds a graphic's mesh: vertices and triangles, or a plain triangle list
// (three vertices a triangle).
class VertexHelper {
 public:
  void Clear();
  int currentVertCount() const { return static_cast<int>(vertices_.size()); }
  int currentIndexCount() const { return static_cast<int>(indices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddVert(const Vector3& position, const Color32& color, const Vector2& uv0);
  void AddTriangle(int a, int b, int c);
  // The triangles unrolled into a triangle list.
  void GetUIVertexStream(std::vector<UIVertex>& stream) const;
  // Replaces the mesh by a triangle list.
  void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int> indices_;
};

// Base of the components that rewrite the mesh of the graphic on their
// object whenever it is built.
class BaseMeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexHelper& vh) = 0;
  // Enabled on an active object.
  bool IsActive() const;
};

// A copy of the element shifted by the effect distance, in the effect
// colour, behind it.
class Shadow : public BaseMeshEffect {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;

  void ModifyMesh(VertexHelper& vh) override;
  // The shadow step: the vertices start..end-1 of the list become a shadow
  // copy (shifted by x, y, in `color`, its alpha times the vertex alpha
  // with useGraphicAlpha), and the unshifted originals are appended.
  void ApplyShadow(std::vector<UIVertex>& verts, const Color32& color, int start, int end, float x, float y) const;
};

// Runs the active mesh effects of the graphic's object over the built
// triangles: positions are taken back to local units for the effects and
// returned to target pixels after. Nothing without an active effect.
void ApplyMeshEffects(const Graphic& graphic, RenderGeometry& geometry, const Matrix4x4& localToPixels);

// A graphic that builds its own mesh in local units (OnPopulateMesh); the
// mesh is kept until its vertices are marked dirty.
class MaskableGraphic : public Graphic {
 public:
  bool BuildGeometry(RenderGeometry& out, const DrawContext& context) override;
  virtual std::shared_ptr<Texture2D> mainTexture() const;

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh) = 0;

 private:
  VertexHelper mesh_;
  bool built_ = false;
  int builtVersion_ = -1;
};

void RegisterMeshEffectTypes(TypeRegistry& registry);

}  // namespace host::ui
