/*
 * Checks how screen, design and core sizes become the camera's aspect, scale and projection, and
 * how points and rects convert between screen, view and world. It also covers the parts that
 * follow the camera: border fitters, a fader and the effect that keeps the last frame. The
 * geometry tests make a camera of a given pixel size, set its view sizes, then step the host or
 * call LoadProjecting before they read results.
 */
#include "framework/visuals/ortho_camera.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/visuals/fader_sprite.h"
#include "framework/visuals/visuals_fixture.h"
#include "host/testing/process_state.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/transform.h"
#include "host/render/camera.h"

namespace Zelvo::Visuals {
namespace {

class OrthoCameraTest : public testing::VisualsFixture {
 protected:
  AutoScreenFitter& MakeFitter(const char* name) {
    return host::GameObject::Create(name).AddComponent<AutoScreenFitter>();
  }
};

TEST_F(OrthoCameraTest, LetterboxKeepsTheCoreVisible) {
  struct Case {
    int width, height;
    host::Vector2 core;
    float aspect, scale;
    bool borders;
  };
  // At 1024 x 768 the screen's aspect of 1.3333 is narrower than the 16:9 core, so the aspect is
  // held at 1.7778 and the view scale grows to 1.7778 / 1.3333 = 1.3333. At 2400 x 1080 the screen
  // is wider than the core, so its own 2.2222 is used and no borders show. A core height of 0 sets
  // no minimum: the 500 x 1000 screen keeps its 0.5.
  const Case cases[] = {
      {1024, 768, {16, 9}, 1.7778f, 1.3333f, true},
      {1920, 1080, {16, 9}, 1.7778f, 1.0f, false},
      {2400, 1080, {16, 9}, 2.2222f, 1.0f, false},
      {500, 1000, {1, 1}, 1.0f, 2.0f, true},
      {500, 1000, {16, 0}, 0.5f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " core " << c.core.x << "," << c.core.y);
    OrthoCamera& camera = MakeCamera<OrthoCamera>(c.width, c.height);
    camera.ViewCoreSize = c.core;
    camera.ViewDesignSize = {c.core.x, 10.0f};
    AutoScreenFitter& below = MakeFitter("Below");
    AutoScreenFitter& above = MakeFitter("Above");
    camera.ViewBlackoutBorderN = &below;
    camera.ViewBlackoutBorderP = &above;
    host::Host::Step(0.01f);
    EXPECT_NEAR(camera.AspectRatio(), c.aspect, 1e-3f);
    EXPECT_NEAR(camera.GetViewScaleToScreen(), c.scale, 1e-3f);
    // The orthographic size is half the design height of 10 times the scale, so 1.3333 gives
    // 6.667.
    EXPECT_NEAR(camera.Camera()->orthographicSize(), c.scale * 5.0f, 1e-3f);
    EXPECT_EQ(below.gameObject().activeSelf(), c.borders);
    EXPECT_EQ(above.gameObject().activeSelf(), c.borders);
    if (c.borders) {
      // The surplus height is split evenly between the two bands and counted in view heights, with
      // 0 at the view's bottom edge and 1 at its top. A scale of 2 gives b = 0.5: the lower band
      // runs from -0.5 to 0 and its centre lies at y = -7.5.
      const float b = (c.scale - 1.0f) / 2.0f;
      EXPECT_NEAR(below.ScreenArea.y, -b, 1e-3f);
      EXPECT_NEAR(below.ScreenArea.height, b, 1e-3f);
      EXPECT_NEAR(above.ScreenArea.y, 1.0f, 1e-3f);
      // The band below the view: its centre half a band under the view's edge.
      EXPECT_NEAR(below.transform().position().y, -5.0f - b * 5.0f, 1e-3f);
    }
    // All cases share one test body, so process state is reset by hand before the next case makes
    // its camera and fitters.
    host::testing::ResetProcessState(nullptr);
  }
}

// The scene's fader, on an object the host has not started yet, is ready
// once the camera has loaded.
TEST_F(OrthoCameraTest, LoadingTheCameraLoadsItsFader) {
  host::GameObject& faderObject = host::GameObject::Create("Fader");
  faderObject.SetActive(false);
  FaderSprite& fader = faderObject.AddComponent<FaderSprite>();
  OrthoCamera& camera = MakeCamera<OrthoCamera>();
  camera.FaderSprite = host::Ref<FaderSprite>(&fader);
  // Guards the premise: a fader that was ready already would let the last check pass without the
  // camera's help.
  ASSERT_NE(fader.LoadingState(), Common::LoadableComponent::LoadingStates::Ready);
  camera.LoadComponent();
  EXPECT_EQ(camera.LoadingState(), Common::LoadableComponent::LoadingStates::Ready);
  EXPECT_EQ(fader.LoadingState(), Common::LoadableComponent::LoadingStates::Ready);
}

TEST_F(OrthoCameraTest, ViewRectsAndConversions) {
  OrthoCamera& camera = MakeCamera<OrthoCamera>(1920, 1080);
  camera.ViewCoreSize = {16, 9};
  camera.ViewDesignSize = {16, 10};
  host::Host::Step(0.01f);
  const host::Rect full = camera.GetViewRectOfFullScreen();
  // The height is the design's 10 and the width follows the screen: 10 * 1920 / 1080 = 17.778,
  // more than the design's 16. The rect is centred on the camera, so x and y are minus half of
  // these.
  EXPECT_NEAR(full.x, -8.889f, 1e-3f);
  EXPECT_NEAR(full.y, -5.0f, 1e-3f);
  EXPECT_NEAR(full.width, 17.778f, 1e-3f);
  EXPECT_NEAR(full.height, 10.0f, 1e-3f);
  // The screen's top right corner is the view's.
  const host::Vector2 corner = camera.ScreenToViewPoint(host::Vector2(1920, 1080));
  EXPECT_NEAR(corner.x, 8.889f, 1e-3f);
  EXPECT_NEAR(corner.y, 5.0f, 1e-3f);
  const host::Vector3 back = camera.ViewToScreenPoint(corner);
  EXPECT_NEAR(back.x, 1920.0f, 1e-2f);
  EXPECT_NEAR(camera.TouchToViewPoint(host::Vector2(0, 0)).y, -5.0f, 1e-3f);
  // Screen point (0, 0) is the bottom left corner, at view y = -5. Moving the view to (3, 2) makes
  // that world y -3, and view x 1 becomes world x 4.
  camera.SetViewPosition({3, 2});
  EXPECT_NEAR(camera.TouchToWorldPoint(host::Vector2(0, 0)).y, -3.0f, 1e-3f);
  EXPECT_NEAR(camera.ViewToWorldPoint({1, 1}).x, 4.0f, 1e-4f);

  const host::Rect b(2, 3, 4, 5), r(3, 4, 1, 2);
  // The two conversions must undo each other, even for a base rect that is off the origin and not
  // square.
  const host::Rect round = OrthoCamera::ConvertRelativeRectToView(OrthoCamera::ConvertViewRectToRelative(r, b), b);
  EXPECT_EQ(round, r);
  const host::Rect centred = OrthoCamera::ChangeRectFullyOrSizeOnly(host::Rect(0, 0, 10, 10), host::Rect(7, 7, 2, 0), true);
  // Only the size is taken from the second rect and then centred: a width of 2 within 10 starts at
  // x = 4, not at the given 7.
  EXPECT_FLOAT_EQ(centred.x, 4.0f);
  EXPECT_FLOAT_EQ(centred.y, 7.0f);  // no height: the y position stays
}

// A fitter covers the camera's view where the camera stands, not twice as
// far from the origin.
TEST_F(OrthoCameraTest, AFitterFollowsAMovedCamera) {
  OrthoCamera& camera = MakeCamera<OrthoCamera>(1000, 1000);
  camera.ViewDesignSize = {1, 4};
  AutoScreenFitter& fitter = MakeFitter("Backdrop");
  host::Host::Step(0.01f);
  // A square screen with a design height of 4 shows 4 units across, which the fitter takes as its
  // scale.
  EXPECT_NEAR(fitter.transform().localScale().x, 4.0f, 1e-4f);
  camera.SetViewPosition({6, -2});
  host::Host::Step(0.01f);
  host::Host::Step(0.01f);
  EXPECT_NEAR(fitter.transform().position().x, 6.0f, 1e-4f);
  EXPECT_NEAR(fitter.transform().position().y, -2.0f, 1e-4f);
}

TEST_F(OrthoCameraTest, BadDesignSizesAndAMinimisedWindow) {
  OrthoCamera& camera = MakeCamera<OrthoCamera>(800, 600);
  camera.ViewDesignSize = {0, 1};
  EXPECT_THROW(camera.LoadProjecting(), std::invalid_argument);
  camera.ViewDesignSize = {1, -1};
  try {
    camera.LoadProjecting();
    // Reached only when nothing was thrown; without it the test would pass silently.
    FAIL();
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Wrong parameter:ViewDesignSize.y");
  }
  camera.ViewDesignSize = {1, 1};
  camera.LoadProjecting();
  const float aspect = camera.AspectRatio();
  // A camera rect without height leaves no usable width to height ratio. UpdateScreen then reports
  // false and the last good aspect stays in force.
  camera.Camera()->SetRect(host::Rect(0, 0, 1, 0));
  EXPECT_FALSE(camera.UpdateScreen(false));
  EXPECT_FLOAT_EQ(camera.AspectRatio(), aspect);
  camera.Camera()->SetRect(host::Rect(0, 0, 1, 1));
  EXPECT_TRUE(camera.UpdateScreen(false));
}

// The kept frame takes the size of the image it keeps, whatever the
// globals' usable screen height.
TEST_F(OrthoCameraTest, TheKeptFrameIsSizedToTheImage) {
  OrthoCamera& camera = MakeCamera<OrthoCamera>(300, 200);
  ClearFlagsImageEffect& effect = camera.gameObject().AddComponent<ClearFlagsImageEffect>();
  effect.BlitToScreenMaterial = std::make_shared<host::Material>();
  camera.IsClearFlagsImageEffectOn = true;
  host::Host::Step(0.01f);
  EXPECT_TRUE(effect.IsOn());
  host::Texture2D image(300, 200);
  image.Fill(host::Color32(10, 20, 30, 255));
  effect.OnRenderImage(image);
  ASSERT_NE(effect.PastFrame(), nullptr);
  EXPECT_EQ(effect.PastFrame()->width(), 300);
  EXPECT_EQ(effect.PastFrame()->height(), 200);
  // The pixel shows that the content was copied too, not just the size.
  EXPECT_EQ(effect.PastFrame()->GetPixel32(5, 5).g, 20);
  // Switching the effect off drops the kept frame, so a pointer from PastFrame should not be held
  // across this call.
  camera.SetClearFlagsImageEffect(false);
  EXPECT_EQ(effect.PastFrame(), nullptr);
}

TEST_F(OrthoCameraTest, TheFocusBlurCameraIsSharpEverywhere) {
  FocusBlurCamera& camera = MakeCamera<FocusBlurCamera>();
  EXPECT_EQ(camera.GetBlurRatioAt({1, 2, 3}), 0.0f);
  EXPECT_EQ(camera.GetBlurRatioAt({-100, 0, 0}), 0.0f);
}

// The camera's tester flags put the globals in debug mode.
TEST_F(OrthoCameraTest, TesterFlagsMeanDebugMode) {
  OrthoCamera& camera = MakeCamera<OrthoCamera>();
  Zelvo::Common::Globals* globals = Zelvo::Common::Globals::Current();
  ASSERT_NE(globals, nullptr);
  // The first check shows debug mode off, so that the second result can be put down to xNoControl
  // alone.
  globals->CheckDebug();
  EXPECT_FALSE(globals->IsDebug());
  camera.xNoControl = true;
  globals->CheckDebug();
  EXPECT_TRUE(globals->IsDebug());
}

}  // namespace
}  // namespace Zelvo::Visuals
