#pragma once

#include "host/core/component.h"
#include "host/core/ref.h"
#include "host/math/color.h"

namespace host::ui {
class Text;
}

namespace Zelvo::Visuals {

// A label showing the measured frames per second, coloured by how smooth
// that is.
class PureFPS : public host::Component {
 public:
  float updateInterval = 0.5f;

  void Start() override;
  void Update() override;

  // Red below 10 frames a second, yellow below 30, green from there.
  static host::Color RateColor(float rate);

 private:
  float accum = 0.0f;
  int frames = 0;
  float timeleft = 0.0f;
  host::Ref<host::ui::Text> mUIText;
};

}  // namespace Zelvo::Visuals
