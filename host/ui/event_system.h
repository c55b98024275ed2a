#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/ui/canvas.h"
#include "host/ui/widgets.h"

namespace host::ui {

// Takes the left mouse button (and finger 0 where touch is simulated by the
// mouse, see host::Input) to the interface. The pointer reaches the topmost
// graphic under it that is a raycast target (canvas.h: the one drawn last,
// through canvas groups that block raycasts), and through it the first
// enabled button on that graphic's object or above it. A button is clicked
// when the mouse button goes up over the same button it went down on, the
// pointer has not moved by the drag threshold or more in between (that is a
// drag), and the button is interactable. A graphic over a button hides it
// from the pointer, even when the graphic belongs to no control.
class EventSystem : public Component {
 public:
  // Pixels the pointer moves while pressed before the press is a drag.
  int pixelDragThreshold = 10;

  // The first active event system, or nullptr.
  static EventSystem* Current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // The graphics under the screen point, topmost first: the screen's
  // canvases from the last drawn.
  static std::vector<RaycastResult> RaycastAll(const Vector2& screenPosition);
  // Whether the pointer is over a graphic of the interface.
  bool IsPointerOverGameObject() const;
  // The pointer is over the interface of the current event system; false
  // without one. Board input and the framework camera share this test.
  static bool IsPointerOverUI();
  // The button the pointer reaches at the point, or nullptr.
  static Button* ButtonAt(const Vector2& screenPosition);

  void Update() override;
  // A change in which event systems are active drops the kept current one.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<Button> pressed_;
  Vector2 pressPosition_;
  bool dragging_ = false;
  Ref<GameObject> selected_;
};

}  // namespace host::ui
