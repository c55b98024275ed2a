#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/math/color.h"

namespace host {

// JPEG through libjpeg-turbo. Pixels are row-major with the bottom row first,
// as textures keep them; decoded pixels are opaque.
class JpegCodec {
 public:
  // Sides above this are refused, as for PNG: a damaged header must not make
  // us allocate gigabytes.
  static constexpr int kMaxSide = 16384;

  // Whether the bytes start like a JPEG file.
  static bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);
  // Decodes into `pixels`, which is written in place when it already holds
  // width x height pixels and grown otherwise. False with what is wrong in
  // `problem` (damaged, truncated or oversized data), the outputs then
  // unspecified but valid.
  static bool Decode(std::span<const std::uint8_t> bytes, std::vector<Color32>& pixels, int& width, int& height,
                     std::string& problem);
  // Baseline JPEG of the first width x height pixels (alpha dropped);
  // empty with `problem` set when the sizes do not fit the pixels.
  static std::vector<std::uint8_t> Encode(const std::vector<Color32>& pixels, int width, int height, int quality,
                                          std::string& problem);
};

}  // namespace host
