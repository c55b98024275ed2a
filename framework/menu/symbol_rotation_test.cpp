#include "framework/menu/symbol_rotation.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/math/quaternion.h"
#include "host/testing/scene_fixture.h"

namespace Zelvo::Menu::Proto {
namespace {

class SymbolRotationTest : public host::testing::SceneFixture {};

// The angles the symbol shows, one entry per frame of 1/16 s that moved it.
std::vector<float> Turns(float speed, float totalSteps, int frames) {
  auto& symbol = host::GameObject::Create("Symbol").AddComponent<SymbolRotation>();
  symbol.Speed = speed;
  symbol.TotalSteps = totalSteps;
  std::vector<float> shown;
  for (int i = 0; i < frames; ++i) {
    const host::Quaternion before = symbol.transform().localRotation();
    host::Host::Step(1.0f / 16.0f);
    const host::Quaternion after = symbol.transform().localRotation();
    if (!(after == before)) {
      EXPECT_TRUE(after == host::Quaternion::Euler(0.0f, 0.0f, -symbol.CurrentAngle())) << symbol.CurrentAngle();
      shown.push_back(symbol.CurrentAngle());
    }
  }
  return shown;
}

TEST_F(SymbolRotationTest, TurnsInWholeStepsClockwise) {
  struct Case {
    float speed, totalSteps;
    int frames;
    std::vector<float> shown;
  } cases[] = {
      // 45 degrees eight times a second, round to the start.
      {1.0f, 8.0f, 16, {45, 90, 135, 180, 225, 270, 315, 0}},
      // No steps set: 1-degree steps, 22.5 degrees of turn a frame.
      {1.0f, 0.0f, 4, {22, 45, 67, 90}},
      // Half a turn a second in 12 steps: 30 degrees every 1/6 s.
      {0.5f, 12.0f, 16, {30, 60, 90, 120, 150, 180}},
      {0.0f, 8.0f, 16, {}},
  };
  for (const Case& c : cases) {
    Reset();
    EXPECT_EQ(Turns(c.speed, c.totalSteps, c.frames), c.shown) << c.speed << " " << c.totalSteps;
  }
}

TEST_F(SymbolRotationTest, AFullTurnStartsAgainAtZeroAndAStoppedSymbolStaysPut) {
  auto& symbol = host::GameObject::Create("Symbol").AddComponent<SymbolRotation>();
  for (int i = 0; i < 16; ++i) host::Host::Step(1.0f / 16.0f);
  EXPECT_EQ(symbol.CurrentAngle(), 0.0f);
  EXPECT_TRUE(symbol.transform().localRotation() == host::Quaternion::Euler(0.0f, 0.0f, 0.0f));
  symbol.IsRotating = false;
  for (int i = 0; i < 16; ++i) host::Host::Step(1.0f / 16.0f);
  EXPECT_EQ(symbol.CurrentAngle(), 0.0f);
  // A setting far too fast for its frames jumps in one go instead of looping.
  auto& fast = host::GameObject::Create("Fast").AddComponent<SymbolRotation>();
  fast.Speed = 1e9f;
  host::Host::Step(1.0f / 16.0f);
  EXPECT_GE(fast.CurrentAngle(), 0.0f);
  EXPECT_LT(fast.CurrentAngle(), 360.0f);
}

}  // namespace
}  // namespace Zelvo::Menu::Proto
