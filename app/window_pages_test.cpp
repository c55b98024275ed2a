// The title's and the play's smaller pages in a real window, click by
// click: each page a button opens shows what it is for (the mail form, the
// advert's answer, the pages of How to play, the map at the player's level
// with its road, the wheel with its texts), and its way back leads out.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/title_start_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "framework/menu/menu.h"
#include "framework/menu/menu_control_scene.h"
#include "framework/visuals/rich_text_sprite.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "match3/field/line_mesh.h"
#include "match3/meta/horizontal_level_map.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::CurrentLevelOnTheMap;
using grelm::testing::HomeInTheLevel;
using grelm::testing::OnPage;
using grelm::testing::PanelTexts;
using grelm::testing::SaveCompleted;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

// The texts a title menu shows, in order, one per line.
std::string MenuTexts(const std::string& menuName) {
  std::string texts;
  Zelvo::Menu::MenuControlScene* scene = Zelvo::Menu::MenuControlScene::TransitionMenuControl();
  Zelvo::Menu::Menu* menu = scene != nullptr ? scene->GetMenu(menuName) : nullptr;
  if (menu == nullptr) return texts;
  for (Zelvo::Visuals::RichTextSprite* text : menu->gameObject().GetComponentsInChildren<Zelvo::Visuals::RichTextSprite>())
    if (!text->Text().empty()) texts += text->Text() + "\n";
  return texts;
}

// The button of a title menu, once that menu has the screen and the button
// shows.
WindowPlayer::Step OnMenu(const std::string& what, const std::string& menu, const std::string& button) {
  return {what, [menu, button]() -> host::ui::Button* {
            host::ui::Button* found = TitleButton(menu, button);
            return found != nullptr && found->gameObject().activeInHierarchy() ? found : nullptr;
          }};
}

TEST_F(WindowClickThrough, TheTitlesMailAdvertAndHowToPlayPagesShowWhatTheyAreFor) {
  WindowPlayer::Step mailBack = OnMenu("back from the mail test", "MailTest", "Back");
  mailBack.look = [] { return MenuTexts("MailTest"); };
  // The advert's answer comes on the page's first frame, in a box.
  WindowPlayer::Step advertOk = OnMenu("ok in the advert", "Advert", "Ok");
  advertOk.look = [] { return MenuTexts("Advert"); };
  WindowPlayer::Step next = OnMenu("next in how to play", "HowToPlay", "Next");
  next.look = [] { return MenuTexts("HowToPlay"); };
  const Run run = Play({OnMenu("mail test on Home", "Home", "MailTest"), mailBack,
                        OnMenu("advert on Home", "Home", "Advert"), advertOk,
                        OnMenu("how to play on Home", "Home", "HowToPlay"), next,
                        OnMenu("back from how to play", "HowToPlay", "Back"), OnMenu("quit on Home", "Home", "Quit"),
                        {"yes to quit", [] { return TitleButton("Home", "Yes"); }}});
  ASSERT_EQ(run.looks.size(), 3u);
  // The mail form with its inputs and its send button.
  EXPECT_NE(run.looks[0].find("Server\nPort\n"), std::string::npos) << run.looks[0];
  EXPECT_NE(run.looks[0].find("Send"), std::string::npos) << run.looks[0];
  EXPECT_NE(run.looks[1].find("No advert is ready right now."), std::string::npos) << run.looks[1];
  // Three buttons under the pages, each with its own word.
  EXPECT_NE(run.looks[2].find("Previous\nNext\nBack\n"), std::string::npos) << run.looks[2];
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

TEST_F(WindowClickThrough, HomesPlayOpensTheMapAtThePlayersLevelWithItsRoad) {
  SaveCompleted({1, 2, 3});
  std::optional<host::Vector2> current;
  std::size_t road = 0;
  WindowPlayer::Step level{"the current level on the map", {}, CurrentLevelOnTheMap};
  level.look = [&current, &road] {
    current = CurrentLevelOnTheMap();
    for (Line* line : host::Object::FindObjectsOfType<Line>())
      if (line->gameObject().name() == "MapPath") road = line->points.size();
    return std::string();
  };
  // Centred at once: the first tap on it opens its popup.
  WindowPlayer::Step close = OnPage("close the popup", "LevelSelectedPopup", "LevelSelectedPopup", "LevelClose");
  close.look = [] { return PanelTexts("LevelSelectedPopup"); };
  const Run run = Play({{"play on Home", [] { return TitleButton("Home", "Play"); }}, level, close,
                        OnPage("back on the map", "LevelList", "MapControls", "Back"),
                        OnMenu("quit on Home", "Home", "Quit"),
                        {"yes to quit", [] { return TitleButton("Home", "Yes"); }}});
  EXPECT_EQ(run.pages, (std::vector<std::string>{"play on Home on -", "the current level on the map on LevelList",
                                                 "close the popup on LevelSelectedPopup", "back on the map on LevelList",
                                                 "quit on Home on -", "yes to quit on -"}));
  ASSERT_TRUE(current.has_value());
  EXPECT_GT(current->x, 0.0f);
  EXPECT_LT(current->x, static_cast<float>(host::Screen::Width()));
  // The road runs through the levels the map shows.
  EXPECT_GE(road, 4u);
  ASSERT_EQ(run.looks.size(), 2u);
  EXPECT_NE(run.looks[1].find("Level 4\n"), std::string::npos) << run.looks[1];
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

TEST_F(WindowClickThrough, TheWheelSaysWhyNoVideoSpinIsOffered) {
  WindowPlayer::Step close = OnPage("close the wheel", "Wheel", "Wheel", "WheelClose");
  close.look = [] { return PanelTexts("Wheel"); };
  const Run run = Play({{"play on Home", [] { return TitleButton("Home", "Play"); }},
                        {"a level on the map", {}, CurrentLevelOnTheMap},
                        OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play"),
                        OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start"),
                        OnPage("the wheel", "Field", "Field", "WheelButton"), close,
                        {"home in the level", HomeInTheLevel}});
  EXPECT_EQ(run.report.level, 1);
  ASSERT_EQ(run.looks.size(), 1u);
  EXPECT_NE(run.looks[0].find("Spins 0\n"), std::string::npos) << run.looks[0];
  // No advert is ready, so no timer counts down to one.
  EXPECT_NE(run.looks[0].find("No video to watch right now"), std::string::npos) << run.looks[0];
  EXPECT_EQ(run.looks[0].find("Next video spin in"), std::string::npos) << run.looks[0];
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

}  // namespace
