/*
 * Tests a session's score, star and ownership rules on empty sessions filled by hand, so that no
 * level has to be baked. What the code raises is counted through listeners on Project's static
 * events; scoped connections remove these when a test ends, since the events themselves outlive
 * it. The closing cases turn to Project: which events a clearing empties, what its Update raises
 * and the range of its seeds.
 */
#include "match3/session/session_info.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/game_object.h"
#include "host/testing/log_capture.h"
#include "match3/session/level_rule.h"
#include "match3/session/project.h"
#include "match3/session/session_test_fixture.h"

class SessionInfoTest : public SessionFixture {
 protected:
  // Writes the mode straight into the field instead of calling SetMode, so the starting mode
  // raises no event and cannot be refused.
  LevelRule& MakeRule(PlayingMode mode) {
    LevelRule& rule = host::GameObject::Create("Rule").AddComponent<LevelRule>();
    rule.mode = mode;
    return rule;
  }
};

TEST_F(SessionInfoTest, SetModeOnlyFromWait) {
  LevelRule& rule = MakeRule(PlayingMode::Wait);
  std::vector<PlayingMode> raised;
  host::ScopedConnection listener = Project::onPlayingModeChanged.Add([&](PlayingMode m) { raised.push_back(m); });
  // Starts after the rule is made, so the single entry expected below can only come from the two
  // SetMode calls.
  host::testing::LogCapture log;

  rule.SetMode(PlayingMode::Shuffle);
  rule.SetMode(PlayingMode::Gravity);  // the second call of one Wait is refused
  EXPECT_EQ(rule.GetMode(), PlayingMode::Shuffle);
  EXPECT_EQ(raised, std::vector<PlayingMode>{PlayingMode::Shuffle});
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, host::LogType::Error);
  EXPECT_EQ(log.Entries()[0].text, "LevelRule: SetMode: You can change playing mode only when current mode is Wait");
}

TEST_F(SessionInfoTest, ScoreRaisesTheStarEventOncePerChange) {
  SessionInfo session;
  auto design = std::make_unique<LevelDesign>();  // stars at 100, 200, 300
  session.SetDesign(std::move(design));
  int scoreEvents = 0, starEvents = 0;
  host::ScopedConnection a = Project::onScoreChanged.Add([&] { ++scoreEvents; });
  host::ScopedConnection b = Project::onReachedTheStar.Add([&] { ++starEvents; });

  session.AddScorePoint(0);
  session.AddScorePoint(-5);
  EXPECT_EQ(session.GetScore(), 0);
  EXPECT_EQ(scoreEvents, 0);

  // 0 + 99 stays one short of the first star at 100, so the score event is raised without a star
  // event.
  session.AddScorePoint(99);
  EXPECT_EQ(starEvents, 0);
  session.AddScorePoint(1);  // exactly the first threshold
  EXPECT_EQ(session.GetStarCount(), 1);
  EXPECT_EQ(starEvents, 1);
  // 100 + 250 = 350 takes the count from 1 to 3 in one change, which raises one star event, not
  // one for each star passed.
  session.AddScorePoint(250);  // past two thresholds at once
  EXPECT_EQ(session.GetStarCount(), 3);
  EXPECT_EQ(session.starCount, 3);
  EXPECT_EQ(starEvents, 2);
  // The three positive additions raise it; the calls with 0 and -5 do not.
  EXPECT_EQ(scoreEvents, 3);
  EXPECT_EQ(session.GetScore(), 350);
}

// The testers' shortcut sets the score to the third star's, from below or
// above it, and raises nothing; a session without a design keeps its score.
TEST_F(SessionInfoTest, ReachTheThiedStarSetsTheThirdStarsScore) {
  int scoreEvents = 0;
  host::ScopedConnection a = Project::onScoreChanged.Add([&] { ++scoreEvents; });
  // 900 is already above 450, so the shortcut has to lower it: the score is assigned, not raised
  // to a minimum. At exactly 450 the third star counts as reached.
  for (int before : {0, 120, 900}) {
    SessionInfo session;
    auto design = std::make_unique<LevelDesign>();
    design->thirdStarScore = 450;
    session.SetDesign(std::move(design));
    session.score = before;
    session.ReachTheThiedStar();
    EXPECT_EQ(session.GetScore(), 450) << before;
    EXPECT_EQ(session.GetStarCount(), 3) << before;
  }
  SessionInfo bare;
  bare.score = 7;
  bare.ReachTheThiedStar();
  EXPECT_EQ(bare.GetScore(), 7);
  EXPECT_EQ(scoreEvents, 0);
}

TEST_F(SessionInfoTest, DesignAndCurrentSession) {
  auto session = std::make_unique<SessionInfo>();
  EXPECT_EQ(session->level(), 0);
  EXPECT_EQ(session->GetMovesCount(), 0);
  auto design = std::make_unique<LevelDesign>();
  design->number = 12;
  design->movesCount = 17;
  session->SetDesign(std::move(design));
  // The flag is set by hand, so the refusal of a second design shows without a rule or a board.
  session->baked = true;
  session->SetDesign(std::make_unique<LevelDesign>());  // ignored once baked
  EXPECT_EQ(session->level(), 12);
  EXPECT_EQ(session->GetMovesCount(), 17);
  EXPECT_FALSE(session->DeepIndexUpdate(true));

  // The session's ownership moves to the static slot; the plain pointer returned stays valid only
  // until the next SetCurrent.
  SessionInfo* running = SessionInfo::SetCurrent(std::move(session));
  EXPECT_EQ(SessionInfo::current(), running);
  EXPECT_TRUE(running->settings.allowsToSave && running->settings.showHints);
  SessionInfo::SetCurrent(nullptr);
  EXPECT_EQ(SessionInfo::current(), nullptr);
}

TEST_F(SessionInfoTest, ClearDelegatesEmptiesEveryGameEventButUpdate) {
  int reached = 0;
  // These are plain connections, not scoped ones, so that only ClearDelegates can have ended them
  // when Connected() is asked.
  std::vector<host::Connection> connections;
  auto count = [&] { ++reached; };
  for (host::Event<>* e :
       {&Project::onStartFillingStack, &Project::onSomeContentDestroyed, &Project::onChipCrush,
        &Project::onStartWaitingNextMove, &Project::onLevelCreate, &Project::onLevelStart, &Project::onLevelComplete,
        &Project::onLevelEnd, &Project::onLevelFailed, &Project::onLevelClose, &Project::onAllTargetsIsReached,
        &Project::onScoreChanged, &Project::onReachedTheStar, &Project::onSuperMatch, &Project::onStackCountChanged,
        &Project::onSwapSuccess})
    connections.push_back(e->Add(count));
  connections.push_back(Project::onReleaseStack.Add([&](const std::vector<Slot*>&) { ++reached; }));
  connections.push_back(Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++reached; }));
  connections.push_back(Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent*) { ++reached; }));
  connections.push_back(Project::onHitSolution.Add([&](const HitContext&) { ++reached; }));
  connections.push_back(Project::onPlayingModeChanged.Add([&](PlayingMode) { ++reached; }));
  int updates = 0;
  host::ScopedConnection update = Project::update.Add([&] { ++updates; });

  Project::ClearDelegates();
  for (const auto& c : connections) EXPECT_FALSE(c.Connected());
  Project::onLevelEnd.Raise();
  Project::onPlayingModeChanged.Raise(PlayingMode::Wait);
  EXPECT_EQ(reached, 0);

  host::GameObject& object = host::GameObject::Create("Project");
  Project& project = object.AddComponent<Project>();
  EXPECT_EQ(Project::main(), &project);
  // The update listener was added before the clearing, so the one call counted here shows that it
  // survived.
  project.Update();
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(project.slot_offset, 0.7f);
  EXPECT_EQ(project.storeAppLink(), Project::kDefaultWebAddress);
}

TEST_F(SessionInfoTest, EveryNewSeedLiesInItsRange) {
  bool low = false, high = false;
  // The range holds 990 values. The two flags also need draws from its ends, 9 to 99 and 901 to
  // 998, so a generator stuck in the middle would fail.
  for (int i = 0; i < 20000; ++i) {
    Project::NewRandomSeed();
    ASSERT_GE(Project::randomSeed, 9);
    ASSERT_LE(Project::randomSeed, 998);
    low |= Project::randomSeed < 100;
    high |= Project::randomSeed > 900;
  }
  EXPECT_TRUE(low && high);
}
