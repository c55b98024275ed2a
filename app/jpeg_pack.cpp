// grelm_jpeg_pack: turns a PNG of the sample art into the JPEG colour asset
// and, when asked, the run-length alpha asset that JPEG-plus-alpha sprites
// load. Used by content/Images/make_sample_art.py.
//
//   grelm_jpeg_pack IN.png OUT.jpg [OUT.alpha] [QUALITY]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/render/jpeg_codec.h"
#include "host/render/texture.h"

namespace {

// Each pixel's alpha in pixel order (bottom row first); a run of fully clear
// or fully opaque pixels is the value and the run's length less one, at most
// 256 pixels a pair.
std::vector<std::uint8_t> PackAlpha(const std::vector<host::Color32>& pixels) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < pixels.size();) {
    const std::uint8_t v = pixels[i].a;
    out.push_back(v);
    ++i;
    if (v != 0 && v != 255) continue;
    std::size_t run = 0;
    while (i < pixels.size() && pixels[i].a == v && run < 255) {
      ++run;
      ++i;
    }
    out.push_back(static_cast<std::uint8_t>(run));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: grelm_jpeg_pack IN.png OUT.jpg [OUT.alpha] [QUALITY]\n");
    return 2;
  }
  auto texture = host::Texture2D::LoadFromFile(argv[1]);
  if (!texture) return 1;
  int quality = 90;
  std::string alphaFile;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.find_first_not_of("0123456789") == std::string::npos) quality = std::atoi(arg.c_str());
    else alphaFile = arg;
  }
  std::string problem;
  const std::vector<std::uint8_t> jpeg =
      host::JpegCodec::Encode(texture->GetPixels32(), texture->width(), texture->height(), quality, problem);
  if (jpeg.empty()) {
    std::fprintf(stderr, "grelm_jpeg_pack: %s\n", problem.c_str());
    return 1;
  }
  if (!host::Texture2D::WriteFile(argv[2], jpeg)) return 1;
  if (!alphaFile.empty() && !host::Texture2D::WriteFile(alphaFile, PackAlpha(texture->GetPixels32()))) return 1;
  return 0;
}
