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

// Stacks the active children that have a RectTransform in one column from
// the top of its rectangle down, spacing apart, each stretched across its
// width (their heights stay their own). Kept up every frame like the row.
class VerticalLayoutGroup : public Component {
 public:
  float spacing = 0.0f;

  void SetLayoutVertical();
  void Update() override { SetLayoutVertical(); }
};

}  // namespace host::ui
