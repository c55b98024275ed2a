#pragma once

#include <string>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/data/persistent_event.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
class TypeRegistry;
}

namespace host::ui {

class EventSystem;

// What a pointer action carries to the controls it reaches.
struct PointerEventData {
  Ref<EventSystem> eventSystem;
  Vector2 position;
  Vector2 pressPosition;
  int button = 0;
  // The object the event system treats as selected for this event.
  Ref<GameObject> selectedObject;
};

// Groups the controls below it: its alpha multiplies theirs, and a group
// that is not interactable (or does not block raycasts) makes every control
// below it unreachable.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A control the player can use. Its screen rectangle (pixels from the
// bottom left corner) is where the pointer reaches it.
class Selectable : public Component {
 public:
  bool interactable = true;
  Rect rect;

  // Its own flag and every canvas group above it (itself included).
  bool IsInteractable() const;
  // Active, enabled, interactable and not under a group that blocks nothing.
  bool IsReachable() const;
};

class Button : public Selectable {
 public:
  // The click listeners, wired in the file and added by code; a press
  // through the event system raises it when the button is interactable,
  // Press() always does.
  PersistentEvent<> onClick;
  void Press() { onClick.Raise(); }
};

class Text : public Component {
 public:
  std::string text;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class Image : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string sprite;  // the picture's resource name; empty: a plain rectangle
};

// Registers "Selectable", "Button", "Text", "Image", "CanvasGroup" and "EventSystem".
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace host::ui
