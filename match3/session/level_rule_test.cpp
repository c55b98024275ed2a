#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/content.h"
#include "framework/common/globals.h"
#include "host/core/time.h"
#include "host/data/device.h"
#include "host/testing/log_capture.h"
#include "host/render/camera.h"
#include "host/ui/canvas.h"
#include "match3/content/booster_menu.h"
#include "match3/content/i_booster.h"
#include "match3/session/game_camera.h"
#include "match3/session/reaction.h"
#include "match3/session/session_test_fixture.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::int2;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// The goal's answers, set by the script.
struct GoalState {
  bool complete = false;
  bool failed = false;
};
GoalState goalState;

class ScriptedGoal : public ILevelGoal {
 public:
  bool IsComplete() override { return goalState.complete; }
  bool IsFailed() override { return goalState.failed; }
};

// The rule's own stage of Wait plays the next scripted move.
std::vector<std::function<void(LevelRule&)>> moves;

class ScriptedRule : public LevelRule {
 public:
  int shuffleAsks = 0;
  int movesOn = 0;  // IsThereAnyMoves answers true from this ask on; 0: always
  bool IsThereAnyMoves() override { return ++shuffleAsks >= movesOn; }
  host::Routine SessionModes(PlayingMode m) override {
    if (m == PlayingMode::Wait && !moves.empty()) {
      auto move = std::move(moves.front());
      moves.erase(moves.begin());
      move(*this);
    }
    co_return;
  }
};

// Reaction kinds that count their runs.
struct Runs {
  int match = 0;
  int move = 0;
  int repeat = 0;
} runs;

class MatchReaction : public Reaction {
 public:
  int GetPriority() override { return 0; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  host::Routine React() override {
    ++runs.match;
    co_return;
  }
};
// Asks for the field to settle and to run again, on its very first run only.
class RepeatOnceReaction : public Reaction {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  host::Routine React() override {
    ++runs.repeat;
    co_yield nullptr;
    co_yield runs.repeat == 1 ? ReactionResult::GravityAndRepeate : ReactionResult::Complete;
  }
};
class MoveReaction : public Reaction {
 public:
  int GetPriority() override { return 2; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  host::Routine React() override {
    ++runs.move;
    co_return;
  }
};
class Unsuitable : public MoveReaction {
 public:
  bool IsSuitable() override { return false; }
};

}  // namespace

void PrintTo(PlayingMode m, std::ostream* os) { *os << static_cast<int>(m); }

namespace {

struct Switch {
  int frame;
  PlayingMode mode;
  bool operator==(const Switch&) const = default;
};

}  // namespace

class LevelRuleTest : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    ResetShared();
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<ScriptedGoal>(reg, "ScriptedGoal", "ILevelGoal");
    host::Reflect<ScriptedRule>(reg, "ScriptedRule", "LevelRule");
    Content* registry = Content::main();
    registry->cItems.emplace_back(Template<ScriptedGoal>("CollectGoal"));
    registry->cItems.emplace_back(Template<ScriptedRule>("ScriptedRule"));
    registry->content = {};
    registry->Initialize();
    // The title's service, with a profile for this device.
    host::GameObject& object = host::GameObject::Create("Service");
    object.SetActive(false);
    object.AddComponent<Qv::ZQKService>();
    object.AddComponent<Qv::ZQKServicePlatform>().Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    object.SetActive(true);
    Reaction::Register([] { return std::make_unique<MoveReaction>(); });
    Reaction::Register([] { return std::make_unique<Unsuitable>(); });
    Reaction::Register([] { return std::make_unique<RepeatOnceReaction>(); });
    Reaction::Register([] { return std::make_unique<MatchReaction>(); });
    connection = Project::onPlayingModeChanged.Add(
        [this](PlayingMode m) { switches.push_back({host::Time::FrameCount(), m}); });
  }
  void TearDown() override {
    connection = {};
    ResetShared();
    SessionFixture::TearDown();
  }
  // What this file's kinds keep between tests.
  static void ResetShared() {
    goalState = {};
    moves.clear();
    runs = {};
  }

  // Starts a level of the scripted rule with one goal and the moves; the
  // boosters menu shows before the level only when asked.
  ScriptedRule& Start(int movesCount, bool boostersMenu = false) {
    LevelDesign d;
    d.type = host::Ref<LevelRule>(Content::GetTemplate<LevelRule>("ScriptedRule"));
    d.number = 1;
    *d.fieldSize = int2(1, 1);
    d.movesCount = movesCount;
    d.movesCountAtStart = movesCount;
    d.goals.push_back(LevelGoalInfo(Content::GetTemplate<ILevelGoal>("CollectGoal")));
    SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(d));
    auto* rule = dynamic_cast<ScriptedRule*>(session->rule.get());
    EXPECT_NE(rule, nullptr);
    session->settings.sBoostersEnable = boostersMenu;
    rule->Run();
    return *rule;
  }
  // Frames until the level has ended, at most `limit`.
  // The level's end removes the field and with it the rule.
  void RunToEnd(ScriptedRule& rule, int limit = 600) {
    host::Ref<ScriptedRule> alive(&rule);
    for (int i = 0; i < limit; ++i) {
      host::Host::Step(kFrame);
      if (!alive) return;
    }
    ADD_FAILURE() << "the level did not end";
  }
  std::vector<PlayingMode> Modes() const {
    std::vector<PlayingMode> out;
    for (const Switch& s : switches) out.push_back(s.mode);
    return out;
  }

  std::vector<Switch> switches;
  host::ScopedConnection connection;
};

TEST_F(LevelRuleTest, RecordedTransitionLogOfAScriptedLevel) {
  host::testing::LogCapture log;
  int setModeErrors = 0;
  // Move 1 spends two moves, then tries to switch twice in one Wait frame.
  moves.push_back([&](LevelRule& rule) {
    SessionInfo::current()->BurnMove();
    SessionInfo::current()->BurnMove();
    ++rule.matchDate;
    rule.SetMode(PlayingMode::Matching);
    rule.SetMode(PlayingMode::Gravity);  // not Wait any more: refused
    EXPECT_EQ(rule.mode, PlayingMode::Matching);
    ++setModeErrors;
  });
  // Move 2 spends the last move; its goal both completes and fails.
  moves.push_back([&](LevelRule& rule) {
    SessionInfo::current()->BurnMove();
    goalState.complete = true;
    goalState.failed = true;
    ++rule.matchDate;
    rule.SetMode(PlayingMode::Matching);
  });
  ScriptedRule& rule = Start(3);
  RunToEnd(rule);

  using M = PlayingMode;
  const std::vector<M> expected = {
      // opening: Gravity was set directly, so the log starts when it has settled
      M::Matching, M::Reaction, M::Shuffle, M::TargetChecking, M::ResourceChecking, M::Wait,
      // move 1: SetMode's announcement, then the machine taking it over
      M::Matching, M::Matching, M::Reaction,
      M::Reaction,                          // the Match reaction completed
      M::Gravity, M::Matching, M::Reaction,  // RepeatOnce asked to settle and repeat
      M::Reaction,                          // RepeatOnce's second run completed
      M::Reaction, M::Reaction,             // one Move batch per spent move
      M::Shuffle, M::TargetChecking, M::ResourceChecking, M::Wait,
      // move 2
      M::Matching, M::Matching, M::Reaction, M::Reaction, M::Reaction, M::Reaction, M::Shuffle,
      M::TargetChecking, M::YouLose};  // the failed goal wins over the complete one
  EXPECT_EQ(Modes(), expected);

  // Every switch of the machine takes one frame; only SetMode's own
  // announcement shares the frame of the takeover.
  for (std::size_t i = 1; i < switches.size(); ++i) {
    const bool takeover = switches[i - 1].mode == M::Matching && switches[i].mode == M::Matching;
    if (takeover) EXPECT_EQ(switches[i].frame, switches[i - 1].frame) << i;
    else EXPECT_GE(switches[i].frame, switches[i - 1].frame + 1) << i;
  }
  // Immediate stages (Reaction to Wait after the opening) switch on consecutive frames.
  for (std::size_t i = 2; i < 6; ++i) EXPECT_EQ(switches[i].frame, switches[i - 1].frame + 1) << i;

  // Per-move reactions once per spent move; per-match ones once per move.
  EXPECT_EQ(runs.move, 3);
  EXPECT_EQ(runs.match, 2);
  EXPECT_EQ(runs.repeat, 3);

  // The refused SetMode logged its error once, and nothing else went wrong.
  EXPECT_EQ(setModeErrors, 1);
  std::vector<std::string> errors;
  for (const auto& entry : log.Entries())
    if (entry.type == host::LogType::Error || entry.type == host::LogType::Exception) errors.push_back(entry.text);
  EXPECT_EQ(errors, std::vector<std::string>{std::string("LevelRule: SetMode: ") + LevelRule::kSetModeError});

  // The finished level cleans up.
  EXPECT_FALSE(SessionInfo::current()->isPlaying);
}

TEST_F(LevelRuleTest, TheBoostersMenuHoldsTheOpeningUntilThePlayerStartsTheLevel) {
  BoosterMenu& menu = host::GameObject::Create("BoostersMenu").AddComponent<BoosterMenu>();
  EXPECT_EQ(BoosterMenu::main(), &menu);
  Start(3, true);
  SessionInfo& session = *SessionInfo::current();
  for (int i = 0; i < 120; ++i) host::Host::Step(kFrame);
  EXPECT_FALSE(session.boosterSelected);
  EXPECT_FALSE(session.isPlaying);
  menu.StartLevel();  // its start button: no booster
  EXPECT_TRUE(session.boosterSelected);
  for (int i = 0; i < 120 && session.rule->GetMode() != PlayingMode::Wait; ++i) host::Host::Step(kFrame);
  EXPECT_TRUE(session.isPlaying);
  EXPECT_EQ(session.rule->GetMode(), PlayingMode::Wait);
}

// A canvas among the rule's children gives the board camera its world
// camera; a canvas without one, or none at all, leaves the camera alone.
TEST_F(LevelRuleTest, InitializeGivesTheBoardCameraTheWorldCameraOfTheRulesCanvas) {
  host::Camera& board = host::GameObject::Create("Board").AddComponent<host::Camera>();
  host::Camera& world = host::GameObject::Create("World").AddComponent<host::Camera>();
  const struct {
    const char* name;
    bool canvas;
    bool worldCamera;
    host::Camera* expected;
  } cases[] = {{"no canvas", false, false, &board}, {"a canvas without a camera", true, false, &board},
               {"a canvas with a camera", true, true, &world}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameCamera::SetCamera(&board);
    host::GameObject& object = host::GameObject::Create("Rule");
    ScriptedRule& rule = object.AddComponent<ScriptedRule>();
    if (c.canvas) {
      host::GameObject& child = host::GameObject::Create("Canvas");
      child.transform().SetParent(&object.transform());
      auto& canvas = child.AddComponent<host::ui::Canvas>();
      if (c.worldCamera) canvas.worldCamera = host::Ref<host::Camera>(&world);
    }
    rule.Initialize();
    EXPECT_EQ(GameCamera::camera(), c.expected);
  }
}

namespace {
class NamedBooster : public IBooster {
 public:
  host::Routine Logic() override { co_return; }
  std::string FirstMessage() override { return {}; }
};
}  // namespace

// Booster mode's tester note names the booster held.
TEST_F(LevelRuleTest, TheBoosterModeNoteNamesTheHeldBooster) {
  const bool logOn = Qv::ZQKService::xIsTestLogOn;
  Qv::ZQKService::xIsTestLogOn = true;
  Qv::ZQKService::xTestLogBuilder.clear();
  NamedBooster& glove = host::GameObject::Create("Glove").AddComponent<NamedBooster>();
  moves.push_back([&glove](LevelRule&) { SessionInfo::current()->mBooster = host::Ref<IBooster>(&glove); });
  ScriptedRule& rule = Start(2);
  for (int i = 0; i < 300 && Qv::ZQKService::xTestLogBuilder.find("Rule: Booster") == std::string::npos; ++i)
    host::Host::Step(kFrame);
  const std::string log = Qv::ZQKService::xTestLogBuilder;
  Qv::ZQKService::xIsTestLogOn = logOn;
  Qv::ZQKService::xTestLogBuilder.clear();
  EXPECT_NE(log.find("Rule: Booster: " + glove.ToString()), std::string::npos) << log;
  EXPECT_EQ(log.find("held"), std::string::npos);
  (void)rule;
}

TEST_F(LevelRuleTest, CompleteGoalsAnnounceOnceThenBonusAndWin) {
  moves.push_back([](LevelRule& rule) {
    SessionInfo::current()->BurnMove();
    goalState.complete = true;
    rule.SetMode(PlayingMode::Matching);
  });
  int reached = 0;
  host::ScopedConnection c = Project::onAllTargetsIsReached.Add([&] { ++reached; });
  ScriptedRule& rule = Start(1);  // the last move completes the goal
  RunToEnd(rule);
  const std::vector<PlayingMode> modes = Modes();
  ASSERT_GE(modes.size(), 3u);
  EXPECT_EQ(std::vector<PlayingMode>(modes.end() - 3, modes.end()),
            (std::vector<PlayingMode>{PlayingMode::TargetChecking, PlayingMode::Bonus, PlayingMode::YouWin}));
  EXPECT_EQ(std::count(modes.begin(), modes.end(), PlayingMode::ResourceChecking), 1);  // the opening's only
  EXPECT_EQ(reached, 1);
}

TEST_F(LevelRuleTest, CompleteAndFailOnlyFromWaitAndSetModeOutsideWaitChangesNothing) {
  host::testing::LogCapture log;
  host::GameObject& object = host::GameObject::Create("Rule");
  LevelRule& rule = object.AddComponent<ScriptedRule>();
  for (PlayingMode from : {PlayingMode::NA, PlayingMode::Matching, PlayingMode::Booster}) {
    rule.mode = from;
    rule.Complete();
    rule.Fail();
    rule.SetMode(PlayingMode::Wait);
    EXPECT_EQ(rule.mode, from);
  }
  EXPECT_EQ(log.Count(LevelRule::kSetModeError), 3);
  rule.mode = PlayingMode::Wait;
  rule.Complete();
  EXPECT_EQ(rule.mode, PlayingMode::YouWin);
  rule.mode = PlayingMode::Wait;
  rule.Fail();
  EXPECT_EQ(rule.mode, PlayingMode::YouLose);
}

TEST_F(LevelRuleTest, ShuffleTriesAHundredTimes) {
  host::GameObject& object = host::GameObject::Create("Rule");
  ScriptedRule& rule = object.AddComponent<ScriptedRule>();
  rule.movesOn = 100;  // a move exists from the 100th try on
  EXPECT_TRUE(rule.Shuffle(true));
  EXPECT_EQ(rule.shuffleAsks, 100);
  rule.shuffleAsks = 0;
  rule.movesOn = 101;
  EXPECT_FALSE(rule.Shuffle(false));
  EXPECT_EQ(rule.shuffleAsks, 100);
}
