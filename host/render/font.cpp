#include "host/render/font.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

// A font file mapped into memory, read only: the face reads its tables in
// place, so only the pages of the tables and glyphs it looks at are ever
// read, and they are the file's own, not the program's heap.
class Bytes {
 public:
  Bytes(const Bytes&) = delete;
  Bytes& operator=(const Bytes&) = delete;
  ~Bytes() {
    if (data_) munmap(data_, size_);
  }
  // nullptr with why when the file cannot be mapped.
  static std::shared_ptr<const Bytes> Map(const fs::path& file, std::string& why) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      why = "cannot read the file";
      return nullptr;
    }
    struct stat facts {};
    void* data = MAP_FAILED;
    if (fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode) || facts.st_size <= 0 ||
        static_cast<std::uintmax_t>(facts.st_size) > kMaxFontFileBytes)
      why = "unusable file size";
    else if ((data = mmap(nullptr, static_cast<std::size_t>(facts.st_size), PROT_READ, MAP_PRIVATE, fd, 0)) ==
             MAP_FAILED)
      why = "cannot read the file";
    close(fd);  // a mapping outlives its descriptor
    if (data == MAP_FAILED) return nullptr;
    return std::shared_ptr<const Bytes>(new Bytes(data, static_cast<std::size_t>(facts.st_size)));
  }
  const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(data_); }
  std::size_t size() const { return size_; }

 private:
  Bytes(void* data, std::size_t size) : data_(data), size_(size) {}
  void* data_;
  std::size_t size_;
};

std::uint32_t Big16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0]) << 8 | p[1]; }
std::uint32_t Big32(const std::uint8_t* p) { return Big16(p) << 16 | Big16(p + 2); }

// Which glyph shows a character, read in place from the font file's own
// character map: the Unicode table the rasteriser chooses (full Unicode
// first, then Windows' basic plane, Windows symbols, ISO, Apple), in the two
// forms fonts use for it. A run that only asks whether characters show (a
// headless one) then never starts the rasteriser. A font whose map is in
// another form, or that is no TrueType or OpenType file, is asked through
// the rasteriser as before.
class CharMap {
 public:
  bool Read(const Bytes& bytes) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t font = 0;
    if (size >= 16 && std::memcmp(data, "ttcf", 4) == 0) font = Big32(data + 12);  // a collection: its first font
    if (font > size || size - font < 12) return false;
    const std::uint32_t version = Big32(data + font);
    if (version != 0x00010000u && std::memcmp(data + font, "true", 4) != 0 && std::memcmp(data + font, "OTTO", 4) != 0)
      return false;
    const std::uint32_t tables = Big16(data + font + 4);
    if (tables > (size - font - 12) / 16) return false;
    std::size_t cmap = 0, cmapSize = 0;
    for (std::uint32_t i = 0; i < tables; ++i) {
      const std::uint8_t* record = data + font + 12 + 16 * i;
      if (std::memcmp(record, "cmap", 4) != 0) continue;
      cmap = Big32(record + 8);
      cmapSize = Big32(record + 12);
      break;
    }
    if (cmapSize < 4 || cmap > size || cmapSize > size - cmap) return false;
    const std::uint8_t* table = data + cmap;
    const std::uint32_t records = Big16(table + 2);
    if (records > (cmapSize - 4) / 8) return false;
    auto chosen = [&](auto wanted) -> const std::uint8_t* {
      for (std::uint32_t i = 0; i < records; ++i) {
        const std::uint8_t* record = table + 4 + 8 * i;
        if (wanted(Big16(record), Big16(record + 2))) return record;
      }
      return nullptr;
    };
    const std::uint8_t* record = chosen([](std::uint32_t platform, std::uint32_t encoding) {
      return platform == 3 && encoding == 10;
    });
    if (!record)
      record = chosen([](std::uint32_t platform, std::uint32_t encoding) {
        return (platform == 3 && (encoding == 1 || encoding == 0)) || (platform == 2 && encoding == 1) || platform == 0;
      });
    if (!record) return false;
    const std::size_t at = Big32(record + 4);
    if (at > cmapSize || cmapSize - at < 8) return false;
    const std::uint8_t* sub = table + at;
    const std::size_t room = cmapSize - at;
    const std::uint32_t format = Big16(sub);
    if (format == 4) {
      const std::size_t length = Big16(sub + 2);
      const std::size_t segments = Big16(sub + 6) / 2;
      if (length > room || length < 16 + 8 * segments || segments == 0) return false;
      sub_ = sub;
      length_ = length;
      segments_ = segments;
    } else if (format == 12) {
      if (room < 16) return false;
      const std::size_t length = Big32(sub + 4);
      const std::size_t groups = Big32(sub + 12);
      if (length > room || groups > (length - 16) / 12) return false;
      sub_ = sub;
      length_ = length;
      segments_ = groups;
    } else {
      return false;
    }
    format_ = format;
    return true;
  }

  bool ok() const { return format_ != 0; }

  // 0: the font has no glyph for `c`.
  std::uint32_t GlyphIndex(char32_t c) const {
    const std::uint32_t code = static_cast<std::uint32_t>(c);
    if (format_ == 12) {
      std::size_t low = 0, high = segments_;
      while (low < high) {
        const std::size_t mid = (low + high) / 2;
        const std::uint8_t* group = sub_ + 16 + 12 * mid;
        if (code < Big32(group)) {
          high = mid;
        } else if (code > Big32(group + 4)) {
          low = mid + 1;
        } else {
          return Big32(group + 8) + (code - Big32(group));
        }
      }
      return 0;
    }
    if (format_ != 4 || code > 0xFFFF) return 0;
    const std::uint8_t* ends = sub_ + 14;
    const std::uint8_t* starts = ends + 2 * segments_ + 2;
    const std::uint8_t* deltas = starts + 2 * segments_;
    const std::uint8_t* offsets = deltas + 2 * segments_;
    // The first segment ending at or after the character.
    std::size_t low = 0, high = segments_;
    while (low < high) {
      const std::size_t mid = (low + high) / 2;
      if (Big16(ends + 2 * mid) < code)
        low = mid + 1;
      else
        high = mid;
    }
    if (low == segments_ || Big16(starts + 2 * low) > code) return 0;
    const std::uint32_t delta = Big16(deltas + 2 * low);
    const std::uint32_t offset = Big16(offsets + 2 * low);
    if (offset == 0) return (code + delta) & 0xFFFFu;
    const std::size_t glyphAt = static_cast<std::size_t>(offsets + 2 * low - sub_) + offset +
                                2 * static_cast<std::size_t>(code - Big16(starts + 2 * low));
    if (glyphAt + 2 > length_) return 0;
    const std::uint32_t glyph = Big16(sub_ + glyphAt);
    return glyph == 0 ? 0 : (glyph + delta) & 0xFFFFu;
  }

 private:
  const std::uint8_t* sub_ = nullptr;
  std::size_t length_ = 0;
  std::size_t segments_ = 0;
  std::uint32_t format_ = 0;
};

}  // namespace

// One font file at one size. SDL2_ttf reads the file's bytes in place, so
// they live as long as the face. The rasteriser's face is opened when a
// metric or a glyph's pixels are first needed (at once when the font's own
// character map cannot answer for it).
struct Font::Face {
  std::shared_ptr<const Bytes> bytes;
  std::string file;
  int pixelSize = 0;
  CharMap charMap;
  bool opened = false;
  TTF_Font* font = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
  // The rasteriser's face; nullptr (with why) when it cannot be opened.
  TTF_Font* Open(std::string& why);
  // The rasteriser's face; nullptr, reported once, when it cannot be opened.
  TTF_Font* Ttf();
  std::uint32_t GlyphIndex(char32_t c) {
    if (charMap.ok()) return charMap.GlyphIndex(c);
    TTF_Font* ttf = Ttf();
    return ttf ? static_cast<std::uint32_t>(TTF_GlyphIsProvided32(ttf, c)) : 0;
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

}  // namespace

TTF_Font* Font::Face::Open(std::string& why) {
  if (opened) {
    if (!font) why = file + " is not a usable font";
    return font;
  }
  opened = true;
  if (!EnsureInit()) {
    why = "the font rasteriser did not start";
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
  font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) why = file + " is not a usable font: " + TTF_GetError();
  return font;
}

TTF_Font* Font::Face::Ttf() {
  if (opened) return font;
  std::string why;
  if (!Open(why)) Log::Error("Font: Open: " + why + "; its text is not drawn");
  return font;
}

namespace {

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
  auto bytes = Bytes::Map(file, why);
  if (!bytes) return nullptr;
  lib.files[key] = bytes;
  return bytes;
}

}  // namespace

Font::Font(std::string name, int pixelSize, std::shared_ptr<Face> face, std::shared_ptr<Font> fallback)
    : name_(std::move(name)), pixelSize_(pixelSize), face_(std::move(face)), fallback_(std::move(fallback)) {}

void Font::ReadLineMetrics() const {
  metricsRead_ = true;
  if (TTF_Font* ttf = face_ ? face_->Ttf() : nullptr) {
    ascent_ = TTF_FontAscent(ttf);
    descent_ = std::max(0, -TTF_FontDescent(ttf));
    lineHeight_ = TTF_FontLineSkip(ttf);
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
  auto face = std::make_shared<Face>();
  face->file = file.string();
  face->pixelSize = pixelSize;
  face->bytes = std::move(bytes);
  if (!face->charMap.Read(*face->bytes) && !face->Open(why)) return nullptr;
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
    r.index = face_->GlyphIndex(c);
    if (r.index == 0 && fallback_) {
      if (const std::uint32_t index = fallback_->face_->GlyphIndex(c)) {
        r.face = 1;
        r.index = index;
      }
    }
  }
  return glyphs_.emplace(c, r).first->second;
}

const Font::Resolved& Font::Measured(char32_t c) const {
  Resolved& r = const_cast<Resolved&>(Resolve(c));  // glyphs_ is mutable
  if (r.measured || !face_) return r;
  r.measured = true;
  GlyphMetrics& m = r.metrics;
  TTF_Font* ttf = FaceAt(r.face)->Ttf();
  if (!ttf || TTF_GlyphMetrics32(ttf, c, &m.minX, &m.maxX, &m.minY, &m.maxY, &m.advance) != 0) m = {};
  // A glyph without ink has an empty box.
  if (m.maxX <= m.minX || m.maxY <= m.minY) m.minX = m.maxX = m.minY = m.maxY = 0;
  return r;
}

bool Font::HasCharacter(char32_t c) const {
  const Resolved& r = Resolve(c);
  return face_ && r.index != 0;
}

const Font* Font::SourceOf(char32_t c) const { return Resolve(c).face == 1 ? fallback_.get() : this; }

Font::GlyphMetrics Font::Metrics(char32_t c) const { return Measured(c).metrics; }

int Font::Kerning(char32_t left, char32_t right) const {
  if (!face_) return 0;
  const Resolved& a = Resolve(left);
  const Resolved& b = Resolve(right);
  if (a.face != b.face || a.index == 0 || b.index == 0) return 0;
  const std::uint64_t key = PairKey(left, right);
  if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
  TTF_Font* ttf = FaceAt(a.face)->Ttf();
  const int k = ttf ? TTF_GetFontKerningSizeGlyphs32(ttf, left, right) : 0;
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
  SDL_Surface* rendered = face->Ttf() ? TTF_RenderGlyph32_Blended(face->font, c, SDL_Color{255, 255, 255, 255})
                                      : nullptr;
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
      const Resolved& glyph = Measured(characters[i]);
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
