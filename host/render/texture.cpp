#include "host/render/texture.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "host/core/log.h"
#include "host/data/paths.h"

namespace host {
namespace {

// Pictures larger than this are refused: a damaged header must not make us
// allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;

}  // namespace

Texture2D::Texture2D(int width, int height) { Reinitialize(width, height); }

void Texture2D::Reinitialize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32());
}

Color32 Texture2D::GetPixel32(int x, int y) const {
  if (pixels_.empty()) return Color32();
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Texture2D::SetPixel32(int x, int y, Color32 color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = color;
}

Color Texture2D::GetPixel(int x, int y) const { return Color(GetPixel32(x, y)); }
void Texture2D::SetPixel(int x, int y, const Color& color) { SetPixel32(x, y, Color32(color)); }

void Texture2D::SetPixels32(const std::vector<Color32>& pixels) {
  if (pixels.size() != pixels_.size()) {
    Log::Error("Texture2D: SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + "x" + std::to_string(height_) + " texture");
    return;
  }
  pixels_ = pixels;
}

void Texture2D::Fill(Color32 color) { std::fill(pixels_.begin(), pixels_.end(), color); }

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& bytes) {
  std::string problem;
  if (Decode(bytes, problem)) return true;
  Log::Error("Texture2D: LoadImage: " + problem);
  return false;
}

bool Texture2D::Decode(const std::vector<std::uint8_t>& bytes, std::string& problem) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    problem = std::string("not a PNG picture: ") + (bytes.empty() ? "no data" : image.message);
    png_image_free(&image);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide) {
    problem = "picture size out of range";
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * image.height);
  const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
  // A negative stride stores the file's first (top) row last: row 0 is the bottom.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), -stride, nullptr)) {
    problem = std::string("damaged PNG picture: ") + image.message;
    png_image_free(&image);
    return false;
  }
  width_ = static_cast<int>(image.width);
  height_ = static_cast<int>(image.height);
  pixels_ = std::move(pixels);
  png_image_free(&image);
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
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels_.data(), -stride, nullptr)) {
    Log::Error(std::string("Texture2D: EncodeToPNG: ") + image.message);
    return out;
  }
  out.resize(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels_.data(), -stride, nullptr)) {
    Log::Error(std::string("Texture2D: EncodeToPNG: ") + image.message);
    out.clear();
    return out;
  }
  out.resize(size);
  return out;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& file) {
  // One line per file, naming it and what is wrong, however often a
  // picture that cannot be loaded is asked for.
  static LogOnce reports(LogType::Error);
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    reports.Write("Texture2D: LoadFromFile: cannot read \"" + file.string() + "\"");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto texture = std::make_shared<Texture2D>();
  std::string problem;
  if (!texture->Decode(bytes, problem)) {
    reports.Write("Texture2D: LoadFromFile: \"" + file.string() + "\" is not a usable PNG: " + problem);
    return nullptr;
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
  if (!file.has_extension()) file += ".png";
  return LoadFromFile(file);
}

bool Texture2D::WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Log::Error("Texture2D: WriteFile: cannot write \"" + file.string() + "\"");
    return false;
  }
  return true;
}

const std::shared_ptr<Texture2D>& Texture2D::White() {
  static const std::shared_ptr<Texture2D> white = [] {
    auto t = std::make_shared<Texture2D>(1, 1);
    t->SetName("White");
    t->Fill(Color32(255, 255, 255, 255));
    return t;
  }();
  return white;
}

}  // namespace host
