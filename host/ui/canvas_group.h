#pragma once

#include "host/core/component.h"

namespace host::ui {

// Groups the interface elements below it (itself included): its alpha
// multiplies what they draw, a group that is not interactable makes every
// control below it not interactable, and a group that does not block
// raycasts lets the pointer through every graphic below it to what lies
// underneath. Groups above one another combine.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace host::ui
