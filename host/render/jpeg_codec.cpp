/*
 * Turns JPEG bytes into bottom-up RGBA rows and back through libjpeg-turbo's C interface. The
 * public methods check their input and hold the C++ strings and vectors, while DecodeRaw and
 * EncodeRaw drive the library and report problems through plain char buffers. A library error
 * travels through ExitOnError's longjmp back to the setjmp of the running raw function, which
 * destroys the library object and returns false.
 */
#include "host/render/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <algorithm>

namespace host {
namespace {

// The library's own error exit ends the process; ours jumps back to the
// call with the message kept, so damaged data is a failed call.
struct ErrorManager {
  // Must stay the first member: the library hands back only a pointer to this base, and
  // ExitOnError casts it to the whole ErrorManager.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ExitOnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Corrupt-data warnings (a truncated file among them) fail the decode
// instead of leaving grey rows behind; trace messages are dropped.
void EmitMessage(j_common_ptr info, int level) {
  if (level < 0) ExitOnError(info);
}

// The library's default prints to stderr; here the text reaches the caller through the message
// buffer instead.
void OutputMessage(j_common_ptr) {}

void InstallErrors(ErrorManager& manager) {
  // Fills in every handler, so it has to run before the three replacements below.
  jpeg_std_error(&manager.base);
  manager.base.error_exit = ExitOnError;
  manager.base.emit_message = EmitMessage;
  manager.base.output_message = OutputMessage;
  manager.message[0] = '\0';
}

// Only plain locals live between setjmp and the jumps, so nothing with a
// destructor is skipped.
bool DecodeRaw(const std::uint8_t* data, std::size_t size, std::vector<Color32>& pixels, int& width, int& height,
               char* problem, std::size_t problemSize) {
  ErrorManager manager;
  jpeg_decompress_struct info;
  info.err = &manager.base;
  InstallErrors(manager);
  // Set before the library object is created, because creation can already raise an error and the
  // jump needs a valid target.
  if (setjmp(manager.jump)) {
    std::snprintf(problem, problemSize, "%s", manager.message);
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  // Checked between reading the header and sizing the pixels: at the limit, 16384 x 16384 pixels
  // of 4 bytes are already 1 GiB.
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > JpegCodec::kMaxSide ||
      info.image_height > JpegCodec::kMaxSide) {
    std::snprintf(problem, problemSize, "picture size out of range");
    jpeg_destroy_decompress(&info);
    return false;
  }
  // jpeg_read_header picks a default output format, so this override must come after it and before
  // jpeg_start_decompress. The format matches Color32's four bytes, with alpha filled as 255.
  info.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width);
  const int h = static_cast<int>(info.output_height);
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  // A larger vector keeps its size and its old trailing pixels, so callers must go by width and
  // height, not by pixels.size().
  if (pixels.size() < count) pixels.assign(count, Color32());
  while (info.output_scanline < info.output_height) {
    // The file's first row is the top one; ours is the bottom one.
    const std::size_t row = static_cast<std::size_t>(h - 1 - static_cast<int>(info.output_scanline));
    JSAMPROW line = reinterpret_cast<JSAMPROW>(pixels.data() + row * static_cast<std::size_t>(w));
    // Advances output_scanline, which ends the loop. With h = 3, scanlines 0, 1, 2 land in rows 2,
    // 1, 0.
    jpeg_read_scanlines(&info, &line, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  width = w;
  height = h;
  return true;
}

// Relies on Encode having checked that the pixels cover width x height; rows are read here without
// bounds checks.
bool EncodeRaw(const std::vector<Color32>& pixels, int width, int height, int quality, unsigned char** out,
               unsigned long* outSize, char* problem, std::size_t problemSize) {
  ErrorManager manager;
  jpeg_compress_struct info;
  info.err = &manager.base;
  InstallErrors(manager);
  if (setjmp(manager.jump)) {
    std::snprintf(problem, problemSize, "%s", manager.message);
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // With *out null and *outSize 0 the library allocates the buffer itself and enlarges it as
  // needed.
  jpeg_mem_dest(&info, out, outSize);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_EXT_RGBA;
  // Derives its settings from in_color_space, so that must be set first; it also resets the
  // quality, so jpeg_set_quality follows.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    const std::size_t row = static_cast<std::size_t>(height - 1 - static_cast<int>(info.next_scanline));
    // The library reads the row only; its interface is not const.
    JSAMPROW line = reinterpret_cast<JSAMPROW>(const_cast<Color32*>(pixels.data() + row * static_cast<std::size_t>(width)));
    jpeg_write_scanlines(&info, &line, 1);
  }
  // Flushes the last bytes and stores the final buffer and length in *out and *outSize.
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool JpegCodec::LooksLikeJpeg(std::span<const std::uint8_t> bytes) {
  // The size test comes first, so empty or very short input never reaches the indexing.
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

bool JpegCodec::Decode(std::span<const std::uint8_t> bytes, std::vector<Color32>& pixels, int& width, int& height,
                       std::string& problem) {
  if (!LooksLikeJpeg(bytes)) {
    problem = bytes.empty() ? "no data" : "not a JPEG picture";
    return false;
  }
  char message[JMSG_LENGTH_MAX + 32] = {};
  if (DecodeRaw(bytes.data(), bytes.size(), pixels, width, height, message, sizeof message)) return true;
  problem = std::string("damaged JPEG picture: ") + message;
  return false;
}

std::vector<std::uint8_t> JpegCodec::Encode(const std::vector<Color32>& pixels, int width, int height, int quality,
                                            std::string& problem) {
  std::vector<std::uint8_t> result;
  // Sides below 1 are rejected before the casts, where a negative value would wrap to a huge size.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    problem = "the sizes do not fit the pixels";
    return result;
  }
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  char message[JMSG_LENGTH_MAX + 32] = {};
  // Quality outside the range is clamped rather than refused: 0 becomes 1, 250 becomes 100.
  const bool ok = EncodeRaw(pixels, width, height, std::clamp(quality, 1, 100), &out, &outSize, message, sizeof message);
  if (ok && out) result.assign(out, out + outSize);
  std::free(out);
  if (!ok) problem = message;
  return result;
}

}  // namespace host
