/*
 * Runs service menus in a small test world and checks quitting, the co-operating scene, the
 * listener slots and the advert and friends menus. ServiceMenuTest supplies the menu and the frame
 * stepping; ServiceListenersTest adds globals and persistent services whose managers the menus
 * look up by themselves. Transitions and box answers take effect over frames, so the tests step
 * the host between such an action and its check. Loops that rebuild the world call Reset before
 * each case, and the quit request is reset separately because it belongs to the application and
 * not to that world.
 */
#include "framework/menu/service_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/common/scene.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/advertising_menu.h"
#include "framework/menu/fb_friend_menu.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/menu_buttons.h"
#include "framework/menu/waiting_progress_bar.h"
#include "framework/menu/highscore_manager.h"
#include "framework/menu/menu_test_world.h"
#include "framework/menu/message_box.h"
#include "framework/visuals/any_sprite.h"
#include "host/data/application.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Menu::testing {
namespace {

using Results = MessageBox::Results;

// Frames of 1/8 s: the half-second fades of a box take four.
constexpr float kFrame = 0.125f;

// A co-operating scene that hears its menu and may keep it.
class CoopScene : public Common::Scene, public Proto::ServiceMenuCoopSceneListener {
 public:
  bool isLeavingAllowed = true;
  std::vector<std::string> heard;
  // Notes whether the scene was already on at the moment of the call, which pins down the order of
  // telling and enabling.
  void OnServiceMenuIsEnabled() override { heard.push_back(gameObject().activeSelf() ? "enabled:on" : "enabled:off"); }
  void OnServiceMenuIsDisabled() override { heard.push_back("disabled"); }
  bool OnServiceMenuWillBeTransitioningToOtherMenu() override {
    heard.push_back("leaving?");
    return isLeavingAllowed;
  }
};

class ServiceMenuTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    // A quit request is static state and would otherwise pass from one test to the next.
    host::Application::ResetForTests();
  }
  void TearDown() override { host::Application::ResetForTests(); }
  // The service menu first, settled.
  void Build(bool withQuitBox) {
    BuildScene(false);
    menu = &Add<Proto::ServiceMenu>("Service");
    root->FirstMenu = menu;
    if (withQuitBox) {
      MessageBox& box = Add<MessageBox>("Quit", &menu->gameObject());
      box.gameObject().AddComponent<Visuals::AnySprite>();
      menu->MBQuit = box;
    }
    Frames(1);
    // A failed ASSERT leaves only Build; the calling test goes on.
    ASSERT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Active);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }
  Proto::ServiceMenu* menu = nullptr;
};

TEST_F(ServiceMenuTest, WithoutAQuitBoxQuittingIsAtOnceAndSaysSo) {
  Build(false);
  // Starts after Build, so messages from setting up the scene do not count.
  host::testing::LogCapture log;
  menu->QuitWithAsk();
  EXPECT_TRUE(host::Application::IsQuitRequested());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "Quiting...");
}

TEST_F(ServiceMenuTest, TheQuitBoxAsksAndOnlyYesQuits) {
  // Yes comes last, and the quit request is reset in each round all the same, so the order of the
  // answers does not matter.
  for (const Results answer : {Results::No, Results::Close, Results::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    Reset();
    host::Application::ResetForTests();
    Build(true);
    menu->QuitWithAsk();
    // Five frames are 0.625 s, past the half-second fade of the box.
    Frames(5);
    ASSERT_EQ(menu->ActiveMessageBox.get(), menu->MBQuit.get());
    EXPECT_FALSE(host::Application::IsQuitRequested());
    menu->MBQuit->Close(answer);
    Frames(5);
    EXPECT_EQ(menu->ActiveMessageBox.get(), nullptr);
    EXPECT_EQ(host::Application::IsQuitRequested(), answer == Results::Yes);
  }
}

TEST_F(ServiceMenuTest, TheCoopSceneRunsWithTheMenuAndMayKeepIt) {
  BuildScene(false);
  menu = &Add<Proto::ServiceMenu>("Service");
  root->FirstMenu = menu;
  CoopScene& coop = host::GameObject::Create("Coop").AddComponent<CoopScene>();
  menu->CoopScene = coop;
  Frames(1);
  EXPECT_TRUE(coop.gameObject().activeSelf());
  // back() on an empty list is undefined, so the test has to stop here if nothing was heard.
  ASSERT_FALSE(coop.heard.empty());
  // The scene is on by now, yet was off when the listener was told.
  EXPECT_EQ(coop.heard.back(), "enabled:off");

  coop.heard.clear();
  coop.isLeavingAllowed = false;
  EXPECT_FALSE(root->TransitionTo("Options-target"));
  Frames(1);
  EXPECT_EQ(root->ActiveMenu(), menu);
  // No "disabled" follows: a refused transition never gets as far as disabling the menu.
  EXPECT_EQ(coop.heard, (std::vector<std::string>{"leaving?"}));

  coop.heard.clear();
  coop.isLeavingAllowed = true;
  EXPECT_TRUE(root->TransitionTo("Options-target"));
  Frames(1);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_FALSE(coop.gameObject().activeSelf());
  EXPECT_EQ(coop.heard, (std::vector<std::string>{"leaving?", "disabled"}));
}

// The globals with an advertiser and a social manager, the persistent
// services with a highscore manager.
class ServiceListenersTest : public ServiceMenuTest {
 protected:
  void SetUp() override {
    ServiceMenuTest::SetUp();
    TestServices& services = MakeServices();
    highscores = &host::GameObject::Create("Highscores").AddComponent<Services::HighscoreManager>();
    services.HighscoreManager = highscores;
    host::GameObject& object = host::GameObject::Create("Globals");
    object.SetTag(Common::Globals::DefaultTag);
    Common::Globals& globals = object.AddComponent<Common::Globals>();
    advertiser = &object.AddComponent<Services::Advertiser>();
    social = &object.AddComponent<Services::FBManager>();
    globals.Advertiser = advertiser;
    globals.FBManager = social;
  }
  Services::Advertiser* advertiser = nullptr;
  Services::FBManager* social = nullptr;
  Services::HighscoreManager* highscores = nullptr;
};

TEST_F(ServiceListenersTest, TheFirstEnabledMenuHoldsTheSlotsUntilItIsDisabled) {
  auto& first = host::GameObject::Create("First").AddComponent<Proto::ServiceMenu>();
  auto& second = host::GameObject::Create("Second").AddComponent<Proto::ServiceMenu>();
  first.OnControlIsEnabled();
  second.OnControlIsEnabled();
  EXPECT_EQ(advertiser->Listener, &first);
  EXPECT_EQ(social->Listener, &first);
  EXPECT_EQ(highscores->Listener, &first);
  // The second menu never got a slot, so its leaving must not empty the first one's.
  second.OnControlIsDisabled();
  EXPECT_EQ(advertiser->Listener, &first);
  first.OnControlIsDisabled();
  EXPECT_EQ(advertiser->Listener, nullptr);
  EXPECT_EQ(social->Listener, nullptr);
  EXPECT_EQ(highscores->Listener, nullptr);
  // Freed slots are not handed on: the second menu gets them by being enabled again.
  second.OnControlIsEnabled();
  EXPECT_EQ(advertiser->Listener, &second);
  // A menu that goes leaves no slot pointing at it.
  host::Object::DestroyImmediate(second.gameObject());
  // The second menu was never disabled after taking the slots, so they were cleared by its
  // destruction.
  EXPECT_EQ(advertiser->Listener, nullptr);
  EXPECT_EQ(social->Listener, nullptr);
}

TEST_F(ServiceListenersTest, ASocialLoginIsMarkedUntilItsAnswer) {
  auto& menu = host::GameObject::Create("Service").AddComponent<Proto::ServiceMenu>();
  menu.OnControlIsEnabled();
  menu.LoginToFB();
  EXPECT_TRUE(menu.IsLoginToFBInteracted());
  // An answer, but not one to the login, so the mark stays.
  menu.OnFBEvent(Services::FBManager::Results::FriendsListIsReady, "");
  EXPECT_TRUE(menu.IsLoginToFBInteracted());
  menu.OnFBEvent(Services::FBManager::Results::LoginFailed, "");
  EXPECT_FALSE(menu.IsLoginToFBInteracted());
}

// The advertiser of this build answers at once that no advert is ready.
TEST_F(ServiceListenersTest, TheAdvertMenuClosesOnItsFirstActiveFrame) {
  // The first case has both a back target and a close transition and ends in Main, so going back
  // comes first. The second falls to the close transition, and the third, with neither, stays
  // where it is.
  const struct {
    const char* how;
    bool backTarget;
    const char* closeTransition;
    const char* reached;
  } cases[] = {{"back", true, "Options-target", "Main"},
               {"close transition", false, "Options-target", "Options"},
               {"neither", false, "", "Advert"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Reset();
    // Run again so that services, managers and globals exist in the new world.
    SetUp();
    BuildScene(false);
    if (c.backTarget) main->DefaultTransitionTargetName = "Main-target";
    auto& advert = Add<Proto::AdvertisingMenu>("Advert");
    advert.CloseTransition = c.closeTransition;
    Frames(1);
    ASSERT_TRUE(root->TransitionTo("Advert-target"));
    Frames(3);
    EXPECT_STREQ(ActiveName(*root), c.reached);
    // Holds in the third case too, where the menu is still the active one.
    EXPECT_FALSE(advert.IsAdvertisingStarted());
  }
}

// With its not-ready box the advert menu stays to say why, asks no more
// adverts while the box is up, and closing the box goes back.
TEST_F(ServiceListenersTest, TheAdvertMenusNotReadyBoxSaysWhyAndClosingItGoesBack) {
  BuildScene(false);
  main->DefaultTransitionTargetName = "Main-target";
  auto& advert = Add<Proto::AdvertisingMenu>("Advert");
  // Set so that the end in Main shows that going back wins over it here as well.
  advert.CloseTransition = "Options-target";
  MessageBox& box = Add<MessageBox>("NotReady", &advert.gameObject());
  box.gameObject().AddComponent<Visuals::AnySprite>();
  advert.MBNotReady = box;
  Frames(1);
  ASSERT_TRUE(root->TransitionTo("Advert-target"));
  // Six frames, 0.75 s, leave room for the transition and the box's four frames of fading.
  Frames(6);
  EXPECT_STREQ(ActiveName(*root), "Advert");
  EXPECT_EQ(advert.ActiveMessageBox.get(), &box);
  // The advert counts as started as long as the box is up; closing the box ends that.
  EXPECT_TRUE(advert.IsAdvertisingStarted());
  box.Close(MessageBox::Results::Ok);
  Frames(6);
  EXPECT_STREQ(ActiveName(*root), "Main");
  EXPECT_FALSE(advert.IsAdvertisingStarted());
}

// The social manager of this build has no friends loaded: the waiting bar
// stands in for the rows until its time-out takes it down.
TEST_F(ServiceListenersTest, TheFriendsMenuWaitsWithoutRowsInBothModes) {
  for (const bool leaderboard : {false, true}) {
    SCOPED_TRACE(leaderboard);
    Reset();
    SetUp();
    BuildScene(false);
    auto& friends = Add<Proto::FBFriendMenu>("Friends");
    friends.IsLeaderboard = leaderboard;
    auto& row = Add<Proto::FBFriendItem>("Row", &friends.gameObject());
    friends.ItemPrototype = row;
    auto& bar = Add<Proto::WaitingProgressBar>("Waiting", &friends.gameObject());
    bar.gameObject().AddComponent<Visuals::AnySprite>();
    friends.ProgressBar = bar;
    root->FirstMenu = &friends;
    Frames(2);
    ASSERT_EQ(root->ActiveMenu(), &friends);
    EXPECT_TRUE(friends.Items().empty());
    // The template stays hidden even with no rows made from it.
    EXPECT_FALSE(row.gameObject().activeSelf());
    EXPECT_TRUE(friends.IsProgressBarActive());
    // 30 seconds of frames of 1/8 s, and the fade out.
    Frames(240 + 8);
    EXPECT_FALSE(friends.IsProgressBarActive());
  }
}

TEST_F(ServiceListenersTest, DeselectingARowTakesTheSelectAllBoxOff) {
  BuildScene(false);
  auto& friends = Add<Proto::FBFriendMenu>("Friends");
  root->FirstMenu = &friends;
  auto& all = Add<CheckboxButton>("All", &friends.gameObject());
  friends.SelectAllCheckbox = all;
  auto& row = Add<Proto::FBFriendItem>("Row", &friends.gameObject());
  row.SelectCheckbox = Add<CheckboxButton>("Tick", &row.gameObject());
  Frames(1);
  // Turned on first, so the box has something to lose.
  all.SetIsOn(true);
  row.Select(true);
  EXPECT_TRUE(row.IsSelected());
  EXPECT_TRUE(all.IsOn());
  row.Select(false);
  EXPECT_FALSE(row.IsSelected());
  EXPECT_FALSE(all.IsOn());
  // It works one way: the cleared box does not come back when the row is ticked again.
  row.Select(true);
  EXPECT_FALSE(all.IsOn());
  // Nothing selected is still an invitation, and the menu goes back.
  main->DefaultTransitionTargetName = "Main-target";
  friends.InviteSelected();
  // The row was added by hand and is not among the menu's own items, so the list is empty although
  // the row is ticked.
  EXPECT_EQ(friends.Items().size(), 0u);
}

}  // namespace
}  // namespace Zelvo::Menu::testing
