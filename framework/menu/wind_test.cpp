#include "framework/menu/wind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/menu/effect_random.h"
#include "framework/menu/effect_test_world.h"
#include "host/core/random.h"
#include "host/render/renderer.h"

namespace Zelvo::Effects::Movers {
namespace {

using testing::EffectFixture;

class WindTest : public EffectFixture {
 protected:
  // A generator whose gusts last 8 s with 2 s of calm after each.
  WindGenerator& Generator(host::GameObject* parent = nullptr) {
    WindGenerator& wind = Add<WindGenerator>("Wind", parent);
    wind.LoopTime = Common::MinMaxRange(8.0f, 8.0f);
    wind.LowTime = Common::MinMaxRange(2.0f, 2.0f);
    wind.Speed = Common::MinMaxRange(0.0f, 1.0f);
    return wind;
  }
  // A generator held in a calm of the given speed.
  static void Hold(WindGenerator& wind, float speed) {
    wind.currentAngle = 400.0f;
    wind.currentLowTime = 1e9f;
    wind.currentLoopTime = 1e9f;
    wind.nextTime = 1e9f;
    wind.currentSpeedMin = speed;
  }
};

TEST_F(WindTest, AGustRisesToItsPeakMidLoopAndACalmFollows) {
  host::Random::InitState(9);
  WindGenerator& wind = Generator();
  const float dt = 0.125f;  // exact steps: the phase lands on 180 and 360
  std::vector<float> speeds;
  for (int frame = 1; frame <= 96; ++frame) {  // 12 s
    host::Host::Step(dt);
    speeds.push_back(wind.CurrentSpeed());
  }
  auto at = [&](float seconds) { return speeds[static_cast<std::size_t>(seconds / dt) - 1]; };
  EXPECT_GT(wind.currentSpeedMax, 0.0f);
  // Rising from 0 to the peak at the fourth second ...
  for (int frame = 1; frame < 32; ++frame) ASSERT_LT(speeds[frame - 1], speeds[frame]) << "frame " << frame;
  EXPECT_EQ(at(4.0f), speeds[31]);
  EXPECT_GT(at(4.0f), at(3.875f));
  EXPECT_GT(at(4.0f), at(4.125f));
  // ... falling to the calm value drawn at the peak by the eighth ...
  const float calm = at(8.0f);
  EXPECT_LT(calm, at(4.0f));
  EXPECT_GE(calm, 0.0f);
  // ... and staying there for 2 s, then the next gust.
  for (float t = 8.0f; t < 10.0f; t += dt) ASSERT_EQ(at(t), calm) << t;
  EXPECT_GT(at(10.5f), calm);
  for (float s : speeds) ASSERT_LE(s, 1.0f);
}

TEST_F(WindTest, NestedGeneratorsAddTheirRangesAndWinds) {
  WindGenerator& outer = Generator();
  host::GameObject& between = Object("Between", &outer.gameObject());
  WindGenerator& inner = Generator(&between);
  inner.Speed = Common::MinMaxRange(0.0f, 0.5f);
  Frames(1, 0.0f);
  ASSERT_EQ(inner.Wind.get(), &outer);
  EXPECT_FLOAT_EQ(inner.MinSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(inner.MaxSpeed(), 1.5f);
  Hold(outer, 0.25f);
  Hold(inner, 0.125f);
  EXPECT_FLOAT_EQ(inner.CurrentSpeed(), 0.375f);
}

TEST_F(WindTest, AnAssistantFindsAGeneratorFromItsGrandparentUpOrItsOwnField) {
  WindGenerator& wind = Generator();
  WindAssistant& direct = Add<WindAssistant>("Direct", &wind.gameObject());
  host::GameObject& between = Object("Between", &wind.gameObject());
  WindAssistant& deeper = Add<WindAssistant>("Deeper", &between);
  WindAssistant& set = Add<WindAssistant>("Set", &wind.gameObject());
  set.Wind = &wind;
  Frames(1, 0.0f);
  EXPECT_EQ(direct.Wind.get(), nullptr);
  EXPECT_EQ(direct.WindSpeed(), 0.0f);
  EXPECT_EQ(deeper.Wind.get(), &wind);
  EXPECT_EQ(set.Wind.get(), &wind);
  Hold(wind, 0.5f);
  EXPECT_FLOAT_EQ(deeper.WindSpeed(), 0.5f);
  EXPECT_FLOAT_EQ(deeper.WindMaxSpeed(), 1.0f);
}

TEST_F(WindTest, ARotatorLeansWithTheWindWithinItsRange) {
  struct Case {
    float wind;
    float margin;
    float lean;
  };
  for (const Case& c : {Case{0.5f, 30.0f, 10.0f}, Case{1.0f, 30.0f, 20.0f}, Case{0.0f, 30.0f, 0.0f},
                        Case{1.0f, 15.0f, 15.0f}}) {
    WindGenerator& wind = Generator();
    host::GameObject& between = Object("Between", &wind.gameObject());
    host::GameObject& lamp = Object("Lamp", &between);
    lamp.AddComponent<WindAssistant>();
    WindRotator& rotator = lamp.AddComponent<WindRotator>();
    rotator.MarginAngle = Common::MinMaxRange(-c.margin, c.margin);
    rotator.AngleAtWindMin = 0.0f;
    rotator.AngleAtWindMax = 20.0f;
    Frames(1, 0.0f);
    ASSERT_EQ(rotator.Wind(), &wind);
    Hold(wind, c.wind);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(rotator.AdditionalAngle(), c.lean) << c.wind;
    host::Object::DestroyImmediate(wind.gameObject());
  }
}

TEST_F(WindTest, ACandleFlickersByItsPlaceInItsRangeAndTheWind) {
  struct Case {
    float base;
    bool withGenerator;
    float low, high;  // where it may go at full wind
  };
  for (const Case& c : {Case{0.5f, true, 0.5f, 0.5f}, Case{0.25f, true, 0.25f, 0.75f},
                        Case{0.25f, false, 0.25f, 0.25f}}) {
    host::Random::InitState(3);
    WindGenerator& wind = Generator();
    host::GameObject& between = Object("Between", &wind.gameObject());
    host::GameObject& candle = Object("Candle", c.withGenerator ? &between : nullptr);
    candle.AddComponent<host::SpriteRenderer>().SetColor(host::Color(1.0f, 0.8f, 0.4f, c.base));
    candle.AddComponent<WindAssistant>();
    WindCandleLight& light = candle.AddComponent<WindCandleLight>();
    Frames(1, 0.0f);
    Hold(wind, 1.0f);
    float low = 1.0f, high = 0.0f;
    auto* renderer = candle.GetComponent<host::SpriteRenderer>();
    for (int frame = 0; frame < 2000; ++frame) {
      host::Host::Step(0.02f);
      low = std::min(low, renderer->color().a);
      high = std::max(high, renderer->color().a);
      ASSERT_FLOAT_EQ(renderer->color().r, 1.0f);
    }
    EXPECT_FLOAT_EQ(light.baseTransparency, c.base);
    EXPECT_GE(low, c.low - 1e-6f);
    EXPECT_LE(high, c.high + 1e-6f);
    // At an end of its range it flickers up to half the range times the wind.
    if (c.high > c.low) {
      EXPECT_GT(high, c.low + 0.1f);
    } else {
      EXPECT_FLOAT_EQ(high, c.base);
    }
    if (!c.withGenerator) host::Object::DestroyImmediate(candle);
    host::Object::DestroyImmediate(wind.gameObject());
  }
}

// Decoration follows the run's seed: a run that seeds the play and restarts
// the decoration stream sees the gusts of any other run with that seed,
// whatever the stream drew before.
TEST_F(WindTest, ARestartedDecorationStreamBlowsAsAFreshOneWithTheSameSeed) {
  auto gusts = [this](bool restart) {
    host::Random::InitState(5);
    if (restart) EffectRandomScope::Restart();
    WindGenerator& wind = Generator();
    std::vector<float> speeds;
    for (int frame = 0; frame < 200; ++frame) {
      host::Host::Step(0.1f);
      speeds.push_back(wind.CurrentSpeed());
    }
    host::Object::DestroyImmediate(wind.gameObject());
    return speeds;
  };
  const std::vector<float> first = gusts(true);
  EXPECT_NE(gusts(false), first);  // the stream went on from where it was
  EXPECT_EQ(gusts(true), first);
}

}  // namespace
}  // namespace Zelvo::Effects::Movers
