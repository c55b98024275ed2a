/*
 * Checks that the frame rate label shows the averaged rate with two decimals, in the colour of its
 * band. Each case builds its own object, steps the host at a fixed rate until one refresh has
 * happened, then compares the text and the material's colour.
 */
#include "framework/visuals/pure_fps.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/render/material.h"
#include "host/testing/host_fixture.h"
#include "host/ui/text.h"

namespace Zelvo::Visuals {
namespace {

class PureFPSTest : public host::testing::HostFixture {};

TEST_F(PureFPSTest, TheLabelShowsTheAverageRateInItsColour) {
  struct Case {
    float rate;
    const char* text;
    host::Color color;
  };
  const Case cases[] = {
      {9.5f, "9.50 FPS", PureFPS::RateColor(0.0f)},
      {29.9f, "29.90 FPS", PureFPS::RateColor(20.0f)},
      {30.0f, "30.00 FPS", PureFPS::RateColor(60.0f)},
  };
  EXPECT_NE(PureFPS::RateColor(0.0f), PureFPS::RateColor(20.0f));
  EXPECT_NE(PureFPS::RateColor(20.0f), PureFPS::RateColor(60.0f));
  for (const Case& c : cases) {
    host::GameObject& object = host::GameObject::Create("FPS");
    host::ui::Text& label = object.AddComponent<host::ui::Text>();
    PureFPS& fps = object.AddComponent<PureFPS>();
    // Set before the first step, because Start copies it into the countdown.
    fps.updateInterval = 0.3f;
    host::Host::Step(0.0f);  // starts; a frame of no time counts for nothing
    // At 9.5 this is int(3.325) + 1 = 4 frames, about 0.42 s: past the interval of 0.3 but short
    // of a second refresh.
    const int steps = static_cast<int>(0.35f * c.rate) + 1;  // one refresh
    for (int i = 0; i < steps; ++i) host::Host::Step(1.0f / c.rate);
    EXPECT_EQ(label.text, c.text);
    ASSERT_NE(label.material, nullptr);
    EXPECT_EQ(label.material->color(), c.color) << c.rate;
    host::GameObject::DestroyImmediate(&object);
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
