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
  // Frames until the menu is active, at most two seconds of them.
  static void StepUntilActive(const MenuControlScene& scene, const Menu* menu) {
    for (int i = 0; i < 120 && (scene.ActiveMenu() != menu || scene.ActiveTransition() != nullptr); ++i)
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
