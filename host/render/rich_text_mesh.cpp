/*
 * Puts a rich text into the world. BuildGeometry first brings the layout up to date, in whole font
 * pixels from a corner at 0, 0, then draws it through a matrix that leads from those pixels to the
 * component's local rectangle and on to the world. LayOut also keeps a copy of the character data
 * in local units, from which textInfo and textBounds answer.
 */
#include "host/render/rich_text_mesh.h"

#include <cmath>

#include "host/core/transform.h"
#include "host/math/matrix4x4.h"

namespace host {

RichTextInfo RichTextInfoInLocal(const RichTextInfo& info, float pixelsPerUnit, const Vector2& origin) {
  RichTextInfo out = info;
  const float k = 1.0f / pixelsPerUnit;
  const Vector3 o(origin.x, origin.y, 0.0f);
  for (RichTextCharacterInfo& c : out.characterInfo) {
    c.bottomLeft = c.bottomLeft * k + o;
    c.topRight = c.topRight * k + o;
  }
  return out;
}

Bounds RichTextBoundsInLocal(const Bounds& bounds, float pixelsPerUnit, const Vector2& origin) {
  // Empty bounds stay at the origin; converting them would put a zero-size box at the rectangle's
  // corner.
  if (bounds.extents == Vector3()) return bounds;
  const float k = 1.0f / pixelsPerUnit;
  // extents is half the size and the constructor takes the full size, hence the factor 2.
  return Bounds(bounds.center * k + Vector3(origin.x, origin.y, 0.0f), bounds.extents * (2.0f * k));
}

RichTextMesh::RichTextMesh() { SetSharedMaterial(fontSharedMaterial()); }

void RichTextMesh::Awake() {
  // Outline settings of a scene file reach the shader through the material.
  if (outlineWidthSetting > 0.0f) SetOutlineWidth(outlineWidthSetting);
  // The default black is not written, so a material that already has an outline colour keeps it.
  if (outlineColorSetting != Color32(0, 0, 0, 255)) SetOutlineColor(outlineColorSetting);
  if (!sharedMaterial()) SetSharedMaterial(fontSharedMaterial());
}

float RichTextMesh::Ppu() const {
  // A zero, negative or non-finite value falls back to 100, since callers divide by the result.
  return std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
}

RichTextOptions RichTextMesh::Options() const {
  RichTextOptions o;
  o.font = font.empty() ? std::string(Font::kDefaultName) : font;
  o.fontSize = fontSize;
  o.autoSize = enableAutoSizing;
  o.fontSizeMin = fontSizeMin;
  o.fontSizeMax = fontSizeMax;
  o.alignment = alignment;
  o.wrap = enableWordWrapping;
  o.lineSpacing = lineSpacing;
  ApplyMaterialTo(o);
  return o;
}

void RichTextMesh::SetOptions(const RichTextOptions& o) {
  font = o.font;
  fontSize = o.fontSize;
  enableAutoSizing = o.autoSize;
  fontSizeMin = o.fontSizeMin;
  fontSizeMax = o.fontSizeMax;
  alignment = o.alignment;
  enableWordWrapping = o.wrap;
  lineSpacing = o.lineSpacing;
  SetOutlineWidth(o.outlineWidth);
  SetOutlineColor(o.outlineColor);
}

Rect RichTextMesh::LayoutRect() const {
  const float w = std::isfinite(size.x) ? std::abs(size.x) : 0.0f;
  const float h = std::isfinite(size.y) ? std::abs(size.y) : 0.0f;
  return Rect(-w * 0.5f, -h * 0.5f, w, h);
}

void RichTextMesh::LayOut(bool force) const {
  const Rect local = LayoutRect();
  const float ppu = Ppu();
  const Rect layoutRect(0.0f, 0.0f, std::round(local.width * ppu), std::round(local.height * ppu));
  if (rich_.Update(text, layoutRect, Options(), force) || force) {
    info_ = RichTextInfoInLocal(rich_.textInfo(), ppu, local.Min());
    bounds_ = RichTextBoundsInLocal(rich_.bounds(), ppu, local.Min());
  }
}

void RichTextMesh::ForceMeshUpdate() { LayOut(true); }

bool RichTextMesh::BuildGeometry(RenderGeometry& out) const {
  LayOut(false);
  if (text.empty() || rich_.layout().glyphs.empty()) return false;
  ApplyMaterial(out);
  const Rect local = LayoutRect();
  const float k = 1.0f / Ppu();
  // Read from the right: pixels are scaled to units, moved to the rectangle's corner, then placed
  // by the object. At size 4 by 1 and 100 pixels a unit, pixel 200, 50 becomes 2, 0.5 and lands on
  // the object's origin.
  const Matrix4x4 toWorld = transform().localToWorldMatrix() *
                            Matrix4x4::Translate(Vector3(local.x, local.y, 0.0f)) * Matrix4x4::Scale(Vector3(k, k, k));
  rich_.AppendGeometry(out, toWorld, color);
  return !out.vertices.empty();
}

}  // namespace host
