#pragma once

#include <array>

#include "host/core/component.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

// The screen layout's rectangle of an object: where the layout placed it
// (anchoredPosition, relative to its anchor in the parent) and its size, in
// the object's local units around the pivot. The play screen's layout
// writes these; the field area reads them.
class UiRect : public host::Component {
 public:
  host::Vector2 anchoredPosition;
  host::Vector2 size;
  // 0..1 over the rectangle; the transform's position stands at the pivot.
  host::Vector2 pivot{0.5f, 0.5f};

  // World corners: bottom left, top left, top right, bottom right.
  std::array<host::Vector3, 4> GetWorldCorners() const;
};
