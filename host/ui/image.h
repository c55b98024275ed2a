#pragma once

#include <memory>

#include "host/math/rect.h"
#include "host/render/sprite.h"
#include "host/ui/graphic.h"

namespace host::ui {

// A sprite shown in its rectangle, tinted by its colour; without a sprite a
// plain rectangle of its colour.
//   Simple  the sprite stretched over the rectangle (or, with
//           preserveAspect, the largest rectangle of the sprite's aspect
//           inside it, placed by the pivot).
//   Sliced  nine pieces: the corners of the sprite's border keep their size,
//           the edges stretch along and the centre both ways (not drawn
//           without fillCenter). A border wider than the rectangle shrinks
//           in proportion. A sprite without a border is drawn as Simple.
//   Filled  a part of the sprite, fillAmount (0..1) of it: a band from the
//           left (fillOrigin 0) or right (1) edge, from the bottom (0) or top
//           (1) edge, or a sector of a full turn about the centre starting
//           at the bottom (0), right (1), top (2) or left (3), clockwise or
//           not. preserveAspect applies as for Simple.
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1.0f;
  bool fillClockwise = true;
  int fillOrigin = 0;

  bool BuildGeometry(RenderGeometry& out, const DrawContext& context) override;

 private:
  // The rectangle drawn in: the rectangle, or its part of the sprite's aspect.
  Rect DrawingRect() const;
};

}  // namespace host::ui
