#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"

namespace host::ui {
class Text;
}

// The moves left of the running level, as a number on its object's label.
// Nothing is written while no level runs, so the label keeps the last count
// as the level ends.
class MovesCounter : public host::Component {
 public:
  host::Ref<host::ui::Text> label;

  void Awake() override;
  void Update() override;
};
