/*
 * Turns UTF-8 text into positioned glyph quads and then into triangles. Build decodes the text
 * once into a list of characters, breaks that list into index ranges at a given font size, and
 * places a pen along each range. With best fit the breaking is repeated at smaller sizes until the
 * block fits. Atlas places are asked for after all glyphs are known, in one request whose results
 * run parallel to the glyph list. AppendGeometry and QuadCorners then read the finished layout,
 * skipping the same glyphs so that their corner lists match.
 */
#include "host/render/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/math/vector3.h"
#include "host/text/utf.h"

namespace host {
namespace {

// A glyph quad's corners in the order its two triangles use them.
std::array<Vector3, 4> Corners(const Rect& q) {
  // The uvs and the index list in AppendGeometry count on this order, as do callers that move the
  // corners from QuadCorners; change them together.
  return {Vector3(q.XMin(), q.YMin(), 0.0f), Vector3(q.XMax(), q.YMin(), 0.0f), Vector3(q.XMin(), q.YMax(), 0.0f),
          Vector3(q.XMax(), q.YMax(), 0.0f)};
}

// One character that survived decoding. `byte` points back into the source text, because skipped
// controls and multi-byte characters make list positions differ from byte positions.
struct Char {
  char32_t c = 0;
  std::size_t byte = 0;
  bool space = false;
  bool newline = false;
  float scale = 1.0f;
  bool inlinePicture = false;
};

// The ranges are 0 to 0x1F and 0x7F to 0x9F. Line break and tab fall inside the first, so Decode
// must deal with both before asking.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

std::vector<Char> Decode(std::string_view text, const std::vector<TextRunStyle>* styles) {
  std::vector<Char> out;
  // A character takes at least one byte, so the byte count is an upper bound.
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    // DecodeUtf8 moves `pos` on, so the start is kept for the byte index and the style lookup.
    const std::size_t start = pos;
    char32_t c = text::DecodeUtf8(text, pos);
    if (c == U'\n') {
      out.push_back({c, start, false, true});
      continue;
    }
    if (c == U'\t') c = U' ';
    if (IsControl(c)) continue;
    Char ch{c, start, c == U' ', false};
    // A style list shorter than the text leaves the remaining characters at scale 1.
    if (styles != nullptr && start < styles->size()) {
      const TextRunStyle& style = (*styles)[start];
      // Zero, negative, infinite and NaN scales count as 1, which keeps them out of the integer
      // conversions in MetricsOf.
      ch.scale = std::isfinite(style.scale) && style.scale > 0.0f ? style.scale : 1.0f;
      // The flag alone is not enough: a run marked as a picture but holding an ordinary letter
      // still draws the letter.
      ch.inlinePicture = style.inlinePicture && c == TextRunStyle::kPictureCharacter;
    }
    out.push_back(ch);
  }
  return out;
}

// A character's metrics at its run's scale; an inline picture is a square
// standing on the descent line, as tall as the font's ascent and descent.
Font::GlyphMetrics MetricsOf(const Font& font, const Char& ch) {
  // With ascent 19, descent 5 and scale 1 the side is 24 and the square runs from -5 to 19.
  if (ch.inlinePicture) {
    const int side = static_cast<int>(std::round(static_cast<float>(font.ascent() + font.descent()) * ch.scale));
    const int bottom = static_cast<int>(std::round(static_cast<float>(-font.descent()) * ch.scale));
    return {0, side, bottom, bottom + side, side};
  }
  Font::GlyphMetrics m = font.Metrics(ch.c);
  if (ch.scale == 1.0f) return m;
  // Rounding the advance as well keeps pen steps whole, so scaled runs leave later glyphs on the
  // pixel grid.
  const auto scaled = [&](int v) { return static_cast<int>(std::round(static_cast<float>(v) * ch.scale)); };
  return {scaled(m.minX), scaled(m.maxX), scaled(m.minY), scaled(m.maxY), scaled(m.advance)};
}

int AdvanceOf(const Font& font, const Char& ch) { return MetricsOf(font, ch).advance; }

// Characters [begin, end) of the decoded text on one line.
struct Span {
  std::size_t begin = 0, end = 0;
  int width = 0;
};

struct Breaks {
  std::vector<Span> lines;
  bool cut = false;  // a word was broken inside
};

// No kerning at a line's first character, whose neighbour is on the line before, nor beside a
// picture. The right-hand character's scale applies: -3 at scale 1.5 is -4.5, rounded to -5.
int Kern(const Font& font, const std::vector<Char>& chars, std::size_t i, std::size_t lineBegin) {
  if (i <= lineBegin || chars[i].inlinePicture || chars[i - 1].inlinePicture) return 0;
  const int k = font.Kerning(chars[i - 1].c, chars[i].c);
  return chars[i].scale == 1.0f ? k : static_cast<int>(std::round(static_cast<float>(k) * chars[i].scale));
}

// Adds the same steps as the pen in Build, so a line's width agrees with where its glyphs end up.
int WidthOf(const Font& font, const std::vector<Char>& chars, std::size_t begin, std::size_t end) {
  int pen = 0;
  for (std::size_t i = begin; i < end; ++i) pen += Kern(font, chars, i, begin) + AdvanceOf(font, chars[i]);
  return pen;
}

// Greedy: each line takes what fits. Spaces never push a line over (they
// hang past its end) and are dropped where a wrapped line ends; every line
// takes at least one character, so the text always comes to an end.
void BreakParagraph(const Font& font, const std::vector<Char>& chars, std::size_t begin, std::size_t end, bool wrap,
                    float maxWidth, Breaks& out) {
  // An empty paragraph still gives a line, so blank lines take up height.
  if (begin == end) {
    out.lines.push_back({begin, begin, 0});
    return;
  }
  std::size_t start = begin;
  while (start < end) {
    int pen = 0;
    std::size_t i = start;
    std::size_t breakAt = end;  // the first space of the last run of spaces after a word
    bool seenWord = false;
    for (; i < end; ++i) {
      const Char& ch = chars[i];
      const int next = pen + Kern(font, chars, i, start) + AdvanceOf(font, ch);
      // A line exactly as wide as the limit stays whole. With a NaN limit the comparison is false
      // and nothing wraps; `i > start` lets the first character through at any width.
      if (wrap && !ch.space && i > start && static_cast<float>(next) > maxWidth) break;
      if (ch.space) {
        // `seenWord` keeps leading spaces from being break points, and guarantees that `i - 1` is
        // still on this line.
        if (seenWord && !chars[i - 1].space) breakAt = i;
      } else {
        seenWord = true;
      }
      pen = next;
    }
    std::size_t lineEnd = i, nextStart = i;
    if (i < end) {
      // For "aaa bbb" in equal-width letters with room for five, the scan stops at index 5 and
      // goes back to the space at 3. The line is "aaa", and the next starts at 4 once the space is
      // skipped.
      if (breakAt < end) {
        lineEnd = nextStart = breakAt;
      } else {
        out.cut = true;
      }
    }
    // Without wrapping, trailing spaces stay on the line and count in its width. Text of nothing
    // but spaces shrinks to one empty line when wrapped.
    if (wrap) {
      while (lineEnd > start && chars[lineEnd - 1].space) --lineEnd;
      while (nextStart < end && chars[nextStart].space) ++nextStart;
    }
    // `pen` covers everything up to `i`; a line that ended earlier has to be measured again.
    out.lines.push_back({start, lineEnd, lineEnd == i ? pen : WidthOf(font, chars, start, lineEnd)});
    start = nextStart;
  }
}

Breaks BreakLines(const Font& font, const std::vector<Char>& chars, bool wrap, float maxWidth) {
  Breaks out;
  if (chars.empty()) return out;
  std::size_t begin = 0;
  // The extra step at `i == size` closes the last paragraph, so "a\n" gives "a" and an empty line.
  for (std::size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i].newline) {
      BreakParagraph(font, chars, begin, i, wrap, maxWidth, out);
      begin = i + 1;
    }
  }
  return out;
}

float LineStep(const Font& font, float lineSpacing) {
  return static_cast<float>(font.lineHeight()) * (std::isfinite(lineSpacing) ? lineSpacing : 1.0f);
}

// With ascent 19, descent 5 and a step of 23.5, three lines are 24 + 47 = 71 high. The step does
// not count for a single line.
float BlockHeight(const Font& font, std::size_t lines, float step) {
  if (lines == 0) return 0.0f;
  return static_cast<float>(font.ascent() + font.descent()) + std::round(static_cast<float>(lines - 1) * step);
}

// Written as negated `<=` so that NaN in the rectangle or the height means it does not fit.
bool Fits(const Breaks& breaks, float height, const Rect& rect) {
  if (breaks.cut || !(height <= rect.height)) return false;
  for (const Span& line : breaks.lines)
    if (!(static_cast<float>(line.width) <= rect.width)) return false;
  return true;
}

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const Rect& rect, const TextSettings& settings,
                             const std::vector<TextRunStyle>* styles) {
  const std::vector<Char> chars = Decode(text, styles);
  TextLayout layout;
  Breaks breaks;
  if (settings.bestFit) {
    // Sizes out of the font's range would only be clamped to the same font again.
    const int minSize = std::clamp(settings.minSize, Font::kMinPixelSize, Font::kMaxPixelSize);
    // The lower bound is the clamped minimum, so a minimum above the maximum wins: 50 and 5 try
    // size 50 alone.
    const int maxSize = std::clamp(settings.maxSize, minSize, Font::kMaxPixelSize);
    // If no size fits, the loop ends with the font and breaks of `minSize` in place, which the
    // code below goes on to use.
    for (int size = maxSize; size >= minSize; --size) {
      layout.font = Font::Get(settings.font, size);
      breaks = BreakLines(*layout.font, chars, settings.wrap, rect.width);
      const float height = BlockHeight(*layout.font, breaks.lines.size(), LineStep(*layout.font, settings.lineSpacing));
      if (Fits(breaks, height, rect)) break;
    }
  } else {
    layout.font = Font::Get(settings.font, settings.fontSize);
    breaks = BreakLines(*layout.font, chars, settings.wrap, rect.width);
  }
  const Font& font = *layout.font;
  const float step = LineStep(font, settings.lineSpacing);
  layout.height = BlockHeight(font, breaks.lines.size(), step);
  layout.fits = Fits(breaks, layout.height, rect);

  const int anchor = static_cast<int>(settings.alignment);
  // MiddleRight is 5: row 1, column 2.
  const int row = anchor / 3, column = anchor % 3;
  float top = rect.YMax();
  // Flooring keeps a centred block on whole pixels. A block of 29 in a height of 100 starts 35
  // below the top; in a height of 20 it starts 5 above it, since floor(-4.5) is -5.
  if (row == 1) top = rect.YMax() - std::floor((rect.height - layout.height) / 2.0f);
  if (row == 2) top = rect.YMin() + layout.height;

  std::vector<char32_t> drawn;
  for (std::size_t li = 0; li < breaks.lines.size(); ++li) {
    const Span& span = breaks.lines[li];
    TextLine line;
    line.firstGlyph = static_cast<int>(layout.glyphs.size());
    line.glyphCount = static_cast<int>(span.end - span.begin);
    line.width = span.width;
    // Each baseline is rounded from the top rather than from the line before, so errors do not add
    // up: a step of 23.5 gives 0, 24, 47.
    line.baseline = top - static_cast<float>(font.ascent()) - std::round(static_cast<float>(li) * step);
    const auto width = static_cast<float>(span.width);
    line.x = rect.XMin();
    if (column == 1) line.x = rect.XMin() + std::floor((rect.width - width) / 2.0f);
    if (column == 2) line.x = rect.XMax() - width;
    float pen = line.x;
    for (std::size_t i = span.begin; i < span.end; ++i) {
      // Kerning comes before the origin is stored, so it shifts this glyph and everything after it
      // on the line.
      pen += static_cast<float>(Kern(font, chars, i, span.begin));
      const Font::GlyphMetrics m = MetricsOf(font, chars[i]);
      TextGlyph g;
      g.character = chars[i].c;
      g.scale = chars[i].scale;
      g.inlinePicture = chars[i].inlinePicture;
      g.byteIndex = chars[i].byte;
      g.origin = {pen, line.baseline};
      g.advance = m.advance;
      g.quad = Rect::MinMaxRect(pen + static_cast<float>(m.minX), line.baseline + static_cast<float>(m.minY),
                                pen + static_cast<float>(m.maxX), line.baseline + static_cast<float>(m.maxY));
      layout.glyphs.push_back(g);
      // A picture takes no place in the atlas (a space has none).
      drawn.push_back(g.inlinePicture ? U' ' : g.character);
      pen += static_cast<float>(m.advance);
    }
    layout.lines.push_back(line);
  }

  std::vector<Font::AtlasRect> places;
  // `places` is read by glyph index below, so `drawn` must hold one entry for each glyph, blanks
  // included.
  layout.atlas = layout.font->PlaceInAtlas(drawn, places);
  const auto aw = static_cast<float>(layout.atlas->width()), ah = static_cast<float>(layout.atlas->height());
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
    const Font::AtlasRect& p = places[i];
    // Entries without a size keep an empty uv, which is how HasInk leaves out spaces and inline
    // pictures.
    if (p.width > 0 && p.height > 0)
      layout.glyphs[i].uv = Rect(static_cast<float>(p.x) / aw, static_cast<float>(p.y) / ah,
                                 static_cast<float>(p.width) / aw, static_cast<float>(p.height) / ah);
  }
  return layout;
}

// Adds to what `out` already holds, but replaces the main texture for all of it, so geometry that
// needs another texture cannot share the same `out`.
void TextLayout::AppendGeometry(RenderGeometry& out, const Matrix4x4& localToWorld, const Color& color,
                                const std::vector<Vector3>* corners) const {
  out.mainTexture = atlas;
  // Counts corners of inked glyphs alone, to stay in step with QuadCorners.
  std::size_t next = 0;
  for (const TextGlyph& g : glyphs) {
    if (!HasInk(g)) continue;
    const int base = static_cast<int>(out.vertices.size());
    const std::array<Vector3, 4> own = Corners(g.quad);
    const Vector2 uvs[4] = {g.uv.Min(), {g.uv.XMax(), g.uv.YMin()}, {g.uv.XMin(), g.uv.YMax()}, g.uv.Max()};
    for (int k = 0; k < 4; ++k) {
      RenderGeometry::Vertex v;
      // If `corners` is too short, the remaining vertices keep their own places.
      v.position = localToWorld.MultiplyPoint3x4(corners != nullptr && next < corners->size() ? (*corners)[next] : own[k]);
      ++next;
      v.uv0 = uvs[k];
      v.uv1 = uvs[k];
      v.color = color;
      out.vertices.push_back(v);
    }
    // Triangles 0-2-1 and 2-3-1 share the diagonal and turn the same way round.
    for (int k : {0, 2, 1, 2, 3, 1}) out.indices.push_back(base + k);
  }
}

std::vector<Vector3> TextLayout::QuadCorners() const {
  std::vector<Vector3> corners;
  for (const TextGlyph& g : glyphs) {
    if (!HasInk(g)) continue;
    const std::array<Vector3, 4> own = Corners(g.quad);
    corners.insert(corners.end(), own.begin(), own.end());
  }
  return corners;
}

}  // namespace host
