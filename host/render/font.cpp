#include "host/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "host/core/log.h"
#include "host/data/paths.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Where fonts-dejavu-core puts its files.
const fs::path kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
// A font file larger than this is refused rather than read into memory.
constexpr std::uintmax_t kMaxFontFileBytes = 64u << 20;
// The atlas never grows past this side: 16 MB of RGBA.
constexpr int kMaxAtlasSide = 2048;
// Transparent texels around every glyph, so that filtering at a glyph's edge
// never reaches its neighbour.
constexpr int kPadding = 1;

using Bytes = std::vector<std::uint8_t>;

}  // namespace

// One font file opened at one size. SDL2_ttf reads the file's bytes in place,
// so they live as long as the face.
struct Font::Face {
  std::shared_ptr<const Bytes> bytes;
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

namespace {

struct RequestLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    const std::string_view an(a.first);
    const std::string_view bn(b.first);
    return an < bn || (an == bn && a.second < b.second);
  }
};

struct FontLibrary {
  bool initTried = false;
  bool initOk = false;
  // Name as asked, size as asked; looked up by a view of the name, so a
  // repeated request (one per character of a glyph test) copies nothing.
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>, RequestLess> requests;
  std::map<std::pair<std::string, int>, std::shared_ptr<Font>> opened;    // file, size
  std::map<std::string, std::shared_ptr<const Bytes>> files;
  std::set<std::string> reported;  // names already logged as unusable
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

bool EnsureInit() {
  FontLibrary& lib = Library();
  if (!lib.initTried) {
    lib.initTried = true;
    lib.initOk = TTF_Init() == 0;
    if (!lib.initOk) Log::Error(std::string("Font: Get: the font rasteriser does not start: ") + TTF_GetError());
  }
  return lib.initOk;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

bool IsRegularFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// The file a font name stands for; empty when there is none (or the name is refused).
fs::path FindFontFile(std::string_view name, std::string& why) {
  const auto parts = Paths::SplitContentPath(name);
  if (!parts || parts->empty()) {
    why = "the name is refused";
    return {};
  }
  fs::path relative;
  for (const std::string& part : *parts) relative /= part;
  if (!relative.has_extension()) relative += ".ttf";
  const fs::path content = Paths::ContentDir() / "Fonts" / relative;
  if (IsRegularFile(content)) return content;
  if (parts->size() == 1) {
    const fs::path system = kSystemFontDir / relative;
    if (IsRegularFile(system)) return system;
  }
  why = "no such font";
  return {};
}

std::shared_ptr<const Bytes> ReadFontFile(const fs::path& file, std::string& why) {
  FontLibrary& lib = Library();
  const std::string key = file.string();
  if (auto it = lib.files.find(key); it != lib.files.end()) return it->second;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size == 0 || size > kMaxFontFileBytes) {
    why = ec ? ec.message() : "unusable file size";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  // Read in one piece: a font is some hundred kilobytes, too many to take
  // one character at a time on the frame that first draws a text.
  auto bytes = std::make_shared<Bytes>(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
  bytes->resize(static_cast<std::size_t>(in.gcount()));
  if (bytes->empty() || (!in.good() && !in.eof())) {
    why = "cannot read the file";
    return nullptr;
  }
  lib.files[key] = bytes;
  return bytes;
}

}  // namespace

Font::Font(std::string name, int pixelSize, std::shared_ptr<Face> face, std::shared_ptr<Font> fallback)
    : name_(std::move(name)), pixelSize_(pixelSize), face_(std::move(face)), fallback_(std::move(fallback)) {
  if (face_) {
    ascent_ = TTF_FontAscent(face_->font);
    descent_ = std::max(0, -TTF_FontDescent(face_->font));
    lineHeight_ = TTF_FontLineSkip(face_->font);
  }
}

Font::~Font() = default;

bool Font::empty() const { return face_ == nullptr; }

std::shared_ptr<Font> Font::Open(const std::string& name, int pixelSize, std::string& why) {
  FontLibrary& lib = Library();
  const fs::path file = FindFontFile(name, why);
  if (file.empty()) return nullptr;
  const auto key = std::make_pair(file.string(), pixelSize);
  if (auto it = lib.opened.find(key); it != lib.opened.end()) return it->second;
  std::shared_ptr<Font> fallback;
  if (name != kDefaultName) {
    fallback = Get(kDefaultName, pixelSize);
    // Another name for the default font's own file is the default font.
    if (auto it = lib.opened.find(key); it != lib.opened.end()) return it->second;
    if (fallback->empty()) fallback.reset();
  }

  auto bytes = ReadFontFile(file, why);
  if (!bytes) return nullptr;
  if (!EnsureInit()) {
    why = "the font rasteriser did not start";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!ttf) {
    why = file.string() + " is not a usable font: " + TTF_GetError();
    return nullptr;
  }
  auto face = std::make_shared<Face>();
  face->bytes = std::move(bytes);
  face->font = ttf;
  std::shared_ptr<Font> font(new Font(name, pixelSize, std::move(face), std::move(fallback)));
  lib.opened[key] = font;
  return font;
}

std::shared_ptr<Font> Font::Get(std::string_view name, int pixelSize) {
  FontLibrary& lib = Library();
  if (auto it = lib.requests.find(std::make_pair(name, pixelSize)); it != lib.requests.end()) return it->second;
  const auto request = std::make_pair(std::string(name), pixelSize);

  const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (size != pixelSize)
    Log::Warning("Font: Get: pixel size " + std::to_string(pixelSize) + " is out of range " +
                 std::to_string(kMinPixelSize) + ".." + std::to_string(kMaxPixelSize) + "; using " +
                 std::to_string(size));
  const std::string defaultName(kDefaultName);
  std::shared_ptr<Font> font;
  std::string why;
  // An empty name asks for no font in particular: the default, without a word.
  if (!name.empty() && name != kDefaultName) {
    font = Open(std::string(name), size, why);
    if (!font && lib.reported.insert(std::string(name)).second)
      Log::Warning("Font: Get: cannot use the font \"" + std::string(name) + "\" (" + why + "); using \"" +
                   defaultName + "\"");
  }
  if (!font) font = Open(defaultName, size, why);
  if (!font) {
    if (lib.reported.insert(defaultName).second)
      Log::Error("Font: Get: cannot use the default font \"" + defaultName + "\" (" + why + "); text is not drawn");
    font.reset(new Font(defaultName, size, nullptr, nullptr));
  }
  lib.requests[request] = font;
  return font;
}

void Font::ResetForTests() {
  FontLibrary& lib = Library();
  lib.requests.clear();
  lib.opened.clear();
  lib.files.clear();
  lib.reported.clear();
}

Font::Face* Font::FaceAt(int face) const {
  if (face == 1 && fallback_) return fallback_->face_.get();
  return face_.get();
}

const Font::Resolved& Font::Resolve(char32_t c) const {
  if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
  Resolved r;
  if (face_) {
    r.index = static_cast<std::uint32_t>(TTF_GlyphIsProvided32(face_->font, c));
    if (r.index == 0 && fallback_) {
      if (const auto index = static_cast<std::uint32_t>(TTF_GlyphIsProvided32(fallback_->face_->font, c))) {
        r.face = 1;
        r.index = index;
      }
    }
    GlyphMetrics& m = r.metrics;
    if (TTF_GlyphMetrics32(FaceAt(r.face)->font, c, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) m = {};
    // A glyph without ink has an empty box.
    if (m.maxX <= m.minX || m.maxY <= m.minY) m.minX = m.maxX = m.minY = m.maxY = 0;
  }
  return glyphs_.emplace(c, r).first->second;
}

bool Font::HasCharacter(char32_t c) const {
  const Resolved& r = Resolve(c);
  return face_ && r.index != 0;
}

const Font* Font::SourceOf(char32_t c) const { return Resolve(c).face == 1 ? fallback_.get() : this; }

Font::GlyphMetrics Font::Metrics(char32_t c) const { return Resolve(c).metrics; }

int Font::Kerning(char32_t left, char32_t right) const {
  if (!face_) return 0;
  const Resolved& a = Resolve(left);
  const Resolved& b = Resolve(right);
  if (a.face != b.face || a.index == 0 || b.index == 0) return 0;
  const std::uint64_t key = PairKey(left, right);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  const int k = TTF_GetFontKerningSizeGlyphs32(FaceAt(a.face)->font, left, right);
  kerning_.emplace(key, k);
  return k;
}

void Font::ClearAtlas() {
  const int w = atlas_ ? atlas_->width() : 0;
  const int h = atlas_ ? atlas_->height() : 0;
  if (w == 0 || h == 0) {
    // First use: room for a few lines of glyphs; it grows as it fills.
    int side = 64;
    while (side < pixelSize_ * 4 && side < kMaxAtlasSide) side *= 2;
    atlas_ = std::make_shared<Texture2D>(side, side);
  } else {
    atlas_ = std::make_shared<Texture2D>(w, h);
  }
  atlas_->SetName(name_ + " " + std::to_string(pixelSize_));
  atlas_->SetFilterMode(FilterMode::Bilinear);
  atlas_->SetWrapMode(TextureWrapMode::Clamp);
  placed_.clear();
  shelves_.clear();
  nextShelfY_ = kPadding;
}

bool Font::Allocate(int width, int height, int& x, int& y) {
  const int w = width + kPadding, h = height + kPadding;
  const int aw = atlas_->width(), ah = atlas_->height();
  // The lowest shelf that holds the glyph without wasting more than half its height.
  Shelf* best = nullptr;
  for (Shelf& s : shelves_) {
    if (s.height >= h && s.height <= h + h / 2 && s.x + w <= aw && (!best || s.height < best->height)) best = &s;
  }
  if (!best && nextShelfY_ + h <= ah && kPadding + w <= aw) {
    shelves_.push_back({nextShelfY_, h, kPadding});
    nextShelfY_ += h;
    best = &shelves_.back();
  }
  if (!best) {
    for (Shelf& s : shelves_) {
      if (s.height >= h && s.x + w <= aw && (!best || s.height < best->height)) best = &s;
    }
  }
  if (!best) return false;
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

void Font::Grow(int width, int height) {
  // The narrower side doubles; the pixels keep their places, so every rect
  // handed out stays right for the new texture.
  if (width > height || height >= kMaxAtlasSide) {
    width = std::min(width * 2, kMaxAtlasSide);
  } else {
    height = std::min(height * 2, kMaxAtlasSide);
  }
  auto grown = std::make_shared<Texture2D>(width, height);
  grown->SetName(atlas_->name());
  grown->SetFilterMode(atlas_->filterMode());
  grown->SetWrapMode(atlas_->wrapMode());
  const int ow = atlas_->width();
  const auto& from = atlas_->GetPixels32();
  auto& to = grown->pixels();
  for (int row = 0; row < atlas_->height(); ++row)
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(row) * ow, ow,
                to.begin() + static_cast<std::ptrdiff_t>(row) * width);
  atlas_ = std::move(grown);
}

bool Font::Rasterise(char32_t c, const Resolved& glyph, AtlasRect& rect) {
  rect = {};
  const GlyphMetrics& m = glyph.metrics;
  const int w = m.maxX - m.minX, h = m.maxY - m.minY;
  if (w <= 0 || h <= 0) return true;
  int x = 0, y = 0;
  while (!Allocate(w, h, x, y)) {
    if (atlas_->width() >= kMaxAtlasSide && atlas_->height() >= kMaxAtlasSide) return false;
    Grow(atlas_->width(), atlas_->height());
  }
  rect = {x, y, w, h};

  Face* face = FaceAt(glyph.face);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face->font, c, SDL_Color{255, 255, 255, 255});
  SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (rendered) SDL_FreeSurface(rendered);
  if (!surface) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    Log::Error("Font: PlaceInAtlas: cannot rasterise " + std::string(code) + " of \"" + name_ + "\": " +
               TTF_GetError());
    return true;  // the space stays reserved and transparent
  }
  // The rendered glyph sits with the pen at column max(0, -minX) and the
  // baseline below row max(ascent, maxY), rows running down.
  const int originX = std::max(0, -m.minX);
  const int baselineRow = std::max(TTF_FontAscent(face->font), m.maxY);
  SDL_LockSurface(surface);
  for (int ty = 0; ty < h; ++ty) {
    const int row = baselineRow - (m.minY + ty) - 1;
    if (row < 0 || row >= surface->h) continue;
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                             static_cast<std::ptrdiff_t>(row) * surface->pitch);
    for (int tx = 0; tx < w; ++tx) {
      const int col = originX + m.minX + tx;
      if (col < 0 || col >= surface->w) continue;
      const auto alpha = static_cast<std::uint8_t>(src[col] >> 24);
      atlas_->SetPixel32(x + tx, y + ty, Color32(255, 255, 255, alpha));
    }
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

std::shared_ptr<Texture2D> Font::PlaceInAtlas(std::span<const char32_t> characters, std::vector<AtlasRect>& out) {
  if (!atlas_) ClearAtlas();
  out.assign(characters.size(), AtlasRect{});
  if (!face_) return atlas_;
  // Every rect must come from the texture handed back: when the atlas has to
  // start afresh part-way, the characters are placed again from the start.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::size_t failed = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
      const Resolved& glyph = Resolve(characters[i]);
      const std::uint64_t key = PairKey(static_cast<std::uint32_t>(glyph.face), glyph.index);
      if (auto it = placed_.find(key); it != placed_.end()) {
        out[i] = it->second;
        continue;
      }
      AtlasRect rect;
      if (Rasterise(characters[i], glyph, rect)) {
        placed_.emplace(key, rect);
        out[i] = rect;
      } else {
        ++failed;
        out[i] = {};
      }
    }
    if (failed == 0) break;
    if (attempt == 1) {
      Log::Error("Font: PlaceInAtlas: the atlas of \"" + name_ + "\" at " + std::to_string(pixelSize_) +
                 " pixels is full; " + std::to_string(failed) + " characters are not drawn");
      break;
    }
    ClearAtlas();
  }
  return atlas_;
}

}  // namespace host
