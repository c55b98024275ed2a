/*
 * Turns pointer, keyboard and code input into control values and shows them by moving anchors,
 * enabling a graphic or writing a label. The notifying setters of the slider, toggle, input field
 * and scrollbar share one path: bring the input into range where there is one, return if nothing
 * changed, store, redraw, then raise the event, so a listener finds the control already up to
 * date. The scroll view works across frames instead: its drag handlers move the content, and
 * LateUpdate derives speed and glide from that movement, then writes the scrollbars. Their change
 * events lead back into OnScrollbar, and settingBars_ breaks that loop.
 */
#include "host/ui/controls.h"

#include <array>
#include <cmath>

#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/text/utf.h"
#include "host/core/time.h"
#include "host/input/input.h"
#include "host/ui/event_system.h"

namespace host::ui {

// Orders the two ends first, so a range given backwards (minValue 10, maxValue 0) still clamps to
// 0 to 10. NaN becomes the low end: it compares unequal even to itself, so a stored NaN would
// defeat the no-change test in SetValue.
float Slider::Clamped(float v) const {
  float lo = Mathf::Min(minValue, maxValue);
  float hi = Mathf::Max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = Mathf::Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
  v = Clamped(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

// Works through anchors, which are shares of the parent's size, so the parts keep their place when
// the parent is resized. With a range of 0 to 10 and a value of 6 the fill spans 0 to 0.6 and the
// handle sits at 0.6. The y anchors are passed back unchanged.
void Slider::UpdateVisuals() {
  // The range fields are public and may change after the value was stored, which can leave the
  // value outside them; the clamp keeps the parts within their parent.
  const float t = Mathf::Clamp01(normalizedValue());
  if (RectTransform* fill = fillRect.get()) {
    fill->SetAnchorMin({0.0f, fill->anchorMin().y});
    fill->SetAnchorMax({t, fill->anchorMax().y});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->SetAnchorMin({t, handle->anchorMin().y});
    handle->SetAnchorMax({t, handle->anchorMax().y});
  }
}

void Slider::SetFromPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  const RectTransform* area = GetComponent<RectTransform>();
  // The handle comes last so that its parent overrides the fill's when both have one with a
  // RectTransform.
  for (const RectTransform* part : {fillRect.get(), handleRect.get()}) {
    const Transform* parent = part ? part->transform().parent() : nullptr;
    if (const RectTransform* above = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr)
      area = above;
  }
  Vector2 local;
  if (area == nullptr || !ScreenPointToLocalPoint(area->transform(), data.position, local)) return;
  const Rect r = area->rect();
  // Written as a negation so that a NaN width is turned away along with zero and negative ones
  // before the division below.
  if (!(r.width > 0.0f)) return;
  // The local x is measured from the rectangle's own left edge, which need not be 0. With r.x -50,
  // width 100 and the pointer at local x 0 the share is 0.5, which on a range of 0 to 10 gives 5.
  SetValue(Mathf::Lerp(minValue, maxValue, Mathf::Clamp01((local.x - r.x) / r.width)));
}

void Slider::OnPointerDown(PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(PointerEventData& data) { SetFromPointer(data); }

// An empty range reads as 0 instead of dividing by zero. A backwards range works too, since both
// differences change sign: from 10 to 0, a value of 10 gives 0 and a value of 0 gives 1.
float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  UpdateVisuals();
  // Switching the others off cannot come back here, because this branch needs on to be true. Their
  // events are raised before this toggle's own, so a listener on this one already finds the rest
  // of the group off.
  if (on && group)
    for (Toggle* other : Object::FindObjectsOfTypeAll<Toggle>())
      if (other != this && other->group.get() == group.get()) other->SetIsOn(false);
  onValueChanged.Raise(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  UpdateVisuals();
}

void Toggle::UpdateVisuals() {
  if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // The group's rule is applied to clicks alone; a SetIsOn(false) from code can still leave the
  // group with none on.
  if (isOn_ && group && !group->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

// The limit counts code points, not bytes, so a cut cannot split a UTF-8 sequence. The comparison
// uses the cut text: typing into a full field changes nothing and raises no event. A limit of zero
// or less leaves the text whole.
void InputField::SetText(const std::string& value) {
  std::string cut = value;
  if (characterLimit > 0) cut = text::SubstringByCodePoints(value, 0, static_cast<size_t>(characterLimit));
  if (cut == text_) return;
  text_ = cut;
  ShowText();
  onValueChanged.Raise(text_);
}

// Counts code points so that a character stored in several bytes shows as one asterisk.
std::string InputField::DisplayedText() const {
  if (contentType != ContentType::Password) return text_;
  return std::string(text::Utf8ToCodePoints(text_).size(), '*');
}

void InputField::ShowText() {
  if (Text* label = textComponent.get()) label->text = DisplayedText();
}

void InputField::ActivateInputField() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(&gameObject());
  // Set here as well as in OnSelect, so the field also gets the focus when there is no current
  // event system.
  focused_ = true;
}

// The focus goes first: if clearing the selection leads to OnDeselect, Unfocus finds the flag
// already down and the edit ends once. The selection is cleared only while it is still this
// object, so one that an onEndEdit listener has just moved elsewhere is kept.
void InputField::DeactivateInputField() {
  Unfocus();
  EventSystem* events = EventSystem::Current();
  if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
  if (isActiveAndEnabled() && IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() { Unfocus(); }
void InputField::OnDisable() { Unfocus(); }

void InputField::Unfocus() {
  if (!focused_) return;
  // Lowered before the event, so a listener that deactivates the field again does not raise a
  // second one.
  focused_ = false;
  EndEdit();
}

// Gathers the frame's keys into one new text and hands it over in a single SetText, so several
// characters in one frame raise one change event. A frame without input passes the same text,
// which SetText normally drops as unchanged.
void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  std::u32string typed = text::Utf8ToCodePoints(text_);
  // Backspace acts on the text from before this frame: with "ab" in the field, Backspace and a
  // typed "c" in the same frame give "ac".
  if (Input::GetKeyDown(KeyCode::Backspace) && !typed.empty()) typed.pop_back();
  for (char32_t c : text::Utf8ToCodePoints(Input::InputString()))
    if (c >= 0x20 && c != 0x7f) typed.push_back(c);
  SetText(text::CodePointsToUtf8(typed));
  // Checked after SetText so that the end event carries characters typed in the same frame as
  // Return.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void Scrollbar::SetValue(float v) {
  v = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Raise(value_);
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = std::isnan(v) ? 0.0f : Mathf::Clamp01(v);
  UpdateVisuals();
}

// NaN counts as full size, as for content that all fits. The value stays as it is and no event is
// raised; only the handle is redrawn.
void Scrollbar::SetSize(float v) {
  size_ = std::isnan(v) ? 1.0f : Mathf::Clamp01(v);
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (handle == nullptr) return;
  const int axis = direction == Direction::BottomToTop ? 1 : 0;
  // The value runs over the room the handle leaves free, so the handle stays inside the bar at
  // both ends. With size 0.25, value 0.5 spans 0.375 to 0.625 and value 1 spans 0.75 to 1.
  const float lo = value_ * (1.0f - size_);
  Vector2 min = handle->anchorMin(), max = handle->anchorMax();
  min[axis] = lo;
  max[axis] = lo + size_;
  handle->SetAnchorMin(min);
  handle->SetAnchorMax(max);
}

void Scrollbar::SetFromPointer(const PointerEventData& data) {
  if (!IsInteractable()) return;
  const RectTransform* area = GetComponent<RectTransform>();
  const Transform* parent = handleRect ? handleRect->transform().parent() : nullptr;
  if (const RectTransform* above = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr) area = above;
  Vector2 local;
  if (area == nullptr || !ScreenPointToLocalPoint(area->transform(), data.position, local)) return;
  const Rect r = area->rect();
  const int axis = direction == Direction::BottomToTop ? 1 : 0;
  const float start = axis == 0 ? r.x : r.y, length = axis == 0 ? r.width : r.height;
  // The handle's middle goes under the pointer; a handle as long as the bar cannot move.
  const float travel = length * (1.0f - size_);
  if (!(travel > 0.0f)) return;
  // Inverts the placing in UpdateVisuals for the handle's middle. On a bar of length 100 starting
  // at 0 with size 0.2, travel is 80, and a pointer at 50 gives (50 - 0 - 10) / 80 = 0.5. Pointers
  // within half a handle of an end clamp to 0 or 1.
  SetValue(Mathf::Clamp01((local[axis] - start - length * size_ / 2.0f) / travel));
}

void Scrollbar::OnPointerDown(PointerEventData& data) { SetFromPointer(data); }

void Scrollbar::OnDrag(PointerEventData& data) { SetFromPointer(data); }

Vector2 ScrollRect::VisibleShare() const {
  const RectTransform* view = viewport.get();
  if (view == nullptr) view = GetComponent<RectTransform>();
  const RectTransform* inner = content.get();
  if (view == nullptr || inner == nullptr) return Vector2::One();
  const Rect seen = view->rect();
  const Rect all = inner->rect();
  // Content without extent counts as fully visible, which also avoids dividing by zero.
  auto share = [](float s, float a) { return a <= 0.0f ? 1.0f : Mathf::Clamp01(s / a); };
  return {share(seen.width, all.width), share(seen.height, all.height)};
}

RectTransform* ScrollRect::View() const {
  RectTransform* view = viewport.get();
  return view ? view : GetComponent<RectTransform>();
}

// Brings the content's rectangle into the view's local space through world space, so the content's
// position and scale are included. Neither output is written when it returns false, and true also
// means that content is set, which SetNormalizedPositionAlong relies on when it dereferences it.
bool ScrollRect::Bounds(Rect& view, Rect& all) const {
  const RectTransform* seen = View();
  const RectTransform* inner = content.get();
  if (seen == nullptr || inner == nullptr) return false;
  view = seen->rect();
  const std::array<Vector3, 4> corners = inner->GetWorldCorners();
  const Vector3 a = seen->transform().InverseTransformPoint(corners[0]);
  const Vector3 b = seen->transform().InverseTransformPoint(corners[2]);
  // Sorting the two opposite corners gives a positive width and height even when the content is
  // mirrored against the view.
  all = Rect::MinMaxRect(Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y));
  return true;
}

// Divides how far the view's low edge lies past the content's by the length that is out of sight.
// A view from -50 to 50 on content from -250 to 250 gives (-50 + 250) / (500 - 100) = 0.5.
Vector2 ScrollRect::NormalizedPosition() const {
  Rect view, all;
  if (!Bounds(view, all)) return Vector2();
  auto along = [](float viewMin, float viewSize, float allMin, float allSize) {
    return allSize > viewSize ? Mathf::Clamp01((viewMin - allMin) / (allSize - viewSize)) : 0.0f;
  };
  return {along(view.x, view.width, all.x, all.width), along(view.y, view.height, all.y, all.height)};
}

float ScrollRect::horizontalNormalizedPosition() const {
  Rect view, all;
  if (!Bounds(view, all) || all.width <= view.width) return 0.0f;
  return (view.x - all.x) / (all.width - view.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalizedPositionAlong(0, position); }

void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalizedPositionAlong(1, position); }

void ScrollRect::SetNormalizedPositionAlong(int axis, float position) {
  Rect view, all;
  if (!Bounds(view, all)) return;
  const float viewMin = axis == 0 ? view.x : view.y;
  const float viewSize = axis == 0 ? view.width : view.height;
  const float allMin = axis == 0 ? all.x : all.y;
  const float allSize = axis == 0 ? all.width : all.height;
  if (allSize <= viewSize) return;
  // Content and view share units: it is the view's child.
  const float wantedMin = viewMin - position * (allSize - viewSize);
  RectTransform& inner = *content;
  Vector2 at = inner.anchoredPosition();
  // Adds the difference to the current position instead of setting an absolute one, so the
  // content's anchors and pivot need not be known.
  at[axis] += wantedMin - allMin;
  inner.SetAnchoredPosition(at);
}

// The pointer in the units the content is placed in (its parent's).
bool ScrollRect::PointerInView(const Vector2& screenPoint, Vector2& local) const {
  const RectTransform* inner = content.get();
  const Transform* parent = inner ? inner->transform().parent() : nullptr;
  return parent != nullptr && ScreenPointToLocalPoint(*parent, screenPoint, local);
}

// From where the press went down, so the content stays under the finger.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
  // When the press point cannot be placed, the drag does not start: OnDrag then ignores the moves
  // and OnEndDrag raises nothing.
  if (!PointerInView(data.pressPosition, pointerStart_)) return;
  contentStart_ = content->anchoredPosition();
  // Starts the speed measurement here, so movement from before the drag does not count into it.
  lastContent_ = contentStart_;
  StopMovement();
  dragging_ = true;
}

// Sets the content to `from` plus the held offset and returns where it ends up. An axis that is
// switched off keeps its current position, and held stays true for it, as it does where the
// content fits or the bounds cannot be had.
Vector2 ScrollRect::MoveHeld(const Vector2& from, const Vector2& offset, bool held[2]) {
  held[0] = held[1] = true;
  RectTransform& inner = *content;
  const Vector2 was = inner.anchoredPosition();
  Rect view, all;
  // Bounds as the content would stand at `from`, then held in the view
  // along each axis (content and view share units: it is the view's child).
  inner.SetAnchoredPosition(from);
  if (!Bounds(view, all)) {
    inner.SetAnchoredPosition(was);
    return was;
  }
  auto hold = [](float start, float wanted, float viewMin, float viewSize, float allMin, float allSize, bool& stopped) {
    if (allSize <= viewSize) return start;
    // These offsets bring the content's far edge to the view's far edge and its near edge to the
    // near edge. For a view from -50 to 50 and content from -250 to 250 they are -200 and 200, so
    // a wanted 300 becomes 200 and counts as stopped.
    const float lo = (viewMin + viewSize) - (allMin + allSize), hi = viewMin - allMin;
    const float offset = Mathf::Clamp(wanted, lo, hi);
    stopped = offset != wanted;
    return start + offset;
  };
  Vector2 to = was;
  if (horizontal) to.x = hold(from.x, offset.x, view.x, view.width, all.x, all.width, held[0]);
  if (vertical) to.y = hold(from.y, offset.y, view.y, view.height, all.y, all.height, held[1]);
  inner.SetAnchoredPosition(to);
  return to;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 now;
  if (!dragging_ || !PointerInView(data.position, now)) return;
  // Before the move, so a listener's first call sees where the drag began.
  onDrag.Raise();
  // Tested again because a listener of the event above may have removed the content.
  if (!content) return;
  bool held[2];
  // Uses the whole offset since the press, not the step since the last event, so rounding does not
  // add up. After overshooting an end, the content stays there until the pointer has come back as
  // far.
  MoveHeld(contentStart_, now - pointerStart_, held);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  const bool wasDragging = dragging_;
  dragging_ = false;
  // With inertia the speed is left standing, and LateUpdate takes it up as the glide.
  if (!inertia) StopMovement();
  if (wasDragging) onEndDrag.Raise();
}

void ScrollRect::OnPointerClick(PointerEventData&) { onClick.Raise(); }

// The bars have to be assigned before this runs for their changes to move the content; this is the
// one place where they are connected.
void ScrollRect::Start() {
  if (content) lastContent_ = content->anchoredPosition();
  // A bar's value set by the player (not by this view's own update) moves the content.
  if (Scrollbar* bar = horizontalScrollbar.get())
    horizontalBarChanged_ = bar->onValueChanged.Add(*this, [this](float v) { OnScrollbar(0, v); });
  if (Scrollbar* bar = verticalScrollbar.get())
    verticalBarChanged_ = bar->onValueChanged.Add(*this, [this](float v) { OnScrollbar(1, v); });
}

void ScrollRect::OnScrollbar(int axis, float value) {
  // While LateUpdate writes the bars, their events arrive here too. Acting on them would end a
  // running glide and pull content placed past an end back to it.
  if (settingBars_ || !content) return;
  StopMovement();
  SetNormalizedPositionAlong(axis, value);
}

// The content moves first and the bars are written afterwards, so they show this frame's position.
void ScrollRect::LateUpdate() {
  if (content) {
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 at = content->anchoredPosition();
    if (dragging_) {
      // The speed of the last frame, smoothed a little so one still frame does not stop a fling.
      if (dt > 0.0f) velocity_ = Vector2::Lerp(velocity_, (at - lastContent_) / dt, 0.5f);
    } else if (inertia && dt > 0.0f && (std::abs(velocity_.x) >= 1.0f || std::abs(velocity_.y) >= 1.0f)) {
      bool held[2];
      MoveHeld(at, velocity_ * dt, held);
      // Raising the rate to the elapsed time makes the slowing independent of the frame rate: at
      // 0.135 about 37% of the speed is left after half a second, however many frames that took.
      const float keep = std::pow(Mathf::Clamp01(decelerationRate), dt);
      velocity_ = velocity_ * keep;
      // An end of the content stops the glide along that axis.
      if (held[0] || !horizontal) velocity_.x = 0.0f;
      if (held[1] || !vertical) velocity_.y = 0.0f;
    } else {
      StopMovement();
    }
    lastContent_ = content->anchoredPosition();
  }
  const Vector2 share = VisibleShare();
  const Vector2 at = NormalizedPosition();
  settingBars_ = true;
  if (Scrollbar* bar = horizontalScrollbar.get()) {
    bar->SetSize(share.x);
    if (content) bar->SetValue(at.x);
  }
  if (Scrollbar* bar = verticalScrollbar.get()) {
    bar->SetSize(share.y);
    if (content) bar->SetValue(at.y);
  }
  settingBars_ = false;
}

// Registers pointers to the members themselves, private ones included, which is why the classes
// name this function a friend. Writes through those pointers skip the setters, so they neither
// clamp nor raise events; the Start of the slider, toggle, input field and scrollbar then brings
// the visuals in line. Focus, drag and speed are running state and are not registered.
void RegisterControlTypes(TypeRegistry& registry) {
  RegisterEnum<InputField::ContentType>(
      registry, "InputField.ContentType",
      {{"Standard", InputField::ContentType::Standard}, {"Password", InputField::ContentType::Password}});
  Reflect<Slider>(registry, "Slider", "Selectable")
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged);
  Reflect<ToggleGroup>(registry, "ToggleGroup", "Component").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  Reflect<Toggle>(registry, "Toggle", "Selectable")
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("isOn", &Toggle::isOn_)
      .Field("onValueChanged", &Toggle::onValueChanged);
  Reflect<InputField>(registry, "InputField", "Selectable")
      .Field("textComponent", &InputField::textComponent)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("contentType", &InputField::contentType)
      .Field("text", &InputField::text_)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
  RegisterEnum<Scrollbar::Direction>(registry, "Scrollbar.Direction",
                                     {{"LeftToRight", Scrollbar::Direction::LeftToRight},
                                      {"BottomToTop", Scrollbar::Direction::BottomToTop}});
  Reflect<Scrollbar>(registry, "Scrollbar", "Selectable")
      .Field("direction", &Scrollbar::direction)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
  Reflect<ScrollRect>(registry, "ScrollRect", "Component")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Field("onDrag", &ScrollRect::onDrag)
      .Field("onEndDrag", &ScrollRect::onEndDrag)
      .Field("onClick", &ScrollRect::onClick);
}

}  // namespace host::ui
