#pragma once

#include "host/render/material.h"
#include "host/render/texture.h"

namespace host {

// Full-image copies for image effects.
class Graphics {
 public:
  // Copies `source` over all of `dest`, resampled to its size (nearest
  // pixel). Through a material, each source pixel is tinted by the
  // material's "_Color" and combined with `dest` by its shader's blend mode.
  static void Blit(const Texture2D& source, Texture2D& dest, const Material* material = nullptr);
};

}  // namespace host
