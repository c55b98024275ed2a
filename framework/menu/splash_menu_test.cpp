/*
 * Steps a splash menu through host frames of fixed length and checks which status it reaches in
 * which frame, and which menu is active afterwards. Build sets up the scene and the fixture's
 * pointers, a test then changes the splash's fields, and Run steps the frames and records the
 * status changes. The target lookup is tested apart from the sequence, by calling it directly on a
 * menu of its own. Expected frame numbers follow from the show times and fade times divided by the
 * frame length.
 */
#include "framework/menu/splash_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "framework/common/platform_globals.h"
#include "framework/menu/menu_test_world.h"
#include "framework/visuals/any_sprite.h"
#include "framework/visuals/fader_sprite.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Menu::testing {
namespace {

using Status = Proto::SplashMenu::MenuStatus;
using Places = Common::PersistenceUserPrefs::ContinuePlaces;

// Frames of 1/16 s: the fader's quarter-second fades take exactly four.
constexpr float kFrame = 1.0f / 16.0f;

class SplashMenuTest : public MenuFixture {
 protected:
  // Logos [A, empty, B] over a fader and a loading bar; the splash goes on
  // to MapScreen, a target of the Options menu.
  void Build() {
    BuildScene(false);
    // The splash must exist before Logo is called and before the fader and bar are made, since
    // they are all parented to its transform.
    splash = &Add<Proto::SplashMenu>("Splash");
    root->FirstMenu = splash;
    MenuTarget target;
    target.Name = "MapScreen";
    // The target opens a menu other than the splash, so a test can tell from the active menu
    // whether the transition took place.
    target.Menu = options;
    root->Targets.push_back(target);
    logoA = &Logo("A");
    logoB = &Logo("B");
    splash->Logos = {logoA, nullptr, logoB};
    // The two times differ so that a trace shows which one was used: 1 s is 16 frames, 3 s is 48.
    splash->ShowTime = 1.0f;
    splash->ShowTimeForLast = 3.0f;
    host::GameObject& faderObject = host::GameObject::Create("LogoFader");
    faderObject.transform().SetParent(&splash->transform(), false);
    logoFader = &faderObject.AddComponent<Visuals::FaderSprite>();
    logoFader->FadeInTime = 0.25f;
    logoFader->FadeOutTime = 0.25f;
    splash->LogoFader = logoFader;
    host::GameObject& barObject = host::GameObject::Create("Loading");
    barObject.transform().SetParent(&splash->transform(), false);
    loadingBar = &barObject.AddComponent<Visuals::AnySprite>();
    splash->LoadingProgressBar = loadingBar;
    splash->ContinueTransitions = {{Places::Default, "MapScreen"}};
  }

  host::GameObject& Logo(const std::string& name) {
    host::GameObject& logo = host::GameObject::Create(name);
    logo.transform().SetParent(&splash->transform(), false);
    return logo;
  }

  // Each status the splash settles in, with the frame that reached it.
  std::vector<std::pair<int, Status>> Run(int frames) {
    // Statuses passed through inside one step leave no entry. In the first test's frame 25 the
    // splash goes from LogoFadingOut through LogoFadingOutEnd, SelectNextLogo and
    // LogoFadingInBegin to LogoFadingIn, and only the last is recorded.
    std::vector<std::pair<int, Status>> trace;
    for (int frame = 1; frame <= frames; ++frame) {
      host::Host::Step(kFrame);
      const Status now = splash->CurrentMenuStatus();
      if (trace.empty() || trace.back().second != now) trace.emplace_back(frame, now);
    }
    return trace;
  }

  // Build fills these pointers, so a test calls it before using them, and calls it again after
  // Reset to point them at the new scene's objects.
  Proto::SplashMenu* splash = nullptr;
  host::GameObject* logoA = nullptr;
  host::GameObject* logoB = nullptr;
  Visuals::FaderSprite* logoFader = nullptr;
  Visuals::AnySprite* loadingBar = nullptr;
};

TEST_F(SplashMenuTest, LogosAreUncoveredShownAndCoveredInTurnThenTheBarFadesAndTheTargetIsRequested) {
  Build();
  std::vector<std::pair<int, Status>> trace = Run(100);
  // A: uncovered 1/16 to 5/16 s, shown 1 s, covered by 25/16 s; B: uncovered
  // by 29/16 s, shown 3 s, covered by 81/16 s; the bar fades over 1 s.
  EXPECT_EQ(trace, (std::vector<std::pair<int, Status>>{{1, Status::LogoFadingIn},
                                                         {5, Status::LogoShowing},
                                                         {21, Status::LogoFadingOut},
                                                         {25, Status::LogoFadingIn},
                                                         {29, Status::LogoShowing},
                                                         {77, Status::LogoFadingOut},
                                                         {81, Status::LoadingFadingOut},
                                                         {97, Status::Finished}}));
  EXPECT_EQ(splash->SelectedLogoIndex(), 3);  // past the end
  // A was switched off when B was selected. The search after B finds no logo and leaves the active
  // flags alone, which is why B is still on.
  EXPECT_FALSE(logoA->activeSelf());
  EXPECT_TRUE(logoB->activeSelf());  // the last stays as it was
  EXPECT_EQ(loadingBar->LocalTransparency(), 0.0f);
  EXPECT_EQ(root->ActiveMenu(), options);
}

TEST_F(SplashMenuTest, TheFirstLogoMayStartShownAndTheLastMayStayUncovered) {
  Build();
  splash->IsBeginingFadedIn = true;
  splash->IsEndingFadedIn = true;
  // Without a bar, SplashingEnded leads straight to the transition, so Finished comes in the very
  // frame where B's 48 frames of showing end: 24 + 48 = 72.
  splash->LoadingProgressBar.reset();
  std::vector<std::pair<int, Status>> trace = Run(80);
  // The first frame processes the newly active menu twice, so the first
  // showing counts that frame's time once more.
  EXPECT_EQ(trace, (std::vector<std::pair<int, Status>>{{1, Status::LogoShowing},
                                                         {16, Status::LogoFadingOut},
                                                         {20, Status::LogoFadingIn},
                                                         {24, Status::LogoShowing},
                                                         {72, Status::Finished}}));
  EXPECT_TRUE(logoFader->IsFadedOut());  // B is not covered again
  EXPECT_EQ(root->ActiveMenu(), options);
}

TEST_F(SplashMenuTest, WithoutLogosOrFaderTheSplashStillEndsAndSkipsLeadingEmptySlots) {
  struct Case {
    const char* what;
    bool logos, leadingEmpty, fader;
    // The sums add up the phases. Without a fader, A's showing ends at frame 16, B's 48 frames
    // later, and the bar takes 16 more: 80. With the leading empty slot, B is uncovered at frame
    // 5, shown for 48, covered in 4, and the bar's 16 make 73.
    int finishedFrame;
  } cases[] = {
      {"no logos: straight to the bar", false, false, true, 16},
      {"no fader: logos switch without fades", true, false, false, 16 + 48 + 16},
      {"a leading empty slot is skipped", true, true, true, 5 + 48 + 4 + 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Build();
    if (!c.logos) splash->Logos.clear();
    // B is now the only set logo and therefore also the last one, so it gets the 3 s of
    // ShowTimeForLast and not the 1 s of ShowTime.
    if (c.leadingEmpty) splash->Logos = {nullptr, logoB};
    if (!c.fader) splash->LogoFader.reset();
    std::vector<std::pair<int, Status>> trace = Run(120);
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(trace.empty());
    // The last entry holds the frame in which the final status was first seen, not the last frame
    // run; the 120 frames leave room after the longest case, 80.
    EXPECT_EQ(trace.back(), std::make_pair(c.finishedFrame, Status::Finished));
    EXPECT_EQ(root->ActiveMenu(), options);
  }
}

TEST_F(SplashMenuTest, TheTargetFollowsTheContinuePlaceWithTheLowPlatformSuffix) {
  struct Case {
    const char* what;
    // Without a user the lookup takes Default whatever the case's place says; that case names Map
    // and still expects the Default entry.
    bool hasUser;
    Places place;
    std::vector<Proto::SplashContinueTransition> entries;
    bool isLow;
    const char* expected;  // nullptr: the error
  } cases[] = {
      {"the place's entry", true, Places::Map, {{Places::Default, "HomeScreen"}, {Places::Map, "MapScreen"}}, false,
       "MapScreen"},
      {"no entry for the place", true, Places::Map, {{Places::Default, "HomeScreen"}}, false, "HomeScreen"},
      {"a low platform", true, Places::Map, {{Places::Default, "HomeScreen"}, {Places::Map, "MapScreen"}}, true,
       "MapScreen-Low"},
      {"the last entry of a place wins", true, Places::Home,
       {{Places::Home, "A"}, {Places::Default, "D1"}, {Places::Home, "B"}, {Places::Default, "D2"}}, false, "B"},
      {"an empty match falls back", true, Places::Home, {{Places::Home, ""}, {Places::Default, "D"}}, false, "D"},
      {"no user: Default", false, Places::Map, {{Places::Map, "MapScreen"}, {Places::Default, "HomeScreen"}}, false,
       "HomeScreen"},
      {"none", true, Places::Map, {{Places::Home, "HomeScreen"}}, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    if (c.hasUser) {
      MakeServices();
      // The next line dereferences the user, so a missing one has to end the test here.
      ASSERT_NE(Common::PersistenceGlobals::CurrentUserPrefs(), nullptr);
      Common::PersistenceGlobals::CurrentUserPrefs()->ContinuePlace = c.place;
    }
    host::GameObject& globalsObject = host::GameObject::Create("Globals");
    globalsObject.SetTag(Common::Globals::DefaultTag);
    globalsObject.AddComponent<Common::Globals>();
    host::GameObject& desktop = host::GameObject::Create("Desktop");
    desktop.transform().SetParent(&globalsObject.transform());
    Common::PlatformGlobalsQuality tier;
    tier.QualityName = "Low";
    tier.IsLow = c.isLow;
    auto& platform = desktop.AddComponent<Common::PlatformGlobals>();
    platform.Platform = Common::Globals::Platforms::Desktop;
    platform.Qualities = {tier};
    ASSERT_NE(Common::Globals::Current(), nullptr);
    // Confirms that the quality just set up is the one in force; otherwise a missing or an extra
    // suffix could come from the setup and not from the lookup.
    ASSERT_EQ(Common::Globals::PlatformQuality().IsLow, c.isLow);

    auto& menu = host::GameObject::Create("Splash").AddComponent<Proto::SplashMenu>();
    menu.ContinueTransitions = c.entries;
    // The suffix is set in every case, so only IsLow decides whether it is appended: MapScreen
    // becomes MapScreen-Low on the low tier alone.
    menu.LowPlatformTransitionExt = "-Low";
    if (c.expected != nullptr) {
      EXPECT_EQ(menu.GetTargetTransitionAfterSplashes(), c.expected);
    } else {
      // Catching by hand lets the message be compared as well as the type. The lookup throws
      // before any suffix is added, so the low tier of this case makes no difference.
      try {
        menu.GetTargetTransitionAfterSplashes();
        ADD_FAILURE() << "no error";
      } catch (const Kestav::GameCore::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "There is no transition defined after splash!");
      }
    }
  }
}

TEST_F(SplashMenuTest, WithoutATargetTheSplashRaisesItsErrorOnceAndStaysFinished) {
  Build();
  splash->ContinueTransitions.clear();
  // With neither logos nor a bar there is nothing to wait for, and the sequence runs through to
  // the target lookup in one update.
  splash->Logos.clear();
  splash->LoadingProgressBar.reset();
  host::testing::LogCapture log;
  Run(4);
  EXPECT_EQ(splash->CurrentMenuStatus(), Status::Finished);
  // Four frames and one message: the status was already Finished when the lookup threw, so later
  // frames do not ask again.
  EXPECT_EQ(log.Count("There is no transition defined after splash!"), 1);
  // The lookup threw before a transition could be requested, so the splash remains the active
  // menu.
  EXPECT_EQ(root->ActiveMenu(), splash);
}

}  // namespace
}  // namespace Zelvo::Menu::testing
