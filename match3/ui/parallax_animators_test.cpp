/*
 * Places objects at known shares of the screen's width and checks the resulting pose, then checks
 * the time-driven waves after a fixed number of steps. Steps advances the frames, so a change to a
 * position or a camera shows only after the next call.
 */
#include "match3/ui/parallax_animators.h"

#include "framework/common/globals.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/math/mathf.h"
#include "host/render/camera.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

class ParallaxTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    host::Screen::SetSize(1000, 1000 + Zelvo::Common::Globals::ScreenHeightReserve);
    host::GameObject& go = host::GameObject::Create("MapCamera");
    camera = &go.AddComponent<host::Camera>();
    camera->SetOrthographicSize(5.0f);
    go.transform().SetPosition({0.0f, 0.0f, -10.0f});
  }
  // The world point at that share of the screen's width, mid-height.
  host::Vector3 AtScreenX(float share) const {
    // The camera stands at z = -10, so a depth of 10 lands on the plane z = 0, where the objects
    // are.
    host::Vector3 p = camera->ScreenToWorldPoint(
        {share * static_cast<float>(host::Screen::Width()), static_cast<float>(host::Screen::Height()) / 2, 10.0f});
    p.z = 0.0f;
    return p;
  }
  host::Camera* camera = nullptr;
};

TEST_F(ParallaxTest, ClipAnimatorScrubsByTheHorizontalScreenPlace) {
  host::GameObject& go = host::GameObject::Create("Cloud");
  auto& anim = go.AddComponent<host::Animation>();
  auto clip = std::make_shared<host::AnimationClip>("Drift");
  // Scale grows from 0 to 10 over 2 seconds, so the sampled scale tells which clip time was used.
  clip->SetCurve("", "localScale.x", host::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 10.0f));
  anim.SetClip(clip);
  auto& animator = go.AddComponent<HorizontalParallaxAnimator>();
  animator.start = 0.2f;
  animator.end = 0.8f;
  Steps(1);
  // No camera yet: nothing happens.
  EXPECT_EQ(animator._time, 0.0f);
  animator.SetCamera(camera);
  go.transform().SetPosition(AtScreenX(0.5f));
  Steps(1);
  EXPECT_NEAR(animator._time, 0.5f, 1e-4f);
  // Share 0.5 gives the fraction (0.5 - 0.2) / 0.6 = 0.5, thus 1 second into the clip and a scale
  // of 5.
  EXPECT_NEAR(go.transform().localScale().x, 5.0f, 1e-3f);
  EXPECT_FALSE(anim.enabled());
  go.transform().SetPosition(AtScreenX(0.0f));
  Steps(1);
  // (0 - 0.2) / 0.6 is -1/3: the clip animator keeps the fraction unclamped.
  EXPECT_NEAR(animator._time, -1.0f / 3.0f, 1e-4f);
}

TEST_F(ParallaxTest, TweenAnimatorBlendsAndSkipsAnUnchangedFraction) {
  host::GameObject& go = host::GameObject::Create("Hill");
  auto& tween = go.AddComponent<HorizontalParallaxTweenAnimator>();
  tween.SetCamera(camera);
  tween.position = true;
  tween.startPosition = {0.0f, 0.0f, 0.0f};
  tween.endPosition = {0.0f, 4.0f, 0.0f};
  tween.rotation = true;
  tween.startRotation = 350.0f;
  tween.endRotation = 10.0f;
  host::GameObject& pivot = host::GameObject::Create("Pivot");
  pivot.transform().SetPosition(AtScreenX(0.25f));
  // With a separate pivot the object can be moved below without changing the fraction.
  tween.pivot = pivot;
  Steps(1);
  // start and end keep their defaults 0 and 1, so the share 0.25 is the fraction and y is 0.25 * 4
  // = 1.
  EXPECT_NEAR(go.transform().localPosition().y, 1.0f, 1e-4f);
  // The shorter arc: a quarter of the way from 350 to 370 degrees.
  EXPECT_NEAR(host::Mathf::DeltaAngle(go.transform().localEulerAngles().z, 355.0f), 0.0f, 1e-2f);
  // The pivot stays where it is, so the next frame must leave this place alone.
  go.transform().SetLocalPosition({7.0f, 7.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(go.transform().localPosition().x, 7.0f);
  tween.Inverse();
  // The pivot has to move as well, since swapping the ends alone doesn't change the fraction.
  // Share 2 clamps to 1.
  pivot.transform().SetPosition(AtScreenX(2.0f));
  Steps(1);
  // Clamped to the end, which is now the old start.
  EXPECT_NEAR(go.transform().localPosition().y, 0.0f, 1e-4f);
}

TEST_F(ParallaxTest, LinearAnimatorTurnsByItsVelocity) {
  host::GameObject& go = host::GameObject::Create("Sun");
  auto& wave = go.AddComponent<LinearAnimatior>();
  wave.localTime = true;
  wave.rotZ = true;
  wave.rotZvelocity = 90.0f;
  Steps(20);
  // Twenty steps make one second, so a step is 0.05 seconds.
  EXPECT_NEAR(wave.time, 1.0f, 1e-4f);
  // The amplitude is 0, so the sine adds nothing and the angle is 90 * 1.
  EXPECT_NEAR(go.transform().localEulerAngles().z, 90.0f, 1e-2f);
}

TEST_F(ParallaxTest, LinearAnimatorWavesAroundTheStartingPlace) {
  host::GameObject& go = host::GameObject::Create("Bird");
  // Set before the first step, so that Start takes this place as the centre of the wave.
  go.transform().SetLocalPosition({3.0f, 2.0f, 0.0f});
  auto& wave = go.AddComponent<LinearAnimatior>();
  wave.localTime = true;
  wave.posY = true;
  wave.posYampl = 0.5f;
  wave.posYfreq = host::Mathf::PI;  // half a wave a second
  Steps(10);
  // Ten steps are half a second: sin(PI * 0.5) = 1, so y is 2 + 0.5.
  EXPECT_NEAR(go.transform().localPosition().y, 2.5f, 1e-3f);
  EXPECT_EQ(go.transform().localPosition().x, 3.0f);
}

}  // namespace
