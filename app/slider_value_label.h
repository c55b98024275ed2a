#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host {
class TypeRegistry;
}
namespace host::ui {
class Slider;
class Text;
}

// Shows a slider's value on its label as a whole percentage of its range
// ("80 %"), kept up as the slider moves.
class SliderValueLabel : public host::Component {
 public:
  host::Ref<host::ui::Slider> slider;
  host::Ref<host::ui::Text> label;

  void Update() override;
};

void RegisterSliderValueLabelTypes(host::TypeRegistry& registry);
