#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"

namespace host {
class TypeRegistry;
}
namespace host::ui {
class RectTransform;
}

// Keeps a thing of the world where the board camera's framing of the level
// shows a rectangle of the screen's canvas, and as large as that rectangle
// (its `size` in world units, kept in proportion, fitted inside). It
// follows the framing's target, not the camera itself, so it slides with
// the board when the board slides in or away.
class CanvasPlace : public host::Component {
 public:
  host::Ref<host::ui::RectTransform> place;
  host::Vector2 size{1.0f, 1.0f};

  void LateUpdate() override;
};

void RegisterCanvasPlaceTypes(host::TypeRegistry& registry);
