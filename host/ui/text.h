#pragma once

#include <string>
#include <vector>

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
  virtual const TextLayout& layout() const { return layout_; }

  // One laid-out character as effects that move single letters see it, in
  // layout order; a visible one has its four corners at vertexIndex ..
  // vertexIndex + 3 of its mesh's vertices.
  struct CharacterInfo {
    bool isVisible = false;
    int meshIndex = 0;
    int vertexIndex = 0;
  };
  // Lays the text out now at the size the screen shows it, so the
  // per-character view is current before the next draw.
  void ForceMeshUpdate();
  const std::vector<CharacterInfo>& characterInfo() const { return characters_; }
  // A text is one mesh: its glyphs share one atlas.
  int meshCount() const { return 1; }
  // The layout's corners of the visible characters (layout pixels, z 0);
  // empty for another mesh.
  const std::vector<Vector3>& meshVertices(int mesh) const;
  // Draws the mesh with these corners instead of the layout's until the
  // text is laid out anew (its text, settings or rectangle change); false
  // with a log line for another mesh or a list of another length. A draw at
  // another pixel density meanwhile scales this layout rather than laying
  // out again, so the moved letters stay.
  bool UpdateVertexData(int mesh, const std::vector<Vector3>& vertices);

 protected:
  // Moves and scales by the same amount on both axes, and neither turns nor tilts.
  static bool Upright(const Matrix4x4& m);
  // Layout pixels (the rectangle's bottom left at 0, 0) to target pixels:
  // on whole pixels when the canvas is upright.
  static Matrix4x4 LayoutToPixels(const Matrix4x4& localToPixels, const Rect& rect, float layoutPixelsPerUnit);
  // The drawing's pixels per local unit, 1 when it is not a finite positive number.
  static float DrawPixelsPerUnit(const DrawContext& context);
  // The canvas's pixels per local unit at this text, 1 outside a canvas.
  float CanvasPixelsPerUnit();

 private:
  // What the last layout was made from: the same again reuses it.
  struct Key {
    std::string text;
    TextSettings settings;
    Vector2 size;
    bool truncate = true;
    bool operator==(const Key& other) const;
  };

  Key KeyAt(float pixelsPerUnit, const Rect& rect) const;
  // Lays the text out at that density unless the layout is current; false
  // for a rectangle of no finite size.
  bool LayOut(float pixelsPerUnit, const Rect& rect);

  TextLayout layout_;
  Key key_;
  bool laidOut_ = false;
  float layoutPixelsPerUnit_ = 1.0f;
  std::vector<CharacterInfo> characters_;
  std::vector<Vector3> corners_;
  std::vector<Vector3> movedCorners_;
  bool moved_ = false;
};

}  // namespace host::ui
