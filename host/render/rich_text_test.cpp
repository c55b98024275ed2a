/*
 * Tests the path from tagged text to pixels: parsing markup, laying out runs, building geometry
 * and rasterising it. The parser tests check plain text, scales and styles directly. The layout
 * tests call Update first and then read characters, lines and bounds, or append the geometry and
 * count its vertices. Where the look matters, Drawn paints a layout on black and Ink measures what
 * was painted, so sizes are compared on real pixels. The last tests put the same text on a game
 * object through RichTextMesh.
 */
#include "host/render/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "host/core/game_object.h"
#include "host/data/paths.h"
#include "host/render/rasterizer.h"
#include "host/render/rich_text_mesh.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "host/text/utf.h"

namespace host {
namespace {

using RichTextTest = testing::HostFixture;

RichTextOptions Options(float size, TextAnchor alignment = TextAnchor::UpperLeft) {
  RichTextOptions o;
  o.fontSize = size;
  o.alignment = alignment;
  return o;
}

// Joins the characters the layout reports back into UTF-8, which shows whether any tag text
// slipped through into the laid out characters.
std::string Shown(const RichTextLayout& rich) {
  std::string out;
  for (const RichTextCharacterInfo& c : rich.textInfo().characterInfo) text::AppendUtf8(out, c.character);
  return out;
}

// Each case gives the input, the text left after parsing and the number of pictures found. An
// unclosed tag stays as text, while a closing tag with no opener is removed.
TEST_F(RichTextTest, MarkupTakesOutItsTagsAndLeavesOthersAsText) {
  // The placeholder is one code point, U+FFFC, but three bytes in UTF-8, which matters for the
  // size checks below.
  const std::string holder = "\xef\xbf\xbc";  // the picture's place
  const struct {
    const char* text;
    std::string plain;
    std::size_t pictures;
  } cases[] = {
      {"plain [cap] text", "plain [cap] text", 0},
      {"<color=#FF0000>red</color> done", "red done", 0},
      {"<size=150%>big</size>", "big", 0},
      {"a <sprite name=\"star\"> b", "a " + holder + " b", 1},
      // Tags it does not know, and known ones with a value they cannot take, are dropped.
      {"<b>bold</b> <i>it</i> <link=\"x\">y</link>", "bold it y", 0},
      {"<color=nocolour>x</color><size=big>y</size>", "xy", 0},
      {"one<br>two", "one\ntwo", 0},
      // A "<" that opens no tag is text.
      {"x < y > z", "x < y > z", 0},
      {"3<4 and 5>2", "3<4 and 5>2", 0},
      {"open <size=50%", "open <size=50%", 0},
      {"</color>closed", "closed", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const RichTextMarkup m = RichTextMarkup::Parse(c.text);
    EXPECT_EQ(m.plain, c.plain);
    EXPECT_EQ(m.pictures.size(), c.pictures);
    // Runs and styles are held per byte of the plain text, not per character. The sprite case
    // leaves 7 bytes, two on each side of the three-byte placeholder, and so needs 7 entries in
    // both lists.
    EXPECT_EQ(m.runs.size(), m.plain.size());
    EXPECT_EQ(m.styles.size(), m.plain.size());
  }
  // The plain text is "gsn", so index 0 is coloured only, index 1 is coloured and halved, and
  // index 2 is back to the defaults. Closing the inner size tag must not end the colour around it.
  const RichTextMarkup m = RichTextMarkup::Parse("<color=#00FF0080>g<size=50%>s</size></color>n");
  EXPECT_TRUE(m.styles[0].hasColor);
  EXPECT_EQ(Color32(m.styles[0].color), Color32(0, 255, 0, 128));
  EXPECT_FLOAT_EQ(m.runs[1].scale, 0.5f);
  EXPECT_TRUE(m.styles[1].hasColor);
  EXPECT_FALSE(m.styles[2].hasColor);
  EXPECT_FLOAT_EQ(m.runs[2].scale, 1.0f);

  // The neighbours on both sides are checked, so a bold flag that starts early or outlives its
  // closing tag fails here.
  const RichTextMarkup bold = RichTextMarkup::Parse("a<b>b</b>c");
  EXPECT_FALSE(bold.styles[0].bold);
  EXPECT_TRUE(bold.styles[1].bold);
  EXPECT_FALSE(bold.styles[2].bold);
}

TEST_F(RichTextTest, SizeTagsTakeSharesFactorsOffsetsAndFontUnits) {
  // With the base size of 40 passed below, +10 gives 50 / 40 = 1.25, -10 gives 30 / 40 = 0.75 and
  // a plain 20 gives 20 / 40 = 0.5. Percentages and em values are factors already and do not need
  // the base. Quotes around the value are accepted.
  const struct {
    const char* tag;
    float scale;
  } cases[] = {
      {"<size=60%>", 0.6f}, {"<size=1.5em>", 1.5f}, {"<size=+10>", 1.25f},
      {"<size=-10>", 0.75f}, {"<size=20>", 0.5f},  {"<size=\"80\">", 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    const RichTextMarkup m = RichTextMarkup::Parse(std::string(c.tag) + "x", 40.0f);
    // Stops this case when the tag was not removed, because index 0 would then describe the tag's
    // "<" and not the x.
    ASSERT_EQ(m.plain, "x");
    EXPECT_FLOAT_EQ(m.runs[0].scale, c.scale);
  }
  // Font units without a base size keep the base.
  EXPECT_FLOAT_EQ(RichTextMarkup::Parse("<size=20>x").runs[0].scale, 1.0f);
  // A size that leaves nothing to draw is not taken.
  EXPECT_FLOAT_EQ(RichTextMarkup::Parse("<size=-50>x", 40.0f).runs[0].scale, 1.0f);
}

TEST_F(RichTextTest, RunsAreSetAtTheirSizeAndDrawnInTheirColour) {
  RichTextLayout plain, sized;
  plain.Update("AB", Rect(0, 0, 1000, 200), Options(32));
  sized.Update("A<size=200%>B</size>", Rect(0, 0, 1000, 200), Options(32));
  ASSERT_EQ(Shown(sized), "AB");
  const auto& p = plain.textInfo().characterInfo;
  const auto& s = sized.textInfo().characterInfo;
  // The width of the cell of B at the normal size of 32. The 200% run should give a cell twice as
  // wide and twice as tall, within one pixel.
  const float plainB = p[1].topRight.x - p[1].bottomLeft.x;
  EXPECT_NEAR(s[1].topRight.x - s[1].bottomLeft.x, 2.0f * plainB, 1.0f);
  EXPECT_NEAR(s[1].topRight.y - s[1].bottomLeft.y, 2.0f * (p[1].topRight.y - p[1].bottomLeft.y), 1.0f);

  RichTextLayout coloured;
  coloured.Update("a<color=red>b</color>", Rect(0, 0, 1000, 200), Options(32));
  RenderGeometry g;
  coloured.AppendGeometry(g, Matrix4x4::Identity(), Color(1, 1, 1, 0.5f));
  // Each drawn letter is a quad of four vertices, so vertices 0 to 3 belong to "a" and 4 to 7 to
  // "b".
  ASSERT_EQ(g.vertices.size(), 8u);
  EXPECT_EQ(g.vertices[0].color, Color(1, 1, 1, 0.5f));
  // The tag supplies the red and the tint passed to AppendGeometry still supplies its alpha: 1
  // from the tag times 0.5 gives 0.5.
  EXPECT_EQ(g.vertices[4].color, Color(1, 0, 0, 0.5f));
}

TEST_F(RichTextTest, AnOutlineDrawsEightRimCopiesUnderEachLetter) {
  RichTextOptions o = Options(32);
  RichTextLayout bare, outlined;
  bare.Update("Hi", Rect(0, 0, 500, 100), o);
  // The options object is reused, so the bare layout has to be updated before the outline is
  // switched on.
  o.outlineWidth = 2.0f;
  o.outlineColor = Color32(0, 0, 255, 255);
  outlined.Update("Hi", Rect(0, 0, 500, 100), o);
  RenderGeometry a, b;
  bare.AppendGeometry(a, Matrix4x4::Identity(), Color::White());
  outlined.AppendGeometry(b, Matrix4x4::Identity(), Color::White());
  // Eight rim quads and the letter itself make nine quads for each letter: two letters take 8
  // vertices bare and 72 outlined. Equal counts are asserted first because the checks below index
  // into the list.
  ASSERT_EQ(b.vertices.size(), a.vertices.size() * 9);
  EXPECT_EQ(b.vertices[0].color, Color(0, 0, 1, 1));
  // The letters come last, over their rim.
  EXPECT_EQ(b.vertices.back().color, Color::White());
}

TEST_F(RichTextTest, LinesAndCharactersAreReportedWithTheirCells) {
  RichTextLayout rich;
  rich.Update("one\ntwo three", Rect(0, 0, 1000, 300), Options(20));
  const RichTextInfo& info = rich.textInfo();
  ASSERT_EQ(info.lineCount(), 2);
  EXPECT_EQ(info.lineInfo[0].firstCharacterIndex, 0);
  EXPECT_EQ(info.lineInfo[0].characterCount, 3);
  // The line break gets no character entry. "one" takes indices 0 to 2, so the second line starts
  // at 3 and its nine characters end at 11.
  EXPECT_EQ(info.lineInfo[1].firstCharacterIndex, 3);
  EXPECT_EQ(info.lineInfo[1].lastCharacterIndex, 11);
  // Index 6 is the space in "two three": t, w and o are 3, 4 and 5.
  const RichTextCharacterInfo& space = info.characterInfo[6];
  EXPECT_EQ(space.character, U' ');
  EXPECT_FALSE(space.isVisible);
  EXPECT_LT(space.bottomLeft.x, space.topRight.x);  // a space has its advance
  EXPECT_TRUE(info.characterInfo[0].isVisible);
  EXPECT_EQ(info.characterInfo[4].lineNumber, 1);
  const Bounds b = rich.bounds();
  EXPECT_GT(b.extents.x, 0.0f);
  EXPECT_GT(b.extents.y, 0.0f);

  RichTextLayout empty;
  // Empty text must still give usable results: no characters and bounds of zero size.
  empty.Update("", Rect(0, 0, 100, 100), Options(20));
  EXPECT_EQ(empty.textInfo().characterCount(), 0);
  EXPECT_EQ(empty.bounds().extents, Vector3());
}

TEST_F(RichTextTest, AutoSizeTakesTheLargestSizeThatFits) {
  RichTextOptions o = Options(10);
  o.autoSize = true;
  o.fontSizeMin = 8;
  o.fontSizeMax = 200;
  // Without wrapping the text stays on one line, so the 300 wide rectangle has to limit the size.
  o.wrap = false;
  RichTextLayout rich;
  rich.Update("Score 1234", Rect(0, 0, 300, 200), o);
  const int size = rich.layout().fontSize();
  // A result strictly between the base size of 10 and the maximum of 200 shows that the search
  // left the base size and was stopped by the rectangle, not by the maximum.
  EXPECT_GT(size, 10);
  EXPECT_LT(size, 200);
  EXPECT_LE(rich.layout().lines[0].width, 300);
  EXPECT_TRUE(rich.layout().fits);
}

// A rectangle of whole pixels; all zeros means that nothing was drawn.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;
};

// The ink of a drawn image: its bounding box of pixels unlike the background.
Box Ink(const Texture2D& image, Color32 background) {
  // The minimums start past the far edge and the maximums before the near one, so the first inked
  // pixel sets all four. If none is found, x1 stays at -1.
  int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.GetPixel32(x, y) != background) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // Both ends are inked pixels, hence the + 1: columns 3 to 5 are 3 wide.
  return x1 < 0 ? Box() : Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Paints the layout at one unit per pixel on opaque black. The white tint leaves letters white and
// pictures in their own colours, so callers can pass black to Ink as the background.
Texture2D Drawn(const RichTextLayout& rich, int width, int height) {
  Texture2D image(width, height);
  image.Fill(Color32(0, 0, 0, 255));
  RenderGeometry g;
  rich.AppendGeometry(g, Matrix4x4::Identity(), Color::White());
  Rasterizer::DrawPixels(g, image, Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
  return image;
}

TEST_F(RichTextTest, ASpriteTagDrawsItsSheetCellAndNoMarkup) {
  // A sheet of two cells, red on the left and green on the right, the green
  // one named twice; a picture of its own for a name the sheet lacks.
  testing::TempDir content;
  Texture2D sheet(16, 8);
  // Every row is the same, so the result does not depend on whether rows are counted from the top
  // or the bottom.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) sheet.SetPixel32(x, y, x < 8 ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255));
  const std::vector<std::uint8_t> png = sheet.EncodeToPNG();
  content.Write("Images/Text/sheet.png", std::string(png.begin(), png.end()));
  Texture2D own(4, 4);
  own.Fill(Color32(0, 0, 255, 255));
  const std::vector<std::uint8_t> ownPng = own.EncodeToPNG();
  content.Write("Images/Text/Own.png", std::string(ownPng.begin(), ownPng.end()));
  // The "Outside" cell runs from x 12 to 20 on an image only 16 wide, so it must be refused while
  // the other cells still load.
  content.Write("Resources/Text/Sprites.xml",
                "<spriteSheet image=\"Images/Text/sheet.png\">"
                "<sprite name=\"Red\" x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"
                "<sprite name=\"Green\" x=\"8\" y=\"0\" width=\"8\" height=\"8\"/>"
                "<sprite name=\"IL_Green\" x=\"8\" y=\"0\" width=\"8\" height=\"8\"/>"
                "<sprite name=\"Outside\" x=\"12\" y=\"0\" width=\"8\" height=\"8\"/>"
                "</spriteSheet>");
  Paths::SetContentDir(content.Path());
  // The capture has to start before the first lookup: the sheet is read once per content
  // directory, and the message about the bad cell is expected from that reading.
  testing::LogCapture log;

  const struct {
    const char* name;
    Color32 color;
  } cases[] = {{"Green", {0, 255, 0, 255}}, {"IL_Green", {0, 255, 0, 255}}, {"Red", {255, 0, 0, 255}},
               {"Own", {0, 0, 255, 255}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RichTextLayout rich;
    rich.Update(std::string("<sprite name=\"") + c.name + "\">", Rect(0, 0, 120, 60), Options(40));
    // A "<" among the glyphs would mean that the tag was set as text.
    for (const TextGlyph& g : rich.layout().glyphs) EXPECT_NE(g.character, U'<');
    const Texture2D image = Drawn(rich, 120, 60);
    const Box ink = Ink(image, Color32(0, 0, 0, 255));
    // The source pictures are 8 or 4 pixels wide, so ink wider than 20 shows that they are scaled
    // up for the 40 unit text. The assertion also keeps an empty box from reaching the pixel read
    // below.
    ASSERT_GT(ink.width, 20);
    // The middle of the ink is compared because it lies far from the picture's edges, where the
    // colour could depend on filtering.
    EXPECT_EQ(image.GetPixel32(ink.x + ink.width / 2, ink.y + ink.height / 2), c.color);
  }
  // A cell past the image's edge is left out of the sheet, with a log line.
  EXPECT_TRUE(log.Contains("RichTextSprites: Find: sprite \"Outside\""));
}

TEST_F(RichTextTest, ASixtyPercentRunDrawsSmallerLetters) {
  RichTextLayout full, small;
  full.Update("HH", Rect(0, 0, 200, 80), Options(40));
  small.Update("<size=60%>HH</size>", Rect(0, 0, 200, 80), Options(40));
  const Box a = Ink(Drawn(full, 200, 80), Color32(0, 0, 0, 255));
  const Box b = Ink(Drawn(small, 200, 80), Color32(0, 0, 0, 255));
  // Guards the ratios below, which two blank drawings would otherwise satisfy with zero sizes.
  ASSERT_GT(a.height, 10);
  // Ink is measured in whole pixels, so the ratio is only held to within a few of them.
  EXPECT_NEAR(static_cast<float>(b.height), 0.6f * static_cast<float>(a.height), 2.0f);
  EXPECT_NEAR(static_cast<float>(b.width), 0.6f * static_cast<float>(a.width), 3.0f);
}

TEST_F(RichTextTest, ABoldRunDrawsWiderStrokes) {
  RichTextLayout plain, bold;
  plain.Update("l", Rect(0, 0, 100, 80), Options(40));
  bold.Update("<b>l</b>", Rect(0, 0, 100, 80), Options(40));
  const Box a = Ink(Drawn(plain, 100, 80), Color32(0, 0, 0, 255));
  const Box b = Ink(Drawn(bold, 100, 80), Color32(0, 0, 0, 255));
  // Bold must thicken the stroke sideways only: the height stays equal while the width grows by at
  // least two pixels.
  EXPECT_EQ(b.height, a.height);
  EXPECT_GE(b.width, a.width + 2);
}

TEST_F(RichTextTest, APictureStandsInItsLineAndAMissingOneIsLoggedAndLeftOut) {
  // Update itself logs the missing picture, so the capture has to exist before that call.
  testing::LogCapture log;
  RichTextLayout rich;
  rich.Update("a<sprite name=\"no_such_picture\">b", Rect(0, 0, 1000, 200), Options(30));
  ASSERT_EQ(rich.textInfo().characterCount(), 3);
  const RichTextCharacterInfo& picture = rich.textInfo().characterInfo[1];
  // The missing picture still counts as a visible character and keeps its cell, so b stays in the
  // place it would have beside a real picture.
  EXPECT_TRUE(picture.isVisible);
  const Font& font = *rich.layout().font;
  // The cell of a picture is as wide as the font's ascent and descent together.
  EXPECT_NEAR(picture.topRight.x - picture.bottomLeft.x, static_cast<float>(font.ascent() + font.descent()), 1.0f);
  EXPECT_TRUE(log.Contains("RichText: Layout: no picture \"no_such_picture\""));
  RenderGeometry g;
  rich.AppendGeometry(g, Matrix4x4::Identity(), Color::White());
  EXPECT_EQ(g.vertices.size(), 8u);  // the two letters only
}

// One 32 px line drawn by the software renderer against its recorded
// picture (GRELM_UPDATE_GOLDEN=1 records it), its cells as wide as the
// font's advances with kerning.
TEST_F(RichTextTest, A32PixelLineMatchesItsGoldenPicture) {
  const std::string text = "Moves 25 AV Score";
  RichTextLayout rich;
  rich.Update("<color=#FFD040>" + text + "</color>", Rect(0, 0, 360, 48), Options(32, TextAnchor::MiddleCenter));
  ASSERT_EQ(rich.layout().fontSize(), 32);
  const Font& font = *rich.layout().font;
  const std::u32string cps = text::Utf8ToCodePoints(text);
  int advances = 0;
  // Kerning belongs to a pair, so it is added only from the second character on. For "AB" the sum
  // is the advance of A, the kerning of A and B, and the advance of B.
  for (std::size_t i = 0; i < cps.size(); ++i) advances += (i > 0 ? font.Kerning(cps[i - 1], cps[i]) : 0) + font.Advance(cps[i]);
  const auto& cells = rich.textInfo().characterInfo;
  // The outer edges of the first and last cell must be exactly that sum apart, so an error in any
  // cell between them shows up here.
  EXPECT_FLOAT_EQ(cells.back().topRight.x - cells.front().bottomLeft.x, static_cast<float>(advances));

  Texture2D image(360, 48);
  image.Fill(Color32(20, 30, 60, 255));
  RenderGeometry g;
  rich.AppendGeometry(g, Matrix4x4::Identity(), Color::White());
  Rasterizer::DrawPixels(g, image, Rect(0, 0, 360, 48));
  const std::filesystem::path golden = std::filesystem::path(GRELM_TESTDATA_DIR) / "rich_line32.png";
  // Only the value "1" records. The test then goes on to load and compare the file it has just
  // written, which also exercises the PNG round trip.
  if (const char* update = std::getenv("GRELM_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    ASSERT_TRUE(Texture2D::WriteFile(golden, image.EncodeToPNG()));
  }
  const auto expected = Texture2D::LoadFromFile(golden);
  ASSERT_NE(expected, nullptr);
  // The sizes are asserted before the loop, which reads both images at the same coordinates.
  ASSERT_EQ(expected->width(), image.width());
  ASSERT_EQ(expected->height(), image.height());
  int worst = 0, inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const Color32 a = image.GetPixel32(x, y), b = expected->GetPixel32(x, y);
      // Keeps the largest difference of any single channel, so one badly wrong pixel is not
      // averaged away.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      inked += b != Color32(20, 30, 60, 255);
    }
  // The ink is counted in the recorded picture, so a blank recording cannot match a blank drawing
  // and pass.
  EXPECT_GT(inked, 1000);
  EXPECT_LE(worst, 8);
}

TEST_F(RichTextTest, TheWorldVariantDrawsWithARichTextShaderAndKeepsOutlineOnItsMaterial) {
  GameObject& object = GameObject::Create("Label");
  RichTextMesh& mesh = object.AddComponent<RichTextMesh>();
  mesh.text = "Hello";
  mesh.size = Vector2(2.0f, 0.5f);
  ASSERT_NE(mesh.sharedMaterial(), nullptr);
  EXPECT_TRUE(mesh.sharedMaterial()->shader().name().starts_with(kRichTextShaderPrefix));
  mesh.SetOutlineWidth(1.5f);
  mesh.SetOutlineColor(Color32(10, 20, 30, 255));
  // The setter's value is read back from the material and then through Options, showing that the
  // material is what the layout options are filled from.
  EXPECT_FLOAT_EQ(mesh.sharedMaterial()->GetFloat("_OutlineWidth"), 1.5f);
  EXPECT_EQ(mesh.outlineColor(), Color32(10, 20, 30, 255));
  EXPECT_EQ(mesh.Options().outlineWidth, 1.5f);
  RenderGeometry g;
  ASSERT_TRUE(mesh.BuildGeometry(g));
  // Local units: within the 2 x 0.5 rectangle centred on the object.
  for (const RenderGeometry::Vertex& v : g.vertices) {
    // Half of the 2 x 0.5 rectangle is 1 and 0.25, and each limit leaves 0.05 for glyph edges that
    // reach over.
    EXPECT_LE(std::abs(v.position.x), 1.05f);
    EXPECT_LE(std::abs(v.position.y), 0.3f);
  }
  mesh.ForceMeshUpdate();
  EXPECT_EQ(mesh.textInfo().characterCount(), 5);
  // The text is centred on the object, so its first letter begins left of the origin.
  EXPECT_LT(mesh.textInfo().characterInfo[0].bottomLeft.x, 0.0f);
}

TEST_F(RichTextTest, TheGlyphTestAsksTheFontAndItsFallback) {
  GameObject& object = GameObject::Create("Label");
  RichTextMesh& mesh = object.AddComponent<RichTextMesh>();
  mesh.font = "DejaVuSansMono";
  EXPECT_TRUE(mesh.HasCharacter(U'A'));
  EXPECT_TRUE(mesh.HasCharacter(U'\u05D0'));  // from the fallback
  // U+10FFFD is a private use code point that neither the font nor its fallback has, so a test
  // that simply always said yes would fail here.
  EXPECT_FALSE(mesh.HasCharacter(U'\U0010FFFD'));
}

}  // namespace
}  // namespace host
