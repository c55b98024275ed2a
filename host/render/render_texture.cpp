/*
 * Keeps the one active render target in a function-local shared pointer and copies pixels from it,
 * or from the display's frame while it is null, into a texture pixel by pixel. Setting a target
 * shares its ownership, so it lives at least until another target or null replaces it.
 */
#include "host/render/render_texture.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"
#include "host/render/display.h"

namespace host {

namespace {
std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture> target;
  return target;
}
}  // namespace

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return Active(); }

void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { Active() = std::move(target); }

bool RenderTexture::ReadPixels(Texture2D& image, const Rect& source, int destX, int destY) {
  const Texture2D& from = Active() ? static_cast<const Texture2D&>(*Active()) : Display::frame();
  if (from.width() <= 0 || from.height() <= 0) {
    Log::Error("RenderTexture: ReadPixels: there is no picture to read from");
    return false;
  }
  if (!std::isfinite(source.x) || !std::isfinite(source.y) || !std::isfinite(source.width) ||
      !std::isfinite(source.height)) {
    Log::Error("RenderTexture: ReadPixels: the source rectangle is not a number");
    return false;
  }
  // The casts cut toward zero: 2.9 becomes 2, and a width of 0.9 copies nothing yet still returns
  // true.
  const int sx = static_cast<int>(source.x), sy = static_cast<int>(source.y);
  const int w = static_cast<int>(source.width), h = static_cast<int>(source.height);
  for (int y = 0; y < h; ++y) {
    const int fy = sy + y, ty = destY + y;
    // Skipped rows keep their place: with sy = -2 and destY = 0, source row 0 lands in image row
    // 2.
    if (fy < 0 || fy >= from.height() || ty < 0 || ty >= image.height()) continue;
    for (int x = 0; x < w; ++x) {
      const int fx = sx + x, tx = destX + x;
      if (fx < 0 || fx >= from.width() || tx < 0 || tx >= image.width()) continue;
      Color32 c = from.GetPixel32(fx, fy);
      c.a = 255;
      image.SetPixel32(tx, ty, c);
    }
  }
  return true;
}

}  // namespace host
