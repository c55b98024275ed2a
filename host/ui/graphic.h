#pragma once

#include <memory>

#include "host/core/component.h"
#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/vector2.h"
#include "host/render/material.h"
#include "host/render/renderer.h"

namespace host::ui {

class Canvas;
class RectTransform;

// Base of what an interface canvas draws: a colour, a material and whether
// the pointer can hit it. A graphic is drawn by the canvas above it, on an
// object with a RectTransform, in the rectangle of that RectTransform; one
// outside a canvas or without a rectangle draws nothing and is never hit.
class Graphic : public Component {
 public:
  // What one drawing of a graphic needs from its canvas.
  struct DrawContext {
    // Its local units (those of its rectangle) to pixels of the target.
    Matrix4x4 localToPixels;
    // How many target pixels one local unit spans: texts are set at this size.
    float pixelsPerUnit = 1.0f;
    // The canvas groups' alpha above it, times the vertex colours.
    float alpha = 1.0f;
    // The canvas's pixels of a sprite that make one local unit (sliced borders).
    float referencePixelsPerUnit = 100.0f;
  };

  // Times the colour of every vertex (and the material's "_Color").
  Color color = Color::White();
  // nullptr: the default sprite material ("Host/Sprite", alpha blending).
  std::shared_ptr<Material> material;
  // Whether the pointer hits it (and stops there).
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The canvas that draws it: the topmost canvas above it (its own object
  // included); nullptr outside a canvas.
  Canvas* canvas() const;
  const Material& materialForRendering() const;

  // Its triangles in target pixels for this drawing; false when it has
  // nothing to draw.
  virtual bool BuildGeometry(RenderGeometry& out, const DrawContext& context) = 0;
  // Whether a point in its local units hits it: inside its rectangle.
  virtual bool IsRaycastLocationValid(const Vector2& local) const;

  // Dirty marks: a graphic that keeps its mesh (or layout, or material)
  // rebuilds it once its mark has moved on.
  void SetVerticesDirty() { ++verticesVersion_; }
  void SetLayoutDirty() { ++layoutVersion_; }
  void SetMaterialDirty() { ++materialVersion_; }
  void SetAllDirty() {
    SetVerticesDirty();
    SetLayoutDirty();
    SetMaterialDirty();
  }
  int verticesVersion() const { return verticesVersion_; }
  int layoutVersion() const { return layoutVersion_; }
  int materialVersion() const { return materialVersion_; }

 protected:
  // The material's shader and "_Color" into `out`, and `texture` (nullptr:
  // the material's "_MainTex").
  void ApplyMaterial(RenderGeometry& out, std::shared_ptr<Texture2D> texture) const;
  // A vertex colour: the colour with the groups' alpha.
  Color VertexColor(const DrawContext& context) const;

 private:
  int verticesVersion_ = 0;
  int layoutVersion_ = 0;
  int materialVersion_ = 0;
};

}  // namespace host::ui
