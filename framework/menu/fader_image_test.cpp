#include "framework/menu/fader_image.h"

#include <gtest/gtest.h>

#include "framework/menu/menu_test_world.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/render/texture.h"
#include "host/ui/widgets.h"

namespace Zelvo::Menu::testing {
namespace {

class FaderImageTest : public MenuFixture {
 protected:
  // A half-transparent red image over a screen canvas, with the fader on it.
  FaderImage& MakeFader(float fadeIn, float fadeOut) {
    host::GameObject& go = FullScreen(host::testing::MakeCanvas(), "Fader");
    image_ = &go.AddComponent<host::ui::Image>();
    image_->color = host::Color(1.0f, 0.0f, 0.0f, 0.5f);
    FaderImage& fader = go.AddComponent<FaderImage>();
    fader.FadeInTime = fadeIn;
    fader.FadeOutTime = fadeOut;
    return fader;
  }
  host::ui::Image* image_ = nullptr;
};

TEST_F(FaderImageTest, FadesInOverItsTimeAndATooLongFrameCountsAsATenth) {
  FaderImage& fader = MakeFader(2.0f, 1.0f);
  EXPECT_FLOAT_EQ(fader.FadeValue(), 0.0f);  // starts at its default end: out
  fader.SetIsFadeIn(true);
  host::Host::Step(0.5f);
  EXPECT_FLOAT_EQ(fader.FadeValue(), 0.05f);
  EXPECT_FLOAT_EQ(image_->color.a, 0.5f * 0.05f);
  // 0.05 a frame of a tenth of a second: 1.9 s more make 0.95.
  for (int i = 0; i < 18; ++i) host::Host::Step(0.1f);
  EXPECT_NEAR(fader.FadeValue(), 0.95f, 1e-5f);
  EXPECT_FALSE(fader.IsFadedIn());
  host::Host::Step(0.1f);
  host::Host::Step(0.1f);
  EXPECT_FLOAT_EQ(fader.FadeValue(), 1.0f);
  EXPECT_TRUE(fader.IsFadedIn());
  EXPECT_TRUE(fader.IsFading());
  EXPECT_FLOAT_EQ(image_->color.a, 0.5f);  // the image's own alpha, scaled by 1
}

TEST_F(FaderImageTest, AJumpReportsItsEndOnlyAfterTheNextLateFrame) {
  FaderImage& fader = MakeFader(1.0f, 1.0f);
  host::Host::Step(0.02f);
  fader.SetFadeNow(true);
  EXPECT_FLOAT_EQ(image_->color.a, 0.5f);
  EXPECT_FALSE(fader.IsFadedIn());
  EXPECT_FALSE(fader.IsFadedOut());
  host::Host::Step(0.02f);
  EXPECT_TRUE(fader.IsFadedIn());
}

TEST_F(FaderImageTest, FadedOutItSwitchesItsObjectOffInThatLateFrame) {
  FaderImage& fader = MakeFader(1.0f, 0.0f);
  fader.SetFadeNow(true);
  host::Host::Step(0.02f);
  ASSERT_TRUE(fader.gameObject().activeSelf());
  fader.SetIsFadeOut(true);
  // A fade time of 0 fades at once, at the next frame.
  host::Host::Step(0.02f);
  EXPECT_FLOAT_EQ(fader.FadeValue(), 0.0f);
  EXPECT_FALSE(fader.gameObject().activeSelf());
  EXPECT_TRUE(fader.IsFadedOut());
  EXPECT_TRUE(fader.IsFading());
  // Fading in again brings it back.
  fader.SetIsFadeIn(true);
  EXPECT_TRUE(fader.gameObject().activeSelf());
  EXPECT_FALSE(fader.IsFadedOut());
}

// The menu scene's fader transition covers the switch with the image: at
// the switch the screen is the fader's colour.
TEST_F(FaderImageTest, TheFaderTransitionCoversTheSwitchWithTheImage) {
  host::Screen::SetSize(16, 16);
  BuildScene(true);
  host::Host::Step(0.05f);
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  for (int i = 0; i < 30 && host::Time::TimeScale() != 0.1f; ++i) host::Host::Step(0.05f);
  ASSERT_FLOAT_EQ(host::Time::TimeScale(), 0.1f);
  EXPECT_TRUE(fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fader->FadeValue(), 1.0f);
  host::Texture2D screen(host::Screen::Width(), host::Screen::Height());
  screen.Fill(host::Color32(255, 255, 255, 255));
  host::ui::Canvas* canvas = fader->GetComponentInParent<host::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  canvas->RenderOverlay(screen, 1);
  EXPECT_EQ(screen.GetPixel32(screen.width() / 2, screen.height() / 2), host::Color32(0, 0, 0, 255));
  for (int i = 0; i < 40 && root->ActiveTransition() != nullptr; ++i) host::Host::Step(0.05f);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_FALSE(fader->gameObject().activeSelf());
}

}  // namespace
}  // namespace Zelvo::Menu::testing
