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
#include "match3/session/session_info.h"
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
      EXPECT_EQ(InterfaceFaults(BoardFaults()), std::vector<std::string>{});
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
