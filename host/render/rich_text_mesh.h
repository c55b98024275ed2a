#pragma once

#include <string>

#include "host/math/color.h"
#include "host/math/vector2.h"
#include "host/render/renderer.h"
#include "host/render/rich_text.h"

namespace host {

// A rich text in the world, drawn among the camera's renderers: its markup
// (rich_text.h) set in a rectangle of `size` world units centred on the
// object, `pixelsPerUnit` font pixels to a world unit (times the object's
// scale), in its colour. Its material is the font material, whose shader is
// of the rich-text family.
class RichTextMesh : public Renderer, public RichTextBase {
 public:
  std::string text;
  Color color = Color::White();
  // A font asset name (content/README.md); empty: the default font.
  std::string font{Font::kDefaultName};
  float fontSize = 36.0f;
  bool enableAutoSizing = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool enableWordWrapping = true;
  float lineSpacing = 1.0f;
  Vector2 size{4.0f, 1.0f};
  float pixelsPerUnit = 100.0f;
  // Outline in font pixels; kept on the font material.
  float outlineWidthSetting = 0.0f;
  Color32 outlineColorSetting{0, 0, 0, 255};

  RichTextMesh();

  bool BuildGeometry(RenderGeometry& out) const override;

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
  Bounds textBounds() const override { return bounds_; }

  void Awake() override;

 private:
  // Lays out when anything it is made from changed; keeps the local-space data.
  void LayOut(bool force) const;
  float Ppu() const;

  mutable RichTextLayout rich_;
  mutable RichTextInfo info_;
  mutable Bounds bounds_;
};

// Converts a layout's data from layout pixels to local units: divided by
// pixelsPerUnit, the layout's origin at `origin`.
RichTextInfo RichTextInfoInLocal(const RichTextInfo& info, float pixelsPerUnit, const Vector2& origin);
Bounds RichTextBoundsInLocal(const Bounds& bounds, float pixelsPerUnit, const Vector2& origin);

}  // namespace host
