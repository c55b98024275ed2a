/*
 * Sets a marked-up label in its rectangle and turns it into render geometry. The label's fields
 * are packed into options in local units, scaled to pixels, and handed to rich_, whose character
 * data and bounds are then converted back to local units. A draw reuses the layout where it can,
 * while ForceMeshUpdate forces a new one.
 */
#include "host/ui/rich_text.h"

#include <cmath>

#include "host/render/rich_text_mesh.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

void RichText::Awake() {
  // Default values are skipped, so a width of 0 or an opaque black outline makes no setter call
  // here.
  if (outlineWidthSetting > 0.0f) SetOutlineWidth(outlineWidthSetting);
  if (outlineColorSetting != Color32(0, 0, 0, 255)) SetOutlineColor(outlineColorSetting);
  if (!material) material = fontSharedMaterial();
}

RichTextOptions RichText::Options() const {
  RichTextOptions o;
  o.font = font.empty() ? std::string(Font::kDefaultName) : font;
  o.fontSize = static_cast<float>(fontSize);
  o.autoSize = resizeTextForBestFit;
  o.fontSizeMin = static_cast<float>(resizeTextMinSize);
  o.fontSizeMax = static_cast<float>(resizeTextMaxSize);
  o.alignment = alignment;
  o.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  o.lineSpacing = lineSpacing;
  ApplyMaterialTo(o);
  return o;
}

void RichText::SetOptions(const RichTextOptions& o) {
  // std::lround has no defined result for NaN or infinity, so those become 0. Halves round away
  // from zero: 12.5 gives 13.
  const auto whole = [](float v) { return std::isfinite(v) ? static_cast<int>(std::lround(v)) : 0; };
  font = o.font;
  fontSize = whole(o.fontSize);
  resizeTextForBestFit = o.autoSize;
  resizeTextMinSize = whole(o.fontSizeMin);
  resizeTextMaxSize = whole(o.fontSizeMax);
  alignment = o.alignment;
  horizontalOverflow = o.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  lineSpacing = o.lineSpacing;
  SetOutlineWidth(o.outlineWidth);
  SetOutlineColor(o.outlineColor);
}

RichTextOptions RichText::OptionsAt(float ppu) const {
  RichTextOptions o = Options();
  // Lengths scale with the density: at 2 pixels per unit, size 20 becomes 40 and outline 1 becomes
  // 2. Line spacing is left as it is.
  o.fontSize *= ppu;
  o.fontSizeMin *= ppu;
  o.fontSizeMax *= ppu;
  o.outlineWidth *= ppu;
  return o;
}

Rect RichText::LayoutRect() const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr ? rt->rect() : Rect();
}

void RichText::LayOut(float ppu, bool force) {
  const Rect r = LayoutRect();
  const Rect layoutRect(0.0f, 0.0f, std::round(r.width * ppu), std::round(r.height * ppu));
  if (!std::isfinite(layoutRect.width) || !std::isfinite(layoutRect.height)) return;
  // With force set, the local copies are refreshed even when Update returns false.
  if (rich_.Update(text, layoutRect, OptionsAt(ppu), force) || force) {
    info_ = RichTextInfoInLocal(rich_.textInfo(), ppu, r.Min());
    bounds_ = RichTextBoundsInLocal(rich_.bounds(), ppu, r.Min());
  }
}

void RichText::ForceMeshUpdate() { LayOut(CanvasPixelsPerUnit(), true); }

bool RichText::BuildGeometry(RenderGeometry& out, const DrawContext& context) {
  if (rectTransform() == nullptr || text.empty()) return false;
  const float ppu = DrawPixelsPerUnit(context);
  LayOut(ppu, false);
  if (rich_.layout().glyphs.empty()) return false;
  ApplyMaterial(out, nullptr);
  rich_.AppendGeometry(out, LayoutToPixels(context.localToPixels, LayoutRect(), ppu), VertexColor(context));
  return !out.indices.empty();
}

}  // namespace host::ui
