#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/math/rect.h"
#include "host/render/renderer.h"
#include "host/render/texture.h"

namespace host {

class Camera;
class CameraFrameSlot;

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
  // A camera keeps the image of its frame after the leading draws that did
  // not change from one frame to the next (the backdrop, the board) and,
  // when the next frame into an image of the same size begins with the same
  // draws (same pixels positions, colours, shaders, clips, textures with the
  // same contentVersion), starts from that image in place of clearing and
  // drawing them again; a frame that differs from the last only in some
  // draws is drawn again only in the boxes round them, where they were and
  // are, over the last picture (and into a target that still holds it but
  // for the interface drawn over it, only those boxes and the interface's
  // are put back). The frame is the one drawing everything gives.
  static void RenderCamera(const Camera& camera, Texture2D& target);
  // The same for a camera whose overlays draw over its picture next (the
  // interface canvases): where the last frame's overlays lay, the picture is
  // put back only as far as they draw anew, and FinishOverlays puts back
  // the rest that no overlay took. Until then nothing else reads or writes
  // the target.
  static void RenderCamera(const Camera& camera, Texture2D& target, bool overlaysFollow);
  static void FinishOverlays(Texture2D& target);
  // Whether cameras use and keep such images (on at start). Off leaves the
  // images kept so far as they are.
  static void SetFrameCache(bool on);
  // Forgets every kept image: the next frame of each camera is drawn whole.
  static void ForgetKeptFrames();
  // How many of the camera's leading draws its kept image holds.
  static std::size_t KeptDraws(const Camera& camera);
  // How many leading draws the image kept in `slot` holds.
  static std::size_t KeptDraws(const CameraFrameSlot& slot);

  // The id of the picture `target` holds as the last kept camera or kept
  // drawing left it: the same id is the same picture, and any other write
  // makes it unknown (0).
  static std::uint64_t PictureIn(const Texture2D& target);
  // Boxes of pixels of `target` (from the bottom left) outside which the
  // picture it holds is the picture `earlier` (a PictureIn id); none when it
  // is that picture, nullopt when how the two differ is not known.
  static std::optional<std::vector<Rect>> ChangedSince(const Texture2D& target, std::uint64_t earlier);

  // The renderers `camera` would draw, in drawing order.
  static std::vector<Renderer*> VisibleRenderers(const Camera& camera);

  // Draws geometry whose vertices are already in target pixels (x, y; z unused),
  // clipped to `clip`.
  static void DrawPixels(const RenderGeometry& geometry, Texture2D& target, const Rect& clip);
  // Draws them in order, in bands of rows on several threads as RenderCamera
  // does: the image is the one drawing them one after another gives.
  static void DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clip);
  // The same for a drawing made again every frame over a camera's picture
  // (a canvas): `slot` keeps the image after its leading draws that did not
  // change, as a camera keeps its own, and the next drawing into the same
  // target starts from it when the picture under it is the one a kept
  // camera (or such a drawing) left there the last time and it begins with
  // the same draws. The image is the one drawing them all gives.
  static void DrawPixels(std::vector<RenderGeometry> geometries, Texture2D& target, const Rect& clip,
                         CameraFrameSlot& slot);
};

}  // namespace host
