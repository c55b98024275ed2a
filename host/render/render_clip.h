#pragma once

#include <optional>

#include "host/core/component.h"
#include "host/math/rect.h"

namespace host {

class Renderer;

// A window onto part of the world: the renderers on its object and below it
// draw only what falls inside `worldRect` (world x and y), as a board shows
// only the rows in play. An inner clip cuts what an outer one lets through.
class RenderClip : public Component {
 public:
  RenderClip() { ++existing_; }
  // A copy would not be counted among the clips that exist.
  RenderClip(const RenderClip&) = delete;
  ~RenderClip() override { --existing_; }

  Rect worldRect;

  // The world rectangle that limits what the renderer draws: the overlap of
  // every enabled clip on its object and above; none when no clip holds it.
  static std::optional<Rect> Of(const Renderer& renderer);

 private:
  // Every renderer asks every frame, and most scenes have no clip at all.
  static inline int existing_ = 0;
};

}  // namespace host
