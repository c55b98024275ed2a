/*
 * Turns the left mouse button into pointer events on interface objects, once per Update. Press
 * finds the targets and stores them in pointer_ and clickTarget_; Move and Release deliver to
 * those stored targets, so a drag still reaches its handler after the pointer has left it.
 * RaycastAll supplies the hits, topmost first, and Current serves a static ref that the enable,
 * disable and destroy hooks of every instance clear.
 */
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

// Enabling has to clear the ref too: a system created earlier may come back while a later one is
// kept, and the earlier one must then be found again.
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
  // Just the topmost hit counts, so a button under an unrelated graphic is not found. A button
  // that is not interactable can still be returned.
  if (hits.empty()) return nullptr;
  for (const Transform* t = &hits.front().gameObject().transform(); t; t = t->parent()) {
    for (Button* button : t->gameObject().GetComponents<Button>())
      if (button->isActiveAndEnabled()) return button;
  }
  return nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (object == selected_.get()) return;
  Ref<GameObject> old = selected_;
  // Set before any handler runs, so a deselect handler asking for the selection gets the new
  // object, and one selecting it again returns at once.
  selected_ = object;
  if (GameObject* o = old.get())
    for (Selectable* s : o->GetComponents<Selectable>()) s->OnDeselect();
  // A deselect handler may have moved the selection on.
  if (object == nullptr || selected_.get() != object) return;
  for (Selectable* s : object->GetComponents<Selectable>()) s->OnSelect();
}

namespace {
// The first active and enabled selectable from the object up.
Selectable* SelectableAbove(GameObject* over) {
  for (Transform* t = over ? &over->transform() : nullptr; t; t = t->parent())
    for (Selectable* s : t->gameObject().GetComponents<Selectable>())
      if (s->isActiveAndEnabled()) return s;
  return nullptr;
}

// Calls the object's handler H, when it still has one.
template <class H, class F>
void Tell(const Ref<GameObject>& target, F&& call) {
  if (GameObject* object = target.get())
    if (H* handler = HandlerOn<H>(*object)) call(*handler);
}
}  // namespace

void EventSystem::Press(GameObject* over) {
  pressed_ = true;
  moved_ = false;
  pointer_.pressPosition = pointer_.position;
  pointer_.delta = Vector2();
  pointer_.dragging = false;
  GameObject* down = HandlerObject<IPointerDownHandler>(over);
  GameObject* click = HandlerObject<IPointerClickHandler>(over);
  // When a button without a down handler sits in a parent that has one, the parent becomes
  // pointerPress and the button stays the click target. With no down handler at all, the click
  // object stands in and can still hear OnPointerUp.
  pointer_.pointerPress = down ? down : click;
  pointer_.pointerDrag = HandlerObject<IDragHandler>(over);
  clickTarget_ = click;
  Selectable* selectable = SelectableAbove(over);
  // Handlers can run from here on and may destroy objects, so every lookup through over comes
  // before this call.
  SetSelectedGameObject(selectable && selectable->IsInteractable() ? &selectable->gameObject() : nullptr);
  pointer_.selectedObject = selected_;
  Tell<IPointerDownHandler>(pointer_.pointerPress, [this](IPointerDownHandler& h) { h.OnPointerDown(pointer_); });
}

void EventSystem::Move() {
  if (!moved_) {
    const float threshold = static_cast<float>(pixelDragThreshold);
    // Compares squares, which needs no root. With a threshold of 10, a move of (6, 7) gives 85,
    // under 100, and can still click; (0, 11) gives 121 and cannot. moved_ then holds until the
    // next press, even if the pointer returns.
    moved_ = pixelDragThreshold > 0 && (pointer_.position - pointer_.pressPosition).SqrMagnitude() >= threshold * threshold;
  }
  if (moved_ && !pointer_.dragging && pointer_.pointerDrag) {
    pointer_.dragging = true;
    Tell<IBeginDragHandler>(pointer_.pointerDrag, [this](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    // The frame a drag begins is a drag step too.
    Tell<IDragHandler>(pointer_.pointerDrag, [this](IDragHandler& h) { h.OnDrag(pointer_); });
    return;
  }
  if (pointer_.dragging && pointer_.delta.SqrMagnitude() > 0.0f)
    Tell<IDragHandler>(pointer_.pointerDrag, [this](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(GameObject* over) {
  pressed_ = false;
  Tell<IPointerUpHandler>(pointer_.pointerPress, [this](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
  Ref<GameObject> click = clickTarget_;
  clickTarget_.reset();
  // Compares handler objects, not graphics: a release over another child of the same click handler
  // still clicks.
  if (click && !moved_ && HandlerObject<IPointerClickHandler>(over) == click.get())
    Tell<IPointerClickHandler>(click, [this](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
  if (pointer_.dragging) {
    Tell<IEndDragHandler>(pointer_.pointerDrag, [this](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    pointer_.dragging = false;
  }
  pointer_.pointerPress.reset();
  pointer_.pointerDrag.reset();
}

void EventSystem::Update() {
  const Vector2 position = Pointer();
  pointer_.eventSystem = this;
  pointer_.button = 0;
  pointer_.position = position;
  // The first frame has no earlier position, so its delta is zero rather than a jump from the
  // initial lastPosition_.
  pointer_.delta = seen_ ? position - lastPosition_ : Vector2();
  lastPosition_ = position;
  seen_ = true;
  const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
  if (!down && !up && !pressed_) return;
  const std::vector<RaycastResult> hits = RaycastAll(position);
  pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
  GameObject* over = hits.empty() ? nullptr : &hits.front().gameObject();
  // Handlers may destroy what the pointer is over: hold it by a checked ref.
  Ref<GameObject> overRef = over;
  // A press whose release this system missed (it was off) ends first.
  if (down && pressed_) Release(nullptr);
  if (down) Press(over);
  // Runs before Release, so movement first seen in the release frame counts: with a threshold of
  // 10, a press at (20, 20) let go at (20, 150) is no click.
  if (pressed_) Move();
  pointer_.selectedObject = selected_;
  if (up && pressed_) Release(overRef.get());
  pointer_.pointerCurrentRaycast = RaycastResult{};
}

}  // namespace host::ui
