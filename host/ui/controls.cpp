#include "host/ui/controls.h"

#include <cmath>

#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/text/utf.h"

namespace host::ui {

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
  onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamped(v); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  return (value_ - minValue) / (maxValue - minValue);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Raise(isOn_);
}

void InputField::SetText(const std::string& value) {
  std::string cut = value;
  if (characterLimit > 0) cut = text::SubstringByCodePoints(value, 0, static_cast<size_t>(characterLimit));
  if (cut == text_) return;
  text_ = cut;
  if (Text* label = textComponent.get()) label->text = text_;
  onValueChanged.Raise(text_);
}

void Scrollbar::SetValue(float v) {
  v = Mathf::Clamp01(v);
  if (v == value_) return;
  value_ = v;
  onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float v) { size_ = Mathf::Clamp01(v); }

Vector2 ScrollRect::VisibleShare() const {
  const RectTransform* view = viewport.get();
  if (view == nullptr) view = GetComponent<RectTransform>();
  const RectTransform* inner = content.get();
  if (view == nullptr || inner == nullptr) return Vector2::One();
  const Rect seen = view->rect();
  const Rect all = inner->rect();
  auto share = [](float s, float a) { return a <= 0.0f ? 1.0f : Mathf::Clamp01(s / a); };
  return {share(seen.width, all.width), share(seen.height, all.height)};
}

void ScrollRect::LateUpdate() {
  const Vector2 share = VisibleShare();
  if (Scrollbar* bar = horizontalScrollbar.get()) bar->SetSize(share.x);
  if (Scrollbar* bar = verticalScrollbar.get()) bar->SetSize(share.y);
}

void RegisterControlTypes(TypeRegistry& registry) {
  Reflect<Slider>(registry, "Slider", "Selectable")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("onValueChanged", &Slider::onValueChanged);
  Reflect<Toggle>(registry, "Toggle", "Selectable")
      .Field("isOn", &Toggle::isOn_)
      .Field("onValueChanged", &Toggle::onValueChanged);
  Reflect<InputField>(registry, "InputField", "Selectable")
      .Field("textComponent", &InputField::textComponent)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("text", &InputField::text_)
      .Field("onValueChanged", &InputField::onValueChanged)
      .Field("onEndEdit", &InputField::onEndEdit);
  Reflect<Scrollbar>(registry, "Scrollbar", "Selectable")
      .Field("value", &Scrollbar::value_)
      .Field("size", &Scrollbar::size_)
      .Field("onValueChanged", &Scrollbar::onValueChanged);
  Reflect<ScrollRect>(registry, "ScrollRect", "Component")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

}  // namespace host::ui
