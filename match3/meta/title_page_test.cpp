/*
 * Tests the title page through fed input and fixed steps of 0.05 s: the two typed words, the
 * shortcut that one of them arms, and the delayed opening of a page. Helpers feed keys and text
 * and then step the host, because the page reads its input once per frame in Update. Playing
 * installs a session with a bare level rule for the shortcut to act on.
 */
#include "match3/meta/title_page.h"

#include "host/core/host.h"
#include "host/data/application.h"
#include "host/input/input.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

namespace {

class TitlePageTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    host::Application::SetIsDebugBuildForTests(true);
    services->gameObject().SetActive(true);
    title = &host::GameObject::Create("Title").AddComponent<TitlePage>();
    Step();
  }
  static void Step() {
    host::Input::BeginFrame(0.05f);
    host::Host::Step(0.05f);
  }
  // Presses X, lets it go, then types the text, a frame each.
  static void XThenType(const std::string& text) {
    // Pressing X empties the typed text. The release needs a frame of its own, since text that
    // arrives while X is held is ignored.
    host::InputFeed::KeyDown(host::KeyCode::X);
    Step();
    host::InputFeed::KeyUp(host::KeyCode::X);
    Step();
    Type(text);
  }
  static void Type(const std::string& text) {
    // The whole text arrives as one frame's input and is appended in one piece.
    host::InputFeed::Text(text);
    Step();
  }
  // A level in play whose rule is in the mode.
  LevelRule& Playing(PlayingMode mode) {
    auto session = std::make_unique<SessionInfo>();
    auto design = std::make_unique<LevelDesign>();
    // The winning score that the shortcut test expects.
    design->thirdStarScore = 900;
    session->SetDesign(std::move(design));
    LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
    rule.mode = mode;
    session->rule = host::Ref<LevelRule>(&rule);
    session->isPlaying = true;
    // Replaces the session before it, so a test can call this again for a fresh level.
    SessionInfo::SetCurrent(std::move(session));
    return rule;
  }
  // X held and a right click, in one frame.
  static void XAndRightClick() {
    // The shortcut wants X held in the very frame in which the right button goes down.
    host::InputFeed::KeyDown(host::KeyCode::X);
    host::InputFeed::MouseDown(1);
    Step();
    host::InputFeed::MouseUp(1);
    host::InputFeed::KeyUp(host::KeyCode::X);
    Step();
  }

  TitlePage* title = nullptr;
};

TEST_F(TitlePageTest, TheWordArmsOnlyAfterX) {
  Type("ab");
  // The typed text is compared as a whole, so with "ab" in front the word does not match until X
  // clears it.
  Type(title->CheatString_XAsComplete);
  EXPECT_FALSE(TitlePage::CheatXAsCompleteIsOn);
  EXPECT_EQ(title->CheatString, "ab" + title->CheatString_XAsComplete);
  XThenType(title->CheatString_XAsComplete);
  EXPECT_TRUE(TitlePage::CheatXAsCompleteIsOn);
  EXPECT_EQ(title->CheatString, "");
}

TEST_F(TitlePageTest, ArmedShortcutWinsAWaitingLevelWithThreeStars) {
  XThenType(title->CheatString_XAsComplete);
  LevelRule& busy = Playing(PlayingMode::Matching);
  // The level is still matching, so the armed shortcut leaves its score and mode alone.
  XAndRightClick();
  EXPECT_EQ(SessionInfo::current()->score, 0);
  EXPECT_EQ(busy.GetMode(), PlayingMode::Matching);
  LevelRule& waiting = Playing(PlayingMode::Wait);
  XAndRightClick();
  EXPECT_EQ(SessionInfo::current()->score, 900);
  EXPECT_EQ(waiting.GetMode(), PlayingMode::YouWin);
}

TEST_F(TitlePageTest, AReleaseBuildWithoutTesterLogIgnoresBothWords) {
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  // Wiping the data replaces the current user, so comparing this pointer shows whether a wipe took
  // place.
  CurrentUser* player = CurrentUser::main();
  host::Application::SetIsDebugBuildForTests(false);
  XThenType(title->CheatString_XAsComplete);
  XThenType(title->CheatString_ClearData);
  EXPECT_FALSE(TitlePage::CheatXAsCompleteIsOn);
  EXPECT_EQ(CurrentUser::main(), player);
  // With the tester log on they work again.
  Qv::ZQKService::xIsTestLogOn = true;
  XThenType(title->CheatString_ClearData);
  // Switched off before the check, as the flag is static and would outlast this test.
  Qv::ZQKService::xIsTestLogOn = false;
  EXPECT_NE(CurrentUser::main(), player);
}

TEST_F(TitlePageTest, PlayShowsThePageAfterATenthOfASecond) {
  host::GameObject& root = host::GameObject::Create("UI");
  auto& ui = root.AddComponent<UIAssistant>();
  for (const char* name : {"Title", "Map"}) {
    UIAssistant::Page page;
    page.name = name;
    ui.pages.push_back(page);
  }
  Step();
  ui.ShowPage("Title");
  Step();
  // An empty name waits as well but shows nothing, so it must not disturb the request for the map.
  title->Play("");
  title->Play("Map");
  Step();
  // Only 0.05 s of the 0.1 s wait has passed; three more steps take it well beyond.
  EXPECT_EQ(ui.GetCurrentPage()->name, "Title");
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_EQ(ui.GetCurrentPage()->name, "Map");
}

}  // namespace
