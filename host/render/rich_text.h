#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/matrix4x4.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"
#include "host/render/font.h"
#include "host/render/material.h"
#include "host/render/renderer.h"
#include "host/render/text_anchor.h"
#include "host/render/text_layout.h"
#include "host/render/texture.h"

namespace host {

// Every shader of the rich-text family has a name with this prefix.
inline constexpr std::string_view kRichTextShaderPrefix = "RichText/";
// The family's default shader: coverage times colour, like any text.
inline constexpr std::string_view kRichTextDefaultShader = "RichText/Distance Field";
// Makes the default rich-text shader known (idempotent).
const Shader& RichTextShader();

// A text with its markup taken out. Understood tags:
//   <sprite name="Gem">  a picture of the sprite sheet (RichTextSpriteSheet), one line tall
//   <size=60%> <size=1.5em> <size=+4> <size=30> ... </size>  a run at a share
//       of the base size, a factor, font units more or less, or font units
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=red> ... </color>  a run's colour
//   <b> ... </b>  a bold run
//   <br>  a line break, as "\n"
// Any other "<name...>" or "</name...>" is dropped, as is a known tag with a
// value it cannot take; a "<" that does not open such a tag ("a < b") is text.
// Closing tags without an opening one are dropped; open runs end with the text.
struct RichTextMarkup {
  struct Style {
    Color color;
    bool hasColor = false;
    bool bold = false;
    int picture = -1;  // index into pictures
  };

  std::string plain;                      // the shown characters; a picture is TextRunStyle::kPictureCharacter
  std::vector<TextRunStyle> runs;         // per byte of plain
  std::vector<Style> styles;              // per byte of plain
  std::vector<std::string> pictures;      // names as written

  // baseSize: the font size font-unit size tags are measured against (0:
  // none, such tags then keep the base size).
  static RichTextMarkup Parse(std::string_view text, float baseSize = 0.0f);
  // A colour name or #hex as the colour tag takes it; false when it is neither.
  static bool ParseColor(std::string_view value, Color& out);
};

// How a rich text is set: the font asset by name, its size, or the largest
// size between min and max that fits (auto-size), alignment, wrapping, and
// an outline of outlineWidth layout pixels around each letter.
struct RichTextOptions {
  std::string font{Font::kDefaultName};
  float fontSize = 36.0f;
  bool autoSize = false;
  float fontSizeMin = 18.0f;
  float fontSizeMax = 72.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  float outlineWidth = 0.0f;
  Color32 outlineColor{0, 0, 0, 255};
  bool operator==(const RichTextOptions&) const = default;
};

// One shown character: where it stands (its cell: pen to pen plus advance,
// descent to ascent, at its run's size; layout space) and whether it draws.
struct RichTextCharacterInfo {
  char32_t character = 0;
  bool isVisible = false;
  Vector3 bottomLeft;
  Vector3 topRight;
  Color color = Color::White();  // the run's colour, white without one
  int lineNumber = 0;
};

struct RichTextLineInfo {
  int firstCharacterIndex = 0;
  int characterCount = 0;
  int lastCharacterIndex = -1;
};

// What the layout gives to those who read it character by character.
struct RichTextInfo {
  std::vector<RichTextCharacterInfo> characterInfo;
  std::vector<RichTextLineInfo> lineInfo;
  int characterCount() const { return static_cast<int>(characterInfo.size()); }
  int lineCount() const { return static_cast<int>(lineInfo.size()); }
};

// A rich text laid out in a rectangle of layout space (one unit per font
// pixel, y up), kept until its text, options or rectangle change or it is
// told to rebuild. Shared by the world-space and the canvas variants.
class RichTextLayout {
 public:
  // Lays out unless what it was made from is the same; true when it laid out.
  bool Update(std::string_view text, const Rect& rect, const RichTextOptions& options, bool force = false);

  const TextLayout& layout() const { return layout_; }
  const RichTextInfo& textInfo() const { return info_; }
  const RichTextMarkup& markup() const { return markup_; }
  // The drawn characters' cells, in layout space (z 0); empty: zero size at the origin.
  Bounds bounds() const;
  bool laidOut() const { return laidOut_; }

  // Quads through localToWorld: the outline (when wide enough) under the
  // letters, letters in their run's colour times `color`, pictures in
  // `color`'s alpha. The texture is the font's atlas, or a page that holds
  // the atlas and the pictures when the text has any.
  void AppendGeometry(RenderGeometry& out, const Matrix4x4& localToWorld, const Color& color) const;

 private:
  void BuildInfo();
  void BuildPage();

  std::string text_;
  Rect rect_;
  RichTextOptions options_;
  bool laidOut_ = false;
  RichTextMarkup markup_;
  TextLayout layout_;
  RichTextInfo info_;
  // The atlas with the pictures above it, and each picture's uv there.
  std::shared_ptr<Texture2D> page_;
  std::vector<Rect> pictureUvs_;
  Rect atlasOnPage_{0.0f, 0.0f, 1.0f, 1.0f};
};

// What both rich-text variants answer, for code that takes either.
class RichTextBase {
 public:
  virtual ~RichTextBase() = default;

  virtual const std::string& GetText() const = 0;
  virtual void SetText(std::string text) = 0;
  virtual Color GetColor() const = 0;
  virtual void SetColor(const Color& color) = 0;
  // Font, size, auto-size, alignment and wrapping.
  virtual RichTextOptions Options() const = 0;
  virtual void SetOptions(const RichTextOptions& options) = 0;
  // The font asset's name as set (empty: the default), without building the
  // whole options: the glyph test asks it for every character of a text.
  virtual const std::string& FontName() const = 0;
  // The rectangle the text is set in, in the component's local space.
  virtual Rect LayoutRect() const = 0;
  // Lays the text out now, so the character data are current.
  virtual void ForceMeshUpdate() = 0;
  // The last layout's data (layout units: local space times the variant's scale).
  virtual const RichTextInfo& textInfo() const = 0;
  virtual Bounds textBounds() const = 0;

  // Outline width and colour live on the font material, as the shader reads them.
  const std::shared_ptr<Material>& fontSharedMaterial() const;
  void SetFontSharedMaterial(std::shared_ptr<Material> material);
  float outlineWidth() const;
  void SetOutlineWidth(float width);
  Color32 outlineColor() const;
  void SetOutlineColor(Color32 color);

  // Whether the font asset (or its fallbacks) has a glyph for c.
  bool HasCharacter(char32_t c) const;

 protected:
  // Writes outline width and colour from the material into options.
  void ApplyMaterialTo(RichTextOptions& options) const;

 private:
  mutable std::shared_ptr<Material> fontMaterial_;
};

}  // namespace host
