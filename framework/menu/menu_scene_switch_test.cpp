/*
 * Loads real test scenes to check how one scene hands a menu request to the next. The request
 * travels in the persistent services, which survive the load, while the first scene and its menus
 * are destroyed with it. The services must therefore be made before the first scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/menu/menu_control_scene.h"
#include "framework/menu/menu_test_world.h"
#include "host/data/scene_manager.h"
#include "host/testing/temp_dir.h"

namespace Zelvo::Menu::testing {
namespace {

class SceneSwitchTest : public MenuFixture {
 protected:
  // Points the content lookup at the test data for as long as the fixture lives.
  host::testing::ScopedEnv content_{"GRELM_CONTENT_DIR", GRELM_TESTDATA_DIR};
};

RecordingMenu* MenuNamed(MenuControlScene& scene, const std::string& name) {
  return dynamic_cast<RecordingMenu*>(scene.GetMenu(name));
}

TEST_F(SceneSwitchTest, AMenuOpensAMenuOfAnotherSceneThroughThePersistentServices) {
  TestServices& services = MakeServices();
  // Refs turn false once their object is destroyed, which lets the test ask about objects after
  // the load without touching a dangling pointer.
  host::Ref<TestServices> keptServices(&services);
  ASSERT_TRUE(host::SceneManager::LoadScene("MenuA"));
  host::Host::Step(0.05f);
  host::Ref<MenuControlScene> first(MenuControlScene::TransitionMenuControl());
  ASSERT_TRUE(first);
  ASSERT_NE(first->ActiveMenu(), nullptr);
  EXPECT_EQ(first->ActiveMenu()->name(), "Home");
  host::Ref<Menu> home(first->ActiveMenu());

  ASSERT_TRUE(home->Scene()->TransitionTo("ToB"));
  int frames = 0;
  // The cap of 60 frames, 3 s here, lets a load that never ends fail at the assertion below.
  while (host::SceneManager::GetActiveSceneName() != "MenuB" && frames < 60) {
    host::Host::Step(0.05f);
    ++frames;
  }
  ASSERT_EQ(host::SceneManager::GetActiveSceneName(), "MenuB");
  // The first scene and its objects are gone; the services lived on.
  EXPECT_FALSE(first);
  EXPECT_FALSE(home);
  ASSERT_TRUE(keptServices);
  EXPECT_EQ(Common::PersistenceGlobals::Instance(), keptServices.get());

  MenuControlScene* second = MenuControlScene::TransitionMenuControl();
  ASSERT_NE(second, nullptr);
  RecordingMenu* shop = MenuNamed(*second, "Shop");
  RecordingMenu* title = MenuNamed(*second, "Title");
  ASSERT_NE(shop, nullptr);
  ASSERT_NE(title, nullptr);
  // Waits for both conditions, because the active menu can already be the shop while the
  // transition is still uncovering it.
  for (int i = 0; i < 60 && (second->ActiveMenu() != shop || second->ActiveTransition()); ++i) host::Host::Step(0.05f);
  EXPECT_EQ(second->ActiveMenu(), shop);
  EXPECT_EQ(second->ActiveTransition(), nullptr);
  EXPECT_EQ(shop->CurrentControlStatus(), Menu::ControlStatus::Active);
  EXPECT_TRUE(shop->IsVisible());
  EXPECT_FALSE(title->IsVisible());
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 1.0f);
  // Leftover names would count as a request again at the next scene load.
  EXPECT_TRUE(services.NextScene.empty());
  EXPECT_TRUE(services.NextMenuName.empty());
  EXPECT_FALSE(services.IsSceneLoading());
}

TEST_F(SceneSwitchTest, WithoutAMenuNameTheNewSceneKeepsItsFirstMenuWithoutATransition) {
  MakeServices();
  ASSERT_TRUE(host::SceneManager::LoadScene("MenuB"));
  host::Host::Step(0.05f);
  MenuControlScene* scene = MenuControlScene::TransitionMenuControl();
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->AccomplishTransitionTo("", ""));
  EXPECT_EQ(scene->ActiveTransition(), nullptr);
  EXPECT_EQ(scene->ActiveMenu(), scene->GetMenu("Title"));
  // With neither a requested name nor a first menu there is nothing to show, so the call reports
  // failure.
  scene->FirstMenu = nullptr;
  EXPECT_FALSE(scene->AccomplishTransitionTo("", ""));
}

}  // namespace
}  // namespace Zelvo::Menu::testing
