#include "framework/visuals/fader_sprite.h"

#include <gtest/gtest.h>

#include "framework/visuals/lod_sprite.h"
#include "framework/visuals/particle_sprite.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/application.h"
#include "host/render/particles.h"
#include "host/render/sprite.h"
#include "host/testing/host_fixture.h"

namespace Zelvo::Visuals {
namespace {

class SpriteKindsTest : public host::testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    host::Application::SetIsPlaying(true);
    // A host limit of 1 second lets the 0.5 second step through whole, so that the fader's own
    // limit of 0.1 is what gets tested.
    host::Time::SetMaximumDeltaTime(1.0f);
  }
  // The fader keeps its default direction, which is out, so it starts with a fade value of 0.
  static FaderSprite& MakeFader(float fadeIn, float fadeOut) {
    host::GameObject& object = host::GameObject::Create("Fader");
    object.AddComponent<host::SpriteRenderer>();
    FaderSprite& fader = object.AddComponent<FaderSprite>();
    fader.FadeInTime = fadeIn;
    fader.FadeOutTime = fadeOut;
    fader.LoadComponent();
    return fader;
  }
};

TEST_F(SpriteKindsTest, AFaderTakesItsTimeAndCountsAtMostATenthOfASecondAFrame) {
  FaderSprite& fader = MakeFader(2.0f, 1.0f);
  EXPECT_EQ(fader.FadeValue(), 0.0f);  // starts at the default direction's end
  fader.SetIsFadeIn(true);
  // The 0.5 seconds count as 0.1, and 0.1 of a 2 second fade is 0.05.
  host::Host::Step(0.5f);
  EXPECT_FLOAT_EQ(fader.FadeValue(), 0.05f);
  EXPECT_FLOAT_EQ(fader.LocalTransparency(), 0.05f);
  // Nineteen more steps of 0.05 add up to 1 only within float rounding, hence the tolerance. The
  // step after them is clamped to exactly 1.
  for (int i = 0; i < 19; ++i) host::Host::Step(0.1f);
  EXPECT_NEAR(fader.FadeValue(), 1.0f, 1e-5f);
  host::Host::Step(0.1f);
  EXPECT_EQ(fader.FadeValue(), 1.0f);
  EXPECT_TRUE(fader.IsFadedIn());
  // IsFading answers true at the end of the fade, not while it runs.
  EXPECT_TRUE(fader.IsFading());
}

TEST_F(SpriteKindsTest, FadedStatesFollowTheLateFrameAndFadedOutSwitchesOff) {
  FaderSprite& fader = MakeFader(1.0f, 0.0f);
  fader.SetFadeNow(true);
  EXPECT_EQ(fader.LocalTransparency(), 1.0f);
  // The transparency jumps at once, but the faded state waits for a late frame to publish it.
  EXPECT_FALSE(fader.IsFadedIn());
  host::Host::Step(0.02f);
  EXPECT_TRUE(fader.IsFadedIn());
  // No fade-out time: out on the next frame, and off in its late frame.
  fader.SetIsFadeOut(true);
  EXPECT_FALSE(fader.IsFadedOut());
  host::Host::Step(0.02f);
  EXPECT_EQ(fader.LocalTransparency(), 0.0f);
  EXPECT_TRUE(fader.IsFadedOut());
  EXPECT_TRUE(fader.IsFading());
  EXPECT_FALSE(fader.gameObject().activeSelf());
  // Turning the direction is enough to switch the object back on, with no step in between.
  fader.SetIsFadeIn(true);
  EXPECT_TRUE(fader.gameObject().activeSelf());
}

TEST_F(SpriteKindsTest, AParticleSpritesTransparencyDrivesItsParticles) {
  host::GameObject& object = host::GameObject::Create("Sparks");
  host::ParticleSystem& particles = object.AddComponent<host::ParticleSystem>();
  particles.startColorMode = host::ParticleSystem::ColorMode::TwoColors;
  particles.startColor = host::Color(1, 0, 0, 1);
  particles.startColorMax = host::Color(0, 1, 0, 1);
  particles.rateOverTimeMode = host::ParticleSystem::RateMode::TwoConstants;
  particles.rateOverTime = 10.0f;
  particles.rateOverTimeMax = 30.0f;
  ParticleSprite& sprite = object.AddComponent<ParticleSprite>();
  sprite.TransparencyConnection = ParticleSprite::TransparencyConnections::All;
  sprite.SetColor(host::Color(0, 0, 1, 1));
  sprite.LoadComponent();
  // Loading records the first of the two colours as the start colour, and the mean of the rates 10
  // and 30 as the emission rate.
  EXPECT_EQ(sprite.startColor, host::Color(1, 0, 0, 1));
  EXPECT_EQ(sprite.emissionRate, 20.0f);
  sprite.SetLocalTransparency(0.5f);
  // Half transparency gives the halfway mix of the sprite's blue and the recorded red, with alpha
  // 0.5. The two-colour mode gives way to a single colour, and the rate of 20 is halved to 10.
  EXPECT_EQ(particles.startColor, host::Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(particles.startColorMode, host::ParticleSystem::ColorMode::Color);
  EXPECT_FLOAT_EQ(particles.EmissionRate(), 10.0f);
}

TEST_F(SpriteKindsTest, TheManagerShowsSourcesOrStandIns) {
  host::GameObject& group = host::GameObject::Create("Group");
  LODManager& manager = group.AddComponent<LODManager>();
  host::GameObject& sourceObject = host::GameObject::Create("Source");
  sourceObject.transform().SetParent(&group.transform());
  host::GameObject& lodObject = host::GameObject::Create("Lod");
  lodObject.transform().SetParent(&group.transform());
  LODSprite& lod = lodObject.AddComponent<LODSprite>();
  AnySprite& source = sourceObject.AddComponent<PureSprite>();
  source.LODSprite = host::Ref<LODSprite>(&lod);
  source.LoadComponent();
  ASSERT_EQ(lod.SourceSprite(), &source);
  EXPECT_EQ(lod.Manager(), &manager);
  const struct {
    LODManager::LODSelections selection;
    bool sourceOn, lodOn;
  } cases[] = {{LODManager::LODSelections::LODOnly, false, true},
               {LODManager::LODSelections::SourceAndLODMixed, false, true},
               {LODManager::LODSelections::SourceOnly, true, false}};
  // SourceOnly comes last, when the source is already off, so this also shows that the manager can
  // switch an inactive source on again.
  for (const auto& c : cases) {
    manager.Selection = c.selection;
    manager.RefreshLOD();
    EXPECT_EQ(sourceObject.activeSelf(), c.sourceOn);
    EXPECT_EQ(lodObject.activeSelf(), c.lodOn);
  }
}

}  // namespace
}  // namespace Zelvo::Visuals
