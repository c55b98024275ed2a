#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/font.h"
#include "host/render/renderer.h"
#include "host/render/text_anchor.h"
#include "host/render/texture.h"

namespace host {

// How a text is set in its rectangle.
struct TextSettings {
  std::string font{Font::kDefaultName};  // a font asset name (font.h)
  int fontSize = 14;                      // pixels; ignored with bestFit
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Lines longer than the rectangle break at the last space that lets them
  // fit; a word longer than a line breaks after its last character that fits.
  bool wrap = false;
  // Baselines are lineHeight * lineSpacing apart (not a finite number: 1).
  float lineSpacing = 1.0f;
  // The largest size from maxSize down to minSize at which the text fits;
  // minSize when none does.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
};

// How the characters of a run are set, for markup: a size relative to the
// font's, and whether the character is a picture's place holder. Lines keep
// the font's own spacing whatever sizes their runs have.
struct TextRunStyle {
  // The character that holds an inline picture's place.
  static constexpr char32_t kPictureCharacter = U'\uFFFC';
  float scale = 1.0f;
  bool inlinePicture = false;
};

// One laid-out character. Blank characters (spaces) have an empty quad.
struct TextGlyph {
  char32_t character = 0;
  float scale = 1.0f;          // its run's size relative to the font's
  bool inlinePicture = false;  // a picture's place: a quad and no uv
  std::size_t byteIndex = 0;  // where its UTF-8 starts in the text
  Vector2 origin;             // the pen on the baseline
  int advance = 0;
  Rect quad;  // its pixels in layout space
  Rect uv;    // the same pixels in the layout's atlas
};

struct TextLine {
  int firstGlyph = 0;
  int glyphCount = 0;
  float x = 0.0f;         // where the pen starts
  float baseline = 0.0f;
  int width = 0;          // advances and kerning of its characters
};

// A text laid out in a rectangle: lines from the top, glyph quads with their
// atlas coordinates. Layout space is the rectangle's own space, y up, one unit
// per pixel of the font (a canvas rect transform's rect fits it as it is).
// Pen positions keep the rectangle's fraction: with whole-number edges every
// glyph lands on whole pixels.
//
// A line break ("\n") always starts a new line, "\r" and the other control
// characters are skipped, a tab counts as a space. Spaces where a wrapped line
// breaks belong to neither line.
struct TextLayout {
  std::shared_ptr<Font> font;         // at the size used
  std::shared_ptr<Texture2D> atlas;   // what the uvs refer to
  std::vector<TextLine> lines;
  std::vector<TextGlyph> glyphs;
  // The lines from the top of the first to the bottom of the last:
  // ascent + descent + the baselines' spread.
  float height = 0.0f;
  // Every line within the rectangle's width (no word cut) and the lines within its height.
  bool fits = true;

  int fontSize() const { return font ? font->pixelSize() : 0; }

  // `styles`, when given, holds each character's run at the byte where its
  // UTF-8 starts (one entry per byte of the text).
  static TextLayout Build(std::string_view text, const Rect& rect, const TextSettings& settings,
                          const std::vector<TextRunStyle>* styles = nullptr);

  // Appends a quad for every glyph with ink: positions through
  // `localToWorld` (z 0 in layout space), `color` on every vertex, uv0 and uv1
  // into the atlas, which becomes the geometry's main texture. The shader and
  // tint are left as they are.
  // `corners`, when given, replaces the quads' corners (layout space, four
  // per glyph with ink in QuadCorners' order) for effects that move letters.
  void AppendGeometry(RenderGeometry& out, const Matrix4x4& localToWorld, const Color& color,
                      const std::vector<Vector3>* corners = nullptr) const;
  // The corners of every glyph with ink: bottom left, bottom right, top
  // left, top right, in layout space (z 0).
  std::vector<Vector3> QuadCorners() const;
  static bool HasInk(const TextGlyph& glyph) {
    return glyph.quad.width > 0.0f && glyph.quad.height > 0.0f && glyph.uv.width > 0.0f;
  }
};

}  // namespace host
