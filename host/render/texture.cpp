/*
 * Holds a texture's pixels as rows of Color32, bottom row first, and moves them between memory,
 * PNG or JPEG bytes and files. Pixels live either in pixels_ or, for a PNG loaded from a file, in
 * a Picture that decodes on first use; readers go through GetPixels32() and writers through
 * OwnPixels(), which ends the Picture stage. Changes take a new version number from a shared
 * counter. Edits reach only level 0, so Apply must follow them before the smaller mip levels
 * match.
 */
#include "host/render/texture.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>

#include "host/core/log.h"
#include "host/data/paths.h"
#include "host/render/jpeg_codec.h"

namespace host {
namespace {

// Pictures larger than this are refused: a damaged header must not make us
// allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

// One line per file, naming it and what is wrong, however often a picture
// that cannot be loaded is asked for, and whether that shows at load or at
// the first draw.
LogOnce& FileReports() {
  // Load and later decoding share this one reporter, which is what keeps a file's line from being
  // repeated between the two stages.
  static LogOnce reports(LogType::Error);
  return reports;
}

// Reads the PNG's header: false with what is wrong when the bytes are not a
// PNG of a usable size.
bool ReadPngHeader(const std::vector<std::uint8_t>& bytes, png_image& image, std::string& problem) {
  // libpng needs the struct zeroed and its version set before reading begins. Zeroing also makes
  // png_image_free harmless when the bytes are empty and reading never starts.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    problem = std::string("neither a PNG nor a JPEG picture: ") + (bytes.empty() ? "no data" : image.message);
    png_image_free(&image);
    return false;
  }
  // At the largest accepted size, 16384x16384 with four bytes per pixel, the decoded picture takes
  // 1 GiB.
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    problem = "picture size out of range";
    png_image_free(&image);
    return false;
  }
  // On success the image still holds libpng's read state, which refers to bytes. The caller must
  // finish the read or free the image, and keep bytes alive until then.
  return true;
}

// Decodes a PNG, bottom row first; false with what is wrong.
bool DecodePng(const std::vector<std::uint8_t>& bytes, std::vector<Color32>& pixels, int& width, int& height,
               std::string& problem) {
  png_image image;
  if (!ReadPngHeader(bytes, image, problem)) return false;
  image.format = PNG_FORMAT_RGBA;
  // Decoding into a local buffer leaves the caller's pixels, width and height untouched when the
  // data turns out to be damaged.
  std::vector<Color32> decoded(static_cast<std::size_t>(image.width) * image.height);
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // A negative stride stores the file's first (top) row last: row 0 is the bottom.
  if (!png_image_finish_read(&image, nullptr, decoded.data(), -stride, nullptr)) {
    problem = std::string("damaged PNG picture: ") + image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels = std::move(decoded);
  png_image_free(&image);
  return true;
}

// The casts come before the shifts because a byte promoted to int could overflow into the sign bit
// at << 24. Bytes 0, 0, 1, 2 give 258.
std::uint32_t BigEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
         static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// Whether the PNG's chunks run whole up to its end chunk: a file cut short
// is refused when it is read, not when it is first drawn.
bool WholeChunks(const std::vector<std::uint8_t>& bytes) {
  // The signature is skipped without a look, so ReadPngHeader must have accepted the bytes first;
  // that also ensures there are at least 8 of them, and the subtraction below cannot wrap.
  std::size_t at = 8;  // past the signature
  while (bytes.size() - at >= 12) {
    const std::uint32_t length = BigEndian32(&bytes[at]);
    // A chunk is 4 bytes of length, 4 of type, the data and 4 of checksum. Comparing the length
    // with what remains, instead of adding it to at, avoids overflow and keeps at within the
    // bytes.
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    // The header chunk has 13 data bytes, so the walk goes from 8 to 8 + 12 + 13 = 33. Checksums
    // and compressed data are not examined here; damage inside them comes to light in DecodePng.
    at += 12 + static_cast<std::size_t>(length);
  }
  return false;
}

// The whole file, or false when it cannot be read.
bool ReadFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
  // Opening at the end makes tellg give the file's size. An empty file counts as read and yields
  // no bytes; a read that comes up short sets the stream's fail state and returns false.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  return static_cast<bool>(in);
}

// Shared by all textures, so two of them don't get the same version. Touch adds 1 to the old
// value, which makes the first version 1.
std::atomic<std::uint64_t> lastVersion{0};

}  // namespace

// Keeps the file's compressed bytes (a fraction of its pixels) until the
// pixels are first asked for, from whichever thread draws first.
class Texture2D::Picture {
 public:
  Picture(std::filesystem::path file, std::vector<std::uint8_t> bytes, int width, int height)
      : file_(std::move(file)), bytes_(std::move(bytes)), width_(width), height_(height) {}

  const std::vector<Color32>& Pixels() {
    // Threads that arrive during the decoding wait for it, then share the same finished vector.
    // The reference stays valid only as long as this Picture lives.
    std::call_once(decoded_, [this] { Decode(); });
    return pixels_;
  }

 private:
  void Decode() {
    std::string problem;
    int w = 0, h = 0;
    // The same bytes gave the header, so a picture that decodes has its size.
    if (!DecodePng(bytes_, pixels_, w, h, problem)) {
      FileReports().Write("Texture2D: GetPixels32: \"" + file_.string() + "\" is not a usable PNG: " + problem);
      // The size was promised at load: a damaged picture shows as nothing.
      pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0));
    }
    // Swapping with an empty vector releases the compressed bytes' memory, which clear() would
    // keep as capacity. They aren't needed again, since Decode runs once, whether it succeeds or
    // fails.
    std::vector<std::uint8_t>().swap(bytes_);
  }

  std::filesystem::path file_;
  std::vector<std::uint8_t> bytes_;
  int width_, height_;
  std::once_flag decoded_;
  std::vector<Color32> pixels_;
};

// Relaxed order is enough: the counter only hands out distinct numbers and doesn't publish pixel
// data to other threads.
void Texture2D::Touch() { version_ = lastVersion.fetch_add(1, std::memory_order_relaxed) + 1; }

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

// The format must be set before Reinitialize, which picks the starting alpha from it. Apply then
// builds the mip levels from the black pixels when mipChain is on.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : format_(format), mipChain_(mipChain), linear_(linear) {
  Reinitialize(width, height);
  Apply(true);
}

// Old contents are dropped, not scaled or cropped. Negative sides become 0, giving an empty
// texture. RGB24 starts opaque black, other formats transparent black, and the mip levels stay
// empty until the next Apply.
void Texture2D::Reinitialize(int width, int height) {
  Touch();
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  const std::uint8_t alpha = format_ == TextureFormat::RGB24 ? 255 : 0;
  picture_.reset();
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, alpha));
  mips_.clear();
}

// The first call on a file-backed PNG does the decoding. This overload doesn't look at readable_,
// so encoding and mip building still work after the texture stops being readable.
const std::vector<Color32>& Texture2D::GetPixels32() const { return picture_ ? picture_->Pixels() : pixels_; }

// Gives a writer a vector it may change. The Picture hands out its pixels as const, so they are
// copied before it is let go; the copy must come first, because reset may destroy the source.
std::vector<Color32>& Texture2D::OwnPixels() {
  if (picture_) {
    pixels_ = picture_->Pixels();
    picture_.reset();
  }
  return pixels_;
}

bool Texture2D::Resize(int width, int height) {
  if (width < 0 || height < 0) {
    Log::Error("Texture2D: Resize: negative size " + std::to_string(width) + "x" + std::to_string(height));
    return false;
  }
  Reinitialize(width, height);
  return true;
}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int count = 1;
  // Counts halvings of the longer side down to 1, plus the full-size level: 5x3 goes 5, 2, 1 and
  // has 3 levels. This is the count the format calls for, whether or not Apply has built them.
  for (int side = std::max(width_, height_); side > 1; side >>= 1) ++count;
  return count;
}

// RGB24 pixels are stored with four channels too, and the rule is that their alpha is 255. Other
// formats return before OwnPixels, so a Picture isn't decoded just for this check.
void Texture2D::KeepFormatAlpha() {
  if (format_ != TextureFormat::RGB24) return;
  for (Color32& p : OwnPixels()) p.a = 255;
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
  Touch();
  // Alpha has to be settled before the levels are averaged from these pixels.
  KeepFormatAlpha();
  if (updateMipmaps) {
    mips_.clear();
    if (mipChain_) {
      // Each level averages 2x2 blocks of the one above; an odd last
      // column or row is averaged with itself.
      const std::vector<Color32>* above = &GetPixels32();
      int w = width_, h = height_;
      // A 5x3 texture yields 2x1 and then 1x1, two entries for the levels after the first. The
      // tests on w and h keep an empty side from being read.
      while (std::max(w, h) > 1 && w > 0 && h > 0) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<Color32> level(static_cast<std::size_t>(nw) * nh);
        for (int y = 0; y < nh; ++y) {
          for (int x = 0; x < nw; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
              for (int dx = 0; dx < 2; ++dx) {
                // Clamping matters once a side is down to 1: from 4x1 to 2x1, both dy steps read
                // row 0, so the sum still has four samples.
                const int sx = std::min(w - 1, x * 2 + dx), sy = std::min(h - 1, y * 2 + dy);
                const Color32& c = (*above)[static_cast<std::size_t>(sy) * w + sx];
                sum[0] += c.r;
                sum[1] += c.g;
                sum[2] += c.b;
                sum[3] += c.a;
              }
            }
            // Adding 2 rounds to nearest: a sum of 6 gives 2, not 1. Four samples of 255 sum to
            // 1020 and give 255, so the result fits a byte.
            level[static_cast<std::size_t>(y) * nw + x] =
                Color32(static_cast<std::uint8_t>((sum[0] + 2) / 4), static_cast<std::uint8_t>((sum[1] + 2) / 4),
                        static_cast<std::uint8_t>((sum[2] + 2) / 4), static_cast<std::uint8_t>((sum[3] + 2) / 4));
          }
        }
        mips_.push_back(std::move(level));
        // The pointer is taken afresh after each push_back, which may have moved the vectors
        // inside mips_.
        above = &mips_.back();
        w = nw;
        h = nh;
      }
    }
  }
  // From here on GetPixels32 by level or by block, and GetPixels through them, log an error and
  // return nothing.
  if (makeNoLongerReadable) readable_ = false;
}

std::vector<Color32> Texture2D::GetPixels32(int mipLevel) const {
  if (!readable_) {
    Log::Error("Texture2D: GetPixels32: the texture \"" + name_ + "\" is not readable");
    return {};
  }
  if (mipLevel == 0) return GetPixels32();
  // mips_ may hold fewer levels than mipmapCount() when Apply hasn't built them yet, so both
  // limits are checked. Level 0 isn't stored there, hence level 1 sits at index 0.
  if (mipLevel < 0 || mipLevel >= mipmapCount() || static_cast<std::size_t>(mipLevel) > mips_.size()) {
    Log::Error("Texture2D: GetPixels32: no mip level " + std::to_string(mipLevel) + " in \"" + name_ + "\"");
    return {};
  }
  return mips_[static_cast<std::size_t>(mipLevel - 1)];
}

std::vector<Color> Texture2D::GetPixels(int mipLevel) const {
  std::vector<Color32> bytes = GetPixels32(mipLevel);
  std::vector<Color> result;
  result.reserve(bytes.size());
  for (const Color32& c : bytes) result.emplace_back(c);
  return result;
}

// Subtracting the block from the texture's side avoids the overflow that x + blockWidth could
// cause. On an 8-wide texture a 3-wide block may start at x = 5 at most. Blocks of zero size pass,
// even right at the far edge.
bool Texture2D::InBlock(const char* method, int x, int y, int blockWidth, int blockHeight) const {
  if (x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x <= width_ - blockWidth &&
      y <= height_ - blockHeight)
    return true;
  Log::Error(std::string("Texture2D: ") + method + ": block (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
             std::to_string(blockWidth) + ", " + std::to_string(blockHeight) + ") outside the " +
             std::to_string(width_) + "x" + std::to_string(height_) + " texture");
  return false;
}

std::vector<Color32> Texture2D::GetPixels32(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color32> result;
  if (!readable_) {
    Log::Error("Texture2D: GetPixels32: the texture \"" + name_ + "\" is not readable");
    return result;
  }
  if (!InBlock("GetPixels32", x, y, blockWidth, blockHeight)) return result;
  result.reserve(static_cast<std::size_t>(blockWidth) * blockHeight);
  const std::vector<Color32>& pixels = GetPixels32();
  for (int row = 0; row < blockHeight; ++row) {
    // Rows lie end to end, so in an 8-wide texture a block at (2, 1) starts at index 1 * 8 + 2 =
    // 10, and its next row at 18.
    const auto begin = pixels.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
    result.insert(result.end(), begin, begin + blockWidth);
  }
  return result;
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
  std::vector<Color> result;
  for (const Color32& c : GetPixels32(x, y, blockWidth, blockHeight)) result.emplace_back(c);
  return result;
}

void Texture2D::SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels) {
  if (!InBlock("SetPixels32", x, y, blockWidth, blockHeight)) return;
  // Surplus pixels are allowed and ignored, unlike in the whole-texture overload, which wants the
  // exact count. Both refuse before Touch, so a rejected call leaves version and pixels alone.
  if (pixels.size() < static_cast<std::size_t>(blockWidth) * blockHeight) {
    Log::Error("Texture2D: SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(blockWidth) + "x" + std::to_string(blockHeight) + " block");
    return;
  }
  Touch();
  std::vector<Color32>& own = OwnPixels();
  for (int row = 0; row < blockHeight; ++row) {
    const auto to = own.begin() + static_cast<std::ptrdiff_t>(y + row) * width_ + x;
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row) * blockWidth, blockWidth, to);
    if (format_ == TextureFormat::RGB24)
      for (auto p = to; p != to + blockWidth; ++p) p->a = 255;
  }
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels) {
  std::vector<Color32> bytes;
  bytes.reserve(pixels.size());
  for (const Color& c : pixels) bytes.emplace_back(c);
  SetPixels32(x, y, blockWidth, blockHeight, bytes);
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  std::vector<Color32> bytes;
  bytes.reserve(pixels.size());
  for (const Color& c : pixels) bytes.emplace_back(c);
  SetPixels32(bytes);
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  const std::vector<Color32>& pixels = GetPixels32();
  // An empty texture must return here: clamp needs its lower bound not above its upper one, and
  // width_ - 1 would be -1. Elsewhere, coordinates outside read the nearest edge pixel, so (-1, 9)
  // in a 4x4 texture reads (0, 3).
  if (pixels.empty()) return Color32();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  // Writes outside are dropped silently, whereas GetPixel32 clamps them to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (format_ == TextureFormat::RGB24) color.a = 255;
  Touch();
  OwnPixels()[static_cast<std::size_t>(y) * width_ + x] = color;
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
    Log::Error("Texture2D: SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return;
  }
  Touch();
  // The whole content is replaced, so an undecoded Picture can go without its pixels being worked
  // out.
  picture_.reset();
  pixels_ = pixels;
  KeepFormatAlpha();
}

void Texture2D::Fill(Color32 color) {
  if (format_ == TextureFormat::RGB24) color.a = 255;
  Touch();
  std::vector<Color32>& own = OwnPixels();
  std::fill(own.begin(), own.end(), color);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
  std::string problem;
  if (Decode(bytes, problem)) return true;
  Log::Error("Texture2D: LoadImage: " + problem);
  return false;
}

bool Texture2D::Decode(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  std::vector<Color32> pixels;
  int w = 0, h = 0;
  const bool jpeg = JpegCodec::LooksLikeJpeg(bytes);
  // Fields change only after a successful decode, so a failed LoadImage keeps the previous
  // picture, size and format.
  if (jpeg ? !JpegCodec::Decode(bytes, pixels, w, h, problem) : !DecodePng(bytes, pixels, w, h, problem)) return false;
  width_ = w;
  height_ = h;
  picture_.reset();
  pixels_ = std::move(pixels);
  // JPEG has no alpha, so it becomes RGB24. The format is set before Apply, which enforces opaque
  // alpha by it and rebuilds the levels for the new size.
  format_ = jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32;
  Apply(true);
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> out;
  if (width_ == 0 || height_ == 0) {
    Log::Error("Texture2D: EncodeToPNG: the texture is empty");
    return out;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width_);
  image.height = static_cast<png_uint_32>(height_);
  image.format = PNG_FORMAT_RGBA;
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  png_alloc_size_t size = 0;
  const Color32* pixels = GetPixels32().data();
  // With no output buffer, libpng only reports the size needed; the second call writes the data.
  // The negative stride matches the bottom-first rows, so the file starts with the top row.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels, -stride, nullptr)) {
    Log::Error(std::string("Texture2D: EncodeToPNG: ") + image.message);
    return out;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels, -stride, nullptr)) {
    Log::Error(std::string("Texture2D: EncodeToPNG: ") + image.message);
    out.clear();
    return out;
  }
  // Trims the buffer to the byte count the second call reported.
  out.resize(size);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& file) {
  std::vector<std::uint8_t> bytes;
  if (!ReadFileBytes(file, bytes)) {
    FileReports().Write("Texture2D: LoadFromFile: cannot read \"" + file.string() + "\"");
    return nullptr;
  }
  auto texture = std::make_shared<Texture2D>();
  std::string problem;
  png_image header;
  if (JpegCodec::LooksLikeJpeg(bytes)) {
    // A JPEG is decoded in full right away, because Picture handles only PNG data.
    if (!texture->Decode(bytes, problem)) {
      FileReports().Write("Texture2D: LoadFromFile: \"" + file.string() + "\" is not a usable PNG: " + problem);
      return nullptr;
    }
  } else {
    bool usable = ReadPngHeader(bytes, header, problem);
    if (usable) {
      png_image_free(&header);  // the size stays behind in the header
      usable = WholeChunks(bytes);
      if (!usable) problem = "damaged PNG picture: the file is cut short";
    }
    if (!usable) {
      FileReports().Write("Texture2D: LoadFromFile: \"" + file.string() + "\" is not a usable PNG: " + problem);
      return nullptr;
    }
    texture->width_ = static_cast<int>(header.width);
    texture->height_ = static_cast<int>(header.height);
    texture->format_ = TextureFormat::RGBA32;
    texture->pixels_.clear();
    texture->picture_ = std::make_shared<Picture>(file, std::move(bytes), texture->width_, texture->height_);
    texture->Touch();
  }
  texture->SetName(file.stem().string());
  return texture;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view contentPath) {
  if (!Paths::IsSafeContentPath(contentPath)) {
    Log::Error("Texture2D: Load: refused path: \"" + std::string(contentPath) + "\"");
    return nullptr;
  }
  std::filesystem::path file = Paths::ContentDir() / std::filesystem::path(std::string(contentPath));
  // A path such as "ui/logo" opens "ui/logo.png", and LoadFromFile names the texture "logo".
  if (!file.has_extension()) file += ".png";
  return LoadFromFile(file);
}

bool Texture2D::WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  // An existing file is replaced. If it can't be opened, the write is skipped and the same error
  // is reported.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Log::Error("Texture2D: WriteFile: cannot write \"" + file.string() + "\"");
    return false;
  }
  return true;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  // Built once on first use, even with several threads calling. The one texture is handed to all
  // callers, so changing its pixels changes it for everyone.
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetName("White");
    t->Fill(Color32(255, 255, 255, 255));
    return t;
  }();
  return white;
}

}  // namespace host
