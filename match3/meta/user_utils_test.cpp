/*
 * Checks how the profile slots behave against the key-value store: which keys a slot uses, how a
 * profile is written and read back, what becomes of a text that cannot be used, and what removal
 * leaves behind. The tests work through the fixture's store and log, reading raw rows by key to
 * see what the class really stored. The current slot lives in that same store, so a test for a
 * slot other than 0 sets the index before it saves or reads. Where surviving a restart matters,
 * the store is swapped for one on a file and reopened.
 */
#include "match3/meta/user_utils.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils.h"
#include "host/data/key_value_store.h"
#include "host/testing/temp_dir.h"
#include "host/text/number_format.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_test_fixture.h"

namespace {

using host::Prefs;
using UserUtilsTest = ProfileFixture;

TEST_F(UserUtilsTest, SlotKeysAppendTheSlotPlusOneFromSlotOne) {
  struct Case {
    int slot;
    const char* save;
    const char* checksum;
    const char* name;
  };
  // Slot 1 appends 2, so a key ending in 1 does not occur; a negative slot shares the plain keys
  // of slot 0. In checksum keys the number follows the "@".
  const Case cases[] = {{-3, "currentUser", "currentUser@", "currentUserName"},
                        {0, "currentUser", "currentUser@", "currentUserName"},
                        {1, "currentUser2", "currentUser@2", "currentUserName2"},
                        {2, "currentUser3", "currentUser@3", "currentUserName3"}};
  for (const Case& c : cases) {
    EXPECT_EQ(UserUtils::GetUserSaveKey(c.slot), c.save);
    EXPECT_EQ(UserUtils::GetUserCheckSumKey(c.slot), c.checksum);
    EXPECT_EQ(UserUtils::GetUserNameKey(c.slot), c.name);
  }
}

TEST_F(UserUtilsTest, TheCurrentSlotChoosesTheKeys) {
  EXPECT_EQ(UserUtils::GetUserIndex(), 0);
  EXPECT_EQ(UserUtils::userSaveKey(), "currentUser");
  EXPECT_EQ(UserUtils::sessionSaveKey(), "lastSession");

  // The -5 is stored as 0. Reading with a default of -1 tells a stored 0 from a key that was not
  // written.
  UserUtils::SetUserIndex(-5);
  EXPECT_EQ(Prefs::GetInt("lastUserIndex", -1), 0);
  UserUtils::SetUserIndex(2);
  EXPECT_EQ(UserUtils::GetUserIndex(), 2);
  EXPECT_EQ(UserUtils::userSaveKey(), "currentUser3");
  EXPECT_EQ(UserUtils::userCheckSumKey(), "currentUser@3");
  EXPECT_EQ(UserUtils::userNameKey(), "currentUserName3");
  EXPECT_EQ(UserUtils::sessionSaveKey(), "lastSession3");
  EXPECT_EQ(UserUtils::sessionCheckSumKey(), "lastSession@3");
  // Setting the index has already flushed, so nothing is pending.
  EXPECT_FALSE(Prefs::Store().HasUnsavedChanges());

  // Written straight to the store, past the clamp in SetUserIndex, to show that reading the index
  // clamps by itself.
  Prefs::SetInt("lastUserIndex", -4);  // stored out of range: slot 0
  EXPECT_EQ(UserUtils::GetUserIndex(), 0);
  EXPECT_EQ(UserUtils::userSaveKey(), "currentUser");
}

TEST_F(UserUtilsTest, NamesDefaultWhenEmptyAndAreNoneWhenAbsent) {
  // An absent name and an empty one differ: slot 2 gives none here, and after an empty name is set
  // its row holds the default text.
  EXPECT_FALSE(UserUtils::GetUserName(2).has_value());
  UserUtils::SetUserName(2, "");
  EXPECT_EQ(Prefs::GetString("currentUserName3"), "$default$");
  UserUtils::SetUserName(0, "Kim");
  EXPECT_EQ(UserUtils::GetUserName(0), "Kim");
}

TEST_F(UserUtilsTest, ProfileWrittenInSlotOneReadsBackEqual) {
  UserUtils::SetUserIndex(1);
  CurrentUser user;
  user.name = "Ann";
  user.userID = "u1";
  user.lastSave = 1234567;
  user[ItemID::coin] = 42;
  user[ItemID::glove] = 2;
  user.UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s = {true, true, 900, 3, 1, 1, 1}; });
  user.UpdateLevelStatistic(2, [](User::LevelStatistic& s) { s.totalCount = 2; });
  user.Save();

  // Save flushes the store itself, and it must write to the current slot's keys, leaving slot 0
  // without a row.
  EXPECT_FALSE(Prefs::Store().HasUnsavedChanges());
  EXPECT_FALSE(Prefs::HasKey("currentUser"));
  ASSERT_TRUE(Prefs::HasKey("currentUser2"));
  const std::string text = Prefs::GetString("currentUser2");
  EXPECT_EQ(text.rfind("<user ", 0), 0u);  // no declaration
  // The checksum is taken over exactly the text in the profile row and stored as text, so an edit
  // to the row alone makes the two disagree.
  EXPECT_EQ(Prefs::GetString("currentUser@2"), host::text::ToString(Kestav::GameCore::Utils::CheckSum(text)));
  EXPECT_TRUE(UserUtils::HasUser(1));
  EXPECT_FALSE(UserUtils::HasUser(0));

  auto read = UserUtils::ReadProfileFromDevice();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, "Ann");
  EXPECT_EQ(read->userID, "u1");
  EXPECT_EQ(read->hardwareID, user.hardwareID);
  EXPECT_EQ(read->lastSave, 1234567);
  EXPECT_TRUE(read->inventory == user.inventory);
  EXPECT_TRUE(read->sessions == user.sessions);
  EXPECT_EQ(read->sessionCount, 5);
  // Writing the read profile out again must give the same text, which also covers whatever the
  // field checks above do not compare.
  EXPECT_EQ(UserUtils::ProfileText(*read), text);
  EXPECT_TRUE(log.Entries().empty());
}

// The saved profile, changed after writing with its checksum left as it was,
// or with the checksum made to fit a text the reader cannot use.
TEST_F(UserUtilsTest, AnUnusableProfileIsKeptAsideLoggedAndReplacedByAnEmptyOne) {
  // With a stale checksum the checksum comparison has to catch the damage; with a refitted one
  // that comparison passes, and the parser or the reader has to refuse the text.
  struct Case {
    const char* test;
    bool refitChecksum;
    std::string (*damage)(std::string);
  };
  const Case cases[] = {
      {"one character edited", false,
       [](std::string t) {
         // The 7 skips count=" and lands on the 4, so 42 becomes 92. The text is still well-formed
         // XML, and only the checksum gives the edit away.
         t[t.find("count=\"42\"") + 7] = '9';
         return t;
       }},
      {"not XML", true, [](std::string t) { return t.substr(0, t.size() / 2); }},
      {"rejected by the reader", true,
       [](std::string t) {
         // Both tags are renamed alike, so the text still parses as XML and fails only when the
         // reader looks at the elements. The lengths 10 and 11 are those of the two tags replaced.
         t.replace(t.find("<sessions>"), 10, "<sessionz>");
         t.replace(t.find("</sessions>"), 11, "</sessionz>");
         return t;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    // Each case starts from an empty store, so its copy is the first one and ends in "-1".
    Prefs::DeleteAll();
    log.Clear();
    UserUtils::SetUserIndex(1);
    CurrentUser user;
    user[ItemID::coin] = 42;
    user.UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s.bestScore = 10; });
    user.Save();
    const std::string damaged = c.damage(Prefs::GetString("currentUser2"));
    Prefs::SetString("currentUser2", damaged);
    if (c.refitChecksum)
      Prefs::SetString("currentUser@2", host::text::ToString(Kestav::GameCore::Utils::CheckSum(damaged)));

    auto read = UserUtils::ReadProfileFromDevice();
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->inventory.empty());
    EXPECT_TRUE(read->sessions.empty());
    // The inventory was still empty just above, so the 500 comes from the new profile and not from
    // the 42 coins saved before the damage.
    EXPECT_EQ((*read)[ItemID::coin], 500);  // the first-start inventory
    EXPECT_EQ(log.Count("UserUtils: ReadProfileFromDevice: the profile under \"currentUser2\""), 1);
    EXPECT_TRUE(log.Contains("kept under \"currentUser2#damaged-1\""));
    EXPECT_EQ(Prefs::GetString("currentUser2#damaged-1"), damaged);
    EXPECT_FALSE(Prefs::Store().HasUnsavedChanges());

    // The next save of the empty profile leaves the kept text alone.
    read->Save();
    EXPECT_EQ(Prefs::GetString("currentUser2#damaged-1"), damaged);
    EXPECT_NE(Prefs::GetString("currentUser2"), damaged);
  }
}

// Each damaged profile found is kept beside the ones kept before, in the
// store file, and said once: the same damage found again (the game closed
// before the new profile was saved) is neither kept nor said twice.
TEST_F(UserUtilsTest, EveryDamagedProfileIsKeptBesideTheOnesBeforeAndSaidOnce) {
  host::testing::TempDir dir;
  const std::filesystem::path file = dir.Path() / "store.sqlite";
  // Closing the store and opening another on the same file stands for a restart of the game.
  const auto reopen = [&file] {
    Prefs::Close();
    Prefs::Use(std::make_unique<host::KeyValueStore>(file));
  };
  reopen();
  struct Case {
    const char* damage;  // written under the profile key, its checksum left stale
    const char* keptUnder;
    bool said;
  };
  // The first two texts differ and get copies 1 and 2. The third round finds its text under 2 and
  // the fourth under 1, so the search for an earlier copy must cover the older ones, not just the
  // latest.
  const Case cases[] = {{"<user>one", "currentUser#damaged-1", true},
                        {"<user>two", "currentUser#damaged-2", true},
                        {"<user>two", "currentUser#damaged-2", false},
                        {"<user>one", "currentUser#damaged-1", false}};
  Prefs::SetString("currentUser@", "1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.damage) + " into " + c.keptUnder);
    log.Clear();
    Prefs::SetString("currentUser", c.damage);
    Prefs::Save();
    reopen();
    auto read = UserUtils::ReadProfileFromDevice();
    EXPECT_TRUE(read->inventory.empty());
    EXPECT_EQ(log.Count(std::string("kept under \"") + c.keptUnder + "\""), c.said ? 1 : 0);
    EXPECT_EQ(log.Entries().size(), c.said ? 1u : 0u);
    // Reopened once more so that the copy is read from the file and not from memory.
    reopen();
    EXPECT_EQ(Prefs::GetString(c.keptUnder), c.damage);
  }
  EXPECT_EQ(Prefs::GetString("currentUser#damaged-1"), "<user>one");
  // Four rounds with two different texts leave two copies.
  EXPECT_FALSE(Prefs::HasKey("currentUser#damaged-3"));
}

// The profile row gone while other rows of its player are still there: said
// once, naming them, as the new profile starts beside them.
TEST_F(UserUtilsTest, AProfileGoneBesideRowsOfItsPlayerIsSaidOnce) {
  struct Case {
    std::vector<const char*> rows;
    const char* says;  // empty: nothing is said
  };
  const Case cases[] = {
      {{}, ""},
      {{"lastSession", "lastSession@"}, "(\"lastSession\", \"lastSession@\")"},
      {{"currentUser@"}, ""},  // a checksum alone carries nothing of the player's
      {{"lastSession"}, "(\"lastSession\")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    Prefs::DeleteAll();
    log.Clear();
    for (const char* row : c.rows) Prefs::SetString(row, "kept");
    // The first start writes a new profile beside the leftover rows, so the second finds one and
    // has nothing to report. That is why the count below stays at 1.
    for (int start = 0; start < 2; ++start) {
      auto read = UserUtils::ReadProfileFromDevice();
      EXPECT_TRUE(read->inventory.empty());
    }
    if (*c.says) {
      EXPECT_EQ(log.Count("UserUtils: ReadProfileFromDevice: there is no profile under \"currentUser\", but rows of "
                          "its player are there "),
                1);
      EXPECT_TRUE(log.Contains(c.says));
      EXPECT_TRUE(UserUtils::HasUser(0));
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
    for (const char* row : c.rows) EXPECT_EQ(Prefs::GetString(row), "kept");  // nothing lost
  }
}

TEST_F(UserUtilsTest, NoSavedProfileGivesAnEmptyOneSilently) {
  auto read = UserUtils::ReadProfileFromDevice();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->IsEmpty());
  EXPECT_TRUE(log.Entries().empty());
  // Reading must not create rows: with nothing saved, the store is as empty afterwards as before.
  EXPECT_TRUE(Prefs::Store().Keys().empty());
}

TEST_F(UserUtilsTest, RemovingClearsOnlyTheCurrentSlot) {
  // Slot 1 comes last and so is the current slot when the removal runs; slot 0 has the same rows
  // and must keep them.
  for (int slot : {0, 1}) {
    UserUtils::SetUserIndex(slot);
    CurrentUser().Save();
    UserUtils::SetUserName(slot, "P");
    Prefs::SetString(UserUtils::sessionSaveKey(), "<session/>");
    Prefs::SetString(UserUtils::sessionCheckSumKey(), "1");
  }
  // Flushed first, so that the unsaved changes seen below can come only from the removal.
  Prefs::Save();
  UserUtils::RemoveProfileFromDevice();
  EXPECT_FALSE(UserUtils::HasUser(1));
  for (const char* key : {"currentUser2", "currentUser@2", "currentUserName2", "lastSession2", "lastSession@2"})
    EXPECT_FALSE(Prefs::HasKey(key)) << key;
  EXPECT_TRUE(Prefs::Store().HasUnsavedChanges());  // not flushed here
  EXPECT_TRUE(UserUtils::HasUser(0));
  EXPECT_TRUE(Prefs::HasKey("lastSession"));
}

}  // namespace
