/*
 * Checks the profile through its public methods: item counts and their events, level statistics,
 * both saved forms, the calls a running level makes, and lives. ProfileFixture supplies
 * first-start counts, recorded events and a log. CoinLogTest instead builds a platform service,
 * whose switches the coin and lives tests change. FilledProfile gives the saved-form tests a
 * profile whose entries are out of numeric order, so a form that sorted them would be noticed.
 */
#include "match3/meta/current_user.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match3/meta/profile_test_fixture.h"
#include "match3/meta/user_utils.h"
#include "title/zqk_service.h"
#include "title/zqk_service_test_fixture.h"

namespace {

using Keys = std::vector<std::string>;

// A profile with something in every field the saved form carries.
std::unique_ptr<CurrentUser> FilledProfile() {
  // Items go straight into the map, which reports no events and fixes their order as 14, 0, 204.
  // Level 2 is added before level 1 for the same purpose.
  auto user = std::make_unique<CurrentUser>();
  user->userID = "cloud-7";
  user->hardwareID = "device-a";
  user->name = "Ann <&> \"Lee\"";
  user->lastSave = 638000000000000000;
  user->inventory.insert_or_assign(ItemID::spin, 3);
  user->inventory.insert_or_assign(ItemID::coin, 2147483600);  // near the largest int
  user->inventory.insert_or_assign(static_cast<ItemID>(204), 55);  // a title item
  user->UpdateLevelStatistic(2, [](User::LevelStatistic& s) {
    // In order: map dialogue played, level dialogue not played, best score 1200, then 4 sessions
    // made up of 1 success, 2 failures and 1 escape.
    s = {true, false, 1200, 4, 1, 2, 1};
  });
  // With the 4 sessions of level 2, this makes 6 in all.
  user->UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s.bestScore = 300, s.totalCount = 2; });
  return user;
}

void ExpectSameProfile(const CurrentUser& a, const CurrentUser& b) {
  EXPECT_EQ(a.userID, b.userID);
  EXPECT_EQ(a.hardwareID, b.hardwareID);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.lastSave, b.lastSave);
  EXPECT_TRUE(a.inventory == b.inventory);
  EXPECT_TRUE(a.sessions == b.sessions);
  // The text also covers the three tasks' saved times, which the comparisons above leave out.
  EXPECT_EQ(UserUtils::ProfileText(a), UserUtils::ProfileText(b));
}

using CurrentUserTest = ProfileFixture;

TEST_F(CurrentUserTest, FirstReadSeedsFromTheFirstStartInventory) {
  // The fixture already lists 500 coins, so this later entry must be ignored.
  services->firstStartInventory.push_back({ItemID::coin, 9});  // only the first entry of a kind counts
  CurrentUser user;
  EXPECT_TRUE(user.inventory.empty());
  EXPECT_EQ(user[ItemID::coin], 500);
  EXPECT_EQ(user[ItemID::glove], 0);
  // Both reads left an entry, even the glove, which has no first-start count and is stored as 0.
  ASSERT_EQ(user.inventory.size(), 2u);
  EXPECT_EQ(user.inventory.at(ItemID::glove), 0);
  EXPECT_TRUE(events.empty());

  // From here ProfileAssistant::main() has nothing to give, so InitialCount takes its early
  // return.
  host::Object::DestroyImmediate(&services->gameObject());  // no profile services: every kind starts at 0
  CurrentUser bare;
  EXPECT_EQ(bare[ItemID::life], 0);
}

TEST_F(CurrentUserTest, SettingReportsTheChangeOnce) {
  CurrentUser user;
  user[ItemID::spin] = 4;
  // 500 first-start coins less 120 leave 380. The event carries -120 as its balance and 380 as its
  // total.
  user[ItemID::coin] -= 120;
  user[ItemID::coin] = 380;  // equal: stored, not reported
  user[static_cast<ItemID>(204)] = 7;
  // Five calls on the indexer would be too many to expect here: four writes were made, and the one
  // that changed nothing is missing.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "Item Count Changed");
  EXPECT_EQ(events[1].sum, -120.0f);
  EXPECT_EQ(events[0].keys, (Keys{"ItemID:spin", "Balance:4", "Total:4"}));
  EXPECT_EQ(events[1].keys, (Keys{"ItemID:coin", "Balance:-120", "Total:380"}));
  // A kind without a name of its own is reported by its number.
  EXPECT_EQ(events[2].keys, (Keys{"ItemID:204", "Balance:7", "Total:7"}));
  EXPECT_EQ(user.inventory.at(ItemID::coin), 380);

  user[ItemID::life] = -3;  // not clamped
  EXPECT_EQ(user[ItemID::life], -3);
}

// A platform service together with a temporary data directory, preferences in memory and an event
// recorder. The recorder is installed before the service is made and removed in TearDown, while
// the list it fills still exists.
class CoinLogTest : public Qv::testing::ZQKServiceFixture {
 protected:
  void SetUp() override {
    ZQKServiceFixture::SetUp();
    host::Paths::SetDataDir(dir.Path());
    EventRecorder::Install(names);
    MakeService();
  }
  void TearDown() override {
    EventRecorder::Uninstall();
    ZQKServiceFixture::TearDown();
  }
  host::testing::TempDir dir;
  std::vector<RecordedEvent> names;
  host::testing::ScopedMemoryPrefs prefs;
};

TEST_F(CoinLogTest, SkippedCoinChangesAreSilentUnlessTheCoinStoreIsOn) {
  CurrentUser user;
  user.isSkipCoinLog = true;
  user[ItemID::coin] = 10;
  EXPECT_TRUE(names.empty());
  // Another kind is reported although the flag is set: the flag concerns coins alone.
  user[ItemID::paint] = 1;
  EXPECT_EQ(names.size(), 1u);

  // With the coin store on, the same flag no longer silences coins, so the second event appears.
  Qv::ZQKService::CurrentPlatform()->IsCoinStore = true;
  user[ItemID::coin] = 20;
  EXPECT_EQ(names.size(), 2u);
  EXPECT_EQ(user[ItemID::coin], 20);
}

// Counts added to or taken from through the indexer stop at the ends of int:
// a rich player's win never turns the coins into a debt.
TEST_F(CurrentUserTest, CountsSaturateInsteadOfWrapping) {
  constexpr int kMost = std::numeric_limits<int>::max();
  constexpr int kLeast = std::numeric_limits<int>::min();
  struct Case {
    ItemID id;
    int before, delta, after;
  };
  // Covers both ends of int and plain sums between them: kMost - 5 plus 30 stops at kMost, and
  // kLeast + 1 less 5 stops at kLeast.
  const Case cases[] = {{ItemID::coin, kMost - 5, 30, kMost}, {ItemID::coin, kMost, kMost, kMost},
                        {ItemID::spin, 3, 4, 7},               {ItemID::glove, kLeast + 1, -5, kLeast},
                        {ItemID::life, 2, -1, 1}};
  CurrentUser user;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.id) + " " + std::to_string(c.before) + " + " + std::to_string(c.delta));
    user[c.id] = c.before;
    // A negative delta is turned round and taken away, so that both += and -= are exercised: -5
    // becomes a subtraction of 5.
    if (c.delta >= 0) {
      user[c.id] += c.delta;
    } else {
      user[c.id] -= -c.delta;
    }
    EXPECT_EQ(user[c.id], c.after);
  }
}

TEST_F(CurrentUserTest, LevelIsOneAfterTheHighestCompleteLevel) {
  struct Case {
    std::vector<std::pair<int, int>> scores;  // level, best score
    int level;
  };
  // A level counts as complete when its best score is above 0. Gaps and order do not matter:
  // scores on 7 and 3 give level 8, while level 5 with score 0 leaves the player at 3.
  const Case cases[] = {{{}, 1}, {{{1, 0}, {2, 0}}, 1}, {{{1, 10}, {2, 5}, {5, 0}}, 3}, {{{7, 1}, {3, 9}}, 8}};
  for (const Case& c : cases) {
    CurrentUser user;
    for (const auto& entry : c.scores) {
      const auto best = entry.second;
      user.UpdateLevelStatistic(entry.first, [best](User::LevelStatistic& s) { s.bestScore = best; });
    }
    EXPECT_EQ(user.level(), c.level);
  }
}

TEST_F(CurrentUserTest, StatisticsAreCreatedOnUpdateOnly) {
  CurrentUser user;
  EXPECT_EQ(user.GetLevelStatistic(3), nullptr);
  EXPECT_EQ(user.GetScore(3), 0);
  user.UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s.bestScore = 40; });
  // Works on the entry the first update made, so the score of 40 must survive beside the new
  // total.
  user.UpdateLevelStatistic(3, [](User::LevelStatistic& s) { ++s.totalCount; });
  ASSERT_NE(user.GetLevelStatistic(3), nullptr);
  EXPECT_EQ(user.GetLevelStatistic(3)->totalCount, 1);
  EXPECT_EQ(user.GetScore(3), 40);
  // A null function still creates the entry, yet the getter refuses negative numbers and gives
  // none.
  user.UpdateLevelStatistic(-1, nullptr);
  EXPECT_EQ(user.GetLevelStatistic(-1), nullptr);
}

TEST_F(CurrentUserTest, EmptyMeansFirstStartCountsBelowLevelTwo) {
  CurrentUser user;
  EXPECT_TRUE(user.IsEmpty());
  user.GetItemCount(ItemID::coin);
  user[ItemID::spin] = 0;
  // Reading the slots seeds them, and the write then seeds the lives before comparing. With the
  // coins and the spin that makes 4 kinds, each at its first-start count.
  user[ItemID::life] = user[ItemID::lifeslot];
  EXPECT_EQ(user.inventory.size(), 4u);
  EXPECT_TRUE(user.IsEmpty());
  // Sessions without a score leave the player on level 1, so the profile still counts as empty.
  user.UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s.totalCount = 3; });
  EXPECT_TRUE(user.IsEmpty());
  user[ItemID::coin] = 499;
  EXPECT_FALSE(user.IsEmpty());
  // The coins go back to 500 first, so that the score alone, which lifts the player to level 2,
  // decides the next result.
  user[ItemID::coin] = 500;
  user.UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s.bestScore = 1; });
  EXPECT_FALSE(user.IsEmpty());
}

TEST_F(CurrentUserTest, CompareToMatchesCloudAccounts) {
  CurrentUser a;
  CurrentUser b;
  // Neither profile has been given an account id, and equal texts count as the same account.
  EXPECT_TRUE(a.CompareTo(&b));
  b.userID = "x";
  EXPECT_FALSE(a.CompareTo(&b));
  EXPECT_FALSE(a.CompareTo(nullptr));
}

TEST_F(CurrentUserTest, XmlFormHasTheAttributesAndChildrenInOrder) {
  auto user = FilledProfile();
  // Pins the exact text: attribute order, items and levels in the order they were added, empty
  // elements for tasks without times, and the escapes. The ">" in the name stays as it is, while
  // "<", "&" and the quotes are escaped.
  EXPECT_EQ(UserUtils::ProfileText(*user),
            "<user lastSave=\"638000000000000000\" id=\"cloud-7\" device=\"device-a\" "
            "name=\"Ann &lt;&amp;> &quot;Lee&quot;\">\n"
            "  <life />\n  <dailyspin />\n  <rewardedspin />\n"
            "  <inventory>\n"
            "    <item item=\"14\" count=\"3\" />\n"
            "    <item item=\"0\" count=\"2147483600\" />\n"
            "    <item item=\"204\" count=\"55\" />\n"
            "  </inventory>\n"
            "  <sessions>\n"
            "    <session level=\"2\" score=\"1200\" total=\"4\" successed=\"1\" failed=\"2\" escaped=\"1\" "
            "mapdialog=\"1\" leveldialog=\"0\" />\n"
            "    <session level=\"1\" score=\"300\" total=\"2\" successed=\"0\" failed=\"0\" escaped=\"0\" "
            "mapdialog=\"0\" leveldialog=\"0\" />\n"
            "  </sessions>\n"
            "</user>");
}

TEST_F(CurrentUserTest, XmlRoundTripKeepsEverythingAndSumsSessions) {
  auto user = FilledProfile();
  // A wrong value on purpose: it is not saved, and the reader must work out 4 + 2 = 6 instead.
  user->sessionCount = 99;
  pugi::xml_document doc;
  user->Serialize(doc);
  // Task times this build does not run are kept as they were read.
  doc.child("user").child("life").append_attribute("time").set_value("637000000000000000");
  auto read = CurrentUser::Deserialize(doc.child("user"));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->sessionCount, 6);
  pugi::xml_document again;
  read->Serialize(again);
  EXPECT_STREQ(again.child("user").child("life").attribute("time").value(), "637000000000000000");
  // A second trip, from a profile that was itself read, shows that reading and writing settle on
  // the same result, the added task time included.
  auto back = CurrentUser::Deserialize(again.child("user"));
  ASSERT_NE(back, nullptr);
  ExpectSameProfile(*read, *back);
  EXPECT_EQ(read->name, user->name);
  EXPECT_TRUE(read->inventory == user->inventory);
  EXPECT_TRUE(read->sessions == user->sessions);
}

TEST_F(CurrentUserTest, XmlReadFailsOnDamagedNumbersAndMissingParts) {
  struct Case {
    const char* xml;
    bool reads;
  };
  // The first text is the least that reads. Each of the others breaks one thing: a missing part, a
  // number that does not parse, or an entry without one of its required attributes.
  const Case cases[] = {
      {"<user><inventory/><sessions/></user>", true},
      {"<user><sessions/></user>", false},
      {"<user><inventory/></user>", false},
      {"<user lastSave='12x'><inventory/><sessions/></user>", false},
      {"<user><inventory><item item='1' count='x'/></inventory><sessions/></user>", false},
      {"<user><inventory><item count='1'/></inventory><sessions/></user>", false},
      {"<user><inventory/><sessions><session level='1' score='1' total='1' successed='1' failed='0'/></sessions></user>",
       false},
      {"<user><inventory/><sessions><session score='1' total='1' successed='1' failed='0' escaped='0'/></sessions></user>",
       false},
      {"<user><inventory/><sessions><session level='1' score='1' total='1' successed='1' failed='0' escaped='0' "
       "mapdialog='yes'/></sessions></user>",
       false},
  };
  for (const Case& c : cases) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.xml)) << c.xml;
    std::string reason;
    auto user = CurrentUser::Deserialize(doc.document_element(), &reason);
    EXPECT_EQ(user != nullptr, c.reads) << c.xml;
    // The reason is filled exactly when the read fails.
    EXPECT_EQ(reason.empty(), c.reads) << c.xml;
  }
}

TEST_F(CurrentUserTest, XmlReadTakesOptionalDialogueFlagsAndLaterDuplicates) {
  pugi::xml_document doc;
  // The second entry is named "x" but still counts as an item, because names are not checked, and
  // its 6 replaces the 1. The map flag is missing and reads false; a level flag of 2 reads true.
  doc.load_string(
      "<user name='N'><inventory><item item='14' count='1'/><x item='14' count='6'/></inventory>"
      "<sessions><session level='4' score='0' total='2' successed='0' failed='1' escaped='1' leveldialog='2'/>"
      "</sessions></user>");
  auto user = CurrentUser::Deserialize(doc.document_element());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->inventory.at(ItemID::spin), 6);
  const User::LevelStatistic* s = user->GetLevelStatistic(4);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->mapDialogIsPlayed);
  EXPECT_TRUE(s->levelDialogIsPlayed);
  EXPECT_EQ(user->name, "N");
  EXPECT_FALSE(user->hardwareID.empty());  // the new profile's own device id stays
}

TEST_F(CurrentUserTest, JsonCarriesNamesInventoryAndBestScores) {
  auto user = FilledProfile();
  const std::string json = user->SerializeJSON();
  // The items keep their order of adding as keys, and tasks without times write null. The account
  // id and the last save are absent.
  EXPECT_EQ(json,
            "{\"name\":\"Ann <&> \\\"Lee\\\"\",\"device\":\"device-a\",\"life\":{\"time\":null,\"unlimited\":null},"
            "\"dailyspin\":{\"time\":null,\"zone\":null},\"rewardedspin\":{\"time\":null},\"inventory\":{\"14\":3,\"0\":2147483600,\"204\":55},\"score\":{\"2\":1200,\"1\":300}}");
  auto read = CurrentUser::DeserializeJSON(json);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, user->name);
  EXPECT_EQ(read->hardwareID, "device-a");
  EXPECT_TRUE(read->userID.empty());
  EXPECT_FALSE(read->lastSave.has_value());
  EXPECT_TRUE(read->inventory == user->inventory);
  EXPECT_EQ(read->GetScore(2), 1200);
  // The 4 sessions of level 2 are not in the JSON, so the total, and with it the session count,
  // starts again at 0.
  EXPECT_EQ(read->GetLevelStatistic(2)->totalCount, 0);
  EXPECT_EQ(read->sessionCount, 0);
}

TEST_F(CurrentUserTest, JsonWithAValueOfTheWrongTypeGivesNoProfile) {
  // Each text fails at a different check, among them a fractional count, an item key that is not a
  // number and a table given as an array.
  const char* texts[] = {"[1]", "{\"name\":5}", "{\"inventory\":{\"0\":1.5}}", "{\"inventory\":{\"coin\":1}}",
                         "{\"score\":[1]}", "{\"life\":\"x\"}", "not json"};
  for (const char* text : texts) {
    // Cleared for each text, so that a message from an earlier one cannot satisfy the check.
    log.Clear();
    EXPECT_EQ(CurrentUser::DeserializeJSON(text), nullptr) << text;
    EXPECT_TRUE(log.Contains("CurrentUser: DeserializeJSON: ")) << text;
  }
}

TEST_F(CurrentUserTest, TheLevelSessionReachesTheCurrentProfile) {
  // No profile: an empty statistic, a life to play with, nothing counted.
  EXPECT_EQ(CurrentUser::LevelStatisticOfMain(8), User::LevelStatistic{});
  // These calls must run before SetMain below, because they test the path without a profile.
  EXPECT_TRUE(CurrentUser::HasLifeOfMain());
  CurrentUser::CountEscapeOfMain(8);
  CurrentUser::BurnLifeOfMain();

  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  CurrentUser& user = *CurrentUser::main();
  EXPECT_EQ(CurrentUser::LevelStatisticOfMain(8).totalCount, 0);
  EXPECT_NE(user.GetLevelStatistic(8), nullptr);  // created on the way
  // One escape raises three counters: the profile's sessions and the level's total and escaped
  // counts.
  CurrentUser::CountEscapeOfMain(8);
  EXPECT_EQ(user.sessionCount, 1);
  EXPECT_EQ(CurrentUser::LevelStatisticOfMain(8).escapedCount, 1);
  EXPECT_EQ(CurrentUser::LevelStatisticOfMain(8).totalCount, 1);
}

// The lives as the platform profile counts them: off means unlimited.
class LivesTest : public CoinLogTest {};

TEST_F(LivesTest, BurningTakesOneLifeAndWritesTheProfileWhileLivesAreCounted) {
  struct Case {
    bool counted;
    int lives;
    bool hasLife;
    int livesAfterBurning;
  };
  // Counted lives fall by one but not below 0. With counting off, even 0 lives allow a start, and
  // burning takes nothing.
  const Case cases[] = {{true, 2, true, 1}, {true, 1, true, 0}, {true, 0, false, 0}, {false, 0, true, 0},
                        {false, 3, true, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("counted " + std::to_string(c.counted) + ", lives " + std::to_string(c.lives));
    // Removes the profile saved by the case before, so that the key checked below can come only
    // from this case's burn.
    host::Prefs::DeleteKey(UserUtils::userSaveKey());
    Qv::ZQKService::CurrentPlatform()->IsLife = c.counted;
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    CurrentUser& user = *CurrentUser::main();
    user[ItemID::life] = c.lives;
    EXPECT_EQ(CurrentUser::LifeSystemTask::isUnlimitedLifeByPlatform(), !c.counted);
    EXPECT_EQ(user.lifeSystem->HasLife(), c.hasLife);
    EXPECT_EQ(CurrentUser::HasLifeOfMain(), c.hasLife);
    CurrentUser::BurnLifeOfMain();
    EXPECT_EQ(user[ItemID::life], c.livesAfterBurning);
    // Written when counted, even with no life left to take.
    EXPECT_EQ(host::Prefs::HasKey(UserUtils::userSaveKey()), c.counted);
    if (c.counted) {
      // Reads the profile back, which shows that the life was taken before the write.
      EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::life), c.livesAfterBurning);
    }
  }
}

TEST_F(LivesTest, TheLivesTaskKeepsItsSavedTimes) {
  pugi::xml_document doc;
  // Both times lie in the past. The reader's corrections pull back only times too far ahead, so
  // these two must come through unchanged, even the tiny 5.
  doc.load_string(R"(<user><life time="638000000000000000" unlimited="5"/><inventory/><sessions/></user>)");
  std::unique_ptr<CurrentUser> user = CurrentUser::Deserialize(doc.child("user"));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->lifeSystem->uniqueID, "Life");
  // The task still points at its owner after the profile was handed out, since moving the
  // unique_ptr does not move the object.
  EXPECT_EQ(user->lifeSystem->user, user.get());
  pugi::xml_document out;
  user->Serialize(out);
  EXPECT_STREQ(out.child("user").child("life").attribute("time").value(), "638000000000000000");
  EXPECT_STREQ(out.child("user").child("life").attribute("unlimited").value(), "5");
}

}  // namespace
