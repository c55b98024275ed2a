/*
 * Polls the slider every frame and touches the label only when the rounded percentage reads
 * differently.
 */
#include "app/slider_value_label.h"

#include <cmath>
#include <string>

#include "host/data/type_registry.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"

void SliderValueLabel::Update() {
  const host::ui::Slider* s = slider.get();
  host::ui::Text* text = label.get();
  if (s == nullptr || text == nullptr) return;
  // Rounds to the nearest whole: 0.799 gives 80, where a bare cast would give 79.
  const int percent = static_cast<int>(std::lround(host::Mathf::Clamp01(s->normalizedValue()) * 100.0f));
  std::string shown = host::text::ToString(percent) + " %";
  // Compares with the label itself, so text set elsewhere is replaced on the next update.
  if (text->text != shown) text->text = std::move(shown);
}

void RegisterSliderValueLabelTypes(host::TypeRegistry& registry) {
  host::Reflect<SliderValueLabel>(registry, "SliderValueLabel", "Component")
      .Field("slider", &SliderValueLabel::slider)
      .Field("label", &SliderValueLabel::label);
}
