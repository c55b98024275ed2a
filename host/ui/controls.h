#pragma once

#include <string>

#include "host/core/ref.h"
#include "host/data/persistent_event.h"
#include "host/math/vector2.h"
#include "host/ui/rect_transform.h"
#include "host/ui/text.h"
#include "host/ui/widgets.h"

namespace host {
class TypeRegistry;
}

// The value controls of the interface toolkit: slider, toggle, text input,
// scrollbar and scroll view. Each keeps its value and raises its change
// event when the value really changes; code, wired calls and the pointer
// (through the event system) set the values.
namespace host::ui {

// Runs left to right. A press or drag on it sets the value where the
// pointer is across the area the handle moves in (the handle's parent, else
// the fill's parent, else the slider itself); the fill is stretched from the
// left up to the value and the handle stands at it.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  PersistentEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); raises the event
  // only for a new value.
  void SetValue(float v);
  // The same without raising the event.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void Start() override { UpdateVisuals(); }

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  float Clamped(float v) const;
  void SetFromPointer(const PointerEventData& data);
  void UpdateVisuals();
  float value_ = 0.0f;
};

class ToggleGroup;

// A click on it flips it when it is interactable; its graphic (the check
// mark) is shown while it is on. In a group, switching it on switches the
// group's other toggles off, and a click does not switch off the one that
// is on unless the group allows none.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Ref<ToggleGroup> group;
  PersistentEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& data) override;
  void Start() override { UpdateVisuals(); }

 private:
  void UpdateVisuals();
  friend void RegisterControlTypes(TypeRegistry&);
  bool isOn_ = true;
};

// Toggles of which at most one is on (see Toggle::group).
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
};

// A one-line text input; its label shows the text as typed. It takes the
// keyboard while it is focused: when the event system selects it (a press
// on it) or code activates it, until the selection moves away, Return is
// pressed or code deactivates it; leaving it ends the edit. Typed text
// (from the window or fed by scripts) is added at the end, Backspace takes
// the last character away; control characters are dropped.
//
// A password field keeps the text as typed but shows one asterisk for each
// character of it.
class InputField : public Selectable {
 public:
  enum class ContentType { Standard, Password };

  Ref<Text> textComponent;
  ContentType contentType = ContentType::Standard;
  // Longer texts are cut; 0 means no limit.
  int characterLimit = 0;
  PersistentEvent<std::string> onValueChanged;
  PersistentEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  // The player ends the input (Return, leaving the field).
  void EndEdit() { onEndEdit.Raise(text_); }

  bool isFocused() const { return focused_; }
  // Focuses it, selecting it in the current event system when there is one.
  void ActivateInputField();
  // Takes the focus away (ending the edit) and drops the selection.
  void DeactivateInputField();

  // What the label shows of the text.
  std::string DisplayedText() const;

  void OnSelect() override;
  void OnDeselect() override;
  void OnDisable() override;
  void Start() override { ShowText(); }
  void Update() override;

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  void Unfocus();
  void ShowText();
  std::string text_;
  bool focused_ = false;
};

// A bar along x (LeftToRight) or y (BottomToTop) whose handle covers the
// visible share of a scroll view's content (size) and stands where the view
// stands (value, 0 the left or bottom end). A press or drag on it puts the
// handle's middle under the pointer; the scroll view it belongs to moves its
// content along.
class Scrollbar : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  Direction direction = Direction::LeftToRight;
  // Placed by anchors along the bar's axis; its parent is the area it moves in.
  Ref<RectTransform> handleRect;
  PersistentEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to 0 to 1; raises the event only for a new value.
  void SetValue(float v);
  // The same without raising the event.
  void SetValueWithoutNotify(float v);
  // The visible share of the content, 0 to 1.
  float size() const { return size_; }
  void SetSize(float v);

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void Start() override { UpdateVisuals(); }

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  void SetFromPointer(const PointerEventData& data);
  void UpdateVisuals();
  float value_ = 0.0f;
  float size_ = 0.2f;
};

// A view on a content larger than itself. Dragging on it moves the content
// (a child of the viewport) with the pointer along the axes it scrolls,
// held so that content larger than the view always covers it; along an axis
// where the content fits it does not move. After each frame it gives its
// scrollbars the visible share of the content and where the view stands
// along it (0 the left or bottom end, 1 the right or top end). It raises an
// event for wired calls on each drag step (before the content moves), at
// the end of a drag and on a click that did not become a drag.
//
// With inertia the content glides on after a drag at the speed it had when
// the pointer let go, slowing by decelerationRate (the share of speed left
// after a second), and stops at the content's ends. Moving a scrollbar
// moves the content to the bar's value.
class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerClickHandler {
 public:
  Ref<RectTransform> content;
  // The visible area; its own rectangle when empty.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  // Whether the content glides on after a drag. Components that place the
  // content themselves switch it off so that nothing else ever moves it.
  bool inertia = true;
  float decelerationRate = 0.135f;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  PersistentEvent<> onDrag;
  PersistentEvent<> onEndDrag;
  PersistentEvent<> onClick;

  // The visible share of the content along x and y, 1 where it all fits.
  Vector2 VisibleShare() const;
  // Where the view stands along the content on x and y, 0 to 1 (0 where
  // the content fits).
  Vector2 NormalizedPosition() const;
  // Where the view stands along x, not held to 0 to 1: a view placed past
  // an end reads as below 0 or above 1 (0 where the content fits).
  float horizontalNormalizedPosition() const;
  // Moves the content at once so that the view stands there along x (0 its
  // left end, 1 its right end; values beyond place it past an end). Does
  // nothing where the content fits.
  void SetHorizontalNormalizedPosition(float position);
  // The same along y: 0 its bottom end, 1 its top end.
  void SetVerticalNormalizedPosition(float position);
  bool dragging() const { return dragging_; }
  // The content's speed in its parent's units per second: while dragged, as
  // the pointer moves it; after a drag, the glide's.
  Vector2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vector2(); }

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void Start() override;
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // Moves the content by the offset from where it stands, held so that
  // content larger than the view covers it; false along an axis where it
  // was held (it reached an end) or does not move.
  Vector2 MoveHeld(const Vector2& from, const Vector2& offset, bool held[2]);
  void OnScrollbar(int axis, float value);
  bool settingBars_ = false;
  Vector2 velocity_;
  Vector2 lastContent_;
  Connection horizontalBarChanged_;
  Connection verticalBarChanged_;
  // 0 along x, 1 along y.
  void SetNormalizedPositionAlong(int axis, float position);
  // The content's rectangle and the view's, in the view's local units.
  bool Bounds(Rect& view, Rect& all) const;
  bool PointerInView(const Vector2& screenPoint, Vector2& local) const;
  bool dragging_ = false;
  Vector2 pointerStart_;
  Vector2 contentStart_;
};

void RegisterControlTypes(TypeRegistry& registry);

}  // namespace host::ui
