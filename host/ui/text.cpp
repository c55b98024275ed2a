/*
 * Lays out a plain label in pixels, caches the result under a key of its inputs, and draws it
 * through a matrix from layout pixels to target pixels. ForceMeshUpdate and BuildGeometry both go
 * through LayOut, which also rebuilds the per-character list and the quad corners. Corners given
 * to UpdateVertexData replace the layout's own at draw time and are dropped when the text is laid
 * out again.
 */
#include "host/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "host/core/log.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

namespace {

int PixelSize(int size, float pixelsPerUnit) {
  const float scaled = static_cast<float>(size) * pixelsPerUnit;
  // NaN and infinity are caught before the cast to int, which would be undefined for them. A
  // finite size is rounded and clamped: 14 at 1.5 gives 21 if the font limits allow it.
  if (!std::isfinite(scaled)) return Font::kMaxPixelSize;
  return static_cast<int>(std::clamp(std::round(scaled), static_cast<float>(Font::kMinPixelSize),
                                     static_cast<float>(Font::kMaxPixelSize)));
}

// Drops the lines whose bottom lies below the rectangle's (at y 0).
void Truncate(TextLayout& layout) {
  if (!layout.font) return;
  const float descent = static_cast<float>(layout.font->descent());
  std::size_t keep = 0;
  for (const TextLine& line : layout.lines) {
    // With a descent of 4, a baseline at 4 is kept and one at 3 is cut. The first line cut ends
    // the scan, so the glyphs kept are one run from the start.
    if (line.baseline - descent < 0.0f) break;
    keep = static_cast<std::size_t>(line.firstGlyph + line.glyphCount);
  }
  layout.glyphs.resize(std::min(keep, layout.glyphs.size()));
}

}  // namespace

bool Text::Upright(const Matrix4x4& m) {
  return m.m01 == 0.0f && m.m10 == 0.0f && m.m00 == m.m11 && m.m00 > 0.0f;
}

Matrix4x4 Text::LayoutToPixels(const Matrix4x4& m, const Rect& r, float layoutPixelsPerUnit) {
  const Vector3 corner = m.MultiplyPoint3x4(Vector3(r.x, r.y, 0.0f));
  // An upright layout is already at target density, so it is only moved, to a rounded corner:
  // (20.4, 10) becomes (20, 10). Otherwise the layout is shrunk back to local units and the full
  // matrix applied.
  return Upright(m) ? Matrix4x4::Translate(Vector3(std::round(corner.x), std::round(corner.y), corner.z))
                    : m * Matrix4x4::Translate(Vector3(r.x, r.y, 0.0f)) *
                          Matrix4x4::Scale(Vector3::One() * (1.0f / layoutPixelsPerUnit));
}

float Text::DrawPixelsPerUnit(const DrawContext& context) {
  return std::isfinite(context.pixelsPerUnit) && context.pixelsPerUnit > 0.0f ? context.pixelsPerUnit : 1.0f;
}

bool Text::Key::operator==(const Key& o) const {
  const TextSettings& a = settings;
  const TextSettings& b = o.settings;
  return text == o.text && size.x == o.size.x && size.y == o.size.y && truncate == o.truncate && a.font == b.font &&
         a.fontSize == b.fontSize && a.alignment == b.alignment && a.wrap == b.wrap &&
         (a.lineSpacing == b.lineSpacing || (std::isnan(a.lineSpacing) && std::isnan(b.lineSpacing))) &&
         a.bestFit == b.bestFit && a.minSize == b.minSize && a.maxSize == b.maxSize;
}

TextSettings Text::SettingsAt(float pixelsPerUnit) const {
  TextSettings s;
  s.font = font.empty() ? std::string(Font::kDefaultName) : font;
  s.fontSize = PixelSize(fontSize, pixelsPerUnit);
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.lineSpacing = lineSpacing;
  s.bestFit = resizeTextForBestFit;
  s.minSize = PixelSize(resizeTextMinSize, pixelsPerUnit);
  s.maxSize = PixelSize(resizeTextMaxSize, pixelsPerUnit);
  return s;
}

Text::Key Text::KeyAt(float pixelsPerUnit, const Rect& r) const {
  // Laid out in pixels, the rectangle's bottom left at the origin, on whole
  // pixels: glyphs then sample their atlas texel for texel.
  const Vector2 size(std::round(r.width * pixelsPerUnit), std::round(r.height * pixelsPerUnit));
  return Key{text, SettingsAt(pixelsPerUnit), size, verticalOverflow == VerticalWrapMode::Truncate};
}

bool Text::LayOut(float pixelsPerUnit, const Rect& r) {
  Key key = KeyAt(pixelsPerUnit, r);
  if (!std::isfinite(key.size.x) || !std::isfinite(key.size.y)) return false;
  // An equal key leaves the layout, the character list and any moved corners untouched.
  if (laidOut_ && key == key_) return true;
  layout_ = TextLayout::Build(text, Rect(0.0f, 0.0f, key.size.x, key.size.y), key.settings);
  if (key.truncate) Truncate(layout_);
  key_ = std::move(key);
  laidOut_ = true;
  layoutPixelsPerUnit_ = pixelsPerUnit;
  characters_.clear();
  int vertex = 0;
  for (const TextGlyph& g : layout_.glyphs) {
    const bool visible = TextLayout::HasInk(g);
    // Only characters with ink take up vertices: a letter, a space and a letter get the indices 0,
    // 0 and 4, so isVisible must be checked before the index is used.
    characters_.push_back({visible, 0, visible ? vertex : 0});
    if (visible) vertex += 4;
  }
  corners_ = layout_.QuadCorners();
  movedCorners_.clear();
  moved_ = false;
  return true;
}

float Text::CanvasPixelsPerUnit() {
  Canvas* root = canvas();
  // The canvas layout is brought up to date before its scale is read. ForceMeshUpdate relies on
  // this too, and reads the rectangle only after this call.
  if (root != nullptr) root->UpdateLayout();
  const float ppu = root != nullptr ? root->ScreenPixelsPerUnit(transform()) : 1.0f;
  return std::isfinite(ppu) && ppu > 0.0f ? ppu : 1.0f;
}

void Text::ForceMeshUpdate() {
  const float ppu = CanvasPixelsPerUnit();
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  LayOut(ppu, rt->rect());
}

const std::vector<Vector3>& Text::meshVertices(int mesh) const {
  static const std::vector<Vector3> kNone;
  return mesh == 0 ? corners_ : kNone;
}

bool Text::UpdateVertexData(int mesh, const std::vector<Vector3>& vertices) {
  // The count must match the latest layout. Before the first one corners_ is empty, so letters can
  // be moved only after a layout has been made.
  if (mesh != 0 || vertices.size() != corners_.size()) {
    Log::Warning("Text: UpdateVertexData: mesh " + std::to_string(mesh) + " has " +
                 std::to_string(mesh == 0 ? corners_.size() : 0) + " vertices, not " +
                 std::to_string(vertices.size()) + "; the text keeps its letters");
    return false;
  }
  movedCorners_ = vertices;
  moved_ = true;
  return true;
}

bool Text::BuildGeometry(RenderGeometry& out, const DrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return false;
  const float ppu = DrawPixelsPerUnit(context);
  const Rect r = rt->rect();
  // The key is taken at the old layout's density, so a change of density alone does not discard
  // moved letters, but a change of text, settings or rounded rectangle size does.
  const bool keepMoved = moved_ && laidOut_ && KeyAt(layoutPixelsPerUnit_, r) == key_;
  if (!keepMoved && !LayOut(ppu, r)) return false;
  if (layout_.glyphs.empty()) return false;

  // Target pixels per layout pixel: 1 unless moved letters are kept from a
  // layout made at another density.
  const float layoutPpu = keepMoved ? layoutPixelsPerUnit_ : ppu;
  // A layout made at 2 pixels per unit and drawn at 3 is enlarged by 1.5.
  const float perLayoutPixel = ppu / layoutPpu;
  const Matrix4x4& m = context.localToPixels;
  Matrix4x4 toPixels = LayoutToPixels(m, r, layoutPpu);
  // For an upright matrix LayoutToPixels only moves, so the change of density is added here. In
  // the other case its matrix already contains the scale.
  if (keepMoved && Upright(m)) toPixels = toPixels * Matrix4x4::Scale(Vector3::One() * perLayoutPixel);
  ApplyMaterial(out, nullptr);
  layout_.AppendGeometry(out, toPixels, VertexColor(context), moved_ ? &movedCorners_ : nullptr);
  return !out.indices.empty();
}

}  // namespace host::ui
