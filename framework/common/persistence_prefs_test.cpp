/*
 * Exercises the saved-data root against an in-memory store: which keys a save writes, what a
 * second root reads back, how lookups create records, and which keys each deletion leaves.
 * TestPrefs supplies the lists and factories that the base class asks its subclass for. Several
 * tests save first merely to clear the dirty flag, so that a later check shows whether one call
 * set it again.
 */
#include "framework/common/persistence_prefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/common/persistence_test_user.h"
#include "host/data/key_value_store.h"
#include "host/testing/memory_store.h"

namespace Zelvo::Common {
namespace {

// The smallest concrete records: the lists and factories the framework
// leaves to the title.
using testing::TestUser;

// Both list factories replace the whole list with n null slots. That suits the resizing code,
// which takes the old records out first and fills the slots afterwards.
class TestPrefs : public PersistencePrefs {
 public:
  PersistenceUserPrefs* OnGettingDefaultUser() override { return &defaultUser; }
  void OnNewUserPrefs(int n) override { users = UserList(static_cast<std::size_t>(n)); }
  UserList* OnGettingUsers() override { return &users; }
  void OnNewLevelPrefs(int n) override { levels = LevelList(static_cast<std::size_t>(n)); }
  std::unique_ptr<PersistenceLevelPrefs> OnNewLevelPrefs() override { return std::make_unique<PersistenceLevelPrefs>(); }
  LevelList* OnGettingLevel() override { return &levels; }
  TestUser defaultUser;
  UserList users;
  LevelList levels;
};

class PersistencePrefsTest : public ::testing::Test {
 protected:
  // A set makes the comparison independent of the store's key order.
  std::set<std::string> Keys() const {
    const auto keys = store.Store().Keys();
    return {keys.begin(), keys.end()};
  }
  // Members are destroyed in reverse order, so held goes before the prefs it was built from, and
  // the store goes last.
  host::testing::ScopedMemoryPrefs store;
  TestPrefs prefs;
  testing::HeldPrefs held{prefs};
};

// What a fresh user writes under its prefix. LanguageCode is absent because an empty string leaves
// no key.
const std::vector<std::string> kUserKeys = {
    "FirstRunYearsAndDays", "GameRunNumber", "TooltipsMask", "TooltipsMask2", "EcoMode", "TapFreeMode",
    "TapFreeModeAtFirst", "SoundVolume", "MusicVolume", "AchivementsMask", "AchivementsShownMask", "ScreenWidth",
    "ScreenHeight", "ScreenAspect", "IsLoggedInFB", "RankedScore", "IsReviewing", "LastReviewingYearsAndDays",
    "ContinuePlace", "Level.Last", "Level.Number"};

TEST_F(PersistencePrefsTest, FirstSaveWritesTheDocumentedKeysAndASecondSaveWritesNothing) {
  prefs.Load();
  EXPECT_FALSE(prefs.IsAnySaved());
  // The list is empty until this call, which grows it to one user cloned from the default; hence
  // User.Number is 1 below.
  PersistenceUserPrefs* user = prefs.GetCurrentUser();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->Index, 0);
  prefs.Save();

  // 5 root keys plus 21 for the default user and 21 for user 0, 47 in all.
  std::set<std::string> expected = {"Valid", "CurrentUserIndex", "FirstUserName", "User.Number", "Level.Number"};
  for (const char* prefix : {"User.Default.", "User.0."}) {
    for (const std::string& key : kUserKeys) expected.insert(std::string(prefix) + key);
  }
  EXPECT_EQ(Keys(), expected);
  EXPECT_EQ(host::Prefs::GetInt("Valid"), 1);
  EXPECT_EQ(host::Prefs::GetInt("User.Number"), 1);

  // Nothing changed: wipe the store behind the root's back; a save that
  // wrote anything would bring keys back.
  const int counter = prefs.UpdateCounter();
  host::Prefs::DeleteAll();
  prefs.Save();
  EXPECT_TRUE(Keys().empty());
  EXPECT_EQ(prefs.UpdateCounter(), counter);
  // SaveForced marks the root dirty first, so the full set returns although no record changed.
  prefs.SaveForced();
  EXPECT_EQ(Keys(), expected);
}

// Fills one user and the shared levels, saves, and reads everything back through a second root on
// the same store.
TEST_F(PersistencePrefsTest, RecordsRoundTripThroughTheStore) {
  PersistenceUserPrefs* user = prefs.SeekUser("Ann");
  user->LanguageCode = "de";
  user->MusicVolume = 0.25f;
  user->ContinuePlace = PersistenceUserPrefs::ContinuePlaces::Map;
  user->LastPlayedLevelIndex = 3;
  // Seeking level 3 creates the user's levels up to that index; only its exit point is given
  // content, so the check point must write no key.
  user->SeekLevel(3)->ExitPoint().Session("$GlobalSession$").Item("Level").Value("Score").Set(5);
  // Creates shared levels 0 and 1, which is why two are loaded below.
  prefs.SeekLevel(1);
  prefs.Save();
  // The language is stored under a global key and not under the user's prefix, yet it comes back
  // through the user.
  EXPECT_EQ(host::Prefs::GetString("Global.LanguageCode"), "de");
  EXPECT_TRUE(host::Prefs::HasKey("User.0.Level.3.ExitPoint"));
  EXPECT_FALSE(host::Prefs::HasKey("User.0.Level.3.CheckPoint"));
  EXPECT_EQ(host::Prefs::GetString("Level.1.Name"), "Level.1");

  TestPrefs loaded;
  loaded.Load();
  ASSERT_EQ(loaded.UsersNumber(), 1);
  PersistenceUserPrefs* back = loaded.SeekUser(0);
  EXPECT_EQ(back->Name, "Ann");
  EXPECT_EQ(back->LanguageCode, "de");
  EXPECT_EQ(back->MusicVolume, 0.25f);
  EXPECT_EQ(back->ContinuePlace, PersistenceUserPrefs::ContinuePlaces::Map);
  EXPECT_EQ(back->LastPlayedLevelIndex, 3);
  ASSERT_NE(back->LastPlayedLevel(), nullptr);
  EXPECT_EQ(back->LastPlayedLevel()->ExitPoint().Session("$GlobalSession$").Item("Level").Value("Score").Get(0), 5);
  EXPECT_FALSE(back->LastPlayedLevel()->HasCheckPoint());
  EXPECT_EQ(loaded.LevelsNumber(), 2);
}

TEST_F(PersistencePrefsTest, EmptyLanguageAndMissingLastLevel) {
  PersistenceUserPrefs* user = prefs.GetCurrentUser();
  prefs.Save();
  EXPECT_FALSE(host::Prefs::HasKey("User.0.LanguageCode"));
  EXPECT_FALSE(host::Prefs::HasKey("Global.LanguageCode"));
  // With the key gone, loading must reset the index to -1 and not keep the 4 held in memory.
  host::Prefs::DeleteKey("User.0.Level.Last");
  user->LastPlayedLevelIndex = 4;
  user->OnPrefsIsLoading("User.0.");
  EXPECT_EQ(user->LastPlayedLevelIndex, -1);
}

TEST_F(PersistencePrefsTest, CurrentUserAndSeeking) {
  // The Valid mark lets Load read the damaged index that follows. Loading alone leaves the root
  // clean; only GetCurrentUser repairs the index to 0 and marks the change.
  host::Prefs::SetInt("Valid", 1);
  host::Prefs::SetInt("CurrentUserIndex", -1);
  prefs.Load();
  EXPECT_FALSE(prefs.IsDirty());
  ASSERT_NE(prefs.GetCurrentUser(), nullptr);
  EXPECT_EQ(prefs.CurrentUserIndex, 0);
  EXPECT_TRUE(prefs.IsDirty());

  const int users = prefs.UsersNumber();
  // Neither the reserved name nor an empty one may add a user, as the unchanged count shows.
  EXPECT_EQ(prefs.SeekUser("%DefaultUser%"), &prefs.defaultUser);
  EXPECT_EQ(prefs.SeekUser(""), nullptr);
  EXPECT_EQ(prefs.UsersNumber(), users);
  PersistenceUserPrefs* bob = prefs.SeekUser("Bob");
  EXPECT_EQ(prefs.UsersNumber(), users + 1);
  EXPECT_EQ(prefs.SeekUser("Bob"), bob);

  // Clears the dirty flag, so the check below proves that creating level records by index does not
  // set it.
  prefs.Save();
  // Unlike with users, a negative level index creates nothing.
  EXPECT_EQ(prefs.SeekLevel(-1), nullptr);
  // Index 5 needs six slots, and the skipped ones are filled with named records too.
  prefs.SeekLevel(5);
  EXPECT_EQ(prefs.LevelsNumber(), 6);
  EXPECT_EQ((*prefs.Levels())[0]->Name, "Level.0");
  EXPECT_FALSE(prefs.IsDirty());

  EXPECT_EQ(bob->SeekLevel(2)->Name, "Level.2");
  EXPECT_EQ(bob->LevelsNumber(), 3);
}

// "Level.Saved" shares its beginning with the level records but has no slot number, so it must
// outlive both partial deletions.
TEST_F(PersistencePrefsTest, DeletingUsersOrLevelsKeepsOtherKeys) {
  prefs.GetCurrentUser()->SeekLevel(0)->ExitPoint().Session("s");
  prefs.SeekLevel(2);
  prefs.Save();
  host::Prefs::SetString("Profile", "kit profile");
  host::Prefs::SetString("Level.Saved", "unfinished level");

  prefs.DeleteAllUsers();
  EXPECT_EQ(prefs.UsersNumber(), 0);
  // With a start position of 0, rfind returns 0 only for a key that begins with the prefix.
  for (const std::string& key : Keys()) EXPECT_NE(key.rfind("User.0.", 0), 0u) << key;
  EXPECT_TRUE(host::Prefs::HasKey("Profile"));
  EXPECT_TRUE(host::Prefs::HasKey("Level.Saved"));
  EXPECT_TRUE(host::Prefs::HasKey("Level.1.Name"));
  EXPECT_TRUE(host::Prefs::HasKey("User.Default.RankedScore"));

  prefs.DeleteAllLevels();
  EXPECT_EQ(prefs.LevelsNumber(), 0);
  EXPECT_FALSE(host::Prefs::HasKey("Level.1.Name"));
  EXPECT_TRUE(host::Prefs::HasKey("Level.Saved"));
  // The Valid key is not part of any slot, so the root still counts as saved until the whole store
  // is erased.
  EXPECT_TRUE(prefs.IsAnySaved());

  prefs.DeleteStoredDatas();
  EXPECT_TRUE(Keys().empty());
  EXPECT_FALSE(prefs.IsAnySaved());
}

TEST_F(PersistencePrefsTest, UserLevelPointsAndRankedScore) {
  PersistenceUserPrefs* user = prefs.GetCurrentUser();
  PersistenceUserLevelPrefs* level = user->SeekLevel(0);
  // With the create flag false, asking for a session neither returns nor leaves behind a check
  // point.
  EXPECT_EQ(level->GetGlobalSessionOfSnapshot(SnapshotPoint::Types::CheckPoint, false), nullptr);
  EXPECT_FALSE(level->HasCheckPoint());
  // Empty text does not create a missing point, but further down it empties an existing one, which
  // then remains without sessions.
  level->SetEncodedPoint(SnapshotPoint::Types::ExitPoint, "");
  EXPECT_FALSE(level->HasExitPoint());
  level->GetGlobalSessionOfSnapshot(SnapshotPoint::Types::ExitPoint, true)->Item("i");
  level->SetEncodedPoint(SnapshotPoint::Types::ExitPoint, "");
  EXPECT_TRUE(level->HasExitPoint());
  EXPECT_TRUE(level->ExitPoint().SessionsByName.empty());

  user->RankedScore = 150;
  prefs.Save();
  // Without the flag a lower score is ignored and the root stays clean; with it, 100 replaces 150.
  user->NewRankedScoreFromGame(100, false);
  EXPECT_EQ(user->RankedScore, 150);
  EXPECT_FALSE(prefs.IsDirty());
  user->NewRankedScoreFromGame(100, true);
  EXPECT_EQ(user->RankedScore, 100);
  // The test makes no Save call after the change, so the forced score must have reached the store
  // by itself.
  EXPECT_EQ(host::Prefs::GetInt("User.0.RankedScore"), 100);
}

}  // namespace
}  // namespace Zelvo::Common
