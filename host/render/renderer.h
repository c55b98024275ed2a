#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/material.h"
#include "host/render/sprite.h"

namespace host {

class TypeRegistry;

// What a renderer hands the rasteriser for one frame: triangles in world
// space with their texture coordinates and colours, and how to shade them.
struct RenderGeometry {
  struct Vertex {
    Vector3 position;  // world
    Vector2 uv0;
    Vector2 uv1;
    Color color = Color::White();
  };
  std::vector<Vertex> vertices;
  std::vector<int> indices;  // three per triangle
  const Shader* shader = nullptr;
  std::shared_ptr<Texture2D> mainTexture;    // nullptr: white
  std::shared_ptr<Texture2D> secondTexture;  // TwoChannel shading only
  Color tint = Color::White();                // times every vertex colour
  // Every property of the material with the block's over it, for shaders
  // with a pixel program (empty for the others).
  MaterialProperties properties;
};

// Base of the components that draw. Drawn when enabled on an active object
// whose layer the camera's culling mask holds, in the order: sorting layer
// (SortingLayer's order), then order in layer, then farther from the camera
// first, then creation order.
class Renderer : public Component {
 public:
  int sortingLayerID() const { return sortingLayerID_; }
  // An id that names no layer is logged and ignored.
  void SetSortingLayerID(int id);
  std::string sortingLayerName() const;
  // An unknown name is logged and gives "Default".
  void SetSortingLayerName(const std::string& name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The material shared with other renderers (nullptr: the default sprite material).
  const std::shared_ptr<Material>& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::shared_ptr<Material> material) { sharedMaterial_ = std::move(material); }
  // This renderer's own copy of its material, made on first use; changing it
  // changes no other renderer.
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material);
  // Every material in order, the shared one first (nullptr there: none set);
  // a mesh renderer draws sub-mesh i with entry i. Setting an empty list
  // leaves no material.
  std::vector<std::shared_ptr<Material>> sharedMaterials() const;
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  bool HasPropertyBlock() const { return block_.has_value(); }
  // Copies the block's values in; an empty block removes the overrides.
  void SetPropertyBlock(const MaterialPropertyBlock& block);
  // Fills `block` with this renderer's overrides (empty when it has none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const;

  // Its geometry for this frame; false when there is nothing to draw.
  virtual bool BuildGeometry(RenderGeometry& out) const = 0;
  // Renderers that draw in several parts (a mesh with sub-meshes) draw part
  // i of GeometryCount() by BuildSubGeometry(out, i); the others have one.
  virtual int GeometryCount() const { return 1; }
  virtual bool BuildSubGeometry(RenderGeometry& out, int index) const { return index == 0 && BuildGeometry(out); }
  // The world box round its geometry; a point at its position without any.
  Bounds bounds() const;

 protected:
  // The material in use, the block's overrides applied: texture and colour,
  // and every property when the shader has a pixel program.
  void ApplyMaterial(RenderGeometry& out) const { ApplyMaterial(out, sharedMaterial_.get()); }
  void ApplyMaterial(RenderGeometry& out, const Material* material) const;
  // Entry index of sharedMaterials(); nullptr beyond them.
  const Material* MaterialAt(int index) const;

 private:
  friend void RegisterRenderTypes(TypeRegistry&);

  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
  std::shared_ptr<Material> sharedMaterial_;
  std::vector<std::shared_ptr<Material>> moreMaterials_;
  bool ownsMaterial_ = false;
  std::optional<MaterialPropertyBlock> block_;
};

// Draws a sprite as a quad: the sprite's texture, tinted by `color` and the
// material's "_Color".
class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool flipX() const { return flipX_; }
  void SetFlipX(bool value) { flipX_ = value; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool value) { flipY_ = value; }

  bool BuildGeometry(RenderGeometry& out) const override;

 private:
  friend void RegisterRenderTypes(TypeRegistry&);

  std::shared_ptr<Sprite> sprite_;
  Color color_ = Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
};

// Draws the mesh of the MeshFilter on the same object, sub-mesh i with
// material i (sub-mesh 0 with the default sprite material when none is set;
// a further sub-mesh without a material of its own is not drawn); vertex
// colours (white when the mesh has none) times "_Color". Both windings are
// drawn: there is no depth buffer, so a mesh is seen as its triangles fall.
class MeshRenderer : public Renderer {
 public:
  // Sub-mesh 0.
  bool BuildGeometry(RenderGeometry& out) const override { return BuildSubGeometry(out, 0); }
  int GeometryCount() const override;
  bool BuildSubGeometry(RenderGeometry& out, int index) const override;
};

}  // namespace host
