/*
 * Works out the rectangle's local edges from its pivot and size, then transforms the four corners
 * to world space.
 */
#include "match3/field/ui_rect.h"

#include "host/core/transform.h"

std::array<host::Vector3, 4> UiRect::GetWorldCorners() const {
  // Size 100 by 40 with a centred pivot gives left -50, bottom -20, right 50 and top 20.
  const float left = -pivot.x * size.x;
  const float bottom = -pivot.y * size.y;
  const float right = left + size.x;
  const float top = bottom + size.y;
  const host::Transform& t = transform();
  return {t.TransformPoint({left, bottom, 0.0f}), t.TransformPoint({left, top, 0.0f}),
          t.TransformPoint({right, top, 0.0f}), t.TransformPoint({right, bottom, 0.0f})};
}
