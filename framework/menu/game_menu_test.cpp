#include "framework/menu/game_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/scene.h"
#include "framework/menu/menu_test_world.h"

namespace Zelvo::Menu::testing {
namespace {

// A game that hears its menu and may keep the player in.
class ListeningGame : public Common::Scene, public Proto::GameMenuListener {
 public:
  bool isLeavingAllowed = true;
  std::vector<std::string> heard;
  void OnGameMenuIsEnabled() override { heard.push_back("enabled:" + Active()); }
  void OnGameMenuIsDisabled() override { heard.push_back("disabled:" + Active()); }
  bool OnGameMenuWillBeTransitioningToOtherMenu() override {
    heard.push_back("leaving?");
    return isLeavingAllowed;
  }
  // Whether the game already runs when it hears of it.
  std::string Active() { return gameObject().activeSelf() ? "on" : "off"; }
};

class GameMenuTest : public MenuFixture {
 protected:
  // The game menu first, over a game scene of its own beside the menus.
  template <class Game>
  Game& Build() {
    BuildScene(false);
    menu = &Add<Proto::GameMenu>("Game");
    root->FirstMenu = menu;
    Game& game = host::GameObject::Create("Play").AddComponent<Game>();
    menu->GameScene = &game;
    host::Host::Step(0.02f);
    return game;
  }

  Proto::GameMenu* menu = nullptr;
};

TEST_F(GameMenuTest, TheGameRunsExactlyWhileItsMenuIsEnabledAndHearsEachSwitchBeforeIt) {
  ListeningGame& game = Build<ListeningGame>();
  EXPECT_EQ(root->ActiveMenu(), menu);
  EXPECT_TRUE(game.gameObject().activeSelf());
  // The forced disable at the start, then the enable of the first menu.
  EXPECT_EQ(game.heard, (std::vector<std::string>{"disabled:on", "enabled:off"}));

  game.heard.clear();
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  host::Host::Step(0.02f);
  EXPECT_EQ(root->ActiveMenu(), options);
  EXPECT_FALSE(game.gameObject().activeSelf());
  EXPECT_EQ(game.heard, (std::vector<std::string>{"leaving?", "disabled:on"}));

  game.heard.clear();
  ASSERT_TRUE(root->TransitionTo("Game-target"));
  host::Host::Step(0.02f);
  EXPECT_TRUE(game.gameObject().activeSelf());
  EXPECT_EQ(game.heard, (std::vector<std::string>{"enabled:off"}));
}

TEST_F(GameMenuTest, AGameThatRefusesKeepsItsMenuAndTheRequestFails) {
  ListeningGame& game = Build<ListeningGame>();
  game.isLeavingAllowed = false;
  game.heard.clear();
  EXPECT_FALSE(root->TransitionTo("Options-target"));
  host::Host::Step(0.02f);
  EXPECT_EQ(root->ActiveMenu(), menu);
  EXPECT_EQ(root->ActiveTransition(), nullptr);
  EXPECT_TRUE(game.gameObject().activeSelf());
  EXPECT_EQ(menu->CurrentControlStatus(), Menu::ControlStatus::Active);
  EXPECT_EQ(game.heard, (std::vector<std::string>{"leaving?"}));
  // Let go, the same request goes through.
  game.isLeavingAllowed = true;
  EXPECT_TRUE(root->TransitionTo("Options-target"));
}

TEST_F(GameMenuTest, APlainSceneIsSwitchedWithoutBeingAsked) {
  Common::Scene& game = Build<Common::Scene>();
  EXPECT_TRUE(game.gameObject().activeSelf());
  ASSERT_TRUE(root->TransitionTo("Options-target"));
  host::Host::Step(0.02f);
  EXPECT_FALSE(game.gameObject().activeSelf());
  ASSERT_TRUE(root->TransitionTo("Game-target"));
  host::Host::Step(0.02f);
  EXPECT_TRUE(game.gameObject().activeSelf());
  // Without a game the menu is a plain invisible menu.
  menu->GameScene.reset();
  EXPECT_TRUE(root->TransitionTo("Options-target"));
}

}  // namespace
}  // namespace Zelvo::Menu::testing
