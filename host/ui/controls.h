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
// event when the value really changes; code and wired calls set the values.
namespace host::ui {

class Slider : public Selectable {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  PersistentEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); raises the event
  // only for a new value.
  void SetValue(float v);
  // The same without raising the event.
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  float Clamped(float v) const;
  float value_ = 0.0f;
};

class Toggle : public Selectable {
 public:
  PersistentEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  bool isOn_ = true;
};

// A one-line text input; its label shows the text as typed.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  // Longer texts are cut; 0 means no limit.
  int characterLimit = 0;
  PersistentEvent<std::string> onValueChanged;
  PersistentEvent<std::string> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& value);
  // The player ends the input (Return, leaving the field).
  void EndEdit() { onEndEdit.Raise(text_); }

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  std::string text_;
};

class Scrollbar : public Selectable {
 public:
  PersistentEvent<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  // The visible share of the content, 0 to 1.
  float size() const { return size_; }
  void SetSize(float v);

 private:
  friend void RegisterControlTypes(TypeRegistry&);
  float value_ = 0.0f;
  float size_ = 0.2f;
};

// A view on a content larger than itself. After each frame it gives its
// scrollbars the visible share of the content along their axes.
class ScrollRect : public Component {
 public:
  Ref<RectTransform> content;
  // The visible area; its own rectangle when empty.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  // The visible share of the content along x and y, 1 where it all fits.
  Vector2 VisibleShare() const;
  void LateUpdate() override;
};

void RegisterControlTypes(TypeRegistry& registry);

}  // namespace host::ui
