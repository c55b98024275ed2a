// The title scene of the sample content, loaded with every type of the
// program: it loads without a warning, its globals and persistent services
// are the title's own, and its menu control scene opens the Home menu.

#include <gtest/gtest.h>

#include <string>

#include "app/grelm_app.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "framework/session/session.h"
#include "framework/session/session_level.h"
#include "title/qv_game_scene.h"
#include "title/qv_globals.h"
#include "title/qv_persistence_globals.h"

namespace {

using Zelvo::Menu::Menu;
using Zelvo::Menu::MenuControlScene;

class TitleSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(data.Path());
    grelm::RegisterAllTypes(host::TypeRegistry::Main());
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  // Frames until the menu is active, at most ten seconds of them (the
  // splash shows its logos first).
  static void StepUntilActive(const MenuControlScene& scene, const Menu* menu) {
    for (int i = 0; i < 600 && (scene.ActiveMenu() != menu || scene.ActiveTransition() != nullptr); ++i)
      host::Host::Step(1.0f / 60.0f);
  }
  host::testing::TempDir data;
};

TEST_F(TitleSceneTest, LoadsCleanlyWithTheTitlesServicesAndOpensHome) {
  host::testing::LogCapture log;
  ASSERT_TRUE(host::SceneManager::LoadScene("Title"));
  host::Host::Step(1.0f / 60.0f);

  EXPECT_NE(Qv::QvGlobals::Current(), nullptr);
  EXPECT_NE(Qv::QvGlobals::PlatformGlobals(), nullptr);
  EXPECT_NE(Qv::QvGlobals::PersistenceGlobals(), nullptr);
  MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
  ASSERT_NE(scene, nullptr);
  Menu* home = scene->GetMenu("Home");
  ASSERT_NE(home, nullptr);
  StepUntilActive(*scene, home);
  EXPECT_EQ(scene->ActiveMenu(), home);
  EXPECT_EQ(home->CurrentControlStatus(), Menu::ControlStatus::Active);
  EXPECT_TRUE(home->IsVisible());

  for (const host::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
}

}  // namespace

// The title as the program's start: the splash's logos, Home, Play on to
// the play scene and its home button back to the title.
namespace {

TEST_F(TitleSceneTest, TheSplashLeadsHomeWhosePlayOpensThePlayAndItsHomeButtonComesBack) {
  host::testing::LogCapture log;
  ASSERT_TRUE(host::SceneManager::LoadScene("Title"));
  host::Host::Step(1.0f / 60.0f);
  MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
  ASSERT_NE(scene, nullptr);
  Menu* splash = scene->GetMenu("Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(scene->ActiveMenu(), splash);
  Menu* home = scene->GetMenu("Home");
  StepUntilActive(*scene, home);
  ASSERT_EQ(scene->ActiveMenu(), home);

  home->TransitionTo("Play");
  for (int i = 0; i < 600 && host::SceneManager::GetActiveSceneName() != "Game"; ++i) host::Host::Step(1.0f / 60.0f);
  ASSERT_EQ(host::SceneManager::GetActiveSceneName(), "Game");
  for (int i = 0; i < 60; ++i) host::Host::Step(1.0f / 60.0f);
  auto* play = host::Object::FindObjectOfType<Qv::QvGameScene>();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->CurrentAction(), Zelvo::Session::SessionScene::Actions::Iddle);
  // Its session holds the sample level orders, loaded and no further.
  auto sessions = host::Object::FindObjectsOfTypeAll<Zelvo::Session::Session>();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0]->CurrentState(), Zelvo::Session::Session::States::Loaded);
  ASSERT_EQ(sessions[0]->LevelNumber(), 5);
  EXPECT_EQ(sessions[0]->Level()->Name, "Meadow1");
  EXPECT_EQ(sessions[0]->GetLevel(3)->Name, "Cave1");
  EXPECT_EQ(sessions[0]->LoopIndexOfLevelsInOrder(), 3);

  play->GoToHome();
  for (int i = 0; i < 600 && host::SceneManager::GetActiveSceneName() != "Title"; ++i) host::Host::Step(1.0f / 60.0f);
  ASSERT_EQ(host::SceneManager::GetActiveSceneName(), "Title");
  scene = MenuControlScene::TransitionMenuControl();
  ASSERT_NE(scene, nullptr);
  StepUntilActive(*scene, scene->GetMenu("Home"));
  EXPECT_EQ(scene->ActiveMenu(), scene->GetMenu("Home"));

  for (const host::LogEntry& entry : log.Entries())
    EXPECT_EQ(entry.type, host::LogType::Info) << entry.text;
}

}  // namespace
