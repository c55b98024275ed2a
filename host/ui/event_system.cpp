#include "host/ui/event_system.h"

#include "host/core/transform.h"
#include "host/input/input.h"
#include "host/ui/graphic.h"

namespace host::ui {

namespace {
Vector2 Pointer() {
  const Vector3 mouse = Input::MousePosition();
  return {mouse.x, mouse.y};
}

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

std::vector<RaycastResult> EventSystem::RaycastAll(const Vector2& screenPosition) {
  std::vector<RaycastResult> hits;
  const std::vector<Canvas*> canvases = Canvas::ScreenCanvases();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) (*it)->Raycast(screenPosition, hits);
  return hits;
}

bool EventSystem::IsPointerOverGameObject() const { return !RaycastAll(Pointer()).empty(); }

bool EventSystem::IsPointerOverUI() {
  const EventSystem* events = Current();
  return events != nullptr && events->IsPointerOverGameObject();
}

Button* EventSystem::ButtonAt(const Vector2& screenPosition) {
  const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
  if (hits.empty()) return nullptr;
  for (const Transform* t = &hits.front().gameObject().transform(); t; t = t->parent()) {
    for (Button* button : t->gameObject().GetComponents<Button>())
      if (button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

void EventSystem::Update() {
  const Vector2 position = Pointer();
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = ButtonAt(position);
    pressPosition_ = position;
    dragging_ = false;
    if (Button* b = pressed_.get(); b && b->IsInteractable()) selected_ = &b->gameObject();
  }
  if (pressed_ && !dragging_) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    dragging_ = (position - pressPosition_).SqrMagnitude() >= threshold * threshold && pixelDragThreshold > 0;
  }
  if (!Input::GetMouseButtonUp(0)) return;
  Ref<Button> pressed = pressed_;
  pressed_.reset();
  Button* button = pressed.get();
  if (button == nullptr || dragging_ || ButtonAt(position) != button || !button->IsInteractable()) return;
  button->Press();
}

}  // namespace host::ui
