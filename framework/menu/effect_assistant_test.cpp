/*
 * Follows the scene effects through loading, starting and switching, using an effect that counts
 * its hook calls. An effect reports when it is both on and started, whichever comes last, so the
 * expected counts depend on the order of those two events. The tests cover the three ways to
 * start: at the effect's own loading, with its scene, and on entering a scene already running. The
 * last test checks that effects draw no numbers from the play's random stream.
 */
#include "framework/menu/effect_assistant.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/menu/effect_test_world.h"
#include "framework/menu/movers.h"
#include "framework/menu/wind.h"
#include "host/core/random.h"

namespace Zelvo::Effects {
namespace {

using testing::EffectFixture;

// Counts its hook calls.
class CountingEffect : public EffectAssistant {
 public:
  int changed = 0;
  int started = 0;
  void OnEffectIsChangedOnOff() override { ++changed; }
  void OnEffectIsStarted() override {
    ++started;
    // The base call sets the started flag and reports an effect already on; without it the counter
    // would rise but IsOn would stay false.
    EffectAssistant::OnEffectIsStarted();
  }
};

class EffectAssistantTest : public EffectFixture {};

TEST_F(EffectAssistantTest, AnEffectWithoutItemStartsAtItsLoadingAndReportsOnlyBecomingOn) {
  struct Case {
    bool isOnDefault;
    bool onAfterLoad;
    int changedAfterLoad;
  };
  for (const Case& c : {Case{true, true, 1}, Case{false, false, 0}}) {
    CountingEffect& effect = Add<CountingEffect>("Effect");
    effect.IsOnDefault = c.isOnDefault;
    // With no item the start comes first, while the effect is still off, and reports nothing. The
    // default switch then turns it on and reports once, which gives the 1 of the first row; the
    // second row stays off at 0.
    effect.LoadComponent();
    EXPECT_TRUE(effect.IsStarted());
    EXPECT_EQ(effect.started, 1);
    EXPECT_EQ(effect.IsOn(), c.onAfterLoad);
    EXPECT_EQ(effect.changed, c.changedAfterLoad);
    effect.SetOn(true);
    EXPECT_TRUE(effect.IsOn());
    // Both rows meet here: the first was already on and gets no second report, the second goes
    // from 0 to 1.
    EXPECT_EQ(effect.changed, 1);
    effect.SetOn(true);  // no change: no report
    effect.SetOn(false);
    EXPECT_FALSE(effect.IsOn());
    EXPECT_EQ(effect.changed, 1);  // switching off is not reported
    effect.RefreshOn();
    EXPECT_EQ(effect.changed, 1);
    effect.SetOn(true);
    effect.RefreshOn();
    // Switching on again makes 2, and the refresh of a running effect makes 3.
    EXPECT_EQ(effect.changed, 3);
  }
}

TEST_F(EffectAssistantTest, AnEffectWithAnItemWaitsForItsScenesStart) {
  Common::Scene& scene = MakeScene();
  CountingEffect& effect = Add<CountingEffect>("Effect", &scene.gameObject());
  EffectItem& item = effect.gameObject().AddComponent<EffectItem>();
  // Loading finds the item, so the effect turns on but leaves its start to the scene; with no
  // start there is no report yet.
  effect.LoadComponent();
  EXPECT_EQ(effect.Item(), &item);
  EXPECT_EQ(item.Effect(), &effect);
  EXPECT_TRUE(effect.mIsOn);
  EXPECT_FALSE(effect.IsStarted());
  EXPECT_FALSE(effect.IsOn());
  EXPECT_EQ(effect.changed, 0);
  Frames(1, 0.1f);
  EXPECT_TRUE(scene.IsStarted());
  EXPECT_TRUE(effect.IsOn());
  EXPECT_EQ(effect.started, 1);
  EXPECT_EQ(effect.changed, 1);
  Frames(3, 0.1f);
  EXPECT_EQ(effect.started, 1);
}

// The scene starts the effects on active objects of its own tree, each once,
// even where two share one item; an effect outside the tree (entered by the
// scene's tag) or on an inactive object is not started by it.
TEST_F(EffectAssistantTest, TheScenesStartReachesTheEffectsOnActiveObjectsOfItsTreeOnly) {
  Common::Scene& scene = MakeScene();
  CountingEffect& under = Add<CountingEffect>("Under", &scene.gameObject());
  under.gameObject().AddComponent<EffectItem>();
  // The item holds a reference to one effect, so of these two a single one is started. The check
  // below adds both counters and does not depend on which.
  CountingEffect& twin = under.gameObject().AddComponent<CountingEffect>();
  CountingEffect& hidden = Add<CountingEffect>("Hidden", &scene.gameObject());
  hidden.gameObject().AddComponent<EffectItem>();
  CountingEffect& apart = Add<CountingEffect>("Apart");
  apart.gameObject().AddComponent<EffectItem>();
  // Loaded before the first frame, each with its item in place, so none of them starts by itself.
  for (CountingEffect* effect : {&under, &twin, &hidden, &apart}) effect->LoadComponent();
  // Switched off after its loading, so its inactive object is what keeps it from starting.
  hidden.gameObject().SetActive(false);
  EXPECT_EQ(scene.Effects(), (std::vector<EffectAssistant*>{&under, &twin}));
  Frames(2, 0.1f);
  EXPECT_EQ(under.started + twin.started, 1);
  EXPECT_EQ(hidden.started, 0);
  EXPECT_EQ(apart.started, 0);
}

TEST_F(EffectAssistantTest, AnEffectCreatedInARunningSceneStartsOnEnteringIt) {
  Common::Scene& scene = MakeScene();
  Frames(1, 0.1f);
  ASSERT_TRUE(scene.IsStarted());
  host::GameObject& go = Object("Late", &scene.gameObject());
  EffectItem& item = go.AddComponent<EffectItem>();
  CountingEffect& effect = go.AddComponent<CountingEffect>();
  // Loading the item is enough: it enters the started scene, looks up the effect on its object and
  // starts it, with no frame stepped.
  item.LoadComponent();
  EXPECT_EQ(item.Effect(), &effect);
  EXPECT_EQ(effect.started, 1);
  EXPECT_TRUE(effect.IsOn());
}

// Decoration draws must not move the numbers the play draws: the play's
// stream reads the same with movers and lights running between its draws.
TEST_F(EffectAssistantTest, EffectsLeaveThePlaysRandomNumbersAsTheyWere) {
  auto playDraws = [](bool withEffects) {
    // The same seed in both runs makes the two lists comparable number by number.
    host::Random::InitState(1234);
    std::vector<float> draws;
    for (int frame = 0; frame < 400; ++frame) {
      // The frame runs between two draws, so a number taken by an effect would shift the draws
      // that follow. 400 frames of 0.05 s make 20 s, at least ten wind loops of 1 to 2 s.
      if (withEffects) host::Host::Step(0.05f);
      draws.push_back(host::Random::Value());
    }
    return draws;
  };
  const std::vector<float> alone = playDraws(false);

  Movers::ZigZagMover& mover = Add<Movers::ZigZagMover>("Mover");
  mover.MotionChangeTime = Common::MinMaxRange(0.1f, 0.3f);
  Movers::WindGenerator& wind = Add<Movers::WindGenerator>("Wind");
  wind.LoopTime = Common::MinMaxRange(1.0f, 2.0f);
  wind.LowTime = Common::MinMaxRange(0.2f, 0.5f);
  host::GameObject& holder = Object("Holder", &wind.gameObject());
  host::GameObject& candle = Object("Candle", &holder);
  candle.AddComponent<Movers::WindAssistant>();
  candle.AddComponent<Movers::WindCandleLight>();
  const std::vector<float> withEffects = playDraws(true);
  EXPECT_EQ(alone, withEffects);
  // Shows that the effects really ran; idle ones would leave the draws equal too.
  EXPECT_NE(mover.currentOffset, host::Vector3::Zero());
  EXPECT_GT(wind.currentSpeedMax, 0.0f);
}

}  // namespace
}  // namespace Zelvo::Effects
