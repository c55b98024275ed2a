/*
 * Checks the easing curves, the HSB colour conversions, the execution timer and the sorting-layer
 * pair, in tests that build their own values and share no state. Some results are compared exactly
 * and others within a tolerance. The timer test also reads captured log entries, so it depends on
 * when the timer object is destroyed.
 */
#include "core/easing_functions.h"

#include <gtest/gtest.h>

#include "core/execution_timer.h"
#include "core/hsb_color.h"
#include "core/sorting_layer_and_order.h"
#include "host/testing/log_capture.h"

namespace Kestav::GameCore {
namespace {

TEST(EasingFunctionsTest, CurvesMeetTheirEnds) {
  using F = float (*)(float);
  const F curves[] = {EasingFunctions::linear,        EasingFunctions::easeInQuad,
                      EasingFunctions::easeOutQuad,   EasingFunctions::easeInOutQuad,
                      EasingFunctions::easeInCubic,   EasingFunctions::easeOutCubic,
                      EasingFunctions::easeInOutCubic, EasingFunctions::easeInQuart,
                      EasingFunctions::easeOutQuart,  EasingFunctions::easeInOutQuart,
                      EasingFunctions::easeInQuint,   EasingFunctions::easeOutQuint,
                      EasingFunctions::easeInOutQuint, EasingFunctions::easeInElastic,
                      EasingFunctions::easeOutElastic, EasingFunctions::easeInOutElastic};
  for (F f : curves) {
    EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f);
  }
  EXPECT_EQ(EasingFunctions::easeInOutQuad(0.5f), 0.5f);
  // 0.4999 and 0.5 fall into different branches, so a jump where the two halves join would show
  // here.
  EXPECT_NEAR(EasingFunctions::easeInOutQuad(0.4999f), EasingFunctions::easeInOutQuad(0.5f), 1e-3f);
  EXPECT_EQ(EasingFunctions::easeInOutQuad(0.25f), 0.125f);
  EXPECT_EQ(EasingFunctions::easeInOutQuad(0.75f), 0.875f);
  EXPECT_EQ(EasingFunctions::easeInOutCubic(0.75f), 0.9375f);
  EXPECT_EQ(EasingFunctions::easeInOutElastic(-2.0f), 0.0f);
  EXPECT_EQ(EasingFunctions::easeInOutElastic(3.0f), 1.0f);
  EXPECT_EQ(EasingFunctions::easeInQuad(2.0f), 4.0f);  // no clamping
}

TEST(HSBColorTest, FromColorTable) {
  struct Case { host::Color color; float h, s, b; };
  // The expected hues use the same rounded 1/360 factor as FromColor. The last case ties red and
  // blue at the maximum: blue is tested before red, giving 240 + 60 = 300 degrees.
  const Case cases[] = {
      {{1, 0, 0, 0.5f}, 0, 1, 1},
      {{0, 0, 1, 1}, 240.0f * 0.0027777778f, 1, 1},
      {{0, 1, 0, 1}, 120.0f * 0.0027777778f, 1, 1},
      {{0.5f, 0.5f, 0.5f, 1}, 0, 0, 0.5f},
      {{0, 0, 0, 1}, 0, 0, 0},
      {{1, 0, 1, 1}, 300.0f * 0.0027777778f, 1, 1},
  };
  for (const auto& c : cases) {
    HSBColor hsb = HSBColor::FromColor(c.color);
    EXPECT_FLOAT_EQ(hsb.h, c.h);
    EXPECT_FLOAT_EQ(hsb.s, c.s);
    EXPECT_FLOAT_EQ(hsb.b, c.b);
    EXPECT_EQ(hsb.a, c.color.a);
  }
}

TEST(HSBColorTest, RoundTripBlendAndText) {
  // The hues are about 8, 217, 83 and 298 degrees, so each colour goes through a different branch
  // of ToColor.
  for (host::Color c : {host::Color(0.85f, 0.11f, 0.0f, 1), host::Color(0.04f, 0.41f, 0.99f, 0.3f),
                        host::Color(0.59f, 0.9f, 0.09f, 1), host::Color(0.95f, 0.09f, 0.98f, 1)}) {
    host::Color back = HSBColor(c).ToColor();
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    EXPECT_EQ(back.a, c.a);
  }
  HSBColor red = HSBColor::FromColor(host::Color(1, 0, 0, 1));
  HSBColor black = HSBColor::FromColor(host::Color(0, 0, 0, 1));
  HSBColor mid = HSBColor::Lerp(red, black, 0.5f);
  // Black has no hue or saturation of its own, so red's are kept and just the brightness is
  // halved.
  EXPECT_EQ(mid.h, red.h);
  EXPECT_EQ(mid.s, red.s);
  EXPECT_EQ(mid.b, 0.5f);
  // The shorter way from 350 to 10 degrees passes 0.
  HSBColor a(350.0f / 360.0f, 1, 1), b(10.0f / 360.0f, 1, 1);
  EXPECT_NEAR(HSBColor::Lerp(a, b, 0.5f).h * 360.0f, 360.0f, 1e-3f);
  EXPECT_NEAR(HSBColor::Lerp(a, b, 0.75f).h * 360.0f, 5.0f, 1e-3f);
  EXPECT_EQ(HSBColor(0.5f, 0.25f, 1.0f).ToString(), "H:0.5 S:0.25 B:1");
}

TEST(ExecutionTimerTest, MessageForms) {
  host::testing::LogCapture log;
  {
    ExecutionTimer timer("Load");
    EXPECT_EQ(timer.Message(12.5), "Load: 12.5 ms.");
    timer.Flash("parse");
    timer.Flash();
    std::string message = timer.Message(3);
    // The total is the argument, but the checkpoint times are really measured, so the test
    // compares just the text around them.
    EXPECT_EQ(message.rfind("Load:\nTotal: 3 ms.\nparse: ", 0), 0u);
    // The unnamed checkpoint is second and takes its zero-based index, 1.
    EXPECT_NE(message.find("\nCheckpoint1: "), std::string::npos);
    EXPECT_EQ(message.substr(message.size() - 4), " ms.");
  }
  // Leaving the block destroyed the timer, and its destructor wrote the one entry.
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text.rfind("Load:\nTotal: ", 0), 0u);
}

TEST(SortingLayerAndOrderTest, CarriesBothValues) {
  SortingLayerAndOrder s(3, -2);
  EXPECT_EQ(s.layerID, 3);
  EXPECT_EQ(s.order, -2);
  EXPECT_EQ(s, SortingLayerAndOrder(3, -2));
}

}  // namespace
}  // namespace Kestav::GameCore
