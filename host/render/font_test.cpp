#include "host/render/font.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/data/paths.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

namespace host {
namespace {

constexpr char32_t kAlef = U'\u05D0';      // DejaVu Sans has it, DejaVu Sans Mono does not
constexpr char32_t kCjk = U'\u4E2D';       // neither has it
constexpr char32_t kTallA = U'\u1EA8';     // A with circumflex and hook: above the ascent

class FontTest : public testing::HostFixture {
 protected:
  void TearDown() override {
    Font::ResetForTests();
    Paths::Reset();
    HostFixture::TearDown();
  }
};

int CoverageSum(const Texture2D& atlas, const Font::AtlasRect& r) {
  int sum = 0;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) sum += atlas.GetPixel32(x, y).a;
  return sum;
}

bool Overlap(const Font::AtlasRect& a, const Font::AtlasRect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(FontTest, GetSharesOneFontPerFileAndSize) {
  // Asked for first by another name of its file, the default is still one font.
  auto byFile = Font::Get("DejaVuSans.ttf", 32);
  auto a = Font::Get("DejaVuSans", 32);
  EXPECT_EQ(byFile, a);
  EXPECT_EQ(a, Font::Get("DejaVuSans", 32));
  EXPECT_EQ(a, Font::Get("DejaVuSans.ttf", 32));
  EXPECT_EQ(a, Font::Get("", 32));  // no name: the default
  EXPECT_NE(a, Font::Get("DejaVuSans", 33));
  EXPECT_EQ(a->name(), "DejaVuSans");
  EXPECT_EQ(a->pixelSize(), 32);
  EXPECT_FALSE(a->empty());
  EXPECT_GT(a->ascent(), 0);
  EXPECT_GT(a->descent(), 0);
  EXPECT_GE(a->lineHeight(), a->ascent() + a->descent());
  EXPECT_EQ(a->fallback(), nullptr);
  // Every other font falls back on the default at the same size.
  auto mono = Font::Get("DejaVuSansMono", 32);
  EXPECT_EQ(mono->fallback(), a.get());
}

TEST_F(FontTest, UnusableNamesGiveTheDefaultFontWithOneLogLinePerName) {
  testing::LogCapture log;
  const auto fallbackDefault = Font::Get("DejaVuSans", 20);
  for (const char* name : {"NoSuchFont", "../DejaVuSans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                           "Fonts\\Evil", "a/./../b"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_EQ(Font::Get(name, 20), fallbackDefault);
    Font::Get(name, 21);
    Font::Get(name, 20);
    EXPECT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Font: Get: cannot use the font"));
  }
}

TEST_F(FontTest, SizesOutOfRangeAreClampedWithALogLine) {
  testing::LogCapture log;
  EXPECT_EQ(Font::Get("DejaVuSans", 0)->pixelSize(), Font::kMinPixelSize);
  EXPECT_EQ(Font::Get("DejaVuSans", -5)->pixelSize(), Font::kMinPixelSize);
  EXPECT_EQ(Font::Get("DejaVuSans", 1 << 30)->pixelSize(), Font::kMaxPixelSize);
  EXPECT_EQ(log.Count("is out of range"), 3);
  EXPECT_EQ(Font::Get("DejaVuSans", 0), Font::Get("DejaVuSans", 1));
}

TEST_F(FontTest, AContentFontIsReadBeforeTheSystemOnesAndADamagedOneIsRefused) {
  testing::TempDir content;
  std::ifstream mono("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(mono)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  content.Write("Fonts/Custom.ttf", bytes);
  content.Write("Fonts/DejaVuSans.ttf", bytes);  // the game's own file wins over the system's
  content.Write("Fonts/Broken.ttf", "not a font at all");
  Paths::SetContentDir(content.Path());

  auto custom = Font::Get("Custom", 24);
  EXPECT_EQ(custom->name(), "Custom");
  EXPECT_EQ(custom->Metrics(U'W'), Font::Get("DejaVuSansMono", 24)->Metrics(U'W'));
  EXPECT_EQ(Font::Get("DejaVuSans", 24)->Advance(U'i'), Font::Get("DejaVuSansMono", 24)->Advance(U'i'));

  testing::LogCapture log;
  auto broken = Font::Get("Broken", 24);
  EXPECT_EQ(broken, Font::Get("DejaVuSans", 24));
  EXPECT_EQ(log.Count("is not a usable font"), 1);
}

TEST_F(FontTest, AMissingGlyphComesFromTheFallback) {
  auto mono = Font::Get("DejaVuSansMono", 32);
  auto sans = Font::Get("DejaVuSans", 32);

  EXPECT_EQ(mono->SourceOf(U'A'), mono.get());
  EXPECT_TRUE(mono->HasCharacter(kAlef));
  EXPECT_EQ(mono->SourceOf(kAlef), sans.get());
  EXPECT_EQ(mono->Metrics(kAlef), sans->Metrics(kAlef));
  // Mono's advance is the same for every glyph it has; the fallback's differs.
  EXPECT_NE(mono->Advance(kAlef), mono->Advance(U'A'));

  // Missing from both: the primary's own box.
  EXPECT_FALSE(mono->HasCharacter(kCjk));
  EXPECT_EQ(mono->SourceOf(kCjk), mono.get());
  EXPECT_GT(mono->Metrics(kCjk).advance, 0);
  EXPECT_GT(mono->Metrics(kCjk).maxX, mono->Metrics(kCjk).minX);

  // The fallback's glyph in the mono atlas is the fallback's own picture.
  std::vector<Font::AtlasRect> inMono, inSans;
  auto monoAtlas = mono->PlaceInAtlas(std::vector<char32_t>{kAlef}, inMono);
  auto sansAtlas = sans->PlaceInAtlas(std::vector<char32_t>{kAlef}, inSans);
  ASSERT_EQ(inMono[0].width, inSans[0].width);
  ASSERT_EQ(inMono[0].height, inSans[0].height);
  for (int y = 0; y < inMono[0].height; ++y)
    for (int x = 0; x < inMono[0].width; ++x)
      ASSERT_EQ(monoAtlas->GetPixel32(inMono[0].x + x, inMono[0].y + y),
                sansAtlas->GetPixel32(inSans[0].x + x, inSans[0].y + y));
}

// Whether a character shows is read from the font's own character map; the
// answers are the rasteriser's for every character of the fonts shipped.
TEST_F(FontTest, TheCharacterMapAgreesWithTheRasteriser) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (const char* name : {"DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif"}) {
    SCOPED_TRACE(name);
    const std::string file = std::string("/usr/share/fonts/truetype/dejavu/") + name + ".ttf";
    TTF_Font* ttf = TTF_OpenFont(file.c_str(), 24);
    ASSERT_NE(ttf, nullptr) << TTF_GetError();
    auto font = Font::Get(name, 24);
    ASSERT_EQ(font->name(), name);
    int differ = 0, shown = 0;
    for (char32_t c = 0; c < 0x30000; ++c) {
      // The fallback answers for what the font lacks; the default font has none.
      const bool own = font->SourceOf(c) == font.get() || font->fallback() == nullptr;
      const bool has = TTF_GlyphIsProvided32(ttf, c) != 0;
      shown += has;
      if (own ? font->HasCharacter(c) != has : has) ++differ;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(shown, 3000);
    TTF_CloseFont(ttf);
  }
}

TEST_F(FontTest, KerningComesFromThePairsFontOnly) {
  auto sans = Font::Get("DejaVuSans", 32);
  auto mono = Font::Get("DejaVuSansMono", 32);
  EXPECT_LT(sans->Kerning(U'A', U'V'), 0);
  EXPECT_LT(sans->Kerning(U'T', U'o'), 0);
  EXPECT_EQ(mono->Kerning(U'A', U'V'), 0);
  // A pair across the two fonts has no kerning, even where the fallback has one.
  EXPECT_EQ(mono->Kerning(U'A', kAlef), 0);
  EXPECT_EQ(mono->Kerning(kCjk, kCjk), 0);
}

// The atlas holds each glyph's whole picture: the ink the rasteriser draws
// for a glyph alone, however far it reaches left, up or down.
TEST_F(FontTest, AtlasGlyphsHoldAllTheInkOfTheRasterisedGlyph) {
  auto sans = Font::Get("DejaVuSans", 32);
  const std::vector<char32_t> chars = {U'A', U'j', U'g', kTallA, U'\u2321', U'W', U'.', kCjk};
  std::vector<Font::AtlasRect> rects;
  auto atlas = sans->PlaceInAtlas(chars, rects);
  ASSERT_EQ(rects.size(), chars.size());
  TTF_Font* ttf = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
  ASSERT_NE(ttf, nullptr);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    SCOPED_TRACE(static_cast<int>(chars[i]));
    SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf, chars[i], SDL_Color{255, 255, 255, 255});
    ASSERT_NE(s, nullptr);
    int ink = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        ink += static_cast<int>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
    SDL_FreeSurface(s);
    EXPECT_GT(ink, 0);
    EXPECT_EQ(CoverageSum(*atlas, rects[i]), ink);
    const Font::GlyphMetrics m = sans->Metrics(chars[i]);
    EXPECT_EQ(rects[i].width, m.maxX - m.minX);
    EXPECT_EQ(rects[i].height, m.maxY - m.minY);
  }
  TTF_CloseFont(ttf);
  // Glyphs are white; only alpha carries the coverage.
  for (const Color32& p : atlas->GetPixels32())
    if (p.a > 0) {
      ASSERT_EQ(p, Color32(255, 255, 255, p.a));
    }
  // A blank glyph takes no room.
  std::vector<Font::AtlasRect> space;
  sans->PlaceInAtlas(std::vector<char32_t>{U' '}, space);
  EXPECT_EQ(space[0].width, 0);
}

std::vector<Color32> Texels(const Texture2D& atlas, const Font::AtlasRect& r) {
  std::vector<Color32> out;
  for (int y = r.y; y < r.y + r.height; ++y)
    for (int x = r.x; x < r.x + r.width; ++x) out.push_back(atlas.GetPixel32(x, y));
  return out;
}

std::vector<char32_t> Range(char32_t from, char32_t to) {
  std::vector<char32_t> out;
  for (char32_t c = from; c <= to; ++c) out.push_back(c);
  return out;
}

TEST_F(FontTest, AGrowingAtlasKeepsEveryTextureItHandedOut) {
  auto font = Font::Get("DejaVuSans", 48);
  std::vector<Font::AtlasRect> first;
  auto before = font->PlaceInAtlas(std::vector<char32_t>{U'Q'}, first);
  const std::vector<Color32> q = Texels(*before, first[0]);

  std::vector<char32_t> many = Range(U'!', U'~');
  const std::vector<char32_t> cyrillic = Range(U'\u0410', U'\u044F');
  many.insert(many.end(), cyrillic.begin(), cyrillic.end());
  std::vector<Font::AtlasRect> rects;
  auto after = font->PlaceInAtlas(many, rects);
  EXPECT_NE(before, after);
  EXPECT_GT(after->width() * after->height(), before->width() * before->height());
  // What the old texture held is still there, so a layout made on it still draws.
  EXPECT_EQ(Texels(*before, first[0]), q);
  // The glyph placed first is where it was, in the new texture too.
  std::vector<Font::AtlasRect> again;
  font->PlaceInAtlas(std::vector<char32_t>{U'Q'}, again);
  EXPECT_EQ(again[0].x, first[0].x);
  EXPECT_EQ(again[0].y, first[0].y);
  EXPECT_EQ(Texels(*after, again[0]), q);
  // Glyphs never share texels, padding included.
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (rects[i].width == 0) continue;
    const Font::AtlasRect padded{rects[i].x - 1, rects[i].y - 1, rects[i].width + 2, rects[i].height + 2};
    ASSERT_GE(padded.x, 0);
    ASSERT_GE(padded.y, 0);
    ASSERT_LE(padded.x + padded.width, after->width());
    ASSERT_LE(padded.y + padded.height, after->height());
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      if (rects[j].width == 0) continue;
      ASSERT_FALSE(Overlap(padded, rects[j])) << i << " " << j;
    }
  }
}

TEST_F(FontTest, AFullAtlasStartsAfreshWithTheCharactersAskedFor) {
  // At the largest size the atlas holds somewhat over a hundred glyphs.
  auto font = Font::Get("DejaVuSans", Font::kMaxPixelSize);
  std::vector<char32_t> latin = Range(U'A', U'Z');
  const std::vector<char32_t> lower = Range(U'a', U'z');
  latin.insert(latin.end(), lower.begin(), lower.end());
  const std::vector<std::vector<char32_t>> calls = {latin, Range(U'\u0410', U'\u044F'), Range(U'\u0391', U'\u03A9'),
                                                    Range(U'\u03B1', U'\u03C9')};
  testing::LogCapture log;
  std::vector<std::shared_ptr<Texture2D>> textures;
  std::vector<std::vector<Font::AtlasRect>> rects(calls.size());
  std::vector<std::vector<std::vector<Color32>>> pictures(calls.size());
  for (std::size_t c = 0; c < calls.size(); ++c) {
    textures.push_back(font->PlaceInAtlas(calls[c], rects[c]));
    for (const auto& r : rects[c]) pictures[c].push_back(Texels(*textures[c], r));
  }
  EXPECT_FALSE(log.Contains("is full"));
  // It filled up: the first call's glyphs are no longer in the last texture.
  bool moved = false;
  for (std::size_t i = 0; i < latin.size(); ++i)
    moved = moved || Texels(*textures.back(), rects[0][i]) != pictures[0][i];
  EXPECT_TRUE(moved);
  // Every call's rects lie in the texture it returned, with their ink, and stay so.
  for (std::size_t c = 0; c < calls.size(); ++c) {
    for (std::size_t i = 0; i < calls[c].size(); ++i) {
      const Font::AtlasRect& r = rects[c][i];
      ASSERT_GT(r.width, 0) << c << " " << i;
      ASSERT_LE(r.x + r.width, textures[c]->width());
      ASSERT_LE(r.y + r.height, textures[c]->height());
      ASSERT_GT(CoverageSum(*textures[c], r), 0) << c << " " << i;
      ASSERT_EQ(Texels(*textures[c], r), pictures[c][i]) << c << " " << i;
    }
  }
}

// A text at the largest size with more different characters than the
// largest atlas holds: what fits is drawn, the rest is told once.
TEST_F(FontTest, CharactersBeyondAFullAtlasAreLeftOutWithOneLogLine) {
  auto font = Font::Get("DejaVuSans", Font::kMaxPixelSize);
  std::vector<char32_t> chars = Range(U'A', U'Z');
  for (const auto& more : {Range(U'a', U'z'), Range(U'\u0410', U'\u044F'), Range(U'\u0391', U'\u03A9'),
                           Range(U'\u03B1', U'\u03C9')})
    chars.insert(chars.end(), more.begin(), more.end());
  testing::LogCapture log;
  std::vector<Font::AtlasRect> rects;
  auto atlas = font->PlaceInAtlas(chars, rects);
  EXPECT_EQ(log.Count("is full"), 1);
  std::size_t placed = 0;
  for (const Font::AtlasRect& r : rects) {
    if (r.width == 0) continue;
    ++placed;
    ASSERT_LE(r.x + r.width, atlas->width());
    ASSERT_LE(r.y + r.height, atlas->height());
    ASSERT_GT(CoverageSum(*atlas, r), 0);
  }
  EXPECT_GT(placed, 50u);
  EXPECT_LT(placed, chars.size());
}

}  // namespace
}  // namespace host
