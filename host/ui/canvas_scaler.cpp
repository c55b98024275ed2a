/*
 * Computes a canvas's scale from the screen size, after checking only the settings the chosen mode
 * uses.
 */
#include "host/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "host/core/log.h"

namespace host::ui {

namespace {
bool AboveZero(float v) { return std::isfinite(v) && v > 0.0f; }
}  // namespace

float CanvasScaler::ScaleFor(const Vector2& screenSize) {
  // Both causes share warned_, which is never reset, so a second, different bad setting falls back
  // silently.
  auto fallback = [&](const char* what) {
    if (!warned_) Log::Warning(std::string("CanvasScaler: ScaleFor: ") + what + " of " + name() + "; scale 1 is used");
    warned_ = true;
    return 1.0f;
  };
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return AboveZero(scaleFactor) ? scaleFactor : fallback("the scale factor is not a number above 0");
  if (!AboveZero(referenceResolution.x) || !AboveZero(referenceResolution.y))
    return fallback("the reference resolution is not two numbers above 0");
  // NaN would pass through clamp, so a match that isn't finite counts as 0.
  const float match = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
  const float byWidth = std::log2(screenSize.x / referenceResolution.x);
  const float byHeight = std::log2(screenSize.y / referenceResolution.y);
  // For 1600 x 600 against 800 x 600 at match 0.5, logs 1 and 0 blend to 0.5, giving about 1.41.
  return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace host::ui
