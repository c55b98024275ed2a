/*
 * Picks the enabled overlays whose camera pointer equals the given one, nullptr included, and
 * sorts them by order.
 */
#include "host/render/overlay_renderer.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/object.h"

namespace host {

std::vector<OverlayRenderer*> OverlayRenderer::ForCamera(const Camera* camera) {
  std::vector<OverlayRenderer*> found;
  for (OverlayRenderer* o : Object::FindObjectsOfType<OverlayRenderer>())
    if (o->enabled() && o->overlayCamera() == camera) found.push_back(o);
  // Stability matters: overlays of equal order stay as the search returned them.
  std::stable_sort(found.begin(), found.end(),
                   [](const OverlayRenderer* a, const OverlayRenderer* b) { return a->overlayOrder() < b->overlayOrder(); });
  return found;
}

}  // namespace host
