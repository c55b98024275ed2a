#pragma once

#include <vector>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/ui/canvas.h"
#include "host/ui/pointer_events.h"
#include "host/ui/widgets.h"

namespace host::ui {

// Takes the left mouse button (and finger 0 where touch is simulated by the
// mouse, see host::Input) to the interface. The pointer reaches the topmost
// graphic under it that is a raycast target (canvas.h: the one drawn last,
// through canvas groups that block raycasts); a graphic over a control
// hides it from the pointer, even when the graphic belongs to no control.
// From that graphic's object up through its parents the event system finds
// the handlers of pointer_events.h:
//   press    the down handler hears OnPointerDown; the first selectable
//            reached becomes the selected object when interactable (else
//            nothing is selected).
//   moving   once the pointer has moved by the drag threshold or more from
//            where it went down (a threshold of 0 or less never drags), the
//            press is a drag: the drag handler found at the press hears
//            OnBeginDrag, then OnDrag each frame the pointer moves.
//   release  the object that took the press hears OnPointerUp; the click
//            handler of the press hears OnPointerClick when the pointer is
//            over that same handler and the press never became a drag; a
//            drag hears OnEndDrag.
// A button clicks when it is interactable (Button::OnPointerClick).
class EventSystem : public Component {
 public:
  // Pixels the pointer moves while pressed before the press is a drag.
  int pixelDragThreshold = 10;

  // The first active event system, or nullptr.
  static EventSystem* Current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  // The selectables of the old object hear OnDeselect, those of the new one
  // OnSelect; selecting the selected object again tells nobody.
  void SetSelectedGameObject(GameObject* object);
  // The pointer as last seen (between frames: the last press's data).
  const PointerEventData& pointer() const { return pointer_; }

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
  void Press(GameObject* over);
  void Move();
  void Release(GameObject* over);

  PointerEventData pointer_;
  bool pressed_ = false;
  // The press has moved by the threshold: it clicks nothing.
  bool moved_ = false;
  Ref<GameObject> clickTarget_;
  Vector2 lastPosition_;
  bool seen_ = false;
  Ref<GameObject> selected_;
};

}  // namespace host::ui
