#pragma once

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/data/persistent_event.h"
#include "host/math/vector2.h"
#include "host/ui/canvas.h"
#include "host/ui/canvas_group.h"
#include "host/ui/canvas_scaler.h"
#include "host/ui/graphic.h"
#include "host/ui/image.h"
#include "host/ui/pointer_events.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"

namespace host {
class TypeRegistry;
}

// The interface toolkit: canvases and their rectangles, graphics, and the
// controls the pointer uses. This header gives all of them.
namespace host::ui {

// A control the player can use. The pointer reaches it through the graphics
// on its object and below it (the topmost graphic under the pointer decides
// which control is reached, see EventSystem).
class Selectable : public Component {
 public:
  bool interactable = true;

  // Its own flag and every enabled canvas group above it (its own object
  // included).
  bool IsInteractable() const;

  // The event system made it the selected object, or moved the selection
  // away from it.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  // The click listeners, wired in the file and added by code; a click
  // through the event system raises it when the button is interactable,
  // Press() always does.
  PersistentEvent<> onClick;
  void Press() { onClick.Raise(); }
  void OnPointerClick(PointerEventData&) override {
    if (IsInteractable()) Press();
  }
};

// Registers "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup",
// "Graphic", "Image", "Text", "Selectable", "Button" and "EventSystem" with
// their enumerations ("Canvas.RenderMode", "CanvasScaler.ScaleMode",
// "Image.Type", "Image.FillMethod", "Text.HorizontalWrapMode",
// "Text.VerticalWrapMode", "TextAnchor").
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace host::ui
