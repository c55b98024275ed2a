#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/math/color.h"

namespace host {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };
// What the pixels hold. Both are kept as four bytes a pixel; an RGB24
// texture keeps every alpha at 255, whatever is written into it.
enum class TextureFormat { RGBA32, RGB24 };

// A CPU-writable picture. Pixel (0, 0) is the bottom left corner and
// rows run upwards, as screen coordinates do; PNG files are flipped on the
// way in and out. Shared through std::shared_ptr: counting users by name is
// the caller's business.
class Texture2D {
 public:
  // Every texture starts with a content version of its own, so one made
  // where a destroyed one lay is never taken for it.
  Texture2D() { Touch(); }
  // Cleared to transparent black. Negative sizes are taken as 0.
  Texture2D(int width, int height);
  // With a format, a mip chain (levels built by Apply) and the colour-space flag.
  Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear = false);
  virtual ~Texture2D() = default;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }
  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) {
    filterMode_ = mode;
    Touch();
  }
  TextureWrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(TextureWrapMode mode) {
    wrapMode_ = mode;
    Touch();
  }
  TextureFormat format() const { return format_; }
  // 1 without a mip chain, else every level down to 1x1.
  int mipmapCount() const;
  bool isLinear() const { return linear_; }
  // Cleared by Apply(..., true): the pixels can no longer be read back.
  bool isReadable() const { return readable_; }

  // New size, every pixel transparent black (opaque black for RGB24).
  void Reinitialize(int width, int height);
  // Reinitialize keeping the format and flags; false (logged) for a
  // negative side.
  bool Resize(int width, int height);
  // Outside the picture: GetPixel clamps to the edge, SetPixel does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& color);
  Color32 GetPixel32(int x, int y) const;
  void SetPixel32(int x, int y, Color32 color);
  // The pixels, decoded here the first time a texture read from a PNG file
  // is asked for them.
  const std::vector<Color32>& GetPixels32() const;
  // Row by row from the bottom; a list of the wrong length is logged and ignored.
  void SetPixels32(const std::vector<Color32>& pixels);
  void SetPixels(const std::vector<Color>& pixels);
  // One mip level (0 is the picture itself); empty, logged, for a level the
  // texture lacks or an unreadable texture.
  std::vector<Color32> GetPixels32(int mipLevel) const;
  std::vector<Color> GetPixels(int mipLevel = 0) const;
  // A block of blockWidth x blockHeight pixels at (x, y), bottom row first.
  // A block reaching outside the texture is logged: reads give nothing,
  // writes change nothing; a write list shorter than the block likewise.
  std::vector<Color32> GetPixels32(int x, int y, int blockWidth, int blockHeight) const;
  std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
  void SetPixels32(int x, int y, int blockWidth, int blockHeight, std::span<const Color32> pixels);
  void SetPixels(int x, int y, int blockWidth, int blockHeight, std::span<const Color> pixels);
  void Fill(Color32 color);
  // Taken as a write: the version changes.
  std::vector<Color32>& pixels() {
    Touch();
    return OwnPixels();
  }
  // Changes with every write of a pixel, the size or the sampling modes,
  // and is never the same for two different contents of any textures of
  // the process: a drawing cache keyed on it cannot show stale pixels.
  std::uint64_t contentVersion() const { return version_; }
  // The software renderer reads the pixels directly, so nothing is
  // uploaded; the mip levels are built from the picture (when the texture
  // has a chain and updateMipmaps is set) and the format's alpha enforced.
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

  // Decodes a PNG or JPEG into this texture (size follows the picture; a
  // JPEG makes it RGB24, a PNG RGBA32; the mip levels are rebuilt). False
  // with a log line for damaged data, leaving the texture as it was.
  bool LoadImage(const std::vector<std::uint8_t>& bytes);
  // The picture as PNG bytes; empty (logged) when encoding fails.
  std::vector<std::uint8_t> EncodeToPNG() const;

  // Reads a PNG file; nullptr with a log line when it is missing or damaged
  // (one line per file and problem, however often it is asked for). The
  // texture is named after the file without its extension. The size comes
  // from the file's header; the pixels are decoded when first asked for, so
  // a picture that is never drawn costs only its file's bytes. A file whose
  // compressed data turns out damaged then is reported the same way and
  // reads as transparent black. Copies share the decoded pixels until one
  // of them is written to.
  static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& file);
  // A PNG below the content directory by relative path ("Images/cell.png";
  // ".png" is added when the path has no extension). Absolute paths, ".."
  // parts, backslashes and NUL bytes are refused with a log line.
  static std::shared_ptr<Texture2D> Load(std::string_view contentPath);
  // Writes the bytes to a file; false with a log line on failure.
  static bool WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

  // A 1x1 opaque white texture, what untextured renderers sample.
  static const std::shared_ptr<Texture2D>& White();

 private:
  // LoadImage without the log line: false with what is wrong.
  bool Decode(const std::vector<std::uint8_t>& bytes, std::string& problem);
  bool InBlock(const char* method, int x, int y, int blockWidth, int blockHeight) const;
  void KeepFormatAlpha();
  // The pixels to write to: a picture still shared with the file's other
  // textures (or not yet decoded) is first copied into this one.
  std::vector<Color32>& OwnPixels();

  // A PNG file's bytes and, once asked for, its pixels.
  class Picture;

  // A new contentVersion, before or after a write.
  void Touch();

  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Color32> pixels_;
  // Set while the pixels are those of a picture file, not yet written to;
  // pixels_ is empty then.
  std::shared_ptr<Picture> picture_;
  FilterMode filterMode_ = FilterMode::Bilinear;
  TextureWrapMode wrapMode_ = TextureWrapMode::Clamp;
  TextureFormat format_ = TextureFormat::RGBA32;
  bool mipChain_ = false;
  bool linear_ = false;
  bool readable_ = true;
  // Levels 1 and below, as Apply last built them.
  std::vector<std::vector<Color32>> mips_;
  std::uint64_t version_ = 0;
};

}  // namespace host

// Render targets build on the texture; whoever names a texture may name them.
#include "host/render/render_texture.h"
