// The level maps in a real window, click by click: a level picked on
// Home's map opens that level in the play (and a locked one does not), and
// the play's level map goes back to Home through its back button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/title_start_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "host/data/key_value_store.h"
#include "host/data/device.h"
#include "match3/meta/current_user.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/meta/user.h"
#include "match3/meta/user_utils.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::HomeInTheLevel;
using grelm::testing::OnPage;
using grelm::testing::PanelTexts;
using grelm::testing::SaveCompleted;
using grelm::testing::PanelButton;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

TEST_F(WindowClickThrough, HomesMapButtonsOpenTheirLevelWhenItIsOpen) {
  struct Case {
    const char* button;
    std::vector<int> completed;
    int level;
  } const cases[] = {{"Level2", {1}, 2}, {"Level3", {1, 2}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SaveCompleted(c.completed);
    WindowPlayer::Step play = OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play");
    play.look = [] { return PanelTexts("LevelSelectedPopup"); };
    const Run run = Play({{"map on Home", [] { return TitleButton("Home", "Map"); }},
                          {"the level on the map", [&c] { return TitleButton("Map", c.button); }},
                          play,
                          OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start"),
                          {"home in the level", HomeInTheLevel}});
    EXPECT_EQ(run.pages, (std::vector<std::string>{"map on Home on -", "the level on the map on -",
                                                   "play in the popup on LevelSelectedPopup",
                                                   "start in the boosters menu on BoostersMenu",
                                                   "home in the level on Field"}));
    ASSERT_EQ(run.looks.size(), 1u);
    EXPECT_NE(run.looks[0].find("Level " + std::to_string(c.level) + "\n"), std::string::npos) << run.looks[0];
    EXPECT_EQ(run.report.level, c.level) << run.report.failure;
    EXPECT_EQ(run.report.outcome, grelm::LevelReport::Outcome::Quit) << run.report.failure;
    EXPECT_TRUE(run.home);
    EXPECT_EQ(run.problems, std::vector<std::string>{});
  }
}

// A locked level of Home's map does not start: the play's map shows at the
// player's level, and its back button brings Home back.
TEST_F(WindowClickThrough, ALockedLevelOfHomesMapShowsTheLevelMapWhoseBackButtonReturnsHome) {
  SaveCompleted({1});
  const Run run = Play({{"map on Home", [] { return TitleButton("Home", "Map"); }},
                        {"locked level 3 on the map", [] { return TitleButton("Map", "Level3"); }},
                        OnPage("back on the level map", "LevelList", "MapControls", "Back"),
                        {"quit on Home", [] { return TitleButton("Home", "Quit"); }},
                        {"yes", [] { return TitleButton("Home", "Yes"); }}});
  EXPECT_EQ(run.pages, (std::vector<std::string>{"map on Home on -", "locked level 3 on the map on -",
                                                 "back on the level map on LevelList", "quit on Home on -",
                                                 "yes on -"}));
  EXPECT_EQ(run.report.outcome, grelm::LevelReport::Outcome::Failed) << "no level was played";
  const std::vector<std::string> way{"Title/Home", "Title/Map", "Game/Game", "Title/Home"};
  std::vector<std::string> seen;
  for (const std::string& s : run.seen)
    if (s != "Title/Splash") seen.push_back(s);
  EXPECT_EQ(seen, way);
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

// The play's level map, shown and still.
HorizontalLevelMapDisplayer* MapUp() {
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  if (page == nullptr || page->name != "LevelList" || CPanel::uiAnimation > 0 ||
      HorizontalLevelMapDisplayer::IsPlayingAnimations())
    return nullptr;
  auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
  // The map opens on its locations once the level list is read.
  return map != nullptr && map->isActiveAndEnabled() && !map->LoadedLocations().empty() ? map : nullptr;
}

// A quick drag to the left on the map moves it with the finger and lets it
// glide on after the finger lifts, slowing until it stops.
TEST_F(WindowClickThrough, TheLevelMapFollowsADragAndGlidesOnAfterIt) {
  struct Watch {
    float before = 0.0f;
    std::vector<float> after;
  };
  auto watch = std::make_shared<Watch>();
  WindowPlayer::Step drag{"a drag on the map"};
  drag.drag = [watch]() -> std::optional<std::pair<host::Vector2, host::Vector2>> {
    HorizontalLevelMapDisplayer* map = MapUp();
    if (map == nullptr) return std::nullopt;
    watch->before = map->CameraPosition().x;
    const float y = static_cast<float>(host::Screen::Height()) * 0.2f;
    const float x = static_cast<float>(host::Screen::Width()) * 0.8f;
    return std::make_pair(host::Vector2(x, y), host::Vector2(x - 240.0f, y));
  };
  // Back to Home once the glide has had a second and a half.
  WindowPlayer::Step back = OnPage("back on the level map", "LevelList", "MapControls", "Back");
  back.button = [find = back.button, watch]() -> host::ui::Button* {
    auto* map = host::Object::FindObjectOfType<HorizontalLevelMapDisplayer>();
    if (map != nullptr) watch->after.push_back(map->CameraPosition().x);
    return watch->after.size() > 90 ? find() : nullptr;
  };
  const Run run = Play({{"play on Home", [] { return TitleButton("Home", "Play"); }},
                        drag,
                        back,
                        {"quit on Home", [] { return TitleButton("Home", "Quit"); }},
                        {"yes", [] { return TitleButton("Home", "Yes"); }}});
  EXPECT_EQ(run.pages, (std::vector<std::string>{"play on Home on -", "a drag on the map on LevelList",
                                                 "back on the level map on LevelList", "quit on Home on -",
                                                 "yes on -"}));
  ASSERT_GT(watch->after.size(), 90u);
  // The content follows the finger to the left: the camera went right, by
  // the drag's 240 pixels at least (80 pixels to a unit at 540 x 960).
  const float released = watch->after.front();
  EXPECT_GE(released - watch->before, 240.0f / 80.0f - 0.1f);
  // It glided on after the release, ever slower, and came to rest.
  EXPECT_GT(watch->after[30], released + 0.5f);
  EXPECT_GT(watch->after[30] - watch->after[0], watch->after[60] - watch->after[30]);
  EXPECT_FLOAT_EQ(watch->after[89], watch->after[90]);
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

}  // namespace
