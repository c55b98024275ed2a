#pragma once

#include <vector>

#include "host/math/rect.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

namespace host {

class Camera;

// The software renderer. Triangles are filled where they cover pixel
// centres (shared edges drawn once), both windings alike; colours are
// interpolated linearly, textures sampled as their filter and wrap modes say,
// and the result blended as the shader's blend mode says (see material.h).
// RenderCamera draws bands of rows on several threads; each pixel still sees
// the same blends in the same order, so the image is the one a single pass
// gives. Renderers are built (BuildGeometry) on the calling thread only.
class Rasterizer {
 public:
  // Clears the camera's viewport of `target` when its clear flags say so,
  // then draws every renderer the camera sees in sorting order (renderer.h),
  // then calls the camera's onPostRender.
  static void RenderCamera(const Camera& camera, Texture2D& target);

  // The renderers `camera` would draw, in drawing order.
  static std::vector<Renderer*> VisibleRenderers(const Camera& camera);

  // Draws geometry whose vertices are already in target pixels (x, y; z unused),
  // clipped to `clip`.
  static void DrawPixels(const RenderGeometry& geometry, Texture2D& target, const Rect& clip);
  // Draws them in order, in bands of rows on several threads as RenderCamera
  // does: the image is the one drawing them one after another gives.
  static void DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clip);
};

}  // namespace host
