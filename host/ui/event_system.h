#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/ui/widgets.h"

namespace host::ui {

// Takes the left mouse button (and finger 0 where touch is simulated by the
// mouse, see host::Input) to the buttons under it: a button is clicked when
// the button goes up over the same reachable button it went down on. The
// last created of several overlapping buttons is the one on top.
class EventSystem : public Component {
 public:
  // The first active event system, or nullptr.
  static EventSystem* Current();

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  // The topmost reachable button whose rectangle holds the point, or nullptr.
  static Button* ButtonAt(const Vector2& position);

  void Update() override;
  // A change in which event systems are active drops the kept current one.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  Ref<Button> pressed_;
  Vector2 pressPosition_;
  Ref<GameObject> selected_;
};

}  // namespace host::ui
