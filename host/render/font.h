#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/render/texture.h"

namespace host {

// A font at one pixel size: its metrics, the glyphs of its characters and a
// glyph atlas that the software renderer samples. Glyphs are rasterised by
// FreeType (through SDL2_ttf) with its normal hinting, so every metric is a
// whole number of pixels.
//
// A font is a content asset named like any other: "Name" is read from
// `Fonts/Name.ttf` below the content directory when that file exists, else,
// for a name of one part, from the system's DejaVu fonts
// (/usr/share/fonts/truetype/dejavu/Name.ttf: "DejaVuSans", "DejaVuSans-Bold",
// "DejaVuSansMono", "DejaVuSerif" ...). ".ttf" is added when the name has no
// extension. The default font, "DejaVuSans", is also the fallback of every
// other font: a character the font lacks is taken from it, and one that both
// lack shows the font's own missing-glyph box.
//
// Coordinates are pixels with y up: a glyph's box is relative to the pen
// position on the baseline. Main thread only.
class Font {
 public:
  static constexpr std::string_view kDefaultName = "DejaVuSans";
  // Sizes outside this range are clamped: larger glyphs would not fit the atlas.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 256;

  // A glyph's box, relative to the pen on the baseline (min inclusive, max
  // exclusive), and how far it moves the pen.
  struct GlyphMetrics {
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    int advance = 0;
    bool operator==(const GlyphMetrics&) const = default;
  };

  // A glyph's texels in the atlas (x, y of its bottom-left texel); empty for
  // a glyph without ink (a space).
  struct AtlasRect {
    int x = 0, y = 0, width = 0, height = 0;
  };

  // The font of that name at that pixel size, shared and cached. Never null:
  // a name that cannot be read gives one log line (once per name) and the
  // default font; a size out of range one log line and the nearest size. When
  // even the default font cannot be read, the font is empty: no glyph, every
  // metric 0.
  static std::shared_ptr<Font> Get(std::string_view name, int pixelSize);
  // Forgets every font, face and atlas (tests).
  static void ResetForTests();

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The name it was read under ("DejaVuSans" for the default).
  const std::string& name() const { return name_; }
  int pixelSize() const { return pixelSize_; }
  bool empty() const;

  // Pixels above the baseline, pixels below it (0 or more) and the distance
  // between the baselines of two lines.
  int ascent() const {
    if (!metricsRead_) ReadLineMetrics();
    return ascent_;
  }
  int descent() const {
    if (!metricsRead_) ReadLineMetrics();
    return descent_;
  }
  int lineHeight() const {
    if (!metricsRead_) ReadLineMetrics();
    return lineHeight_;
  }

  // The default font at this size for characters this one lacks; nullptr for
  // the default font itself.
  const Font* fallback() const { return fallback_.get(); }

  // Whether this font or its fallback has a glyph for `c`.
  bool HasCharacter(char32_t c) const;
  // The font whose glyph `c` shows: this, its fallback, or this again (its
  // missing-glyph box) when neither has one.
  const Font* SourceOf(char32_t c) const;

  GlyphMetrics Metrics(char32_t c) const;
  int Advance(char32_t c) const { return Metrics(c).advance; }
  // The kerning the font gives the pair, added to the pen between them; 0
  // when the two glyphs come from different fonts.
  int Kerning(char32_t left, char32_t right) const;

  // Rasterises the glyphs of `characters` not yet in the atlas and gives, in
  // `out` (one per character), where each lies in the returned texture. A
  // glyph's texels never change once placed, and the atlas grows by turning
  // into a larger texture with the same glyphs in the same places: a texture
  // handed out before stays right for what was laid out on it. When the atlas
  // is full at its largest it starts afresh (a new texture) with these
  // characters.
  std::shared_ptr<Texture2D> PlaceInAtlas(std::span<const char32_t> characters, std::vector<AtlasRect>& out);
  // The current atlas texture (alpha coverage, white; 0, 0 the bottom left).
  const std::shared_ptr<Texture2D>& atlas() const { return atlas_; }

 private:
  struct Face;
  struct Resolved {
    int face = 0;         // 0: this font, 1: the fallback
    std::uint32_t index = 0;  // glyph index in that face; 0 the missing-glyph box
    bool measured = false;    // metrics read (they need the rasteriser)
    GlyphMetrics metrics;
  };
  struct Shelf {
    int y = 0, height = 0, x = 0;
  };

  Font(std::string name, int pixelSize, std::shared_ptr<Face> face, std::shared_ptr<Font> fallback);
  // The font file of that name at that size; nullptr with the reason in `why`.
  static std::shared_ptr<Font> Open(const std::string& name, int pixelSize, std::string& why);

  // The glyph that shows `c`; Measured also with its metrics.
  const Resolved& Resolve(char32_t c) const;
  const Resolved& Measured(char32_t c) const;
  void ReadLineMetrics() const;
  Face* FaceAt(int face) const;
  // Rasterises the glyph into the atlas; false when the atlas is full at its largest.
  bool Rasterise(char32_t c, const Resolved& glyph, AtlasRect& rect);
  bool Allocate(int width, int height, int& x, int& y);
  void Grow(int width, int height);
  void ClearAtlas();

  std::string name_;
  int pixelSize_ = 0;
  std::shared_ptr<Face> face_;
  std::shared_ptr<Font> fallback_;
  mutable bool metricsRead_ = false;
  mutable int ascent_ = 0, descent_ = 0, lineHeight_ = 0;

  mutable std::unordered_map<char32_t, Resolved> glyphs_;
  mutable std::unordered_map<std::uint64_t, int> kerning_;
  // Atlas places by face and glyph index, so every character missing from
  // both fonts shares the one box.
  std::unordered_map<std::uint64_t, AtlasRect> placed_;
  std::shared_ptr<Texture2D> atlas_;
  std::vector<Shelf> shelves_;
  int nextShelfY_ = 0;
};

}  // namespace host
