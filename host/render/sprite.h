#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector4.h"
#include "host/render/texture.h"

namespace host {

// How a sprite's geometry follows its picture. The renderer draws every
// sprite as its rect's quad; the kind and the extrusion are kept so that
// sprites made from stored settings hand them on unchanged.
enum class SpriteMeshType { FullRect = 0, Tight = 1 };

// A rectangle of a texture shown as a quad in the world: rect.width /
// pixelsPerUnit world units wide, placed so that its pivot lies on the
// renderer's origin.
class Sprite {
 public:
  // rect in texture pixels; pivot normalised to the rect ((0.5, 0.5) is the
  // centre); a pixelsPerUnit of 0 or less is taken as 100. A null texture
  // gives nullptr with a log line.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                        const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
  // The same with the mesh settings and the border (see SetBorder).
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                        float pixelsPerUnit, unsigned int extrude, SpriteMeshType meshType,
                                        const Vector4& border);
  // The whole texture, pivot at the centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit = 100.0f);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  // Where the rect lies in the texture. Textures are never packed into
  // atlases here, so this is the rect itself.
  const Rect& textureRect() const { return rect_; }
  // Pixels of transparent margin kept around the picture's outline.
  unsigned int extrude() const { return extrude_; }
  SpriteMeshType meshType() const { return meshType_; }
  // In pixels from the rect's bottom left corner.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The quad in local units: min and max corner.
  Vector2 boundsMin() const { return {-pivot_.x / pixelsPerUnit_, -pivot_.y / pixelsPerUnit_}; }
  Vector2 boundsMax() const {
    return {(rect_.width - pivot_.x) / pixelsPerUnit_, (rect_.height - pivot_.y) / pixelsPerUnit_};
  }
  // The rect in texture coordinates (0..1).
  Rect uvRect() const;
  // The edges a sliced interface image keeps unstretched, in pixels of the
  // rect: left (x), bottom (y), right (z), top (w). Zero: none.
  const Vector4& border() const { return border_; }
  // Negative or non-finite values are taken as 0.
  void SetBorder(const Vector4& border);

  // The outline that tools turn into meshes: vertices in local units (the
  // pivot at the origin), their texture coordinates and three 16-bit
  // indices per triangle. The rect's quad (two triangles) unless
  // OverrideGeometry gave a tighter one.
  std::vector<Vector2> vertices() const;
  std::vector<Vector2> uv() const;
  std::vector<std::uint16_t> triangles() const;
  // A tighter outline, its points in pixels of the rect from its bottom left
  // corner. Points outside the rect, an index count that is not a multiple
  // of 3 or an index naming no point are logged and change nothing.
  bool OverrideGeometry(const std::vector<Vector2>& vertices, const std::vector<std::uint16_t>& triangles);

 private:
  std::string name_;
  std::shared_ptr<Texture2D> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_ = 100.0f;
  Vector4 border_;
  unsigned int extrude_ = 1;
  SpriteMeshType meshType_ = SpriteMeshType::Tight;
  // In pixels of the rect; empty: the rect's quad.
  std::vector<Vector2> outline_;
  std::vector<std::uint16_t> outlineTriangles_;
};

}  // namespace host
