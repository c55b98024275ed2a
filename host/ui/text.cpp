#include "host/ui/text.h"

#include <algorithm>
#include <cmath>

#include "host/ui/rect_transform.h"

namespace host::ui {

namespace {

int PixelSize(int size, float pixelsPerUnit) {
  const float scaled = static_cast<float>(size) * pixelsPerUnit;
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
    if (line.baseline - descent < 0.0f) break;
    keep = static_cast<std::size_t>(line.firstGlyph + line.glyphCount);
  }
  layout.glyphs.resize(std::min(keep, layout.glyphs.size()));
}

// Moves and scales by the same amount on both axes, and neither turns nor tilts.
bool Upright(const Matrix4x4& m) {
  return m.m01 == 0.0f && m.m10 == 0.0f && m.m00 == m.m11 && m.m00 > 0.0f;
}

}  // namespace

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

bool Text::BuildGeometry(RenderGeometry& out, const DrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return false;
  const float ppu =
      std::isfinite(context.pixelsPerUnit) && context.pixelsPerUnit > 0.0f ? context.pixelsPerUnit : 1.0f;
  const Rect r = rt->rect();
  // Laid out in pixels, the rectangle's bottom left at the origin, on whole
  // pixels: glyphs then sample their atlas texel for texel.
  const Vector2 size(std::round(r.width * ppu), std::round(r.height * ppu));
  if (!std::isfinite(size.x) || !std::isfinite(size.y)) return false;
  Key key{text, SettingsAt(ppu), size, verticalOverflow == VerticalWrapMode::Truncate};
  if (!laidOut_ || !(key == key_)) {
    layout_ = TextLayout::Build(text, Rect(0.0f, 0.0f, size.x, size.y), key.settings);
    if (key.truncate) Truncate(layout_);
    key_ = std::move(key);
    laidOut_ = true;
  }
  if (layout_.glyphs.empty()) return false;

  const Matrix4x4& m = context.localToPixels;
  const Vector3 corner = m.MultiplyPoint3x4(Vector3(r.x, r.y, 0.0f));
  const Matrix4x4 toPixels =
      Upright(m) ? Matrix4x4::Translate(Vector3(std::round(corner.x), std::round(corner.y), corner.z))
                 : m * Matrix4x4::Translate(Vector3(r.x, r.y, 0.0f)) * Matrix4x4::Scale(Vector3::One() * (1.0f / ppu));
  ApplyMaterial(out, nullptr);
  layout_.AppendGeometry(out, toPixels, VertexColor(context));
  return !out.indices.empty();
}

}  // namespace host::ui
