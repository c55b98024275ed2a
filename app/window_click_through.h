#pragma once

// The game's start in a real window on a virtual X display, from the
// command line the program is given (`grelm` alone unless a test names
// another), driven by the window player's clicks: the fixture of the window
// suites. A test gives the steps of one run
// (grelm::testing::WindowPlayer::Step; IntoTheCurrentLevel and
// SaveCompleted lead to a level as a player reaches it) and reads what the
// run left: the levels' reports, the page of each click, what the steps
// looked at, the title's menus in turn and the problems logged.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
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
#include "host/render/display.h"
#include "host/testing/host_fixture.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user.h"
#include "match3/meta/user_utils.h"
#include "title/test_resets.h"

namespace grelm::testing {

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

// The run a command line asks of the program, read as the program reads
// it: `grelm` alone opens the title in a window, its splash, then Home,
// whose Play goes on to the play screen, where the player picks the levels
// on the map. Only the seed is fixed, so that a failure can be repeated.
// `refusal` says why the program would not start.
inline grelm::PlayOptions StartOf(const std::vector<const char*>& args, std::string& refusal) {
  grelm::CommandLine line;
  std::ostringstream out;
  std::ostringstream err;
  if (grelm::ParseCommandLine(static_cast<int>(args.size()), args.data(), "test", line, out, err))
    refusal = err.str();
  const grelm::RunPlan plan = grelm::PlanRun(line, host::Display::HasDisplay());
  if (refusal.empty()) refusal = plan.refusal;
  if (refusal.empty() && plan.options.headless) refusal = "it sees no display";
  grelm::PlayOptions options = plan.options;
  options.seed = 3;
  return options;
}

class TitleWindowFixture : public host::testing::HostFixture {
 protected:
  TitleWindowFixture() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    if (!display_.started()) GTEST_SKIP() << "no virtual X display: " << display_.failure();
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_.Path());
  }

  // The run of `grelm` without a command (the seed fixed, see StartOf).
  static grelm::PlayOptions TitleRun() {
    std::string refusal;
    grelm::PlayOptions options = StartOf({"grelm"}, refusal);
    if (!refusal.empty()) ADD_FAILURE() << "grelm refuses its start without a command: " << refusal;
    return options;
  }

  // The command line the program starts with: `grelm` alone unless a test
  // names another (such as {"grelm", "play", "4"}).
  std::vector<const char*> commandLine{"grelm"};
  // The window is closed once the player's last step is done (the run's
  // end for a test whose steps end nowhere else).
  bool closeWhenDone = false;

  // One run of the program: the player's clicks, the level played until
  // they leave it (or `levels` of them in turn, as the program goes on
  // after each), and what had the screen.
  struct Run {
    // The first level's; every level's in `reports`.
    grelm::LevelReport report;
    std::vector<grelm::LevelReport> reports;
    std::vector<std::string> pages;
    std::vector<std::string> looks;
    std::vector<std::string> seen;
    bool home = false;
    std::vector<std::string> problems;
  };
  Run Play(std::vector<WindowPlayer::Step> steps, const std::function<void(grelm::GrelmApp&)>& after = {},
           int levels = 1) {
    Run run;
    {
      grelm::GrelmApp app;
      std::string refusal;
      const grelm::PlayOptions options = StartOf(commandLine, refusal);
      if (!refusal.empty()) {
        ADD_FAILURE() << "grelm refuses to start: " << refusal;
        return run;
      }
      if (!app.Start(options)) {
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
      clicks.quitWhenDone = closeWhenDone;
      auto& watch = player.AddComponent<MenuWatch>();
      // As the program goes on: the map picks every level of a map run; a
      // level's own run goes on with the level the player chose next.
      int level = options.map ? 0 : options.level;
      for (int n = 0; n < levels; ++n) {
        run.reports.push_back(app.PlayLevel(level));
        if (app.windowClosed()) break;
        if (options.map) continue;
        if (!run.reports.back().nextLevel) break;
        level = *run.reports.back().nextLevel;
      }
      run.report = run.reports.front();
      if (after) after(app);
      // Back on the title, Home takes the screen again.
      run.home = grelm::testing::StepUntilMenu("Home", grelm::testing::kSplashFrameBound);
      grelm::GrelmApp::Step(grelm::testing::kTitleFrame);
      run.pages = clicks.pages;
      run.looks = clicks.looks;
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

// SaveCompleted (window_player.h) writes the profile before the program
// starts: the map opens at the level after the ones it completes.

// From Home into the player's current level, as a player goes: Home's
// Play, the current level on the map, then its popup's Play.
inline std::vector<WindowPlayer::Step> IntoTheCurrentLevel() {
  return {{"play on Home", [] { return TitleButton("Home", "Play"); }},
          {"a level on the map", {}, CurrentLevelOnTheMap},
          OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play")};
}

// Every level before this one, complete: the profile a player has on
// reaching it, for SaveCompleted.
inline std::vector<int> LevelsBefore(int level) {
  std::vector<int> levels;
  for (int n = 1; n < level; ++n) levels.push_back(n);
  return levels;
}

// The steps one after the other.
inline std::vector<WindowPlayer::Step> Then(std::vector<WindowPlayer::Step> first,
                                            const std::vector<WindowPlayer::Step>& next) {
  first.insert(first.end(), next.begin(), next.end());
  return first;
}

}  // namespace grelm::testing

// The suite of click-throughs and by-hand plays in a real window: every test
// file of the suite shares this one fixture.
class WindowClickThrough : public grelm::testing::TitleWindowFixture {};
