#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/render/texture.h"

namespace host {

class Camera;

// Base of the components that draw over a camera's image, or over the whole
// screen, instead of among a camera's renderers: the interface canvases.
// Display draws the overlays of a camera right after that camera, and the
// screen's overlays after every camera, each group in increasing
// overlayOrder() (creation order among equals). Drawn when enabled on an
// active object.
class OverlayRenderer : public Component {
 public:
  // The camera whose image this draws over; nullptr: over the screen.
  virtual const Camera* overlayCamera() const = 0;
  virtual int overlayOrder() const = 0;
  // Draws into `target`, which has `scale` pixels per screen pixel along
  // each axis (a screenshot at a multiple of the screen size).
  virtual void RenderOverlay(Texture2D& target, int scale) = 0;

  // The overlays drawn over the camera's image (nullptr: over the screen),
  // in drawing order.
  static std::vector<OverlayRenderer*> ForCamera(const Camera* camera);
};

}  // namespace host
