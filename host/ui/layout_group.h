#pragma once

#include "host/core/component.h"

namespace host::ui {

// Lines up the active children of its object that have a RectTransform in
// one row across the middle of its rectangle, spacing apart, the row centred:
// it sets their anchors to the rectangle's centre and their anchored
// positions; their sizes stay their own. It keeps them lined up every frame,
// so children added or shown later (a panel filling itself) join the row.
class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;

  // Lines the children up now.
  void SetLayoutHorizontal();
  void Update() override { SetLayoutHorizontal(); }
};

}  // namespace host::ui
