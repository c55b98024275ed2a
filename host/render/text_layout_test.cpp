/*
 * Tests text layout against the font's own measurements, so that expected widths and line breaks
 * are computed apart from the layout code. The first tests read lines, pens and sizes straight
 * from the layout. Later ones go on through AppendGeometry and the software renderer, comparing
 * pixels with the atlas, with another layout or with a stored picture. Small helpers above the
 * tests do the shared work: settings for a font and size, measuring a string, reading lines back
 * as text, and drawing.
 */
#include "host/render/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "host/math/quaternion.h"
#include "host/render/rasterizer.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "host/text/utf.h"

namespace host {
namespace {

constexpr char32_t kAlef = U'\u05D0';  // in DejaVu Sans, not in DejaVu Sans Mono

using TextLayoutTest = testing::HostFixture;

// Everything else keeps its default: upper left, no wrapping, line spacing 1, no best fit.
TextSettings Settings(std::string font, int size) {
  TextSettings s;
  s.font = std::move(font);
  s.fontSize = size;
  return s;
}

// The width of one line as the font gives it: each advance, plus the kerning
// of each neighbouring pair.
int FontWidth(const Font& font, std::string_view text) {
  // Measured by code point, as kerning and advances belong to characters and not to bytes.
  const std::u32string cps = text::Utf8ToCodePoints(text);
  int width = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (i > 0) width += font.Kerning(cps[i - 1], cps[i]);
    width += font.Advance(cps[i]);
  }
  return width;
}

// Rebuilt from the glyphs, so spaces dropped at a wrap are missing from the result as well.
std::string LineText(const TextLayout& layout, const TextLine& line) {
  std::string out;
  for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) text::AppendUtf8(out, layout.glyphs[i].character);
  return out;
}

std::vector<std::string> LineTexts(const TextLayout& layout) {
  std::vector<std::string> out;
  for (const TextLine& line : layout.lines) out.push_back(LineText(layout, line));
  return out;
}

// The layout drawn with the software renderer over `background`.
Texture2D Draw(const TextLayout& layout, int width, int height, const Color& color,
               Color32 background = Color32(0, 0, 0, 0)) {
  Texture2D image(width, height);
  image.Fill(background);
  RenderGeometry g;
  // With the identity matrix one layout unit is one image pixel, which the exact pixel comparisons
  // need.
  layout.AppendGeometry(g, Matrix4x4::Identity(), color);
  Rasterizer::DrawPixels(g, image, Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
  return image;
}

TEST_F(TextLayoutTest, ALinesWidthIsTheSumOfTheFontsAdvancesWithKerning) {
  const struct {
    const char* font;
    int size;
    const char* text;
  } cases[] = {
      {"DejaVuSans", 32, "AVATAR Tower"},  // kerned pairs: AV, VA, AT, To, ...
      {"DejaVuSans", 13, "LT AV Yo, we"},
      {"DejaVuSerif", 27, "Wavy Type"},
      {"DejaVuSansMono", 20, "Mono AV\xd7\x90!"},  // the alef comes from the fallback
      {"DejaVuSans", 18, "caf\xc3\xa9 \xe2\x82\xac 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Wide and without wrapping, so the whole string must come out as one line.
    const TextLayout layout = TextLayout::Build(c.text, Rect(0, 0, 1000, 100), Settings(c.font, c.size));
    ASSERT_EQ(layout.lines.size(), 1u);
    const Font& font = *layout.font;
    EXPECT_EQ(layout.lines[0].width, FontWidth(font, c.text));
    // Each pen position is the last one moved by the advance and the pair's kerning.
    const auto& g = layout.glyphs;
    // Exact float comparison works because the pen starts at 0 and moves by whole numbers.
    for (std::size_t i = 1; i < g.size(); ++i)
      EXPECT_EQ(g[i].origin.x - g[i - 1].origin.x,
                static_cast<float>(g[i - 1].advance + font.Kerning(g[i - 1].character, g[i].character)));
  }
  // Kerning is there to be seen: the kerned pair is narrower than its two advances.
  const auto sans = Font::Get("DejaVuSans", 32);
  // Guards the cases above: with no kerning in the font they would pass even if the layout left it
  // out.
  EXPECT_LT(FontWidth(*sans, "AV"), sans->Advance(U'A') + sans->Advance(U'V'));
}

TEST_F(TextLayoutTest, AWrappedParagraphBreaksWhereTheFontSays) {
  const std::string words[] = {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog"};
  const std::string paragraph = "The quick brown fox jumps over the lazy dog";
  const auto font = Font::Get("DejaVuSans", 20);
  // The expected lines, greedily, each as wide as the font measures it.
  auto expected = [&](int limit) {
    // A word-by-word reference for the character-by-character breaking. It never splits a word, so
    // it holds just for limits at least as wide as the widest word.
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
      const std::string longer = line.empty() ? w : line + " " + w;
      if (!line.empty() && FontWidth(*font, longer) > limit) {
        lines.push_back(line);
        line = w;
      } else {
        line = longer;
      }
    }
    lines.push_back(line);
    return lines;
  };
  // The width of a known line, used with one pixel less and one more to catch an off-by-one in the
  // comparison with the limit.
  const int exact = FontWidth(*font, "The quick brown");
  int widestWord = 0;
  for (const std::string& w : words) widestWord = std::max(widestWord, FontWidth(*font, w));
  for (int limit : {exact, exact - 1, exact + 1, widestWord, FontWidth(*font, paragraph), 150, 233}) {
    SCOPED_TRACE(limit);
    TextSettings s = Settings("DejaVuSans", 20);
    s.wrap = true;
    const TextLayout layout = TextLayout::Build(paragraph, Rect(0, 0, static_cast<float>(limit), 500), s);
    EXPECT_EQ(LineTexts(layout), expected(limit));
    for (const TextLine& line : layout.lines) {
      // Both checks are needed: the line must stay within the limit, and its stored width must not
      // count the dropped space.
      EXPECT_LE(line.width, limit);
      EXPECT_EQ(line.width, FontWidth(*font, LineText(layout, line)));
    }
    EXPECT_TRUE(layout.fits);
  }
  // A line exactly as wide as the rectangle fits; one pixel less does not.
  TextSettings s = Settings("DejaVuSans", 20);
  s.wrap = true;
  EXPECT_EQ(LineTexts(TextLayout::Build(paragraph, Rect(0, 0, static_cast<float>(exact), 500), s))[0],
            "The quick brown");
  EXPECT_EQ(LineTexts(TextLayout::Build(paragraph, Rect(0, 0, static_cast<float>(exact - 1), 500), s))[0],
            "The quick");
}

TEST_F(TextLayoutTest, WrappingCutsALongWordDropsBreakSpacesAndKeepsForcedBreaks) {
  // Every character of the mono font is as wide as any other.
  const auto font = Font::Get("DejaVuSansMono", 20);
  TextSettings s = Settings("DejaVuSansMono", 20);
  s.wrap = true;
  // Widths are taken from the font rather than written as numbers, so "Super" fills its line
  // exactly and the next letter has to wrap.
  const float superW = static_cast<float>(FontWidth(*font, "Super"));
  const float aaaW = static_cast<float>(FontWidth(*font, "aaa"));
  // The first row cuts a word three times, so the layout reports no fit although every line is
  // narrow enough. In "a\n\nb\r\n" the carriage return vanishes and the last line break opens an
  // empty fourth line. Three spaces hang past the end and leave one empty line, while empty text
  // has no lines at all.
  const struct {
    const char* text;
    float width;
    std::vector<std::string> lines;
    bool fits;
  } cases[] = {
      {"Supercalifragilistic", superW, {"Super", "calif", "ragil", "istic"}, false},
      {"aaa   bbb", aaaW, {"aaa", "bbb"}, true},
      {"aaa bbb   ", aaaW, {"aaa", "bbb"}, true},
      {"a\n\nb\r\n", 500, {"a", "", "b", ""}, true},
      {"   ", aaaW, {""}, true},
      {"xyz", 0, {"x", "y", "z"}, false},  // a line always takes a character
      {"", 100, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const TextLayout layout = TextLayout::Build(c.text, Rect(0, 0, c.width, 500), s);
    EXPECT_EQ(LineTexts(layout), c.lines);
    EXPECT_EQ(layout.fits, c.fits);
  }
  // Where the characters came from in the text.
  const TextLayout layout = TextLayout::Build("aaa   bbb", Rect(0, 0, aaaW, 500), s);
  // Six letters are left of nine characters. The first "b" is glyph 3 but byte 6, so the index
  // counts the three dropped spaces.
  ASSERT_EQ(layout.glyphs.size(), 6u);
  EXPECT_EQ(layout.glyphs[3].byteIndex, 6u);
  // Without wrapping the lines end only at line breaks.
  s.wrap = false;
  // Ten units are far too narrow for "aaa bbb", so a break at its space would mean that the width
  // was used without wrapping.
  EXPECT_EQ(LineTexts(TextLayout::Build("aaa bbb\nccc", Rect(0, 0, 10, 500), s)),
            (std::vector<std::string>{"aaa bbb", "ccc"}));
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
  // Off the origin on purpose, so that a missing left or bottom edge shows. The right edge is at
  // 310 and the top at 120.
  const Rect rect(10, 20, 300, 100);
  const auto font = Font::Get("DejaVuSans", 24);
  const float w = static_cast<float>(FontWidth(*font, "Hi there"));
  const float a = static_cast<float>(font->ascent()), d = static_cast<float>(font->descent());
  const float xs[3] = {10.0f, 10.0f + std::floor((300.0f - w) / 2.0f), 310.0f - w};
  // Upper hangs the ascent from the top and lower stands the descent on the bottom. Middle takes
  // half the spare height, floored, off the top first.
  const float baselines[3] = {120.0f - a, 120.0f - std::floor((100.0f - (a + d)) / 2.0f) - a, 20.0f + d};
  for (int anchor = 0; anchor < 9; ++anchor) {
    SCOPED_TRACE(anchor);
    TextSettings s = Settings("DejaVuSans", 24);
    s.alignment = static_cast<TextAnchor>(anchor);
    const TextLayout layout = TextLayout::Build("Hi there", rect, s);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_EQ(layout.lines[0].x, xs[anchor % 3]);
    EXPECT_EQ(layout.lines[0].baseline, baselines[anchor / 3]);
    // Kerning does not apply at a line's start, so the first glyph's origin is the line's own
    // start.
    EXPECT_EQ(layout.glyphs[0].origin, Vector2(xs[anchor % 3], baselines[anchor / 3]));
    EXPECT_EQ(layout.height, a + d);
  }
  // Lines of one block share its alignment but each is centred on its own width.
  TextSettings s = Settings("DejaVuSans", 24);
  s.alignment = TextAnchor::LowerCenter;
  const TextLayout two = TextLayout::Build("Hi there\nWide second line", rect, s);
  ASSERT_EQ(two.lines.size(), 2u);
  EXPECT_EQ(two.lines[0].x, xs[1]);
  EXPECT_EQ(two.lines[1].x, 10.0f + std::floor((300.0f - static_cast<float>(two.lines[1].width)) / 2.0f));
  // In a block at the bottom it is the last line that stands its descent above the edge; the first
  // lies one line height higher.
  EXPECT_EQ(two.lines[1].baseline, 20.0f + d);
  EXPECT_EQ(two.lines[0].baseline - two.lines[1].baseline, static_cast<float>(font->lineHeight()));
}

TEST_F(TextLayoutTest, LineSpacingSpreadsTheBaselines) {
  const auto font = Font::Get("DejaVuSans", 20);
  // The fractional spacings can give baselines between pixels, which is where the rounding
  // matters.
  for (float spacing : {1.0f, 1.5f, 0.7f, 2.25f}) {
    SCOPED_TRACE(spacing);
    TextSettings s = Settings("DejaVuSans", 20);
    s.lineSpacing = spacing;
    const TextLayout layout = TextLayout::Build("one\ntwo\nthree", Rect(0, 0, 200, 200), s);
    ASSERT_EQ(layout.lines.size(), 3u);
    const float top = 200.0f - static_cast<float>(font->ascent());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(layout.lines[i].baseline,
                top - std::round(static_cast<float>(i) * static_cast<float>(font->lineHeight()) * spacing));
    // Three lines have two gaps, so the last baseline lies twice the spaced line height below the
    // first.
    EXPECT_EQ(layout.height, static_cast<float>(font->ascent() + font->descent()) +
                                 std::round(2.0f * static_cast<float>(font->lineHeight()) * spacing));
  }
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
  const struct {
    const char* text;
    Rect rect;
    bool wrap;
    int expected;  // 0: the size found must fit and one larger must not
    bool fits;
  } cases[] = {
      {"Score", Rect(0, 0, 400, 200), false, 40, true},  // room for the largest
      {"Best fit text here", Rect(0, 0, 200, 40), false, 0, true},
      {"Best fit text here, wrapped onto lines", Rect(0, 0, 160, 90), true, 0, true},
      {"Far too long a text for so small a box", Rect(0, 0, 30, 10), false, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = Settings("DejaVuSans", 14);
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    s.wrap = c.wrap;
    const TextLayout layout = TextLayout::Build(c.text, c.rect, s);
    EXPECT_EQ(layout.fits, c.fits);
    // Where the size depends on the font's measurements, the test checks the property instead of a
    // number.
    if (c.expected) {
      EXPECT_EQ(layout.fontSize(), c.expected);
    } else {
      // Strictly between the bounds, to show that the search stopped by itself and not at either
      // end.
      EXPECT_GT(layout.fontSize(), 10);
      EXPECT_LT(layout.fontSize(), 40);
      TextSettings larger = s;
      // Best fit has to be off, or the size given here would be ignored.
      larger.bestFit = false;
      larger.fontSize = layout.fontSize() + 1;
      EXPECT_FALSE(TextLayout::Build(c.text, c.rect, larger).fits);
    }
  }
}

TEST_F(TextLayoutTest, AMissingGlyphIsDrawnFromTheFallback) {
  const TextLayout mono = TextLayout::Build("\xd7\x90", Rect(0, 0, 64, 48), Settings("DejaVuSansMono", 32));
  const TextLayout sans = TextLayout::Build("\xd7\x90", Rect(0, 0, 64, 48), Settings("DejaVuSans", 32));
  ASSERT_EQ(mono.glyphs.size(), 1u);
  EXPECT_EQ(mono.glyphs[0].character, kAlef);
  // Equal quads show that the fallback glyph has the size and placement it has in its own font.
  EXPECT_EQ(mono.glyphs[0].quad, sans.glyphs[0].quad);
  const Texture2D a = Draw(mono, 64, 48, Color::White());
  const Texture2D b = Draw(sans, 64, 48, Color::White());
  EXPECT_EQ(a.GetPixels32(), b.GetPixels32());
  int ink = 0;
  for (const Color32& p : a.GetPixels32()) ink += p.a;
  // Two blank pictures would be equal too, so there must be ink worth more than twenty fully
  // covered pixels.
  EXPECT_GT(ink, 255 * 20);
}

// At whole-pixel positions the drawn coverage is the atlas's, exactly.
TEST_F(TextLayoutTest, TextAtWholePixelsDrawsTheAtlasCoverageExactly) {
  // Spaced so that no two glyphs overlap (a kerned "Aj" would).
  const TextLayout layout = TextLayout::Build("A j g W .", Rect(3, 5, 200, 40), Settings("DejaVuSans", 24));
  // Where quads overlap, a pixel would mix two glyphs and could not equal one atlas texel.
  for (std::size_t i = 0; i < layout.glyphs.size(); ++i)
    for (std::size_t j = i + 1; j < layout.glyphs.size(); ++j) ASSERT_FALSE(layout.glyphs[i].quad.Overlaps(layout.glyphs[j].quad));
  const Texture2D image = Draw(layout, 210, 50, Color::White());
  const Texture2D& atlas = *layout.atlas;
  int checked = 0;
  for (const TextGlyph& g : layout.glyphs) {
    // The spaces between the letters have no pixels to compare.
    if (g.quad.width == 0.0f) continue;
    // Turns the uv back into a texel position. Rounding takes out the small error left by dividing
    // by the atlas size and multiplying again.
    const int ax = static_cast<int>(std::lround(g.uv.x * static_cast<float>(atlas.width())));
    const int ay = static_cast<int>(std::lround(g.uv.y * static_cast<float>(atlas.height())));
    for (int y = 0; y < static_cast<int>(g.quad.height); ++y) {
      for (int x = 0; x < static_cast<int>(g.quad.width); ++x) {
        const Color32 drawn = image.GetPixel32(static_cast<int>(g.quad.x) + x, static_cast<int>(g.quad.y) + y);
        const std::uint8_t coverage = atlas.GetPixel32(ax + x, ay + y).a;
        // White over a clear background leaves the coverage itself in all four channels.
        ASSERT_EQ(drawn, Color32(coverage, coverage, coverage, coverage))
            << static_cast<int>(g.character) << " at " << x << "," << y;
        ++checked;
      }
    }
  }
  // Makes sure that the loops really compared something.
  EXPECT_GT(checked, 500);
}

TEST_F(TextLayoutTest, GeometryIsOneTintedQuadPerGlyphWithInk) {
  const TextLayout layout = TextLayout::Build("a b", Rect(0, 0, 100, 30), Settings("DejaVuSans", 20));
  ASSERT_EQ(layout.glyphs.size(), 3u);
  EXPECT_EQ(layout.glyphs[1].quad.width, 0.0f);  // the space
  RenderGeometry g;
  const Color color(1.0f, 0.5f, 0.25f, 0.75f);
  // Scale comes before the move, so x becomes 100 + 2x and y becomes 50 + 2y, while z 0 ends at 2.
  const Matrix4x4 m = Matrix4x4::TRS(Vector3(100, 50, 2), Quaternion::Identity(), Vector3(2, 2, 1));
  layout.AppendGeometry(g, m, color);
  // Two inked glyphs with four corners and two triangles each; the space adds nothing.
  ASSERT_EQ(g.vertices.size(), 8u);
  ASSERT_EQ(g.indices.size(), 12u);
  EXPECT_EQ(g.mainTexture, layout.atlas);
  // "b" is glyph 2 but the second inked one, so it owns vertices 4 to 7: 4 is its bottom left and
  // 7 its top right.
  const Rect& q = layout.glyphs[2].quad;
  EXPECT_EQ(g.vertices[4].position, Vector3(100 + 2 * q.XMin(), 50 + 2 * q.YMin(), 2));
  EXPECT_EQ(g.vertices[7].position, Vector3(100 + 2 * q.XMax(), 50 + 2 * q.YMax(), 2));
  EXPECT_EQ(g.vertices[7].uv0, layout.glyphs[2].uv.Max());
  for (const auto& v : g.vertices) EXPECT_EQ(v.color, color);
  for (int i : g.indices) EXPECT_LT(i, 8);
}

TEST_F(TextLayoutTest, ALayoutStillDrawsTheSameAfterTheAtlasGrew) {
  const TextLayout hello = TextLayout::Build("Hello", Rect(0, 0, 120, 40), Settings("DejaVuSans", 30));
  const Texture2D before = Draw(hello, 120, 40, Color::White());
  std::string many;
  // 94 characters here and 64 in the next loop, enough new glyphs at the same size to outgrow the
  // first atlas.
  for (char32_t c = U'!'; c <= U'~'; ++c) text::AppendUtf8(many, c);
  for (char32_t c = U'\u0410'; c <= U'\u044F'; ++c) text::AppendUtf8(many, c);
  const TextLayout other = TextLayout::Build(many, Rect(0, 0, 5000, 40), Settings("DejaVuSans", 30));
  // Without a new atlas the comparison below would prove nothing. The first layout holds its own
  // pointer, so its uvs still refer to the picture they were made for.
  ASSERT_NE(other.atlas, hello.atlas);
  EXPECT_EQ(Draw(hello, 120, 40, Color::White()).GetPixels32(), before.GetPixels32());
}

TEST_F(TextLayoutTest, OutsideInputNeverBreaksTheLayout) {
  testing::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* text;
    Rect rect;
    int size;
    float spacing;
    bool wrap;
    bool bestFit;
    int minSize, maxSize;
    std::size_t glyphs;
  };
  // The glyph counts follow from the decoding and breaking rules. A NaN width never compares as
  // too narrow, so "wrap me" stays on one line with all seven characters. A width of minus
  // infinity is too narrow for any letter, so each gets its own line and the space is dropped,
  // leaving six. Bad bytes still count as characters, but controls do not.
  const Case cases[] = {
      {"\xff\xfe ok", Rect(0, 0, 100, 30), 20, 1, false, false, 10, 40, 5},  // two bad bytes: two U+FFFD
      {"\xe2\x82", Rect(0, 0, 100, 30), 20, 1, false, false, 10, 40, 1},     // a cut sequence: one
      {"a\x01\x7f\xc2\x85z", Rect(0, 0, 100, 30), 20, 1, false, false, 10, 40, 2},  // control characters skipped
      {"wrap me", Rect(nan, nan, nan, nan), 20, nan, true, false, 10, 40, 7},
      {"wrap me", Rect(0, 0, -inf, inf), 20, inf, true, false, 10, 40, 6},  // a line a letter, no space
      {"spread\nout", Rect(0, 0, 100, 30), 20, -1e30f, false, false, 10, 40, 9},
      {"tiny", Rect(0, 0, 100, 30), -7, 1, false, false, 10, 40, 4},
      {"fit", Rect(0, 0, 100, 30), 20, 1, false, true, 50, 5, 3},                 // min above max
      {"fit", Rect(0, 0, 1e9f, 1e9f), 20, 1, false, true, -100, 1 << 30, 3},      // far out of range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextSettings s = Settings("DejaVuSans", c.size);
    s.lineSpacing = c.spacing;
    s.wrap = c.wrap;
    s.bestFit = c.bestFit;
    s.minSize = c.minSize;
    s.maxSize = c.maxSize;
    const TextLayout layout = TextLayout::Build(c.text, c.rect, s);
    EXPECT_EQ(layout.glyphs.size(), c.glyphs);
    // Holds for the rows with sizes of -7, -100 and 1 << 30 too, so the size used is one the font
    // allows.
    EXPECT_GE(layout.fontSize(), Font::kMinPixelSize);
    EXPECT_LE(layout.fontSize(), Font::kMaxPixelSize);
    RenderGeometry g;
    layout.AppendGeometry(g, Matrix4x4::Identity(), Color::White());
    Texture2D image(64, 64);
    // Nothing is asked of the pixels; drawing just has to come back, even with positions that are
    // NaN or far away.
    Rasterizer::DrawPixels(g, image, Rect(0, 0, 64, 64));
  }
  // The far-out sizes end at the largest size there is.
  TextSettings s = Settings("DejaVuSans", 20);
  s.bestFit = true;
  s.minSize = -100;
  s.maxSize = 1 << 30;
  // The rectangle has room at every size, so the search stops at its first try, the clamped
  // maximum.
  EXPECT_EQ(TextLayout::Build("fit", Rect(0, 0, 1e9f, 1e9f), s).fontSize(), Font::kMaxPixelSize);
}

// One label drawn with the software renderer against a committed picture.
// FreeType's antialiasing may differ by a level here and there between
// versions, so a few pixels may differ a little. GRELM_UPDATE_GOLDEN=1 writes
// the picture anew.
TEST_F(TextLayoutTest, ALabelMatchesItsGoldenImage) {
  TextSettings s = Settings("DejaVuSans", 28);
  s.alignment = TextAnchor::MiddleCenter;
  const TextLayout layout = TextLayout::Build("Grelm: AV Tower, jig 123 \xe2\x98\x85", Rect(0, 0, 400, 48), s);
  const Texture2D image = Draw(layout, 400, 48, Color(1.0f, 0.8f, 0.2f, 1.0f), Color32(20, 30, 60, 255));
  const std::filesystem::path golden = std::filesystem::path(GRELM_TESTDATA_DIR) / "label.png";
  // After writing, the test goes on and compares with the new file, so an update run also checks
  // that the picture can be read back.
  if (const char* update = std::getenv("GRELM_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(Texture2D::WriteFile(golden, image.EncodeToPNG()));
  }

  const auto expected = Texture2D::LoadFromFile(golden);
  // Stops here if the picture is missing or unreadable, before it is dereferenced.
  ASSERT_NE(expected, nullptr);
  ASSERT_EQ(expected->width(), image.width());
  ASSERT_EQ(expected->height(), image.height());
  int inked = 0, off = 0, worst = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Color32 a = image.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      // The largest difference among the four channels. The bytes widen to int first, so a
      // subtraction can go below 0 without wrapping round.
      const int diff = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      // Counted on the stored picture, so the allowance below does not grow with a wrongly drawn
      // image.
      if (b != Color32(20, 30, 60, 255)) ++inked;
      if (diff > 32) ++off;
      worst = std::max(worst, diff);
    }
  }
  EXPECT_GT(inked, 1500);  // the picture has text in it
  // One pixel in fifty may be off by more than 32 levels: at 1500 inked pixels that is 30.
  EXPECT_LE(off, inked / 50) << "worst difference " << worst;
  if (off > inked / 50) {
    // Saved outside the test data so that it can be looked at beside the stored picture without
    // replacing it.
    const auto actual = std::filesystem::temp_directory_path() / "grelm_label_actual.png";
    Texture2D::WriteFile(actual, image.EncodeToPNG());
    ADD_FAILURE() << "the drawn label is in " << actual;
  }
}

}  // namespace
}  // namespace host
