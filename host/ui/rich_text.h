#pragma once

#include <string>

#include "host/render/rich_text.h"
#include "host/ui/text.h"

namespace host::ui {

// A label with markup (rich_text.h) on a canvas: the text's own `text`,
// `color`, font, size, best fit (auto-size between the min and max sizes),
// alignment and wrapping, plus an outline kept on its font material. It is
// drawn in the canvas pass at its rectangle, set at the size the screen
// shows it.
class RichText : public Text, public RichTextBase {
 public:
  // Outline in local units; kept on the font material.
  float outlineWidthSetting = 0.0f;
  Color32 outlineColorSetting{0, 0, 0, 255};

  bool BuildGeometry(RenderGeometry& out, const DrawContext& context) override;

  const std::string& GetText() const override { return text; }
  void SetText(std::string value) override { text = std::move(value); }
  Color GetColor() const override { return color; }
  void SetColor(const Color& value) override { color = value; }
  RichTextOptions Options() const override;
  void SetOptions(const RichTextOptions& options) override;
  const std::string& FontName() const override { return font; }
  Rect LayoutRect() const override;
  void ForceMeshUpdate() override;
  const RichTextInfo& textInfo() const override { return info_; }
  // The last layout drawn, markup taken out (in pixels, as Text's).
  const TextLayout& layout() const override { return rich_.layout(); }
  Bounds textBounds() const override { return bounds_; }

  void Awake() override;

 private:
  RichTextOptions OptionsAt(float pixelsPerUnit) const;
  void LayOut(float pixelsPerUnit, bool force);

  RichTextLayout rich_;
  RichTextInfo info_;
  Bounds bounds_;
};

}  // namespace host::ui
