#include "framework/menu/service_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/scene.h"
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
    ASSERT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Active);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) host::Host::Step(kFrame);
  }
  Proto::ServiceMenu* menu = nullptr;
};

TEST_F(ServiceMenuTest, WithoutAQuitBoxQuittingIsAtOnceAndSaysSo) {
  Build(false);
  host::testing::LogCapture log;
  menu->QuitWithAsk();
  EXPECT_TRUE(host::Application::IsQuitRequested());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "Quiting...");
}

TEST_F(ServiceMenuTest, TheQuitBoxAsksAndOnlyYesQuits) {
  for (const Results answer : {Results::No, Results::Close, Results::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    Reset();
    host::Application::ResetForTests();
    Build(true);
    menu->QuitWithAsk();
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
  ASSERT_FALSE(coop.heard.empty());
  EXPECT_EQ(coop.heard.back(), "enabled:off");

  coop.heard.clear();
  coop.isLeavingAllowed = false;
  EXPECT_FALSE(root->TransitionTo("Options-target"));
  Frames(1);
  EXPECT_EQ(root->ActiveMenu(), menu);
  EXPECT_EQ(coop.heard, (std::vector<std::string>{"leaving?"}));

  coop.heard.clear();
  coop.isLeavingAllowed = true;
  EXPECT_TRUE(root->TransitionTo("Options-target"));
  Frames(1);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_FALSE(coop.gameObject().activeSelf());
  EXPECT_EQ(coop.heard, (std::vector<std::string>{"leaving?", "disabled"}));
}

}  // namespace
}  // namespace Zelvo::Menu::testing
