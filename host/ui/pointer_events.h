#pragma once

#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/ui/canvas.h"

// What the event system tells the interface about the pointer, and the
// handler interfaces a component implements to hear it. A component takes
// an event by deriving from the interface; the event system gives each
// event to the first object, from the graphic under the pointer up through
// its parents, with an active and enabled component that implements it.
namespace host::ui {

class EventSystem;

// One pointer's state, kept by the event system from press to release and
// handed to every handler it calls.
struct PointerEventData {
  Ref<EventSystem> eventSystem;
  // Screen pixels, (0, 0) the bottom left.
  Vector2 position;
  // Where the current (or last) press went down.
  Vector2 pressPosition;
  // How far the pointer moved since the previous frame.
  Vector2 delta;
  int button = 0;
  // The object the event system treats as selected for this event.
  Ref<GameObject> selectedObject;
  // The topmost graphic under the pointer this frame (graphic null when the
  // pointer is over nothing); its pointers hold for the call only.
  RaycastResult pointerCurrentRaycast;
  // The object that took the press (its down handler, else its click
  // handler) and the one that takes the drags of this press.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  // Between begin-drag and end-drag.
  bool dragging = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

// Heard by the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

// A press released over the same handler without becoming a drag.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// The press moved by the drag threshold: heard once by the drag target.
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

// Each frame the pointer moves during a drag. Implementing it is what makes
// an object a drag target.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

// The release that ends a drag, wherever it happens.
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

// The first active and enabled component of the object implementing H.
template <class H>
H* HandlerOn(GameObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  for (Component* c : object.GetComponents<Component>())
    if (H* h = dynamic_cast<H*>(c); h && c->isActiveAndEnabled()) return h;
  return nullptr;
}

// The object, from `start` up through its parents, that handles H.
template <class H>
GameObject* HandlerObject(GameObject* start) {
  for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
    if (HandlerOn<H>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

}  // namespace host::ui
