// A player's hand on the board in a real window on a virtual X display: the
// first pair level's tutorial answered by hand (its bubble tapped away, the
// pair its pointer shows joined by a drag) and one move of each board rule,
// every press, move and release going in through the window's event queue.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/chain_player.h"
#include "app/grelm_app.h"
#include "app/tutorial_steps.h"
#include "app/window_click_through.h"
#include "app/window_player.h"
#include "core/int2.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/render/camera.h"
#include "host/testing/host_fixture.h"
#include "host/testing/temp_dir.h"
#include "match3/field/slot.h"
#include "match3/rules/evolve_chip.h"
#include "match3/rules/match_click_rule.h"
#include "match3/rules/match_pair_evolve_rule.h"
#include "match3/rules/match_three_swap_rule.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "match3/story/dialogue.h"
#include "match3/story/dialogue_helper.h"
#include "match3/story/limit_actions.h"
#include "match3/story/speech_bubble.h"
#include "match3/ui/c_panel.h"
#include "title/test_resets.h"

namespace {

using grelm::testing::WindowPlayer;
using Kestav::GameCore::int2;
using Path = std::optional<std::vector<host::Vector2>>;

// Closes the window once the condition holds (what the run came to see).
class CloseWhen : public host::Component {
 public:
  std::function<bool()> condition;
  bool held = false;
  void Update() override {
    if (held || !condition || !condition()) return;
    held = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
};

// Where a world point shows in the window (x right, y up).
std::optional<host::Vector2> OnScreen(const host::Vector3& world) {
  host::Camera* camera = host::Camera::main();
  if (camera == nullptr) return std::nullopt;
  const host::Vector3 p = camera->WorldToScreenPoint(world);
  return host::Vector2{p.x, p.y};
}

Path CellsOnScreen(const std::vector<Slot*>& cells) {
  std::vector<host::Vector2> points;
  for (Slot* slot : cells) {
    const std::optional<host::Vector2> p = slot != nullptr ? OnScreen(slot->transform().position()) : std::nullopt;
    if (!p) return std::nullopt;
    points.push_back(*p);
  }
  return points;
}

// The level's rule once the board waits for the player and nothing is in
// the way (no panel moving, no dialogue holding the board).
template <class Rule>
Rule* WaitingRule() {
  SessionInfo* session = SessionInfo::current();
  LevelRule* rule = session != nullptr ? session->rule.get() : nullptr;
  if (rule == nullptr || rule->GetMode() != PlayingMode::Wait || CPanel::uiAnimation > 0 || Dialogue::IsShowing())
    return nullptr;
  return dynamic_cast<Rule*>(rule);
}

int MovesLeft() {
  const SessionInfo* session = SessionInfo::current();
  return session != nullptr ? session->GetMovesCount() : -1;
}

// One level in a window, reached from `grelm` without a command by a
// player whose levels before it are complete (Home's Play, the level on the
// map, its popup's Play): the player's steps, the window closed once `done`
// holds (or at the player's frame bound). Gives whether `done` was seen.
bool PlayInAWindow(int level, std::vector<WindowPlayer::Step> steps, std::function<bool()> done,
                   std::vector<std::string>* clicks = nullptr) {
  grelm::testing::SaveCompleted(grelm::testing::LevelsBefore(level));
  std::string refusal;
  const grelm::PlayOptions options = grelm::testing::StartOf({"grelm"}, refusal);
  if (!refusal.empty()) {
    ADD_FAILURE() << "grelm refuses to start: " << refusal;
    return false;
  }
  grelm::GrelmApp app;
  if (!app.Start(options)) {
    ADD_FAILURE() << app.failure();
    return false;
  }
  if (!app.windowed()) {
    ADD_FAILURE() << "no window opened on the virtual display";
    return false;
  }
  host::GameObject& player = host::GameObject::Create("WindowPlayer");
  host::Object::DontDestroyOnLoad(player);
  auto& hand = player.AddComponent<WindowPlayer>();
  hand.steps = grelm::testing::Then(grelm::testing::IntoTheCurrentLevel(), steps);
  hand.frameBound = 2400;
  auto& closer = player.AddComponent<CloseWhen>();
  closer.condition = std::move(done);
  const grelm::LevelReport report = app.PlayLevel(0);
  EXPECT_EQ(report.level, level) << report.failure;
  EXPECT_EQ(hand.done, hand.steps.size()) << "level " << level << ": steps done " << hand.done;
  for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "level " << level << ": " << entry.text;
  if (clicks != nullptr) *clicks = hand.pages;
  return closer.held;
}

// A fresh program state and data folder for one run in the suite's window.
class WindowRun {
 public:
  WindowRun() {
    host::testing::ResetProcessState(RegisterGameTestResets);
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir_.Path());
  }
  ~WindowRun() {
    host::Prefs::Close();
    host::testing::ResetProcessState(RegisterGameTestResets);
  }

 private:
  host::testing::TempDir dir_;
};

// The tap target of the bubble whose line is up; with `typed`, only once
// its line has typed out.
host::ui::Button* TapOnTheLine(bool typed) {
  SpeechBubble* bubble = grelm::testing::LineUp(typed);
  return bubble != nullptr ? bubble->clickHandler.get() : nullptr;
}

// Level 4's tutorial by hand: its first line tapped (once to hurry the
// typing, once to close it), then the pair the pointer flashes over
// dragged together. The join is the move the tutorial waits for: a pair
// fewer is left, and the tutorial goes on to its next line.
TEST_F(WindowClickThrough, TheFirstPairLevelsTutorialIsAnsweredByHandThroughItsPointer) {
  WindowRun run;
  int pairsBefore = -1;
  std::vector<int2> pointed;
  std::vector<int2> allowed;
  auto pairRule = [] {
    SessionInfo* session = SessionInfo::current();
    return session != nullptr ? dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) : nullptr;
  };
  // The pair once the hand is out over it, dragged from one chip onto the other.
  auto dragThePointedPair = [&]() -> Path {
    MatchPairEvolveRule* rule = pairRule();
    DialogueHelper* helper = DialogueHelper::activeHelper.get();
    // A hand shown on the input limit points at the live interactive list.
    if (rule == nullptr || helper == nullptr || !Slot::interactive || CPanel::uiAnimation > 0) return std::nullopt;
    pointed = helper->onLimits ? *Slot::interactive : helper->slots.value_or(std::vector<int2>{});
    allowed = *Slot::interactive;
    if (pointed.size() != 2) return std::nullopt;
    // Pressed where the first chip shows, dropped where the second shows
    // after a moment's hold there (other chips may lie over parts of either).
    std::vector<EvolveChipPlace*> places;
    for (const int2& cell : pointed) {
      Slot* slot = Slot::HasSlot(cell);
      auto* chip = slot != nullptr ? dynamic_cast<EvolveChip*>(slot->chip()) : nullptr;
      if (chip == nullptr || chip->Place() == nullptr) return std::nullopt;
      places.push_back(chip->Place());
    }
    const std::optional<host::Vector3> shows = grelm::testing::WhereItShows(*rule, *places[0]);
    const std::optional<host::Vector2> from = shows ? OnScreen(*shows) : std::nullopt;
    const std::optional<host::Vector3> target = grelm::testing::WhereItShows(*rule, *places[1]);
    const std::optional<host::Vector2> to = target ? OnScreen(*target) : std::nullopt;
    if (!from || !to) return std::nullopt;
    pairsBefore = rule->GetTargetCounter();
    return std::vector<host::Vector2>{*from, *to, *to};
  };
  bool wellDone = false;
  auto done = [&] {
    MatchPairEvolveRule* rule = pairRule();
    if (rule == nullptr || pairsBefore < 0 || rule->GetTargetCounter() != pairsBefore - 1) return false;
    // The next line is up.
    wellDone = grelm::testing::LineUp(false) != nullptr;
    return wellDone;
  };
  std::vector<std::string> clicks;
  const bool joined =
      PlayInAWindow(4,
                    {{"hurry the first line", [] { return TapOnTheLine(false); }},
                     {"close the first line", [] { return TapOnTheLine(true); }},
                     {"drag the pointed pair together", {}, {}, {}, 0.0f, 0.0f, dragThePointedPair}},
                    done, &clicks);
  EXPECT_TRUE(joined) << "the pair was not joined (pairs before " << pairsBefore << ")";
  EXPECT_TRUE(wellDone);
  ASSERT_EQ(pointed.size(), 2u);
  ASSERT_EQ(allowed.size(), 2u) << "the limit lets other slots through than the pair";
  for (const int2& cell : pointed)
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), cell), allowed.end())
        << "the pointer shows a slot the limit does not let through";
}

// In level 4's tutorial a click on a chip the pointer does not show is
// answered: the pointed pair starts its wiggle again at once (a tutorial
// that ignored the click left the player wondering), and nothing else is
// picked up.
TEST_F(WindowClickThrough, AClickBesideTheTutorialsPairIsAnsweredByThePair) {
  WindowRun run;
  MatchPairEvolveRule* answered = nullptr;
  float wiggleStart = -1.0f;
  int framesSinceTheClick = -1;
  bool wiggledAgain = false;
  bool pickedUp = false;
  auto pairRule = [] {
    SessionInfo* session = SessionInfo::current();
    return session != nullptr ? dynamic_cast<MatchPairEvolveRule*>(session->rule.get()) : nullptr;
  };
  // A chip far from the pair, where it shows, once the hand is out.
  auto besideThePair = [&]() -> std::optional<host::Vector2> {
    MatchPairEvolveRule* rule = pairRule();
    DialogueHelper* helper = DialogueHelper::activeHelper.get();
    if (rule == nullptr || helper == nullptr || !Slot::interactive || Slot::interactive->size() != 2 ||
        !rule->isHighlighting || CPanel::uiAnimation > 0)
      return std::nullopt;
    std::vector<EvolveChipPlace*> pair;
    for (const int2& cell : *Slot::interactive)
      if (Slot* slot = Slot::HasSlot(cell))
        if (auto* chip = dynamic_cast<EvolveChip*>(slot->chip()); chip != nullptr && chip->Place() != nullptr)
          pair.push_back(chip->Place());
    if (pair.size() != 2) return std::nullopt;
    for (EvolveChipPlace* place : rule->GetPlaces(static_cast<int>(MatchPairEvolveRule::GetPlacesFilters::Chip))) {
      if (place == pair[0] || place == pair[1] || place->Chip == nullptr || place->Chip->IsCoin) continue;
      if ((place->Pos - pair[0]->Pos).Magnitude() < 1.5f || (place->Pos - pair[1]->Pos).Magnitude() < 1.5f) continue;
      const std::optional<host::Vector3> shows = grelm::testing::WhereItShows(*rule, *place);
      if (!shows) continue;
      // The highlight's cycle starts over here, so only an answer brings
      // its wiggle within the next few frames.
      rule->highlightingTimer = 0.0f;
      answered = rule;
      wiggleStart = rule->WiggleStart();
      framesSinceTheClick = 0;
      return OnScreen(*shows);
    }
    return std::nullopt;
  };
  auto done = [&] {
    if (answered == nullptr || framesSinceTheClick < 0 || answered != pairRule()) return false;
    if (answered->highlightingTimer >= wiggleStart - 0.001f && answered->highlightingTimer < wiggleStart + 0.2f)
      wiggledAgain = true;
    pickedUp = pickedUp || answered->IsSelected();
    return ++framesSinceTheClick > 20;
  };
  PlayInAWindow(4,
                {{"hurry the first line", [] { return TapOnTheLine(false); }},
                 {"close the first line", [] { return TapOnTheLine(true); }},
                 {"a chip beside the pair", {}, besideThePair}},
                done);
  ASSERT_NE(answered, nullptr) << "the tutorial's pair never showed";
  EXPECT_TRUE(wiggledAgain) << "the click beside the pair got no answer";
  EXPECT_FALSE(pickedUp) << "the click picked up a chip the tutorial does not allow";
}

// One move of each board rule made by hand: a swap dragged between two
// cells, a tap on a group, a chain drawn through its cells. Each uses one
// move of the level.
TEST_F(WindowClickThrough, OneMoveOfEachRuleIsPlayedByHand) {
  struct Case {
    const char* rule;
    int level;
    std::function<Path()> move;
  };
  const Case cases[] = {
      {"swap", 1,
       []() -> Path {
         auto* rule = WaitingRule<MatchThreeSwapRule>();
         if (rule == nullptr) return std::nullopt;
         const std::vector<Move> moves = rule->FindMoves(true);
         if (moves.empty()) return std::nullopt;
         return CellsOnScreen({Slot::HasSlot(moves.front().from), Slot::HasSlot(moves.front().to)});
       }},
      {"tap", 27,
       []() -> Path {
         auto* rule = WaitingRule<MatchClickRule>();
         if (rule == nullptr) return std::nullopt;
         const std::vector<std::vector<Slot*>> moves = rule->FindMoves(true);
         if (moves.empty() || moves.front().empty()) return std::nullopt;
         return CellsOnScreen({moves.front().front()});
       }},
      {"chain", 29,
       []() -> Path {
         if (WaitingRule<LevelRule>() == nullptr) return std::nullopt;
         const std::vector<Slot*> chain = grelm::ChainPlayer::LongestChain();
         if (chain.size() < 3) return std::nullopt;
         return CellsOnScreen(chain);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    WindowRun run;
    int before = -1;
    auto move = [&]() -> Path {
      Path path = c.move();
      if (path) before = MovesLeft();
      return path;
    };
    auto moved = [&] { return before >= 0 && MovesLeft() == before - 1; };
    // A player in a window picks in the boosters menu before the level.
    EXPECT_TRUE(PlayInAWindow(c.level,
                              {{"start in the boosters menu",
                                [] { return grelm::testing::PanelButton("BoostersMenu", "Start"); }},
                               {std::string("a ") + c.rule + " move", {}, {}, {}, 0.0f, 0.0f, move}},
                              moved))
        << "no move used (moves before " << before << ", now " << MovesLeft() << ")";
  }
}

}  // namespace
