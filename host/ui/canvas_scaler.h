#pragma once

#include "host/core/component.h"
#include "host/math/vector2.h"

namespace host::ui {

// Decides the scale of the canvas on its object: how many screen pixels one
// unit of the canvas spans.
//   ConstantPixelSize  scaleFactor, whatever the screen.
//   ScaleWithScreenSize  the screen's size against referenceResolution: the
//     scales of the two sides (screen width / reference width, screen
//     height / reference height), blended by matchWidthOrHeight (0: the
//     width's, 1: the height's) on a logarithmic scale, so a screen twice as
//     wide and half as high as the reference keeps scale 1 at 0.5.
// A reference resolution or scale factor that is not a number above 0 gives
// one warning and scale 1.
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  // Pixels of a sprite that make one canvas unit (a sliced image's border).
  float referencePixelsPerUnit = 100.0f;

  // The scale for a screen of this size in pixels (above 0 on both sides).
  float ScaleFor(const Vector2& screenSize);

 private:
  bool warned_ = false;
};

}  // namespace host::ui
