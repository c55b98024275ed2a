// The play scene laid out on the screens the game runs on: the desktop's
// portrait window, a phone of 9:16 and one of 9:19.5, and a 3:4 tablet, in
// English and in German. Every sample level's opening frames its board in
// the space the bar and the boosters leave above and the bottom row below,
// with nothing of the interface over it; every page keeps its texts within
// their rectangles and on the screen, and its buttons on the screen and
// apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "app/page_steps.h"
#include "app/screen_layout.h"
#include "app/title_start_steps.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/common/persistence_globals.h"
#include "host/data/application.h"
#include "host/core/host.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/process_state.h"
#include "host/testing/temp_dir.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/meta/current_user.h"
#include "match3/session/color_collection_goal.h"
#include "match3/session/item_counter.h"
#include "match3/session/score_feedback.h"
#include "match3/session/session_info.h"
#include "match3/session/target_counter.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
#include "title/test_resets.h"

namespace {

using grelm::testing::BoardFaults;
using grelm::testing::ButtonFaults;
using grelm::testing::MapFaults;
using grelm::testing::TextFaults;

struct LayoutCase {
  const char* name;
  // The emulated device, "desktop" for the game's own window.
  const char* device;
  int width;
  int height;
  const char* language;
};

std::string CaseName(const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; }
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

// With GRELM_LAYOUT_SHOTS naming a directory, each screen the tests measure
// is written there too, for a person to look at.
void Shoot(grelm::GrelmApp& app, const std::string& what) {
  const char* dir = std::getenv("GRELM_LAYOUT_SHOTS");
  if (dir == nullptr || *dir == '\0') return;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test->name();
  name = name.substr(name.rfind('/') + 1) + "_" + what + ".png";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(app.Screenshot(std::filesystem::path(dir) / name));
}

// The sample levels there are, by number.
std::vector<int> SampleLevels() {
  std::vector<int> levels;
  for (const auto& entry : std::filesystem::directory_iterator(GRELM_SOURCE_DIR "/content/Resources/Levels")) {
    if (entry.path().extension() != ".xml") continue;
    std::int32_t n = 0;
    if (host::text::TryParseInt(entry.path().stem().string(), n)) levels.push_back(n);
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

// What each counter of the goal panel at that path shows, in order: its
// texts on screen joined by "|" (a count, or the tick of a goal met).
std::vector<std::string> CountersShown(const std::string& path) {
  std::vector<std::string> shown;
  for (TargetPanel* panel : host::Object::FindObjectsOfTypeAll<TargetPanel>()) {
    if (grelm::testing::PathOf(panel->gameObject()).find(path) == std::string::npos) continue;
    if (!panel->gameObject().activeInHierarchy()) continue;
    for (int i = 0; i < panel->transform().childCount(); ++i) {
      const host::GameObject& counter = panel->transform().GetChild(i).gameObject();
      std::string texts;
      for (const host::ui::Text* text : counter.GetComponentsInChildren<host::ui::Text>(false)) {
        if (text->text.empty()) continue;
        if (!texts.empty()) texts += "|";
        texts += text->text;
      }
      shown.push_back(texts);
    }
  }
  return shown;
}

void Add(std::vector<std::string>& all, const std::vector<std::string>& more) {
  all.insert(all.end(), more.begin(), more.end());
}

// The faults given, then those of every text and button on the screen.
std::vector<std::string> InterfaceFaults(std::vector<std::string> faults = {}) {
  Add(faults, TextFaults());
  Add(faults, ButtonFaults());
  return faults;
}

// The pages' clips and the map's travels run to their end, and a frame
// lays the screen out.
void Settle() {
  for (int frame = 0;
       frame < 600 && (frame < 2 || CPanel::uiAnimation > 0 || HorizontalLevelMapDisplayer::IsPlayingAnimations());
       ++frame)
    grelm::GrelmApp::Step(1.0f / 60.0f);
}

class ScreenLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void TearDown() override { Reset(); }

  void Reset() {
    host::Prefs::Close();
    host::testing::ResetProcessState(RegisterGameTestResets);
    dir_.reset();
  }

  // The level's opening on a fresh profile on this screen in this language;
  // `look` runs while its board stands.
  void OpenLevel(int level, const std::function<void(grelm::GrelmApp&)>& look) {
    const LayoutCase& c = GetParam();
    grelm::PlayOptions options = UseScreen();
    options.level = level;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const Zelvo::Common::PersistenceGlobals* globals = Zelvo::Common::PersistenceGlobals::Instance();
    ASSERT_NE(globals, nullptr);
    // The level without goals goes on to its end at once; its board still
    // stands as the opening stops.
    const grelm::PlayResult opening = app.PlayOpening();
    ASSERT_TRUE(opening.reachedWait || opening.failure.find("before waiting for a move") != std::string::npos)
        << opening.failure;
    ASSERT_EQ(globals->LanguageCode(), std::string(c.language) == "German" ? "de" : "en");
    look(app);
  }

  // A fresh profile on this screen in this language; the options of a
  // headless run on it.
  grelm::PlayOptions UseScreen() {
    Reset();
    const LayoutCase& c = GetParam();
    host::DeviceProfile profile = *host::DeviceProfile::Builtin(c.device);
    profile.width = c.width;
    profile.height = c.height;
    profile.safeArea.reset();
    profile.language = host::ParseSystemLanguage(c.language);
    host::Device::UseProfile(profile);
    dir_.emplace();
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_->Path());
    // What players see: a debug build adds the testers' panel button.
    host::Application::SetIsDebugBuildForTests(false);
    grelm::PlayOptions options;
    options.seed = 5;
    options.headless = true;
    options.screenWidth = c.width;
    options.screenHeight = c.height;
    return options;
  }

 private:
  std::optional<host::testing::TempDir> dir_;
};

TEST_P(ScreenLayout, EverySampleLevelFramesItsBoardClearOfTheInterface) {
  const std::vector<int> levels = SampleLevels();
  ASSERT_GE(levels.size(), 36u);
  for (const int level : levels) {
    SCOPED_TRACE("level " + host::text::ToString(level));
    OpenLevel(level, [level](grelm::GrelmApp& app) {
      Shoot(app, "level" + host::text::ToString(level));
      std::vector<std::string> faults = BoardFaults();
      Add(faults, grelm::testing::RowsBeyondTheWindowFaults());
      EXPECT_EQ(InterfaceFaults(faults), std::vector<std::string>{});
    });
  }
}

TEST_P(ScreenLayout, EveryPageKeepsItsTextsAndButtonsOnTheScreenAndApart) {
  OpenLevel(1, [](grelm::GrelmApp& app) {
    UIAssistant* ui = UIAssistant::main();
    ASSERT_NE(ui, nullptr);
    std::vector<std::string> names;
    for (const UIAssistant::Page& page : ui->pages) names.push_back(page.name);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
      SCOPED_TRACE("page " + name);
      UIAssistant::ShowPageOfMain(name);
      Settle();
      ASSERT_EQ(CPanel::uiAnimation, 0);
      ASSERT_EQ(ui->GetCurrentPage()->name, name);
      Shoot(app, name);
      EXPECT_EQ(InterfaceFaults(), std::vector<std::string>{});
    }
  });
}

// The level map opened at the first level, at each end of its parts and at
// the last level: it fills the screen, shows every level button in view
// whole, and its back button and texts keep to the screen.
TEST_P(ScreenLayout, TheLevelMapFillsTheScreenAndShowsEveryButtonInViewWhole) {
  OpenLevel(1, [](grelm::GrelmApp& app) {
    LevelAssistant* levels = LevelAssistant::main();
    ASSERT_NE(levels, nullptr);
    const int last = static_cast<int>(levels->designs.size());
    for (const int level : {1, 2, 12, 13, 24, 25, last - 1, last}) {
      SCOPED_TRACE("map at level " + host::text::ToString(level));
      // Away from the map and back: it opens afresh at the selected level.
      Settle();
      UIAssistant::ShowPageOfMain("Field");
      Settle();
      LevelDesign::selected = levels->GetLoadedDesign(level);
      ASSERT_NE(LevelDesign::selected, nullptr);
      UIAssistant::ShowPageOfMain("LevelList");
      Settle();
      ASSERT_EQ(UIAssistant::main()->GetCurrentPage()->name, "LevelList");
      Shoot(app, "map" + host::text::ToString(level));
      EXPECT_EQ(InterfaceFaults(MapFaults()), std::vector<std::string>{});
    }
  });
}

// A window over the level (the store, the shop, the wheel, the result
// pages ...) lets nothing under it answer: no button of the level's own
// panel, and no cell of the board, takes a touch while it is up.
TEST_P(ScreenLayout, NothingUnderAWindowOverTheLevelAnswers) {
  OpenLevel(1, [](grelm::GrelmApp&) {
    UIAssistant* ui = UIAssistant::main();
    ASSERT_NE(ui, nullptr);
    const std::optional<host::Rect> board = grelm::testing::BoardOnScreen();
    ASSERT_TRUE(board.has_value());
    const host::Vector2 boardCentre(board->x + board->width * 0.5f, board->y + board->height * 0.5f);
    ASSERT_TRUE(host::ui::EventSystem::RaycastAll(boardCentre).empty()) << "the board takes no touch on its own page";
    std::vector<std::string> windows;
    for (const UIAssistant::Page& page : ui->pages) {
      bool field = false;
      for (const auto& panel : page.panels) field = field || (panel && panel->gameObject().name() == "Field");
      if (field && page.panels.size() > 1 && page.name != "TargetIsReached") windows.push_back(page.name);
    }
    ASSERT_GE(windows.size(), 8u);
    for (const std::string& name : windows) {
      SCOPED_TRACE("page " + name);
      ASSERT_TRUE(grelm::GrelmApp::ShowPageAndWait(name));
      std::vector<std::string> answering;
      const host::GameObject* levelPanel = nullptr;
      for (const auto& panel : ui->panels)
        if (panel && panel->gameObject().name() == "Field") levelPanel = &panel->gameObject();
      ASSERT_NE(levelPanel, nullptr);
      for (host::ui::Button* button : levelPanel->GetComponentsInChildren<host::ui::Button>(false)) {
        const host::Rect at = grelm::testing::ScreenRectOf(*button->GetComponent<host::ui::RectTransform>());
        const host::Vector2 centre(at.x + at.width * 0.5f, at.y + at.height * 0.5f);
        if (host::ui::EventSystem::ButtonAt(centre) == button) answering.push_back(grelm::testing::PathOf(button->gameObject()));
      }
      if (host::ui::EventSystem::RaycastAll(boardCentre).empty()) answering.push_back("the board");
      EXPECT_EQ(answering, std::vector<std::string>{});
    }
  });
}

// The title's Home and its level map keep their texts and buttons on the
// screen and apart.
TEST_P(ScreenLayout, TheTitlesHomeAndMapKeepTheirTextsAndButtonsOnTheScreen) {
  grelm::PlayOptions options = UseScreen();
  options.title = true;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_TRUE(grelm::testing::StepThroughSplash());
  for (const char* menu : {"Home", "Map"}) {
    SCOPED_TRACE(menu);
    Zelvo::Menu::MenuControlScene* scene = Zelvo::Menu::MenuControlScene::TransitionMenuControl();
    ASSERT_NE(scene, nullptr);
    if (scene->ActiveMenu() != scene->GetMenu(menu)) scene->TransitionTo(std::string(menu) + "-target");
    ASSERT_TRUE(grelm::testing::StepUntilMenu(menu, 240));
    grelm::GrelmApp::Step(1.0f / 60.0f);
    Shoot(app, std::string("Title") + menu);
    EXPECT_EQ(InterfaceFaults(), std::vector<std::string>{});
  }
}

// The praise for a special play pops up over the board with the points it
// pays, its text within its banner on the screen, and goes again.
TEST_P(ScreenLayout, TheFeedbackOfASpecialPlayShowsItsTextAndPoints) {
  OpenLevel(1, [](grelm::GrelmApp& app) {
    SessionInfo* session = SessionInfo::current();
    ASSERT_NE(session, nullptr);
    ASSERT_NE(Feedback::main(), nullptr);
    const host::ui::Text* text = Feedback::main()->text.get();
    ASSERT_NE(text, nullptr);
    const int score = session->GetScore();
    Feedback::Play("Megamatch");
    grelm::testing::Frames(12);
    EXPECT_EQ(session->GetScore(), score + 30);
    EXPECT_TRUE(text->gameObject().activeInHierarchy());
    EXPECT_EQ(text->text, "Megamatch!\n<size=60%>+30</size>");
    Shoot(app, "Feedback");
    EXPECT_EQ(TextFaults(), std::vector<std::string>{});
    grelm::testing::Frames(120);
    EXPECT_FALSE(text->gameObject().activeInHierarchy());
  });
}

// With no life left the bottom row tells the time to the next one in place
// of the lives, clear of the board and of the moves and score line.
TEST_P(ScreenLayout, TheNoLivesHintKeepsClearOfTheMovesLine) {
  OpenLevel(25, [](grelm::GrelmApp& app) {
    ASSERT_NE(CurrentUser::main(), nullptr);
    // Lives burnt one by one, as levels lost burn them: the refill runs.
    for (int i = 0; i < 10 && CurrentUser::main()->GetItemCount(ItemID::life) > 0; ++i) CurrentUser::BurnLifeOfMain();
    ASSERT_EQ(CurrentUser::main()->GetItemCount(ItemID::life), 0);
    ItemCounter::RefreshAll();
    grelm::testing::Frames(10);
    const host::ui::Text* hint = grelm::testing::Named<host::ui::Text>("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->gameObject().activeInHierarchy());
    Shoot(app, "NoLives");
    std::vector<std::string> faults = BoardFaults();
    Add(faults, TextFaults());
    Add(faults, ButtonFaults());
    EXPECT_EQ(faults, std::vector<std::string>{});
  });
}

// The result pages show each goal with its count: the win page what each
// goal asked for, the lose page what is left of each goal as the level's own
// counters show it, a goal met with its tick and no count.
TEST_P(ScreenLayout, TheResultPagesShowEachGoalWithItsCountAsTheCountersDo) {
  OpenLevel(1, [](grelm::GrelmApp& app) {
    SessionInfo* session = SessionInfo::current();
    ASSERT_NE(session, nullptr);
    ColorCollectionGoal* goal = nullptr;
    for (const auto& ref : session->GetGoals())
      if (auto* colors = dynamic_cast<ColorCollectionGoal*>(ref.get())) goal = colors;
    ASSERT_NE(goal, nullptr);
    ASSERT_EQ(goal->colorTarget.size(), 2u);
    // One colour collected in full, seven of the other still to collect.
    int left = 0;
    for (auto& [color, count] : goal->colorTarget) count = left++ == 0 ? 0 : 7;
    goal->ForceUpdateCounters();
    grelm::testing::Frames(30);
    const std::vector<std::string> hud = CountersShown("/Field/");
    EXPECT_EQ(hud, (std::vector<std::string>{"\u2713", "7"}));

    ASSERT_TRUE(grelm::GrelmApp::ShowPageAndWait("YouLose"));
    Shoot(app, "YouLoseCounts");
    EXPECT_EQ(CountersShown("/YouLose/"), hud);
    EXPECT_EQ(TextFaults(), std::vector<std::string>{});

    ASSERT_TRUE(grelm::GrelmApp::ShowPageAndWait("YouWin"));
    Shoot(app, "YouWinCounts");
    EXPECT_EQ(CountersShown("/YouWin/"), (std::vector<std::string>{"30", "30"}));
    EXPECT_EQ(TextFaults(), std::vector<std::string>{});
  });
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenLayout,
                         ::testing::Values(LayoutCase{"Window540x960English", "desktop", 540, 960, "English"},
                                           LayoutCase{"Window540x960German", "desktop", 540, 960, "German"},
                                           LayoutCase{"Phone1080x1920English", "phone", 1080, 1920, "English"},
                                           LayoutCase{"Phone1080x1920German", "phone", 1080, 1920, "German"},
                                           LayoutCase{"Phone1080x2340English", "phone", 1080, 2340, "English"},
                                           LayoutCase{"Phone1080x2340German", "phone", 1080, 2340, "German"},
                                           LayoutCase{"Tablet1536x2048English", "tablet", 1536, 2048, "English"},
                                           LayoutCase{"Tablet1536x2048German", "tablet", 1536, 2048, "German"}),
                         CaseName);

}  // namespace
