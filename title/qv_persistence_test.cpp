/*
 * Tests the saved user and level records together with the coin rules, against an in-memory store
 * and a fake clock. The fixture holds its own root as the current one, so saves made inside the
 * user's methods land in the store, where the tests read them back by key. Tests that need
 * free-coin settings or a social network also call Globals(), which builds the scene object that
 * the destructor removes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/common/persistence_test_user.h"
#include "framework/menu/fb_manager.h"
#include "host/core/game_object.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/testing/fake_clock.h"
#include "host/testing/memory_store.h"
#include "title/qv_persistence_globals.h"
#include "title/qv_globals.h"
#include "title/qv_persistence_prefs.h"
#include "title/qv_platform_globals.h"

namespace Qv {
namespace {

using Achivements = QvPersistenceUserPrefs::Achivements;

class QvPersistenceTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the store, the clock and the root still exist here.
  // Tests that never called Globals() have no object to destroy.
  ~QvPersistenceTest() override {
    Zelvo::Common::Globals::ResetForTests();
    if (globals_ != nullptr) host::Object::DestroyImmediate(globals_);
  }
  QvPersistenceUserPrefs& User() { return *prefs.QvCurrentUser(); }
  // The title's globals of the scene, which hold the free-coin settings.
  QvGlobals& Globals() {
    // Only the latest object is remembered for the destructor, so a test should call this once.
    globals_ = &host::GameObject::Create("Globals");
    globals_->SetTag(QvGlobals::DefaultTag);
    QvGlobals& globals = globals_->AddComponent<QvGlobals>();
    host::GameObject& child = host::GameObject::Create("Desktop");
    child.transform().SetParent(&globals_->transform());
    child.AddComponent<QvPlatformGlobals>().Platform = Zelvo::Common::Globals::Platforms::Desktop;
    return globals;
  }

  host::testing::ScopedMemoryPrefs store;
  host::testing::FakeClock clock{host::testing::FakeClock::Utc(2020, 1, 1)};
  QvPersistencePrefs prefs;
  // Refers to prefs, so it is declared after it and goes away first.
  Zelvo::Common::testing::HeldPrefs held{prefs};

 private:
  host::GameObject* globals_ = nullptr;
};

TEST_F(QvPersistenceTest, AFreshUserAndItsKeysRoundTrip) {
  QvPersistenceUserPrefs& user = User();
  EXPECT_EQ(user.FreeCoinsNumber, 3);
  EXPECT_EQ(user.DisplayedCoinsNumber, -1);
  // A fresh user has a state that is present but empty; having no state at all is a separate case,
  // checked at the end of this test.
  ASSERT_TRUE(user.GeneralRandomState.has_value());
  EXPECT_TRUE(user.GeneralRandomState->empty());
  prefs.Save();
  // An empty array is still written, so it can be told from an absent key when loading.
  EXPECT_EQ(host::Prefs::GetString("User.0.GeneralRandomState"), "[0]");
  for (const char* key : {"FreeCoinsNumber", "DisplayedCoinsNumber", "LastFreeCoinDateTime", "LastFreeCoinIndexInList",
                          "IsFamilyMode", "IsFastAnimationMode", "IsEarnedFB",
                          "AchivementsPlayedConsecutivelyDaysCounter", "AchivementsPlayedLastYearsAndDays",
                          "AchivementsMaskForEarnedCoins", "xCheat3aCoins", "xCheat3bCoins", "xCheat5Coins",
                          "xCheat7Coins", "xCheat10Coins"}) {
    EXPECT_TRUE(host::Prefs::HasKey(std::string("User.0.") + key)) << key;
  }

  user.FreeCoinsNumber = 7;
  user.LastFreeCoinDateTime = 1234;
  user.IsFamilyMode = true;
  user.GeneralRandomState = std::vector<int>{5, -6};
  QvPersistenceUserLevelPrefs* level = user.SeekQvLevel(2);
  level->Score = 40;
  level->ChapterPoints = 1.5f;
  // The fields were written directly, without marking the root dirty, so the save is forced.
  prefs.SaveForced();

  // A second root starts without the changed values, so what it shows must have come from the
  // store.
  QvPersistencePrefs loaded;
  loaded.Load();
  QvPersistenceUserPrefs* back = loaded.QvUser(0);
  EXPECT_EQ(back->FreeCoinsNumber, 7);
  EXPECT_EQ(back->LastFreeCoinDateTime, 1234);
  EXPECT_TRUE(back->IsFamilyMode);
  EXPECT_EQ(back->GeneralRandomState, (std::vector<int>{5, -6}));
  QvPersistenceUserLevelPrefs* levelBack = back->SeekQvLevel(2);
  EXPECT_EQ(levelBack->Score, 40);
  EXPECT_EQ(levelBack->ChapterPoints, 1.5f);

  // Keys that fall back to a fixed value when absent.
  for (const char* key : {"LastFreeCoinDateTime", "IsFamilyMode", "GeneralRandomState"}) {
    host::Prefs::DeleteKey(std::string("User.0.") + key);
  }
  // Loads over a record that still holds 1234, true and a state, so the values below can only come
  // from the fallbacks.
  back->OnPrefsIsLoading("User.0.");
  EXPECT_EQ(back->LastFreeCoinDateTime, -1);
  EXPECT_FALSE(back->IsFamilyMode);
  EXPECT_FALSE(back->GeneralRandomState.has_value());
}

TEST_F(QvPersistenceTest, CoinsAndAchievements) {
  QvPersistenceUserPrefs& user = User();
  prefs.Save();
  // 3 coins less 2 leave 1; without a forced save the root is only marked dirty.
  EXPECT_TRUE(user.UseCoins(2, false));
  EXPECT_EQ(user.FreeCoinsNumber, 1);
  EXPECT_TRUE(prefs.IsDirty());
  prefs.Save();
  // 4 coins are more than the 1 left, so nothing is taken and the root stays unmarked even though
  // a forced save was asked for.
  EXPECT_FALSE(user.UseCoins(4, true));
  EXPECT_EQ(user.FreeCoinsNumber, 1);
  EXPECT_FALSE(prefs.IsDirty());

  EXPECT_EQ(user.GetAchivementMask("GotLives_9"), 2048);
  // A comma list joins the bits: 512 + 2048 = 2560.
  EXPECT_EQ(user.GetAchivementMask("PlayedConsecutivelyDays_3,GotLives_9"), 2560);
  EXPECT_EQ(user.GetAchivementMask("NoSuchThing"), 0);
  EXPECT_EQ(user.GetAchivementName(1024), "PlayedConsecutivelyDays_7");
  // 1536 is 512 + 1024, which no single member equals, so the number itself is the name.
  EXPECT_EQ(user.GetAchivementName(1536), "1536");

  user.AchivementsMask = 1536;
  EXPECT_TRUE(user.IsFreeCoinsForNewAchivements());
  // Two unpaid bits give two coins, 1 + 2 = 3, and the second call below finds none left to pay.
  EXPECT_EQ(user.EarnFreeCoinsForNewAchievements(), 2);
  EXPECT_EQ(user.FreeCoinsNumber, 3);
  EXPECT_EQ(user.AchivementsMaskForEarnedCoins, 1536);
  EXPECT_EQ(host::Prefs::GetInt("User.0.AchivementsMaskForEarnedCoins"), 1536);
  EXPECT_EQ(user.EarnFreeCoinsForNewAchievements(), 0);

  // There are no globals yet, so no social network reports support.
  EXPECT_FALSE(user.IsFreeCoinsForFBLogin());
  QvGlobals& globals = Globals();  // a social network that reports support
  globals.FBManager = &globals.gameObject().AddComponent<Zelvo::Services::FBManager>();
  user.EarnFreeCoinsForFBLogin();
  // 3 + 5 = 8, above the maximum of 5: that limit holds for timed coins, not for this reward.
  EXPECT_EQ(user.FreeCoinsNumber, 8);
  EXPECT_TRUE(user.IsEarnedFB);
  user.EarnFreeCoinsForFBLogin();
  EXPECT_EQ(user.FreeCoinsNumber, 8);
}

TEST_F(QvPersistenceTest, FreeCoinTimerWalksTheIntervalTable) {
  Globals().TimesToNextFreeCoin = {100, 200, 300};
  QvPersistenceUserPrefs& user = User();
  EXPECT_EQ(user.TimeToNextFreeCoin(), 0.0);  // no coin granted yet
  user.FreeCoinsNumber = 0;
  user.SetIsFreeCoin(true);
  EXPECT_EQ(user.FreeCoinsNumber, 1);
  // The index goes from -1 to 0, so the first wait is the 100 s interval.
  EXPECT_EQ(user.LastFreeCoinIndexInList, 0);
  EXPECT_EQ(host::Prefs::GetInt("User.0.FreeCoinsNumber"), 1);  // saved at once
  clock.Advance(std::chrono::seconds(30));
  EXPECT_EQ(user.TimeToNextFreeCoin(), 70.0);

  // On the last interval (300 s): after 350 s the one before (200) still
  // holds, so the index steps down once; after 650 s every interval fits.
  user.LastFreeCoinIndexInList = 2;
  // With the 30 s already on the clock this makes 350 s.
  user.LastFreeCoinDateTime -= 320;
  EXPECT_EQ(user.TimeToNextFreeCoin(), 0.0);
  EXPECT_EQ(user.LastFreeCoinIndexInList, 1);
  EXPECT_EQ(host::Prefs::GetInt("User.0.LastFreeCoinIndexInList"), 1);
  user.LastFreeCoinIndexInList = 2;
  // Another 300 s make 650, past the full sum of 300 + 200 + 100 = 600.
  user.LastFreeCoinDateTime -= 300;
  EXPECT_EQ(user.TimeToNextFreeCoin(), 0.0);
  EXPECT_EQ(user.LastFreeCoinIndexInList, -1);
  // The grant starts at the front of the table again, as the index rises from -1 to 0.
  user.SetIsFreeCoin(true);
  EXPECT_EQ(user.LastFreeCoinIndexInList, 0);

  user.FreeCoinsNumber = 5;
  user.SetIsFreeCoin(true);
  EXPECT_EQ(user.FreeCoinsNumber, 5);  // at the maximum
}

TEST_F(QvPersistenceTest, ClearingAUserLevelKeepsItsStatisticsAndTheServicesOwnTheRoot) {
  QvPersistenceUserLevelPrefs level;
  level.Index = 3;
  level.Score = 10;
  level.HighestScore = 20;
  level.OnLevelIsClearing();
  EXPECT_EQ(level.Name, "Level.3");
  EXPECT_EQ(level.Score, 10);
  EXPECT_EQ(level.HighestScore, 20);

  // The title's accessors cast without a check, so the records the root makes must really be of
  // these kinds.
  EXPECT_NE(dynamic_cast<QvPersistenceLevelPrefs*>(prefs.SeekLevel(0)), nullptr);
  EXPECT_NE(dynamic_cast<QvPersistenceUserPrefs*>(prefs.SeekUser(1)), nullptr);
}

}  // namespace
}  // namespace Qv
