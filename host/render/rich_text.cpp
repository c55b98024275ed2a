/*
 * Turns marked-up text into coloured quads. Parsing strips the tags and keeps one size record and
 * one style record for each byte of the plain text; the layout places glyphs from that plain text,
 * and a glyph's byteIndex leads back to its style. RichTextLayout::Update runs this chain, then
 * derives the per-character data and, for sprite tags, a page joining font atlas and pictures, so
 * AppendGeometry must come after it. Outline width and colour take another road: RichTextBase
 * keeps them on the font material and copies them into the options, where Update's comparison sees
 * a change.
 */
#include "host/render/rich_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "host/core/log.h"
#include "host/render/rich_text_sprites.h"
#include "host/text/number_parse.h"
#include "host/text/utf.h"

namespace host {

namespace {

constexpr std::string_view kOutlineWidth = "_OutlineWidth";
constexpr std::string_view kOutlineColor = "_OutlineColor";

struct NamedColor {
  std::string_view name;
  Color color;
};
constexpr NamedColor kNamedColors[] = {
    {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
    {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
    {"orange", {1, 0.5f, 0, 1}}, {"purple", {0.63f, 0.13f, 0.94f, 1}},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips spaces and quotes from both ends, in whatever mix they come. The result is a view into s
// and lives no longer than its bytes.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\'')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

// A size tag's value against the text's base size: "60%" a share of it,
// "1.5em" a factor, "+4" or "-4" font units more or less, "30" font units;
// false for anything else.
bool ParseSize(std::string_view value, float baseSize, float& out) {
  value = Trim(value);
  enum class Kind { Share, Factor, Offset, Absolute } kind = Kind::Absolute;
  if (value.ends_with('%')) {
    kind = Kind::Share;
    value.remove_suffix(1);
  } else if (value.ends_with("em")) {
    kind = Kind::Factor;
    value.remove_suffix(2);
  } else if (value.starts_with('+') || value.starts_with('-')) {
    kind = Kind::Offset;
  }
  // The plus is taken off before parsing, while a minus stays as the number's sign.
  if (value.starts_with('+')) value.remove_prefix(1);
  float v = 0.0f;
  if (!text::TryParseFloat(value, v) || !std::isfinite(v)) return false;
  const bool hasBase = std::isfinite(baseSize) && baseSize > 0.0f;
  // Each kind ends as a factor on the base size: with base 36, "60%" gives 0.6, "30" gives 0.833,
  // "+4" gives 40 / 36 = 1.111 and "-4" gives 0.889.
  switch (kind) {
    case Kind::Share: out = v / 100.0f; break;
    case Kind::Factor: out = v; break;
    // Without a base size font units cannot be turned into a share: the run keeps the base.
    case Kind::Offset: out = hasBase ? (baseSize + v) / baseSize : 1.0f; break;
    case Kind::Absolute: out = hasBase ? v / baseSize : 1.0f; break;
  }
  // Catches a negative share such as "-50%" and an offset that eats the whole base, "-40" against
  // 36; Parse then drops the tag.
  if (!std::isfinite(out) || out <= 0.0f) return false;
  // Sizes beyond what a font can be drawn at would only be clamped later.
  out = std::clamp(out, 0.01f, 10.0f);
  return true;
}

// "<name...>" or "</name...>": the shape of a markup tag, known or not, so
// that "a < b" and a lone "<" stay text.
bool LooksLikeTag(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  if (tag.empty() || !((tag.front() >= 'a' && tag.front() <= 'z') || (tag.front() >= 'A' && tag.front() <= 'Z')))
    return false;
  // A second '<' before the '>' means the first one opened nothing: in "a <b <i>" the candidate "b
  // <i" is refused, its '<' becomes text and "<i>" is tried by itself later.
  return tag.find_first_of("<\n") == std::string_view::npos;
}

// Order: lower left, lower right, upper left, upper right, with y up. The uvs and the indices in
// AppendQuad rely on it; its triangles 0-2-1 and 2-3-1 both run clockwise.
std::array<Vector3, 4> Corners(const Rect& q) {
  return {Vector3(q.XMin(), q.YMin(), 0.0f), Vector3(q.XMax(), q.YMin(), 0.0f), Vector3(q.XMin(), q.YMax(), 0.0f),
          Vector3(q.XMax(), q.YMax(), 0.0f)};
}

void AppendQuad(RenderGeometry& out, const Matrix4x4& toWorld, const Rect& quad, const Rect& uv, const Color& color,
                const Vector2& offset = {}) {
  const int base = static_cast<int>(out.vertices.size());
  const std::array<Vector3, 4> corners = Corners(quad);
  const Vector2 uvs[4] = {uv.Min(), {uv.XMax(), uv.YMin()}, {uv.XMin(), uv.YMax()}, uv.Max()};
  for (int k = 0; k < 4; ++k) {
    RenderGeometry::Vertex v;
    v.position = toWorld.MultiplyPoint3x4(corners[k] + Vector3(offset.x, offset.y, 0.0f));
    v.uv0 = uvs[k];
    v.uv1 = uvs[k];
    v.color = color;
    out.vertices.push_back(v);
  }
  for (int k : {0, 2, 1, 2, 3, 1}) out.indices.push_back(base + k);
}

}  // namespace

const Shader& RichTextShader() {
  if (const Shader* s = Shader::Find(kRichTextDefaultShader)) return *s;
  return Shader::Register(std::string(kRichTextDefaultShader), BlendMode::Alpha);
}

// ---- markup ----

bool RichTextMarkup::ParseColor(std::string_view value, Color& out) {
  value = Trim(value);
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return false;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255, while "#FF800080" sets alpha to 128.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); i += 2) {
      const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
      if (hi < 0 || lo < 0) return false;
      bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
  }
  for (const NamedColor& c : kNamedColors)
    if (value == c.name) {
      out = c.color;
      return true;
    }
  return false;
}

// Walks the text once, either consuming a whole tag or copying one character. Sizes and colours
// are stacks whose top applies, so nested sizes do not multiply: "<size=50%><size=50%>x" gives x
// the scale 0.5. Bold is a counter, so two opening tags need two closing ones.
RichTextMarkup RichTextMarkup::Parse(std::string_view text, float baseSize) {
  RichTextMarkup m;
  m.plain.reserve(text.size());
  std::vector<float> sizes;
  std::vector<Color> colors;
  int bold = 0;
  // The one place that writes plain, runs and styles. Each byte gets its own entry, which keeps
  // the three the same length and lets a byte offset in plain index the other two; a three-byte
  // character gets three equal entries.
  const auto append = [&](std::string_view bytes, bool picture, int pictureIndex) {
    TextRunStyle run;
    run.scale = sizes.empty() ? 1.0f : sizes.back();
    run.inlinePicture = picture;
    Style style;
    style.hasColor = !colors.empty();
    if (style.hasColor) style.color = colors.back();
    style.picture = pictureIndex;
    style.bold = bold > 0;
    m.plain.append(bytes);
    m.runs.insert(m.runs.end(), bytes.size(), run);
    m.styles.insert(m.styles.end(), bytes.size(), style);
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      const std::size_t close = text.find('>', pos + 1);
      const std::string_view tag =
          close != std::string_view::npos ? text.substr(pos + 1, close - pos - 1) : std::string_view();
      if (close != std::string_view::npos && LooksLikeTag(tag)) {
        float size = 0.0f;
        Color color;
        if (tag == "/size") {
          if (!sizes.empty()) sizes.pop_back();
        } else if (tag == "/color") {
          if (!colors.empty()) colors.pop_back();
        } else if (tag == "b") {
          ++bold;
        } else if (tag == "/b") {
          bold = std::max(0, bold - 1);
        } else if (tag == "br" || tag == "br/" || tag == "br /") {
          append("\n", false, -1);
        } else if (tag.starts_with("size=") && ParseSize(tag.substr(5), baseSize, size)) {
          sizes.push_back(size);
        } else if (tag.starts_with("color=") && ParseColor(tag.substr(6), color)) {
          colors.push_back(color);
        } else if (tag.starts_with("sprite name=") && !Trim(tag.substr(12)).empty()) {
          // Each sprite tag adds its own entry, even for a name used before. The entry must be
          // there before append, because the index of the last one goes into the style.
          m.pictures.emplace_back(Trim(tag.substr(12)));
          std::string holder;
          text::AppendUtf8(holder, TextRunStyle::kPictureCharacter);
          append(holder, true, static_cast<int>(m.pictures.size()) - 1);
        }
        // Any other tag, and a known one with a value it cannot take, is
        // dropped: markup never shows as text.
        pos = close + 1;
        continue;
      }
    }
    const std::size_t start = pos;
    text::DecodeUtf8(text, pos);
    const std::string_view bytes = text.substr(start, pos - start);
    // A picture's place holder typed as text is only a character.
    std::string_view shown = bytes;
    std::string replacement;
    if (std::size_t p = 0; text::DecodeUtf8(bytes, p) == TextRunStyle::kPictureCharacter) {
      text::AppendUtf8(replacement, text::kReplacementChar);
      shown = replacement;
    }
    append(shown, false, -1);
  }
  return m;
}

// ---- layout ----

bool RichTextLayout::Update(std::string_view text, const Rect& rect, const RichTextOptions& options, bool force) {
  // laidOut_ makes the first call build even when text, rectangle and options equal their
  // defaults. Outline values are part of the options, so changing them builds again too.
  if (!force && laidOut_ && text == text_ && rect == rect_ && options == options_) return false;
  text_ = std::string(text);
  rect_ = rect;
  options_ = options;
  // Font-unit sizes need a fixed base although auto-size picks its size later, so the largest
  // allowed size serves: with a maximum of 72, "<size=36>" is the factor 0.5.
  markup_ = RichTextMarkup::Parse(text, options.autoSize ? options.fontSizeMax : options.fontSize);
  TextSettings settings;
  settings.font = options.font.empty() ? std::string(Font::kDefaultName) : options.font;
  // Clamping comes before the cast, since turning a float outside int's range into an int is
  // undefined. Infinity and NaN give the largest pixel size.
  const auto pixels = [](float size) {
    if (!std::isfinite(size)) return Font::kMaxPixelSize;
    return static_cast<int>(std::clamp(std::round(size), static_cast<float>(Font::kMinPixelSize),
                                       static_cast<float>(Font::kMaxPixelSize)));
  };
  settings.fontSize = pixels(options.fontSize);
  settings.bestFit = options.autoSize;
  settings.minSize = pixels(options.fontSizeMin);
  settings.maxSize = pixels(options.fontSizeMax);
  settings.alignment = options.alignment;
  settings.wrap = options.wrap;
  settings.lineSpacing = options.lineSpacing;
  layout_ = TextLayout::Build(markup_.plain, rect, settings, &markup_.runs);
  laidOut_ = true;
  BuildInfo();
  BuildPage();
  return true;
}

void RichTextLayout::BuildInfo() {
  info_ = RichTextInfo{};
  const Font* font = layout_.font.get();
  const float ascent = font != nullptr ? static_cast<float>(font->ascent()) : 0.0f;
  const float descent = font != nullptr ? static_cast<float>(font->descent()) : 0.0f;
  for (std::size_t li = 0; li < layout_.lines.size(); ++li) {
    const TextLine& line = layout_.lines[li];
    RichTextLineInfo lineInfo;
    lineInfo.firstCharacterIndex = line.firstGlyph;
    lineInfo.characterCount = line.glyphCount;
    // An empty line gets a last index one below its first: first 5 and count 0 give 4, so a loop
    // from first to last does not run.
    lineInfo.lastCharacterIndex = line.firstGlyph + line.glyphCount - 1;
    info_.lineInfo.push_back(lineInfo);
    for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
      const TextGlyph& g = layout_.glyphs[static_cast<std::size_t>(i)];
      RichTextCharacterInfo c;
      c.character = g.character;
      c.isVisible = TextLayout::HasInk(g) || g.inlinePicture;
      // descent counts as a positive distance below the pen line, so it is subtracted. Without a
      // font both measures are zero and the cell is flat.
      c.bottomLeft = Vector3(g.origin.x, g.origin.y - descent * g.scale, 0.0f);
      c.topRight = Vector3(g.origin.x + static_cast<float>(g.advance), g.origin.y + ascent * g.scale, 0.0f);
      c.lineNumber = static_cast<int>(li);
      const RichTextMarkup::Style& style = markup_.styles[g.byteIndex];
      if (style.hasColor) c.color = style.color;
      info_.characterInfo.push_back(c);
    }
  }
}

// Joins atlas and pictures in one texture, because AppendGeometry sets a single mainTexture for
// all its quads. The atlas keeps the bottom rows and the pictures are stacked above it in tag
// order. With a 256 by 256 atlas and one 32 by 48 picture the page is 256 by 304, the atlas takes
// v from 0 to 0.842, and the picture's uv is x 0, y 0.842, width 0.125, height 0.158.
void RichTextLayout::BuildPage() {
  page_.reset();
  pictureUvs_.clear();
  atlasOnPage_ = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  if (markup_.pictures.empty() || !layout_.atlas) return;
  std::vector<std::optional<RichTextSprites::Picture>> pictures;
  int width = layout_.atlas->width(), height = layout_.atlas->height();
  const int atlasHeight = height;
  for (const std::string& name : markup_.pictures) {
    std::optional<RichTextSprites::Picture> picture = RichTextSprites::Find(name);
    if (!picture) {
      Log::Warning("RichText: Layout: no picture \"" + name + "\" for a sprite tag; its place stays empty");
    } else {
      width = std::max(width, picture->width);
      height += picture->height;
    }
    pictures.push_back(std::move(picture));
  }
  page_ = std::make_shared<Texture2D>(width, height);
  page_->SetFilterMode(layout_.atlas->filterMode());
  const auto copy = [&](const Texture2D& from, int fromX, int fromY, int w, int h, int toY) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) page_->SetPixel32(x, toY + y, from.GetPixel32(fromX + x, fromY + y));
  };
  copy(*layout_.atlas, 0, 0, layout_.atlas->width(), atlasHeight, 0);
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  atlasOnPage_ = Rect(0.0f, 0.0f, static_cast<float>(layout_.atlas->width()) / w, static_cast<float>(atlasHeight) / h);
  int y = atlasHeight;
  for (const std::optional<RichTextSprites::Picture>& picture : pictures) {
    if (!picture) {
      // The empty entry keeps pictureUvs_ in step with markup_.pictures, since a style's picture
      // number indexes both; AppendGeometry then draws nothing for it.
      pictureUvs_.emplace_back();
      continue;
    }
    copy(*picture->image, picture->x, picture->y, picture->width, picture->height, y);
    pictureUvs_.emplace_back(0.0f, static_cast<float>(y) / h, static_cast<float>(picture->width) / w,
                             static_cast<float>(picture->height) / h);
    y += picture->height;
  }
}

Bounds RichTextLayout::bounds() const {
  bool any = false;
  Vector3 lo, hi;
  for (const RichTextCharacterInfo& c : info_.characterInfo) {
    // Skips cells without a positive width. In this negated form the test also drops NaN edges,
    // which compare false.
    if (!(c.bottomLeft.x < c.topRight.x)) continue;
    if (!any) {
      lo = c.bottomLeft;
      hi = c.topRight;
      any = true;
    }
    lo = Vector3(std::min(lo.x, c.bottomLeft.x), std::min(lo.y, c.bottomLeft.y), 0.0f);
    hi = Vector3(std::max(hi.x, c.topRight.x), std::max(hi.y, c.topRight.y), 0.0f);
  }
  if (!any) return Bounds();
  return Bounds((lo + hi) * 0.5f, hi - lo);
}

void RichTextLayout::AppendGeometry(RenderGeometry& out, const Matrix4x4& localToWorld, const Color& color) const {
  out.mainTexture = page_ ? page_ : layout_.atlas;
  const auto onPage = [&](const Rect& uv) {
    return Rect(atlasOnPage_.x + uv.x * atlasOnPage_.width, atlasOnPage_.y + uv.y * atlasOnPage_.height,
                uv.width * atlasOnPage_.width, uv.height * atlasOnPage_.height);
  };
  const float w = options_.outlineWidth;
  if (std::isfinite(w) && w > 0.0f) {
    Color outline(options_.outlineColor);
    outline.a *= color.a;
    // Eight shifted copies under the letters make the rim.
    constexpr float kDiagonal = 0.7071f;
    // The diagonal factor is about 1 over the square root of 2, so the diagonal copies lie as far
    // out as the straight ones: for w = 2 they move 1.414 on each axis, a distance of 2.
    const Vector2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w},
                                {w * kDiagonal, w * kDiagonal}, {-w * kDiagonal, w * kDiagonal},
                                {w * kDiagonal, -w * kDiagonal}, {-w * kDiagonal, -w * kDiagonal}};
    // All rims go in before the first letter; in one shared loop the rim of a letter would cover
    // the edge of the letter before it.
    for (const TextGlyph& g : layout_.glyphs) {
      if (!TextLayout::HasInk(g)) continue;
      for (const Vector2& o : offsets) AppendQuad(out, localToWorld, g.quad, onPage(g.uv), outline, o);
    }
  }
  for (const TextGlyph& g : layout_.glyphs) {
    const RichTextMarkup::Style& style = markup_.styles[g.byteIndex];
    if (g.inlinePicture) {
      const std::size_t p = static_cast<std::size_t>(style.picture);
      // The cast turns -1 into a huge index, hence the separate sign test. pictureUvs_ is also
      // empty when the layout had no atlas.
      if (style.picture < 0 || p >= pictureUvs_.size() || pictureUvs_[p].width <= 0.0f) continue;
      AppendQuad(out, localToWorld, g.quad, pictureUvs_[p], Color(1.0f, 1.0f, 1.0f, color.a));
      continue;
    }
    if (!TextLayout::HasInk(g)) continue;
    Color c = color;
    if (style.hasColor) c = Color(style.color.r * color.r, style.color.g * color.g, style.color.b * color.b,
                                  style.color.a * color.a);
    AppendQuad(out, localToWorld, g.quad, onPage(g.uv), c);
    // Bold: the letter once more, an eighteenth of its size (at least a pixel) to the right.
    if (style.bold) {
      // At size 36 a full-size letter shifts by 2 pixels and a half-size one by 1. Only the
      // drawing widens; the advance was fixed by the layout, which is not told about bold.
      const float shift = std::max(1.0f, std::round(static_cast<float>(layout_.fontSize()) * g.scale / 18.0f));
      AppendQuad(out, localToWorld, g.quad, onPage(g.uv), c, {shift, 0.0f});
    }
  }
}

// ---- the variants' common part ----

const std::shared_ptr<Material>& RichTextBase::fontSharedMaterial() const {
  // Made on first use, and again after SetFontSharedMaterial was given null, so callers never get
  // null. Components that hold the same material share its outline values.
  if (!fontMaterial_) fontMaterial_ = std::make_shared<Material>(&RichTextShader(), "RichText Material");
  return fontMaterial_;
}

void RichTextBase::SetFontSharedMaterial(std::shared_ptr<Material> material) { fontMaterial_ = std::move(material); }

float RichTextBase::outlineWidth() const { return fontSharedMaterial()->GetFloat(std::string(kOutlineWidth)); }

void RichTextBase::SetOutlineWidth(float width) {
  fontSharedMaterial()->SetFloat(std::string(kOutlineWidth), std::isfinite(width) ? std::max(0.0f, width) : 0.0f);
}

Color32 RichTextBase::outlineColor() const {
  // A material without this property counts as opaque black.
  const std::optional<Color> c = fontSharedMaterial()->Find<Color>(std::string(kOutlineColor));
  return Color32(c.value_or(Color(0.0f, 0.0f, 0.0f, 1.0f)));
}

void RichTextBase::SetOutlineColor(Color32 color) {
  fontSharedMaterial()->SetColor(std::string(kOutlineColor), Color(color));
}

void RichTextBase::ApplyMaterialTo(RichTextOptions& options) const {
  options.outlineWidth = outlineWidth();
  options.outlineColor = outlineColor();
}

bool RichTextBase::HasCharacter(char32_t c) const {
  const std::string& name = FontName();
  return Font::Get(name.empty() ? Font::kDefaultName : std::string_view(name), 32)->HasCharacter(c);
}

}  // namespace host
