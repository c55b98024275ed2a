// A player's way through the game in a real window, click by click: Home,
// the map, a level's popup with its number and goals, the boosters menu,
// the store and the wheel over the level, a swap on the board, the result
// page and back to the map. Each click goes in once its page is up; the
// pages the clicks met are the test's record of the way.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screen_layout.h"
#include "app/title_start_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "host/render/camera.h"
#include "host/ui/text.h"
#include "match3/field/slot.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_design.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/story/question.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::CurrentLevelOnTheMap;
using grelm::testing::OnPage;
using grelm::testing::PanelTexts;
using grelm::testing::PanelButton;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

// A swap the board offers, as a drag between the two cells on the screen,
// once the level waits for a move; it is the level's last move.
std::optional<std::pair<host::Vector2, host::Vector2>> LastSwap() {
  SessionInfo* session = SessionInfo::current();
  auto* rule = session != nullptr ? dynamic_cast<MatchThreeSwapRule*>(session->rule.get()) : nullptr;
  const host::Camera* camera = host::Camera::main();
  const UIAssistant* ui = UIAssistant::main();
  const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
  if (rule == nullptr || camera == nullptr || rule->GetMode() != PlayingMode::Wait || CPanel::uiAnimation > 0 ||
      page == nullptr || page->name != "Field")
    return std::nullopt;
  const std::vector<Move> moves = rule->FindMoves(true);
  if (moves.empty()) return std::nullopt;
  const Slot* from = Slot::HasSlot(moves.front().from);
  const Slot* to = Slot::HasSlot(moves.front().to);
  if (from == nullptr || to == nullptr) return std::nullopt;
  session->design()->movesCount = 1;
  const host::Vector3 a = camera->WorldToScreenPoint(from->transform().position());
  const host::Vector3 b = camera->WorldToScreenPoint(to->transform().position());
  return std::make_pair(host::Vector2(a.x, a.y), host::Vector2(b.x, b.y));
}

// The offer of extra moves, turned down.
host::ui::Button* DeclineTheOffer() {
  Question* question = Question::main();
  if (question == nullptr || !question->Wait() || question->answerButtons.size() < 2) return nullptr;
  host::ui::Button* no = question->answerButtons[1].get();
  return no != nullptr && no->gameObject().activeInHierarchy() ? no : nullptr;
}

TEST_F(WindowClickThrough, HomeMapPopupStoreWheelASwapTheResultAndBackToTheMap) {
  std::string pageAtTheEnd;
  const Run run = Play(
      {{"play on Home", [] { return TitleButton("Home", "Play"); }},
       {"a level on the map", {}, CurrentLevelOnTheMap},
       [] {
         WindowPlayer::Step play = OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play");
         play.look = [] { return PanelTexts("LevelSelectedPopup"); };
         return play;
       }(),
       OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start"),
       OnPage("the store", "Field", "Field", "StoreButton"),
       OnPage("close the store", "Store", "Store", "Close"),
       OnPage("the wheel", "Field", "Field", "WheelButton"),
       OnPage("spin", "Wheel", "Wheel", "Spin"),
       [] {
         // Once the wheel has answered the press (its answer comes after
         // the button's squash), or after five seconds without one.
         WindowPlayer::Step close = OnPage("close the wheel", "Wheel", "Wheel", "WheelClose");
         auto waited = std::make_shared<int>(0);
         close.button = [find = close.button, waited]() -> host::ui::Button* {
           const bool answered = PanelTexts("Wheel").find("No spin left") != std::string::npos;
           return answered || ++*waited > 300 ? find() : nullptr;
         };
         close.look = [] { return PanelTexts("Wheel"); };
         return close;
       }(),
       {"the last swap", {}, {}, {}, 0.0f, 0.0f, {}, LastSwap},
       {"no extra moves", DeclineTheOffer},
       OnPage("quit on the result", "YouLose", "YouLose", "Quit")},
      [&pageAtTheEnd](grelm::GrelmApp&) {
        for (int frame = 0; frame < 600; ++frame) {
          const UIAssistant* ui = UIAssistant::main();
          const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
          pageAtTheEnd = page != nullptr ? page->name : "";
          if (pageAtTheEnd == "LevelList" && CPanel::uiAnimation == 0) break;
          grelm::GrelmApp::Step(grelm::testing::kTitleFrame);
        }
      });
  EXPECT_EQ(run.pages, (std::vector<std::string>{"play on Home on -",
                                                 "a level on the map on LevelList",
                                                 "play in the popup on LevelSelectedPopup",
                                                 "start in the boosters menu on BoostersMenu",
                                                 "the store on Field",
                                                 "close the store on Store",
                                                 "the wheel on Field",
                                                 "spin on Wheel",
                                                 "close the wheel on Wheel",
                                                 "the last swap on Field",
                                                 "no extra moves on Field",
                                                 "quit on the result on YouLose"}));
  ASSERT_EQ(run.looks.size(), 2u);
  // The popup names its level and shows each goal's count.
  EXPECT_NE(run.looks[0].find("Level 1\n"), std::string::npos) << run.looks[0];
  EXPECT_NE(run.looks[0].find("Goals\n30\n30\n"), std::string::npos) << run.looks[0];
  // The wheel answered the spin: no spin is left for a new player.
  EXPECT_NE(run.looks[1].find("No spin left"), std::string::npos) << run.looks[1];
  EXPECT_EQ(run.report.outcome, grelm::LevelReport::Outcome::Lost) << run.report.failure;
  EXPECT_EQ(run.report.level, 1);
  EXPECT_EQ(pageAtTheEnd, "LevelList");
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

// A window over the level takes every touch: a click on the wheel's button,
// which shows below the shop's window, leaves the shop up, and the level
// goes on from where it was once the shop is closed.
TEST_F(WindowClickThrough, AClickBesideTheShopWindowReachesNothingUnderIt) {
  auto waited = std::make_shared<int>(0);
  WindowPlayer::Step beside{"the wheel's button beside the shop", {}, [waited]() -> std::optional<host::Vector2> {
                              const UIAssistant* ui = UIAssistant::main();
                              const UIAssistant::Page* page = ui != nullptr ? ui->GetCurrentPage() : nullptr;
                              if (page == nullptr || page->name != "Shop" || CPanel::uiAnimation > 0) return std::nullopt;
                              host::ui::Button* wheel = PanelButton("Field", "WheelButton");
                              if (wheel == nullptr) return std::nullopt;
                              const host::Rect at = grelm::testing::ScreenRectOf(
                                  *wheel->GetComponent<host::ui::RectTransform>());
                              return host::Vector2(at.x + at.width * 0.5f, at.y + at.height * 0.5f);
                            }};
  // The shop is closed half a second after that click: long enough for a
  // click that got through to have shown its page.
  WindowPlayer::Step close = OnPage("close the shop", "Shop", "Shop", "ShopClose");
  close.button = [find = close.button, waited]() -> host::ui::Button* { return ++*waited > 30 ? find() : nullptr; };
  const Run run = Play({{"play on Home", [] { return TitleButton("Home", "Play"); }},
                        {"a level on the map", {}, CurrentLevelOnTheMap},
                        OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play"),
                        OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start"),
                        OnPage("the shop", "Field", "Field", "ShopButton"),
                        beside,
                        close,
                        {"home from the level", grelm::testing::HomeInTheLevel}});
  EXPECT_EQ(run.pages, (std::vector<std::string>{"play on Home on -", "a level on the map on LevelList",
                                                 "play in the popup on LevelSelectedPopup",
                                                 "start in the boosters menu on BoostersMenu", "the shop on Field",
                                                 "the wheel's button beside the shop on Shop",
                                                 "close the shop on Shop", "home from the level on Field"}));
  EXPECT_EQ(run.report.outcome, grelm::LevelReport::Outcome::Quit) << run.report.failure;
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

}  // namespace
