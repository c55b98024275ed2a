// The title's level assistant in the play scene: a level left unfinished is
// resumed at the next start, unless the first page is forced; the play's
// home button leaves a level for the title, which resumes it.

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "app/title_start_steps.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/session/session.h"
#include "framework/session/session_level.h"
#include "title/qv_game_scene.h"
#include "host/testing/temp_dir.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_assistant.h"
#include "match3/ui/c_panel.h"
#include "match3/session/level_rule.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/ui/widgets.h"
#include "title/zqk_level_assistant.h"

namespace {

class TitleShellStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir.Path());
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  host::testing::TempDir dir;
};

TEST_F(TitleShellStartTest, ASavedLevelIsResumedUnlessTheFirstPageIsForced) {
  struct Case {
    const char* firstPage;
    bool isForced;
    bool isResumed;
  } const cases[] = {{"", false, true}, {"Profiles", false, true}, {"Profiles", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.firstPage) + (c.isForced ? " forced" : ""));
    {
      grelm::PlayOptions options;
      options.level = 1;
      options.seed = 3;
      options.quitAfter = 0;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      app.PlayLevel(1);
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    ASSERT_FALSE(host::Prefs::GetString(SessionInfo::sessionSaveKey()).empty());

    grelm::PlayOptions options;
    options.seed = 3;
    options.resume = true;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    auto* assistant = host::Object::FindObjectOfType<Qv::ZQKLevelAssistant>();
    ASSERT_NE(assistant, nullptr);
    assistant->FirstPage = c.firstPage;
    assistant->FirstPageIsForced = c.isForced;
    ASSERT_GT(app.LevelCount(), 0);
    EXPECT_EQ(SessionInfo::current() != nullptr, c.isResumed);
    if (!c.isResumed) {
      const UIAssistant::Page* page = UIAssistant::main()->GetCurrentPage();
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(page->name, c.firstPage);
    }
    host::Prefs::Close();
    host::Host::ResetForTests();
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
  }
}

TEST_F(TitleShellStartTest, ThePlaySceneRunsUnderItsGameMenuAndItsHomeButtonOpensTheTitle) {
  grelm::PlayOptions options;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_GT(app.LevelCount(), 0);
  auto* play = host::Object::FindObjectOfType<Qv::QvGameScene>();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->CurrentAction(), Zelvo::Session::SessionScene::Actions::Iddle);
  // Its session holds the sample level orders, loaded and no further.
  auto* session = host::Object::FindObjectsOfTypeAll<Zelvo::Session::Session>().front();
  EXPECT_EQ(session->CurrentState(), Zelvo::Session::Session::States::Loaded);
  ASSERT_EQ(session->LevelNumber(), 5);
  EXPECT_EQ(session->Level()->Name, "Meadow1");
  EXPECT_EQ(session->GetLevel(3)->Name, "Cave1");
  EXPECT_EQ(session->LoopIndexOfLevelsInOrder(), 3);

  play->GoToHome();
  for (int i = 0; i < 600 && host::SceneManager::GetActiveSceneName() != grelm::kTitleScene; ++i)
    host::Host::Step(1.0f / 60.0f);
  ASSERT_EQ(host::SceneManager::GetActiveSceneName(), grelm::kTitleScene);
  ASSERT_NE(Zelvo::Menu::MenuControlScene::TransitionMenuControl(), nullptr);
  // The home button's target names Home: the title opens there, not on its splash.
  EXPECT_TRUE(grelm::testing::StepUntilMenu("Home", grelm::testing::kSplashFrameBound));
}

}  // namespace

// A run opened on the title for a person waits on the title's menus for them
// to go on to the play scene and pick a level, instead of failing at once for
// want of a level list there.
TEST(TitleShellRunTest, ARunOpenedOnTheTitleWaitsForThePlayerToGoOnToAPlay) {
  host::testing::TempDir dir;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(dir.Path());
  {
    grelm::PlayOptions options;
    options.seed = 3;
    options.title = true;
    options.map = true;
    options.frameLimit = 120;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Title");
    const grelm::LevelReport report = app.PlayLevel(0);
    EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Failed);
    EXPECT_EQ(report.failure, "no level was started on the map");
    EXPECT_EQ(report.frames, options.frameLimit);
    EXPECT_EQ(host::SceneManager::GetActiveSceneName(), "Title");
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

namespace {

// Presses one button after another, each once it is there and shown: the
// player of a headless run on the title.
class ButtonPresser : public host::Component {
 public:
  std::vector<std::function<host::ui::Button*()>> buttons;
  std::size_t done = 0;
  void Update() override {
    if (done >= buttons.size()) return;
    host::ui::Button* button = buttons[done]();
    if (button == nullptr || !button->gameObject().activeInHierarchy()) return;
    button->Press();
    ++done;
  }
};

// A level left through the play's home button is quit, not failed: it stays
// saved, the run goes on on the title, and a run opened on the title resumes
// it as the player goes on to the play.
TEST(TitleShellRunTest, ALevelLeftThroughTheHomeButtonIsQuitAndTheTitlesPlayResumesIt) {
  host::testing::TempDir dir;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(dir.Path());
  int level = 0;
  {
    grelm::PlayOptions options;
    options.seed = 3;
    options.level = 2;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    host::GameObject& player = host::GameObject::Create("Player");
    host::Object::DontDestroyOnLoad(player);
    player.AddComponent<ButtonPresser>().buttons = {grelm::testing::HomeInTheLevel};
    const grelm::LevelReport report = app.PlayLevel(2);
    EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Quit) << report.failure;
    level = report.level;
    EXPECT_EQ(host::SceneManager::GetActiveSceneName(), grelm::kTitleScene);
    EXPECT_TRUE(grelm::testing::StepUntilMenu("Home", grelm::testing::kSplashFrameBound));
    for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
  ASSERT_FALSE(host::Prefs::GetString(SessionInfo::sessionSaveKey()).empty());
  {
    grelm::PlayOptions options;
    options.seed = 3;
    options.title = true;
    options.map = true;
    options.frameLimit = 3000;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    host::GameObject& player = host::GameObject::Create("Player");
    host::Object::DontDestroyOnLoad(player);
    auto& presser = player.AddComponent<ButtonPresser>();
    presser.buttons = {[] { return grelm::testing::TitleButton("Home", "Play"); }, grelm::testing::HomeInTheLevel};
    const grelm::LevelReport report = app.PlayLevel(0);
    EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Quit) << report.failure;
    EXPECT_EQ(report.level, level);
    EXPECT_EQ(presser.done, 2u);
    for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

// A level left through the home button after a scored move reports the
// score and the moves it had then, not those of a fresh level.
TEST(TitleShellRunTest, ALevelLeftAfterAScoredMoveReportsItsScoreAndMoves) {
  host::testing::TempDir dir;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(dir.Path());
  {
    grelm::PlayOptions options;
    options.seed = 3;
    options.level = 1;
    options.autoplay = true;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    host::GameObject& player = host::GameObject::Create("Player");
    host::Object::DontDestroyOnLoad(player);
    // Home once a move has scored and the board waits again.
    player.AddComponent<ButtonPresser>().buttons = {[]() -> host::ui::Button* {
      const SessionInfo* session = SessionInfo::current();
      const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
      if (rule == nullptr || session->GetScore() == 0 || rule->GetMode() != PlayingMode::Wait) return nullptr;
      return grelm::testing::HomeInTheLevel();
    }};
    const grelm::LevelReport report = app.PlayLevel(1);
    EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Quit) << report.failure;
    EXPECT_GT(report.score, 0);
    EXPECT_GT(report.movesUsed, 0);
    EXPECT_LT(report.movesUsed, report.movesLimit);
  }
  host::Prefs::Close();
  host::Host::ResetForTests();
}

}  // namespace
