#pragma once

#include <string>

#include "host/render/text_anchor.h"
#include "host/render/text_layout.h"
#include "host/ui/graphic.h"

namespace host::ui {

// A label: its UTF-8 text set in its rectangle with a font of the font layer
// (text_layout.h), in its colour. Sizes are in local units of the rectangle;
// the text is laid out and rasterised at the size it has in pixels, so it
// stays sharp on a scaled canvas, and its rectangle is put on whole pixels.
class Text : public Graphic {
 public:
  // Lines longer than the rectangle: broken at spaces (Wrap) or left long.
  enum class HorizontalWrapMode { Wrap, Overflow };
  // Lines below the rectangle's bottom: left out (Truncate) or drawn.
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  // A font asset name (content/README.md); empty: the default font.
  std::string font{Font::kDefaultName};
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  // The largest size from resizeTextMaxSize down to resizeTextMinSize at
  // which the text fits (fontSize is then not used).
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.0f;

  bool BuildGeometry(RenderGeometry& out, const DrawContext& context) override;

  // How it is set at this many pixels per local unit.
  TextSettings SettingsAt(float pixelsPerUnit) const;
  // The last layout drawn (in pixels, the rectangle's bottom left at 0, 0).
  const TextLayout& layout() const { return layout_; }

 private:
  // What the last layout was made from: the same again reuses it.
  struct Key {
    std::string text;
    TextSettings settings;
    Vector2 size;
    bool truncate = true;
    bool operator==(const Key& other) const;
  };

  TextLayout layout_;
  Key key_;
  bool laidOut_ = false;
};

}  // namespace host::ui
