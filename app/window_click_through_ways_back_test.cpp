// The ways in and back out as a player meets them in a real window, from
// `grelm` without a command: Back and the desktop's back key (Escape) lead
// to where the player came from, the play's Home button to the title's
// Home with the program still running, a level left that way goes on where
// it was left, and Next on a won level leads on to the next one.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/grelm_app.h"
#include "app/title_start_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "host/data/key_value_store.h"
#include "host/render/camera.h"
#include "match3/field/slot.h"
#include "match3/meta/current_user.h"
#include "match3/meta/item_id.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace {

using grelm::testing::HomeInTheLevel;
using grelm::testing::IntoTheCurrentLevel;
using grelm::testing::OnPage;
using grelm::testing::SaveCompleted;
using grelm::testing::Then;
using grelm::testing::TitleButton;
using grelm::testing::WindowPlayer;

// Escape, once the title's menu of that name has the screen.
WindowPlayer::Step EscapeOn(const std::string& menu) {
  WindowPlayer::Step step{"escape on " + menu};
  step.key = [menu]() -> std::optional<SDL_Keycode> {
    if (!grelm::GrelmApp::MenuHasTheScreen(menu)) return std::nullopt;
    return SDLK_ESCAPE;
  };
  return step;
}

// Escape, once the play's page of that name is up and still.
WindowPlayer::Step EscapeOnPage(const std::string& page) {
  WindowPlayer::Step step{"escape on " + page};
  step.key = [page]() -> std::optional<SDL_Keycode> {
    const UIAssistant* ui = UIAssistant::main();
    const UIAssistant::Page* now = ui != nullptr ? ui->GetCurrentPage() : nullptr;
    if (now == nullptr || now->name != page || CPanel::uiAnimation > 0) return std::nullopt;
    return SDLK_ESCAPE;
  };
  return step;
}

WindowPlayer::Step Press(const std::string& menu, const std::string& button) {
  return {button + " on " + menu, [menu, button] { return TitleButton(menu, button); }};
}

// The title's menus that had the screen after the splash, in turn.
std::vector<std::string> TitleMenus(const std::vector<std::string>& seen) {
  std::vector<std::string> menus;
  for (const std::string& s : seen)
    if (s.rfind("Title/", 0) == 0 && s != "Title/Splash") menus.push_back(s.substr(6));
  return menus;
}

// Settings, its Language and back: Back and Escape retrace the way in, one
// step each, and every page of Home that has a Back button goes back Home
// on Escape.
TEST_F(WindowClickThrough, BackAndEscapeRetraceTheWayInOnEveryTitlePage) {
  std::vector<WindowPlayer::Step> steps{Press("Home", "Settings"), Press("Settings", "ChooseLanguage"),
                                        Press("Language", "Back"),  Press("Settings", "Back"),
                                        Press("Home", "Settings"),  Press("Settings", "ChooseLanguage"),
                                        EscapeOn("Language"),       EscapeOn("Settings")};
  std::vector<std::string> expected{"Home", "Settings", "Language", "Settings", "Home",
                                    "Settings", "Language", "Settings", "Home"};
  for (const char* page : {"Credits", "HowToPlay", "Map", "Friends", "Highscores", "MailTest"}) {
    steps.push_back(Press("Home", page));
    steps.push_back(EscapeOn(page));
    expected.push_back(page);
    expected.push_back("Home");
  }
  // The last Escape's Home, seen once more before the window closes.
  steps.push_back(Press("Home", "Settings"));
  expected.push_back("Settings");
  closeWhenDone = true;
  const Run run = Play(std::move(steps));
  EXPECT_EQ(TitleMenus(run.seen), expected);
  EXPECT_EQ(run.problems, std::vector<std::string>{});
}

// What a level shows as the player leaves it: its score, moves left, board
// and the player's coins.
std::string LevelState() {
  const SessionInfo* session = SessionInfo::current();
  CurrentUser* user = CurrentUser::main();
  if (session == nullptr) return "no level";
  return "score " + std::to_string(session->GetScore()) + ", moves " + std::to_string(session->GetMovesCount()) +
         ", board " + grelm::BoardDigest() + ", coins " + std::to_string(user != nullptr ? user->GetItemCount(ItemID::coin) : -1);
}

// A swap the board offers, as a drag between its two cells on the screen,
// once the level waits for a move.
std::optional<std::pair<host::Vector2, host::Vector2>> ASwap() {
  SessionInfo* session = SessionInfo::current();
  auto* rule = session != nullptr ? dynamic_cast<MatchThreeSwapRule*>(session->rule.get()) : nullptr;
  const host::Camera* camera = host::Camera::main();
  if (rule == nullptr || camera == nullptr || rule->GetMode() != PlayingMode::Wait || CPanel::uiAnimation > 0)
    return std::nullopt;
  const std::vector<Move> moves = rule->FindMoves(true);
  const Slot* from = moves.empty() ? nullptr : Slot::HasSlot(moves.front().from);
  const Slot* to = moves.empty() ? nullptr : Slot::HasSlot(moves.front().to);
  if (from == nullptr || to == nullptr) return std::nullopt;
  const host::Vector3 a = camera->WorldToScreenPoint(from->transform().position());
  const host::Vector3 b = camera->WorldToScreenPoint(to->transform().position());
  return std::make_pair(host::Vector2(a.x, a.y), host::Vector2(b.x, b.y));
}

// The play's Home button, looking at the level as it is left; with
// `scored`, once a move has scored.
WindowPlayer::Step HomeLooking(bool scored) {
  WindowPlayer::Step home{"home in the level", [scored]() -> host::ui::Button* {
                            const SessionInfo* session = SessionInfo::current();
                            if (scored && (session == nullptr || session->GetScore() == 0)) return nullptr;
                            return HomeInTheLevel();
                          }};
  home.look = LevelState;
  return home;
}

// The play's pages go back on Escape too, and its Home button goes to the
// title's Home with the program running on: the level left there goes on
// where it was left, the same board, moves, score and coins, whether the
// player comes back through Home's Play or picks that level on Home's map,
// and in a run of that level alone (`grelm play 1`) as well.
TEST_F(WindowClickThrough, HomeInTheLevelGoesToTheTitleAndTheLevelGoesOnWhereItWasLeft) {
  const std::vector<WindowPlayer::Step> throughTheMap{
      Press("Home", "Play"),
      {"a level on the map", {}, grelm::testing::CurrentLevelOnTheMap},
      EscapeOnPage("LevelSelectedPopup"),
      {"the level again on the map", {}, grelm::testing::CurrentLevelOnTheMap},
      OnPage("play in the popup", "LevelSelectedPopup", "LevelSelectedPopup", "Play")};
  const std::vector<WindowPlayer::Step> aSwapAndHome{
      OnPage("start in the boosters menu", "BoostersMenu", "BoostersMenu", "Start"),
      OnPage("the store", "Field", "Field", "StoreButton"),
      EscapeOnPage("Store"),
      {"a swap", {}, {}, {}, 0.0f, 0.0f, {}, ASwap},
      HomeLooking(true)};
  struct Case {
    const char* way;
    std::vector<const char*> commandLine;
    std::vector<WindowPlayer::Step> in;
    std::vector<WindowPlayer::Step> back;
  };
  const Case cases[] = {
      {"Home's Play", {"grelm"}, Then(throughTheMap, aSwapAndHome), {Press("Home", "Play")}},
      {"Home's map", {"grelm"}, Then(throughTheMap, aSwapAndHome), {Press("Home", "Map"), Press("Map", "Level1")}},
      {"grelm play 1, then Home's Play", {"grelm", "play", "1"}, aSwapAndHome, {Press("Home", "Play")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    commandLine = c.commandLine;
    const Run run = Play(Then(Then(c.in, c.back), {HomeLooking(false)}), {}, 2);
    ASSERT_EQ(run.reports.size(), 2u) << run.report.failure;
    for (const grelm::LevelReport& report : run.reports) {
      EXPECT_EQ(report.outcome, grelm::LevelReport::Outcome::Quit) << report.failure;
      EXPECT_EQ(report.level, 1);
    }
    EXPECT_TRUE(run.home);
    ASSERT_EQ(run.looks.size(), 2u);
    EXPECT_EQ(run.looks[1], run.looks[0]) << "the level did not go on where it was left";
    EXPECT_EQ(run.looks[0].find("score 0,"), std::string::npos) << "no swap scored: " << run.looks[0];
    for (const std::string page : {"escape on Store on Store", "a swap on Field"})
      EXPECT_NE(std::find(run.pages.begin(), run.pages.end(), page), run.pages.end()) << page;
    EXPECT_EQ(run.problems, std::vector<std::string>{});
    // The next case starts with no level left unfinished.
    SessionInfo::RemoveSavedSession();
    host::Prefs::Close();
  }
}

// Next on a won level's result page leads on to the next level, also when
// that level's map dialogue starts it (level 5 after level 4), in the
// game's run and in a run of the level alone.
TEST_F(WindowClickThrough, NextOnTheWinPageLeadsOnToTheNextLevel) {
  WindowPlayer::Step next = OnPage("next on the result", "YouWin", "YouWin", "Next");
  // The level is won as the testers' panel wins it, once it waits.
  next.button = [find = next.button]() -> host::ui::Button* {
    SessionAssistant::DebugCompleteLevel();
    return find();
  };
  // Once the next level waits for its first move, the window closes.
  WindowPlayer::Step onTheNext{"the next level's board"};
  onTheNext.key = []() -> std::optional<SDL_Keycode> {
    const SessionInfo* session = SessionInfo::current();
    const LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
    if (session == nullptr || session->level() != 5 || rule == nullptr || rule->GetMode() != PlayingMode::Wait)
      return std::nullopt;
    return SDLK_F13;
  };
  struct Case {
    std::vector<const char*> commandLine;
    std::vector<WindowPlayer::Step> steps;
  };
  const Case cases[] = {
      {{"grelm"}, Then(IntoTheCurrentLevel(), {next, onTheNext})},
      {{"grelm", "play", "4"}, {next, onTheNext}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commandLine.back());
    SaveCompleted({1, 2, 3});
    commandLine = c.commandLine;
    closeWhenDone = true;
    const Run run = Play(c.steps, {}, 2);
    ASSERT_EQ(run.reports.size(), 2u) << run.report.failure;
    EXPECT_EQ(run.reports[0].level, 4);
    EXPECT_EQ(run.reports[0].outcome, grelm::LevelReport::Outcome::Won) << run.reports[0].failure;
    EXPECT_EQ(run.reports[1].level, 5) << run.reports[1].failure;
    EXPECT_EQ(run.pages.back(), "the next level's board on Field");
  }
}

}  // namespace
