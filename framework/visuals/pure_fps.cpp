#include "framework/visuals/pure_fps.h"

#include <cmath>
#include <memory>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/render/material.h"
#include "host/text/number_format.h"
#include "host/ui/text.h"

namespace Zelvo::Visuals {

void PureFPS::Start() {
  mUIText = host::Ref<host::ui::Text>(GetComponent<host::ui::Text>());
  if (!mUIText) {
    host::Log::Error("UtilityFramesPerSecond needs a GUIText component!");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

host::Color PureFPS::RateColor(float rate) {
  if (rate < 10.0f) return host::Color(1.0f, 0.0f, 0.0f, 1.0f);
  if (rate < 30.0f) return host::Color(1.0f, 0.92f, 0.016f, 1.0f);
  return host::Color(0.0f, 1.0f, 0.0f, 1.0f);
}

void PureFPS::Update() {
  host::ui::Text* label = mUIText.get();
  if (label == nullptr) return;
  const float dt = host::Time::DeltaTime();
  timeleft -= dt;
  // A frame of no time has no rate (a paused game steps with 0).
  if (dt > 0.0f) {
    accum += host::Time::TimeScale() / dt;
    ++frames;
  }
  if (timeleft > 0.0f) return;
  if (frames > 0) {
    // Coloured as shown: a rate that reads 30.00 is not yellow for a float
    // error in the last digit.
    const float rate = std::round(accum / static_cast<float>(frames) * 100.0f) / 100.0f;
    label->text = host::text::Format(rate, "F2") + " FPS";
    // The label's own material: the shared default must not change colour.
    if (!label->material) label->material = std::make_shared<host::Material>();
    label->material->SetColor(RateColor(rate));
  }
  timeleft = updateInterval;
  accum = 0.0f;
  frames = 0;
}

}  // namespace Zelvo::Visuals
