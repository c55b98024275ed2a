#include "framework/common/debug_mode_text_flashing.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

// Stands for the framework sprite: keeps every transparency it is given.
class FakeSprite : public host::Component {
 public:
  std::vector<float> given;
  float LocalTransparency() const { return given.empty() ? 1.0f : given.back(); }
};

class DebugGlobals : public Globals {
 public:
  bool debug = true;
  bool OnCheckingDebug() override { return debug; }
};

class DebugModeTextFlashingTest : public host::testing::SceneFixture {
 protected:
  DebugModeTextFlashingTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    DebugModeTextFlashing::Sprites.Find = [](host::GameObject& object) -> host::Component* {
      return object.GetComponent<FakeSprite>();
    };
    DebugModeTextFlashing::Sprites.SetLocalTransparency = [](host::Component& sprite, float value) {
      dynamic_cast<FakeSprite&>(sprite).given.push_back(value);
    };
  }

  void MakeGlobals(bool debug) {
    host::GameObject& object = host::GameObject::Create("Globals");
    object.SetTag(Globals::DefaultTag);
    object.AddComponent<DebugGlobals>().debug = debug;
  }
  DebugModeTextFlashing& MakeCaption(bool withSprite = true) {
    host::GameObject& object = host::GameObject::Create("Caption");
    if (withSprite) object.AddComponent<FakeSprite>();
    return object.AddComponent<DebugModeTextFlashing>();
  }
  static void Steps(int count, float dt) {
    for (int i = 0; i < count; ++i) host::Host::Step(dt);
  }

  host::testing::LogCapture log;
};

TEST_F(DebugModeTextFlashingTest, InDebugModeFlashesAtFullStrengthThenFadesAndWaits) {
  MakeGlobals(true);
  DebugModeTextFlashing& flashing = MakeCaption();
  FakeSprite& sprite = *flashing.gameObject().GetComponent<FakeSprite>();
  const float dt = 1.0f / 16.0f;  // exact steps: 160 frames are 10 seconds

  host::Host::Step(dt);
  EXPECT_EQ(sprite.given, std::vector<float>{0.0f});  // hidden at the first start
  EXPECT_EQ(flashing.updateCounter, -99);
  Steps(158, dt);
  EXPECT_EQ(sprite.given.size(), 1u);  // nothing before 10 seconds
  host::Host::Step(dt);                // 10 seconds: the brightest point
  EXPECT_EQ(flashing.timer, 1.0f);
  EXPECT_FLOAT_EQ(sprite.LocalTransparency(), 1.0f);
  Steps(8, dt);  // half a second later
  EXPECT_NEAR(sprite.LocalTransparency(), std::sin(0.75f * std::numbers::pi_v<float>), 1e-6f);
  Steps(8, dt);  // a whole flash: hidden, then the long wait
  EXPECT_EQ(sprite.LocalTransparency(), 0.0f);
  EXPECT_EQ(flashing.timer, -20.0f);
  const std::size_t hiddenAt = sprite.given.size();
  Steps(319, dt);
  EXPECT_EQ(sprite.given.size(), hiddenAt);
  host::Host::Step(dt);  // 20 seconds on: the next flash, again at its brightest
  EXPECT_FLOAT_EQ(sprite.LocalTransparency(), 1.0f);
  EXPECT_TRUE(flashing.gameObject().activeSelf());
}

// Outside debug mode the caption is switched off once both the first wait and
// a hundred frames are over, whichever comes last, and is never shown.
TEST_F(DebugModeTextFlashingTest, OutsideDebugModeDeactivatesWithoutShowing) {
  struct Case {
    const char* what;
    bool globals;
    float dt;
    int lastActiveFrame;
  };
  const Case cases[] = {
      {"the seconds come last", true, 1.0f / 16.0f, 159},
      {"the frames come last", true, 0.25f, 99},
      {"no globals: no debug mode", false, 0.25f, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    if (c.globals) MakeGlobals(false);
    DebugModeTextFlashing& flashing = MakeCaption();
    host::GameObject& object = flashing.gameObject();
    FakeSprite& sprite = *object.GetComponent<FakeSprite>();
    Steps(c.lastActiveFrame, c.dt);
    EXPECT_TRUE(object.activeSelf());
    host::Host::Step(c.dt);
    EXPECT_FALSE(object.activeSelf());
    for (float value : sprite.given) EXPECT_EQ(value, 0.0f);
  }
}

TEST_F(DebugModeTextFlashingTest, NegativeFlashTimeOrNoSpriteNeverShows) {
  MakeGlobals(true);
  DebugModeTextFlashing& stopped = MakeCaption();
  stopped.FlashTime = -1.0f;
  DebugModeTextFlashing& bare = MakeCaption(false);
  Steps(400, 0.0625f);
  for (float value : stopped.gameObject().GetComponent<FakeSprite>()->given) EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(stopped.gameObject().activeSelf());
  EXPECT_FALSE(bare.sprite);
  EXPECT_TRUE(bare.gameObject().activeSelf());  // nothing at all happens without a sprite
}

}  // namespace
}  // namespace Zelvo::Common
