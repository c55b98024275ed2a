#include "host/ui/event_system.h"

#include "host/input/input.h"

namespace host::ui {

namespace {
// Asked for every frame by the board's input: kept until an event system
// is enabled, disabled or destroyed, when the first active one is found again.
Ref<EventSystem>& Kept() {
  static Ref<EventSystem> kept;
  return kept;
}
}  // namespace

EventSystem* EventSystem::Current() {
  EventSystem* current = Kept().get();
  if (current == nullptr || !current->gameObject().activeInHierarchy()) {
    current = Object::FindObjectOfType<EventSystem>();
    Kept() = current;
  }
  return current;
}

void EventSystem::OnEnable() { Kept().reset(); }
void EventSystem::OnDisable() { Kept().reset(); }
void EventSystem::OnDestroy() { Kept().reset(); }

Button* EventSystem::ButtonAt(const Vector2& position) {
  Button* top = nullptr;
  for (Button* button : Object::FindObjectsOfType<Button>()) {
    if (button->IsReachable() && button->rect.Contains(position)) top = button;
  }
  return top;
}

void EventSystem::Update() {
  const Vector3 mouse = Input::MousePosition();
  const Vector2 position(mouse.x, mouse.y);
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = ButtonAt(position);
    pressPosition_ = position;
    if (Button* b = pressed_.get()) selected_ = &b->gameObject();
  }
  if (!Input::GetMouseButtonUp(0)) return;
  Ref<Button> pressed = pressed_;
  pressed_.reset();
  Button* button = pressed.get();
  if (button == nullptr || ButtonAt(position) != button) return;
  button->Press();
}

}  // namespace host::ui
