/*
 * Checks how the sky provider picks its default set on loading, turns down requests and completes
 * a timed switch. Each test builds a provider with the sets Day and Night, loads it explicitly
 * and, where time matters, steps frames of a known length.
 */
#include "framework/menu/aio_sky_provider.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/scene_fixture.h"

namespace Zelvo::Services {
namespace {

class SkyProviderTest : public host::testing::SceneFixture {
 protected:
  // Returns the provider not yet loaded, so that a test can still change fields which loading
  // reads.
  AIOSkyProvider& Make(const std::string& defaultSet) {
    auto& provider = host::GameObject::Create("Sky").AddComponent<AIOSkyProvider>();
    provider.Sets.resize(2);
    provider.Sets[0].Name = "Day";
    provider.Sets[1].Name = "Night";
    provider.DefaultSet = defaultSet;
    return provider;
  }
  static void Frames(int count, float dt = 0.1f) {
    for (int i = 0; i < count; ++i) host::Host::Step(dt);
  }
};

TEST_F(SkyProviderTest, TheDefaultSetIsCurrentOnLoadingAndItsTransitionEndsOnTheFirstFrame) {
  AIOSkyProvider& provider = Make("Night");
  provider.LoadComponent();
  EXPECT_EQ(provider.CurrentSetName(), "Night");
  // The set is current already, but only a frame's update clears the pending index.
  EXPECT_TRUE(provider.IsTransition());
  Frames(1);
  EXPECT_FALSE(provider.IsTransition());
  EXPECT_EQ(provider.CurrentSetName(), "Night");
  EXPECT_EQ(AIOSkyProvider::Provider(), &provider);
}

TEST_F(SkyProviderTest, AnUnknownDefaultSelectsNothingAndLeavesTheObjectAlone) {
  AIOSkyProvider& provider = Make("Dusk");
  // Loaded inactive: a set found would switch it on.
  provider.IsActiveByStart = false;
  provider.LoadComponent();
  EXPECT_EQ(provider.CurrentSet(), nullptr);
  EXPECT_FALSE(provider.IsTransition());
  EXPECT_FALSE(provider.gameObject().activeSelf());
  EXPECT_EQ(provider.GetSet(""), nullptr);
  EXPECT_FALSE(provider.SetSkyTransition("", 1.0f, std::nullopt));
}

TEST_F(SkyProviderTest, ATimedSwitchLandsWhenItsTimeHasPassedAndRefusesASecondRequest) {
  AIOSkyProvider& provider = Make("Day");
  provider.LoadComponent();
  // Lets the default set's own transition end; without this frame the request below would be
  // refused.
  Frames(1);
  ASSERT_TRUE(provider.SetSkyTransition("Night", 2.0f, std::nullopt));
  EXPECT_EQ(provider.NextSetName(), "Night");
  EXPECT_FALSE(provider.SetSkyTransition("Day", 0.0f, std::nullopt));
  // Frames of a quarter second: the eighth brings the 2 seconds.
  Frames(7, 0.25f);
  // Seven frames make 7 x 0.25 = 1.75 seconds, still short of 2. A quarter is exact in binary, so
  // the eighth frame reaches 2 without rounding.
  EXPECT_EQ(provider.CurrentSetName(), "Day");
  EXPECT_TRUE(provider.IsTransition());
  Frames(1, 0.25f);
  EXPECT_EQ(provider.CurrentSetName(), "Night");
  EXPECT_FALSE(provider.IsTransition());
  EXPECT_EQ(provider.NextTimer(), 0.0f);
}

}  // namespace
}  // namespace Zelvo::Services
