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
#include "app/window_click_through.h"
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

using grelm::testing::CurrentLevelOnTheMap;
using grelm::testing::HomeInTheLevel;
using grelm::testing::PanelButton;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

class TitleWindowTest : public grelm::testing::TitleWindowFixture {};

TEST_F(TitleWindowTest, TheSplashLeadsHomeToThePlayWhoseHomeButtonComesBackAndTheNextRunResumesTheLevel) {
  const WindowPlayer::Step playOnHome{"play on Home", [] { return TitleButton("Home", "Play"); }};
  const WindowPlayer::Step homeInTheLevel{"home in the level", HomeInTheLevel};
  const Run first = Play({playOnHome,
                          {"a level on the map", {}, CurrentLevelOnTheMap},
                          {"play in the popup", [] { return PanelButton("LevelSelectedPopup", "Play"); }},
                          {"start in the boosters menu", [] { return PanelButton("BoostersMenu", "Start"); }},
                          homeInTheLevel});
  EXPECT_EQ(first.report.outcome, grelm::LevelReport::Outcome::Quit) << first.report.failure;
  EXPECT_EQ(first.report.level, 1);
  EXPECT_TRUE(first.home);
  EXPECT_EQ(first.pages, (std::vector<std::string>{"play on Home on -", "a level on the map on LevelList",
                                                   "play in the popup on LevelSelectedPopup",
                                                   "start in the boosters menu on BoostersMenu",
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
