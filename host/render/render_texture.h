#pragma once

#include <memory>

#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

// A texture that cameras render into. One render texture at a time may be
// the active render target, the one pixels are read back from.
class RenderTexture : public Texture2D {
 public:
  using Texture2D::Texture2D;
  // depth: the bits of the depth buffer asked for. The software renderer
  // draws in sorting order and keeps no depth buffer, so it is only stored.
  RenderTexture(int width, int height, int depth) : Texture2D(width, height), depth_(depth < 0 ? 0 : depth) {}

  int depth() const { return depth_; }

  // The active render target; null: the screen.
  static const std::shared_ptr<RenderTexture>& active();
  static void SetActive(std::shared_ptr<RenderTexture> target);

  // Copies the source rectangle (pixels of the active target, else of the
  // screen's last frame) into image with its bottom left corner at (destX,
  // destY), opaque: the image keeps colours only, every alpha becomes 255.
  // Parts that fall outside either picture are left out. False with a log
  // line when there is nothing to read from.
  static bool ReadPixels(Texture2D& image, const Rect& source, int destX, int destY);

 private:
  int depth_ = 0;
};

}  // namespace host
