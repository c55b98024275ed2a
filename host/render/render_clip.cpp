/*
 * Walks from a renderer's transform up to the root, narrowing one rectangle by each enabled clip
 * met.
 */
#include "host/render/render_clip.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/render/renderer.h"

namespace host {

std::optional<Rect> RenderClip::Of(const Renderer& renderer) {
  std::optional<Rect> clip;
  // Disabled clips count too, so a nonzero count still needs the walk.
  if (existing_ == 0) return clip;
  for (const Transform* t = &renderer.transform(); t != nullptr; t = t->parent()) {
    const RenderClip* own = t->gameObject().GetComponent<RenderClip>();
    if (own == nullptr || !own->enabled()) continue;
    const Rect& r = own->worldRect;
    if (!clip) {
      clip = r;
      continue;
    }
    const float xMin = std::max(clip->XMin(), r.XMin()), yMin = std::max(clip->YMin(), r.YMin());
    // Clips that don't meet leave an empty rectangle, not an inverted one: x 1..4 against 6..9
    // gives 6..6.
    const float xMax = std::max(xMin, std::min(clip->XMax(), r.XMax()));
    const float yMax = std::max(yMin, std::min(clip->YMax(), r.YMax()));
    clip = Rect::MinMaxRect(xMin, yMin, xMax, yMax);
  }
  return clip;
}

}  // namespace host
