// A session's level list built from the current level source at loading,
// and its snapshot written, saved and read back by a fresh session.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/common/persistence_level_prefs.h"
#include "framework/common/persistence_test_user.h"
#include "framework/common/persistence_user_level_prefs.h"
#include "framework/session/session.h"
#include "framework/session/session_level.h"
#include "framework/session/session_scene_test_world.h"
#include "framework/session/session_types.h"
#include "framework/toolkit/toolkit_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/data/application.h"
#include "host/data/templates.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Session {
namespace {

using Common::SnapshotPoint;

// Saved data whose users keep level records.
class LevelPrefs : public Common::PersistencePrefs {
 public:
  // The default user and both lists are members, so the pointers handed out here are valid only as
  // long as this object lives.
  Common::PersistenceUserPrefs* OnGettingDefaultUser() override { return &defaultUser; }
  void OnNewUserPrefs(int n) override { users = UserList(static_cast<std::size_t>(n)); }
  UserList* OnGettingUsers() override { return &users; }
  void OnNewLevelPrefs(int n) override { levels = LevelList(static_cast<std::size_t>(n)); }
  std::unique_ptr<Common::PersistenceLevelPrefs> OnNewLevelPrefs() override {
    return std::make_unique<Common::PersistenceLevelPrefs>();
  }
  LevelList* OnGettingLevel() override { return &levels; }
  Common::testing::TestUser defaultUser;
  UserList users;
  LevelList levels;
};

// Services that hold their saved data as a member. Destroying the services destroys the data too,
// so whatever a later instance reads has to come from the store.
class TestServices : public Common::PersistenceGlobals {
 public:
  LevelPrefs prefs;

 protected:
  Common::PersistencePrefs* OnGettingPrefs() override { return &prefs; }
};

class SessionLevelsTest : public testing::SessionMenuFixture {
 protected:
  void SetUp() override {
    SessionMenuFixture::SetUp();
    testing::MakeGlobals();
  }
  // The level source of level 0: one order of three levels A, B, C in that
  // order, in slots 1, 3 and 5.
  void MakeLevelSource(bool isSessionKind = true) {
    // The name is the prefix "Level" set in Services followed by the source's Index, 0.
    host::GameObject& root = host::Templates::Create("Level0");
    if (!isSessionKind) {
      // A plain level source with the same name and index, so that only its type differs.
      root.AddComponent<Common::LevelSource>().Index = 0;
      return;
    }
    auto& source = root.AddComponent<SessionLevelSource>();
    source.Index = 0;
    host::GameObject& orderObject = host::GameObject::Create("Order");
    orderObject.transform().SetParent(&root.transform(), false);
    auto& order = orderObject.AddComponent<SessionLevelOrder>();
    SessionLevelChunk chunk;
    chunk.Order = 1;
    chunk.OrderRange = 5;
    // Keeps the list order at A, B, C whatever start slot the deal draws.
    chunk.AreLevelsInOrder = true;
    for (const char* name : {"A", "B", "C"}) {
      host::GameObject& level = host::GameObject::Create(name);
      // The order and its levels hang under the root, so they belong to the template. The levels
      // get no Name and are known by their object names.
      level.transform().SetParent(&root.transform(), false);
      chunk.Levels.emplace_back(&level.AddComponent<SessionLevel>());
    }
    order.Chunks.push_back(chunk);
    source.LevelOrders.emplace_back(&order);
  }
  TestServices& Services(bool isClean) {
    host::GameObject& go = host::GameObject::Create("PersistenceGlobals");
    go.SetTag(Common::Globals::PersistenceGlobalsTag);
    TestServices& services = go.AddComponent<TestServices>();
    // A clean start begins without earlier data; passing false lets the second half of the round
    // trip read what was saved. The settings are in place before LoadComponent runs.
    services.xIsCleanPersistenceAtStart = isClean;
    services.LevelSourcePathAndPrefix = "Level";
    services.LoadComponent();
    services.IsValid = true;
    services.OnGlobalsIsUsingIt();
    return services;
  }
  Session& LoadedSession() {
    host::GameObject& go = host::GameObject::Create("Map");
    Session& session = go.AddComponent<Session>();
    // The flags have to be set before the state changes, because loading builds the level list and
    // looks for snapshots according to them.
    session.HasLevels = true;
    session.IsSnapshotOnSession = true;
    // The tests read the snapshot log lines, which are written only with this on.
    session.xLogSnapshot = true;
    session.SetState(Session::States::Loading);
    return session;
  }
  static std::vector<std::string> Names(const Session& session) {
    std::vector<std::string> names;
    for (int i = 0; i < session.LevelNumber(); ++i) names.push_back(session.GetLevel(i)->Name);
    return names;
  }
  host::testing::LogCapture log;
};

TEST_F(SessionLevelsTest, LevelsMadeSavedAndReadBackByAFreshSession) {
  host::Application::SetIsPlaying(true);
  // The level source and the services must exist before the session loads, since the build asks
  // the services for the current source.
  MakeLevelSource();
  TestServices& services = Services(true);
  Session& session = LoadedSession();
  ASSERT_EQ(session.CurrentState(), Session::States::Loaded);
  EXPECT_EQ(Names(session), (std::vector<std::string>{"A", "B", "C"}));
  // No LevelName is set, so the head of the list is current.
  EXPECT_EQ(session.Level(), session.GetLevel("A"));
  EXPECT_EQ(session.GetLevel("Z"), nullptr);
  // Index 3 is one past the end of three levels.
  EXPECT_EQ(session.GetLevel(3), nullptr);
  EXPECT_EQ(session.GetLevelIndex(session.GetLevel("C")), 2);
  // No snapshot yet: the loading found none and created none.
  EXPECT_EQ(session.Snapshot(), nullptr);
  EXPECT_EQ(session.GlobalSnapshot(), nullptr);
  EXPECT_TRUE(log.Contains("SNAPSHOT::RefreshSnapshot: Can't make snapshot because this point is not created in level prefs: ExitPoint"));

  session.SetLevel(session.GetLevel("B"));
  // SetLevel records the level that was left, here A.
  EXPECT_EQ(session.GetLastLevel(), session.GetLevel("A"));
  // C is left untouched, so the fresh session also shows that an unplayed level reads back as
  // NotPlayed.
  session.GetLevel("A")->State = SessionLevel::States::Completed;
  session.GetLevel("B")->State = SessionLevel::States::PartiallyCompleted;
  // A check point is made and no exit point, so the later load has to get past a missing type
  // before it finds the snapshot.
  ASSERT_TRUE(session.MakeSnapshot(SnapshotPoint::Types::CheckPoint));
  Common::PersistenceUserLevelPrefs* record = Common::PersistenceGlobals::CurrentUserLevelPrefs();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->HasCheckPoint());
  EXPECT_FALSE(record->HasExitPoint());
  // Written out now, because the prefs go away with the services object below.
  services.prefs.SaveForced();

  // A fresh world: new services read the store, a new session loads.
  host::Object::DestroyImmediate(&session.gameObject());
  host::Object::DestroyImmediate(&services.gameObject());
  // The instance is cleared so that the second services object starts without the destroyed one in
  // place.
  Common::PersistenceGlobals::SetInstance(nullptr);
  Services(false);
  Session& fresh = LoadedSession();
  ASSERT_NE(fresh.GlobalSnapshot(), nullptr);
  // The build alone would make A current, so B can only come from the snapshot.
  EXPECT_EQ(fresh.Level(), fresh.GetLevel("B"));
  EXPECT_EQ(fresh.GetLastLevel(), fresh.GetLevel("A"));
  EXPECT_EQ(fresh.GetLevel("A")->State, SessionLevel::States::Completed);
  EXPECT_EQ(fresh.GetLevel("B")->State, SessionLevel::States::PartiallyCompleted);
  EXPECT_EQ(fresh.GetLevel("C")->State, SessionLevel::States::NotPlayed);
  // The points were tried in order: exit first, then the check point that has it.
  std::vector<std::string> tried;
  // The log covers both sessions, so the checks look at its tail. The filter on "False" drops the
  // line from MakeSnapshot, which forces its refresh.
  for (const host::LogEntry& entry : log.Entries())
    if (const std::string& line = entry.text; line.starts_with("SNAPSHOT::RefreshSnapshot: ") && line.find("forced to make:False") != std::string::npos)
      tried.push_back(line);
  ASSERT_GE(tried.size(), 3u);
  EXPECT_EQ(tried[tried.size() - 2], "SNAPSHOT::RefreshSnapshot: ExitPoint, forced to make:False");
  // The search stops at the type that holds the session, so CheckPoint is the last one tried and
  // CustomPoint does not follow.
  EXPECT_EQ(tried.back(), "SNAPSHOT::RefreshSnapshot: CheckPoint, forced to make:False");
}

TEST_F(SessionLevelsTest, ALevelSourceOfAnotherKindGivesNoLevelsAndOneLogLine) {
  host::Application::SetIsPlaying(true);
  MakeLevelSource(false);
  Services(true);
  Session& session = LoadedSession();
  EXPECT_EQ(session.LevelNumber(), 0);
  EXPECT_EQ(session.Level(), nullptr);
  // A single line shows that loading ran the build once and that the warning is not repeated.
  EXPECT_EQ(log.Count("Session: BuildLevels: the current level source is not a session level source"), 1);
}

TEST_F(SessionLevelsTest, ASessionThatIsNotLoadedOrSkipsRefusesASnapshot) {
  host::GameObject& go = host::GameObject::Create("Idle");
  Session& session = go.AddComponent<Session>();
  session.IsSnapshotOnSession = true;
  // The session was never taken through loading, so it refuses although snapshots are switched on.
  EXPECT_FALSE(session.InspectSnapshot());
  // MakeSnapshot runs the same inspection first and returns before it asks for a level record, so
  // this test needs no services.
  EXPECT_FALSE(session.MakeSnapshot(SnapshotPoint::Types::ExitPoint));
  session.IsSnapshotOnSession = false;
  EXPECT_TRUE(session.OnSessionIsSkippingToMakeSnapshot());
  // A skipping session is refused as well, which is why MakeSnapshotOnAllSessions checks for
  // skipping separately.
  EXPECT_FALSE(session.InspectSnapshot());
}

}  // namespace
}  // namespace Zelvo::Session
