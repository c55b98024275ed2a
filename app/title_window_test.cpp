// The program's start in a real window on a virtual X display, as a person
// meets it: the title's splash, Home, its Play on to the play scene, a level
// picked on the map and left through the play's home button back to Home;
// then the program run again, where the half-played level is resumed as the
// player goes on to the play, without a pick on the map.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/grelm_app.h"
#include "app/title_start_steps.h"
#include "app/window_player.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "host/render/camera.h"
#include "host/testing/host_fixture.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "title/test_resets.h"

namespace {

using grelm::testing::HomeInTheLevel;
using grelm::testing::PanelButton;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

// The scenes and menus that had the screen, in turn ("Title/Splash").
class MenuWatch : public host::Component {
 public:
  std::vector<std::string> seen;

  void Update() override {
    const Zelvo::Menu::MenuControlScene* scene = Zelvo::Menu::MenuControlScene::TransitionMenuControl();
    const Zelvo::Menu::Menu* menu = scene != nullptr ? scene->ActiveMenu() : nullptr;
    if (menu == nullptr) return;
    const std::string now = host::SceneManager::GetActiveSceneName() + "/" + menu->gameObject().name();
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
};

// Where the map's current level shows on the screen, once the map is up.
std::optional<host::Vector2> CurrentLevelOnTheMap() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  if (page == nullptr || page->name != "LevelList" || CPanel::uiAnimation > 0) return std::nullopt;
  auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
  if (map == nullptr || !map->isActiveAndEnabled()) return std::nullopt;
  for (MapLocation* location : map->LoadedLocations()) {
    auto* horizontal = dynamic_cast<HorizontalMapLocation*>(location);
    HorizontalLevelButton* button = horizontal != nullptr ? horizontal->GetCurrentLevelButton() : nullptr;
    if (button == nullptr) continue;
    host::Camera* camera = map->mapCamera ? map->mapCamera.get() : host::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const host::Vector3 screen = camera->WorldToScreenPoint(button->transform().position());
    return host::Vector2{screen.x, screen.y};
  }
  return std::nullopt;
}

class TitleWindowTest : public host::testing::HostFixture {
 protected:
  TitleWindowTest() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    if (!display_.started()) GTEST_SKIP() << "no virtual X display: " << display_.failure();
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_.Path());
  }

  // What `grelm` without a command asks of a run when there is a display:
  // the title in a window, the levels picked on the map by the player.
  static grelm::PlayOptions TitleRun() {
    grelm::PlayOptions options;
    options.headless = false;
    options.title = true;
    options.map = true;
    options.waitForChoice = true;
    options.seed = 3;
    return options;
  }

  // One run of the program: the player's clicks, the level played until
  // they leave it, and what had the screen.
  struct Run {
    grelm::LevelReport report;
    std::vector<std::string> pages;
    std::vector<std::string> seen;
    bool home = false;
    std::vector<std::string> problems;
  };
  Run Play(std::vector<WindowPlayer::Step> steps) {
    Run run;
    {
      grelm::GrelmApp app;
      if (!app.Start(TitleRun())) {
        ADD_FAILURE() << app.failure();
        return run;
      }
      if (!app.windowed()) {
        ADD_FAILURE() << "no window opened on the virtual display";
        return run;
      }
      host::GameObject& player = host::GameObject::Create("WindowPlayer");
      host::Object::DontDestroyOnLoad(player);
      auto& clicks = player.AddComponent<WindowPlayer>();
      clicks.steps = std::move(steps);
      auto& watch = player.AddComponent<MenuWatch>();
      run.report = app.PlayLevel(0);
      // Back on the title, Home takes the screen again.
      run.home = grelm::testing::StepUntilMenu("Home", grelm::testing::kSplashFrameBound);
      grelm::GrelmApp::Step(grelm::testing::kTitleFrame);
      run.pages = clicks.pages;
      run.seen = watch.seen;
      for (const host::LogEntry& entry : app.problems()) run.problems.push_back(entry.text);
    }
    // The program ends; its saved data stays for the next run.
    host::Prefs::Close();
    host::testing::ResetProcessState(RegisterGameTestResets);
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_.Path());
    return run;
  }

 private:
  grelm::testing::WindowDisplay display_;
  host::testing::TempDir dir_;
};

TEST_F(TitleWindowTest, TheSplashLeadsHomeToThePlayWhoseHomeButtonComesBackAndTheNextRunResumesTheLevel) {
  const WindowPlayer::Step playOnHome{"play on Home", [] { return TitleButton("Home", "Play"); }};
  const WindowPlayer::Step homeInTheLevel{"home in the level", HomeInTheLevel};
  const Run first = Play({playOnHome,
                          {"a level on the map", {}, CurrentLevelOnTheMap},
                          {"play in the popup", [] { return PanelButton("LevelSelectedPopup", "Play"); }},
                          homeInTheLevel});
  EXPECT_EQ(first.report.outcome, grelm::LevelReport::Outcome::Quit) << first.report.failure;
  EXPECT_EQ(first.report.level, 1);
  EXPECT_TRUE(first.home);
  EXPECT_EQ(first.pages, (std::vector<std::string>{"play on Home on -", "a level on the map on LevelList",
                                                   "play in the popup on LevelSelectedPopup",
                                                   "home in the level on Field"}));
  const std::vector<std::string> opening{"Title/Splash", "Title/Home", "Game/Game"};
  ASSERT_GE(first.seen.size(), opening.size() + 1);
  EXPECT_EQ(std::vector<std::string>(first.seen.begin(), first.seen.begin() + 3), opening);
  EXPECT_EQ(first.seen.back(), "Title/Home");
  EXPECT_EQ(first.problems, std::vector<std::string>{});
  ASSERT_FALSE(host::Prefs::GetString(SessionInfo::sessionSaveKey()).empty()) << "the level left was not saved";

  // The next run: the level left goes on as the player comes to the play,
  // with no level picked on the map.
  const Run second = Play({playOnHome, homeInTheLevel});
  EXPECT_EQ(second.report.outcome, grelm::LevelReport::Outcome::Quit) << second.report.failure;
  EXPECT_EQ(second.report.level, first.report.level);
  EXPECT_TRUE(second.home);
  EXPECT_EQ(second.pages, (std::vector<std::string>{"play on Home on -", "home in the level on Field"}));
  ASSERT_GE(second.seen.size(), opening.size() + 1);
  EXPECT_EQ(std::vector<std::string>(second.seen.begin(), second.seen.begin() + 3), opening);
  EXPECT_EQ(second.seen.back(), "Title/Home");
  EXPECT_EQ(second.problems, std::vector<std::string>{});
}

// Hears the program's end, as every component of a running scene does.
class QuitWatch : public host::Component {
 public:
  static inline int heard = 0;
  void OnApplicationQuit() override { ++heard; }
};

// Home's Quit, answered Yes in the window, ends the program as closing the
// window does, and the scenes hear that it ends.
TEST_F(TitleWindowTest, HomesQuitAnsweredYesEndsTheRunAndTheScenesHearIt) {
  QuitWatch::heard = 0;
  {
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(TitleRun())) << app.failure();
    ASSERT_TRUE(app.windowed()) << "no window opened on the virtual display";
    host::GameObject& player = host::GameObject::Create("WindowPlayer");
    host::Object::DontDestroyOnLoad(player);
    auto& clicks = player.AddComponent<WindowPlayer>();
    clicks.steps = {{"quit on Home", [] { return TitleButton("Home", "Quit"); }},
                    {"yes", [] { return TitleButton("Home", "Yes"); }}};
    player.AddComponent<QuitWatch>();
    const grelm::LevelReport report = app.PlayLevel(0);
    EXPECT_EQ(clicks.done, clicks.steps.size());
    EXPECT_TRUE(app.windowClosed()) << report.failure;
    EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Failed) << "no level was played";
    EXPECT_LT(clicks.frame, clicks.frameBound) << "the run ended at the player's bound, not at Yes";
    EXPECT_EQ(QuitWatch::heard, 0) << "the program has not ended yet";
  }
  EXPECT_EQ(QuitWatch::heard, 1);
  host::Prefs::Close();
}

}  // namespace
