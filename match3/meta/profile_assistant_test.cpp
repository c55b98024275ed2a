/*
 * Drives ProfileAssistant through the events and buttons the game uses, then compares the live
 * profile with a copy read back from the store. Most cases follow one order: store a profile,
 * create the assistant, which loads it at once, then raise a page change or call a command. A fake
 * clock and manual host steps make the save times exact. The last cases cover loading the
 * component from a template and the list of phrase keys.
 */
#include "match3/meta/profile_assistant.h"

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/ui/widgets.h"
#include "match3/ui/debug_panel.h"
#include "match3/meta/true_time.h"
#include "host/data/clone.h"
#include "host/data/host_types.h"
#include "host/data/key_value_store.h"
#include "host/data/object_file.h"
#include "host/data/type_registry.h"
#include "host/testing/fake_clock.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/current_user.h"
#include "match3/meta/meta_types.h"
#include "match3/meta/clock_test_fixture.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_assistant.h"
#include "match3/session/session_info.h"

namespace {

using host::Prefs;

// Ticks of 2020-01-01 00:00 UTC, the fake clock's start.
constexpr int64_t kClockStartTicks = 637134336000000000;

class ProfileAssistantTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // The gate is static and outlives each assistant, so a wait begun in one test must not carry
    // over into the next.
    ProfileAssistant::saveAccess.Break();
  }

  // A profile stored in the current slot, as an earlier run left it.
  void StoreProfile(int coins, int bestScoreOfLevel3) {
    // This user is written and dropped without becoming current, so a test sees its values just by
    // loading them.
    CurrentUser user;
    user[ItemID::coin] = coins;
    user.UpdateLevelStatistic(3, [&](User::LevelStatistic& s) { s.bestScore = bestScoreOfLevel3; });
    UserUtils::WriteProfileOnDevice(user);
  }

  // The component awakes inside AddComponent, so a stored profile has to be written before this
  // call to be loaded.
  ProfileAssistant& CreateAssistant() {
    return host::GameObject::Create("Profile").AddComponent<ProfileAssistant>();
  }

  // Reads a separate copy from the store, which shows what was really written and not what the
  // live profile holds.
  static std::unique_ptr<CurrentUser> Stored() { return UserUtils::ReadProfileFromDevice(); }

  static UIAssistant::Page MakePage(const char* name, bool save) {
    UIAssistant::Page page;
    page.name = name;
    if (save) page.tags = {"SAVE"};
    return page;
  }

  host::testing::FakeClock clock;
};

TEST_F(ProfileAssistantTest, CreatingLoadsTheStoredProfileAndMakesItCurrent) {
  StoreProfile(77, 250);
  CreateAssistant();
  CurrentUser* user = CurrentUser::main();
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->GetItemCount(ItemID::coin), 77);
  EXPECT_EQ(user->GetScore(3), 250);
}

TEST_F(ProfileAssistantTest, ADamagedProfileGivesANewOneSeededFromTheInventoryAndSavingGoesOn) {
  StoreProfile(77, 250);
  // The text is cut off inside its opening tag, so it cannot be parsed and a new profile takes its
  // place.
  Prefs::SetString(UserUtils::userSaveKey(), "<user broken");
  ProfileAssistant& assistant = CreateAssistant();
  // The inventory is set after the profile was created, yet the counts below follow it: 40 coins
  // and 2 spins, and 0 lives because life is not listed.
  assistant.firstStartInventory = {{ItemID::coin, 40}, {ItemID::spin, 2}};
  CurrentUser* user = CurrentUser::main();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->sessions.empty());
  EXPECT_EQ(user->GetItemCount(ItemID::coin), 40);
  EXPECT_EQ(user->GetItemCount(ItemID::spin), 2);
  EXPECT_EQ(user->GetItemCount(ItemID::life), 0);

  UIAssistant::onShowPage.Raise(MakePage("Map", false));
  auto stored = Stored();
  EXPECT_EQ(stored->GetItemCount(ItemID::coin), 40);
}

TEST_F(ProfileAssistantTest, APageChangeWritesTheProfileUnlessConnecting) {
  ProfileAssistant& assistant = CreateAssistant();
  (*CurrentUser::main())[ItemID::coin] = 12;
  // The page carries the tag, so the flag is shown to stop both the plain save and the timed one.
  // The absent key also proves that creating the assistant writes nothing.
  assistant.isConnecting = true;
  UIAssistant::onShowPage.Raise(MakePage("Map", true));
  EXPECT_FALSE(Prefs::HasKey(UserUtils::userSaveKey()));

  assistant.isConnecting = false;
  UIAssistant::onShowPage.Raise(MakePage("Map", false));
  auto stored = Stored();
  EXPECT_EQ(stored->GetItemCount(ItemID::coin), 12);
  // An untagged page stores the items but records no save time.
  EXPECT_FALSE(stored->lastSave.has_value());
}

TEST_F(ProfileAssistantTest, SavePagesRecordTheSaveTimeAtMostOncePerThreeSeconds) {
  CreateAssistant();
  // The time is read first; then the clock runs by frame time.
  host::GameObject::Create("TrueTime").AddComponent<TrueTime>();
  host::Host::Step(0.0f);
  // Moves frame time and the fake clock together in steps of 1/8 s. That fraction is exact in
  // binary, so 24 steps add up to exactly 3 s with no rounding at the edge of the gate.
  auto run = [this](int eighths) {
    for (int i = 0; i < eighths; ++i) {
      host::Host::Step(0.125f);
      clock.Advance(std::chrono::milliseconds(125));
    }
  };
  UIAssistant::onShowPage.Raise(MakePage("Map", true));
  EXPECT_EQ(CurrentUser::main()->lastSave, kClockStartTicks);
  EXPECT_EQ(Stored()->lastSave, kClockStartTicks);

  run(16);
  (*CurrentUser::main())[ItemID::coin] = 9;
  // Two seconds after the first save the gate is still closed: the 9 coins are written, but the
  // save time stays the old one.
  UIAssistant::onShowPage.Raise(MakePage("Store", true));
  auto second = Stored();
  EXPECT_EQ(second->GetItemCount(ItemID::coin), 9);
  EXPECT_EQ(second->lastSave, kClockStartTicks);

  run(8);
  UIAssistant::onShowPage.Raise(MakePage("Map", true));
  // A tick is 100 ns, so 30000000 ticks are the 3 s run since the first save, 16 + 8 steps of 1/8
  // s.
  EXPECT_EQ(Stored()->lastSave, kClockStartTicks + 30000000);
}

// No TrueTime component is created here, so the time stays unknown and the tag has no effect
// beyond the plain save.
TEST_F(ProfileAssistantTest, SavePagesBeforeTheTimeIsKnownSaveWithoutASaveTime) {
  CreateAssistant();
  (*CurrentUser::main())[ItemID::coin] = 7;
  UIAssistant::onShowPage.Raise(MakePage("Map", true));
  EXPECT_EQ(Stored()->GetItemCount(ItemID::coin), 7);
  EXPECT_FALSE(Stored()->lastSave.has_value());
}

TEST_F(ProfileAssistantTest, DebugPanelGetsTheFiveTesterCommands) {
  // The panel must exist first, because Awake registers its commands only when it finds one.
  MakeTestDebugPanel();
  CreateAssistant();
  // Asserted and not just expected, since at() below would throw for a missing button.
  for (const char* name : {"Clear Data", "Unlock all levels", "Add Lifes", "Add Coins", "Add Some Stuff"})
    ASSERT_TRUE(DebugPanel::buttons.count(name)) << name;
  CurrentUser& user = *CurrentUser::main();
  const int coins = user.GetItemCount(ItemID::coin);
  const int lives = user.GetItemCount(ItemID::life);
  const int slots = user.GetItemCount(ItemID::lifeslot);
  const int gloves = user.GetItemCount(ItemID::glove);
  DebugPanel::buttons.at("Add Some Stuff")->Press();
  // Coins and lives are left out of this command, while life slots count as ordinary items and
  // grow by 10.
  EXPECT_EQ(user.GetItemCount(ItemID::coin), coins);
  EXPECT_EQ(user.GetItemCount(ItemID::life), lives);
  EXPECT_EQ(user.GetItemCount(ItemID::lifeslot), slots + 10);
  EXPECT_EQ(user.GetItemCount(ItemID::glove), gloves + 10);
  DebugPanel::buttons.at("Add Coins")->Press();
  EXPECT_EQ(user.GetItemCount(ItemID::coin), coins + 100);
}

TEST_F(ProfileAssistantTest, RemindersComeThreeDaysOnTwelveSecondsApart) {
  const auto reminders = ProfileAssistant::IMissYouReminders();
  ASSERT_EQ(reminders.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reminders[i].name, "IMissYou" + std::to_string(i + 1));
    // Indexes 0, 1 and 2 give 72 h plus 0, 12 and 24 s.
    EXPECT_EQ(reminders[i].delay, std::chrono::hours(72) + std::chrono::seconds(12 * static_cast<int>(i)));
  }
}

TEST_F(ProfileAssistantTest, DestroyingTheAssistantStopsTheSaves) {
  host::GameObject& go = host::GameObject::Create("Profile");
  go.AddComponent<ProfileAssistant>();
  // Destroying the object must drop the page connection; otherwise the event below would call into
  // a component that is gone.
  host::GameObject::DestroyImmediate(&go);
  UIAssistant::onShowPage.Raise(MakePage("Map", false));
  EXPECT_FALSE(Prefs::HasKey(UserUtils::userSaveKey()));
}

TEST_F(ProfileAssistantTest, UnlockAllLevelsKeepsHigherScoresAndMarksLateMapDialogues) {
  StoreProfile(0, 250);
  ProfileAssistant& assistant = CreateAssistant();
  LevelAssistant& levels = host::GameObject::Create("Levels").AddComponent<LevelAssistant>();
  // Levels 66 and 67 lie on both sides of the dialogue limit, 3 already has a score of 250, and 2
  // is left out on purpose to stay without a statistic.
  for (int number : {1, 3, 66, 67, 70}) {
    levels.designs.push_back(std::make_unique<LevelDesign>());
    levels.designs.back()->number = number;
  }
  assistant.UnlockAllLevels();

  auto stored = Stored();
  struct Case {
    int level;
    int bestScore;
    bool mapDialog;
  };
  for (const Case& c : {Case{1, 1, false}, Case{3, 250, false}, Case{66, 1, false}, Case{67, 1, true},
                        Case{70, 1, true}}) {
    const User::LevelStatistic* s = stored->GetLevelStatistic(c.level);
    ASSERT_NE(s, nullptr) << c.level;
    EXPECT_EQ(s->bestScore, c.bestScore) << c.level;
    EXPECT_EQ(s->mapDialogIsPlayed, c.mapDialog) << c.level;
    // Unlocking sets a score but must not count as a played session.
    EXPECT_EQ(s->totalCount, 0) << c.level;
  }
  // Just the levels with a design are touched.
  EXPECT_EQ(stored->GetLevelStatistic(2), nullptr);
}

TEST_F(ProfileAssistantTest, ClearDataLeavesOnlyFirstStartCountsAndNoStatistics) {
  StoreProfile(77, 250);
  // The content does not matter here; the key has to exist so that its removal can be seen.
  Prefs::SetString(UserUtils::sessionSaveKey(), "<session/>");
  ProfileAssistant& assistant = CreateAssistant();
  assistant.firstStartInventory = {{ItemID::coin, 500}, {ItemID::life, 5}};
  // Valid only until ClearData, which replaces the current profile; the pointer is fetched anew
  // afterwards.
  CurrentUser* old = CurrentUser::main();
  ASSERT_EQ(old->GetItemCount(ItemID::coin), 77);

  assistant.ClearData();
  // The new profile is not written by the command itself, so the key stays absent although a
  // current user exists.
  EXPECT_FALSE(Prefs::HasKey(UserUtils::userSaveKey()));
  EXPECT_FALSE(Prefs::HasKey(UserUtils::sessionSaveKey()));
  CurrentUser* user = CurrentUser::main();
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(user->sessions.empty());
  EXPECT_EQ(user->level(), 1);
  EXPECT_EQ(user->GetItemCount(ItemID::coin), 500);
  EXPECT_EQ(user->GetItemCount(ItemID::life), 5);
  // Showing 500 coins does not make the profile non-empty: those are first-start counts, not
  // recorded progress.
  EXPECT_TRUE(user->IsEmpty());
}

TEST_F(ProfileAssistantTest, TheTemplateFillsTheFieldsBeforeTheProfileLoads) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  // The registry is shared by the whole process, so it is emptied before use and again at the end
  // to leave no types behind for other tests.
  registry.Clear();
  host::RegisterHostTypes(registry);
  RegisterMetaTypes(registry);
  host::testing::TempDir dir;
  auto path = dir.Write("Profile.template.xml", R"(<?xml version="1.0"?>
<template>
  <object name="Profile">
    <component type="ProfileAssistant">
      <firstStartMenuSkiping>true</firstStartMenuSkiping>
      <isConnecting>true</isConnecting>
      <firstStartInventory>
        <item><type>coin</type><initialCount>300</initialCount></item>
        <item><type>lifeslot</type><initialCount>5</initialCount></item>
      </firstStartInventory>
    </component>
  </object>
</template>)");
  auto file = host::LoadXmlFile(path, "template", "Test");
  ASSERT_TRUE(file);
  auto roots = host::ReadObjectTrees(*file, file->doc.child("template"), "Test");
  ASSERT_EQ(roots.size(), 1u);
  // A field name or value the reader did not accept would show up as a log entry.
  EXPECT_TRUE(log.Entries().empty());
  auto* assistant = roots[0]->GetComponent<ProfileAssistant>();
  ASSERT_NE(assistant, nullptr);
  EXPECT_TRUE(assistant->firstStartMenuSkiping);
  EXPECT_TRUE(assistant->isConnecting);
  // Reading the template fills the fields without waking the component, so no profile is loaded
  // yet.
  EXPECT_EQ(CurrentUser::main(), nullptr);

  // The copy wakes with its fields already set, so the new profile finds the inventory of 300
  // coins and 5 slots.
  host::Instantiate(*roots[0]);
  ASSERT_NE(CurrentUser::main(), nullptr);
  EXPECT_EQ(CurrentUser::main()->GetItemCount(ItemID::coin), 300);
  EXPECT_EQ(CurrentUser::main()->GetItemCount(ItemID::lifeslot), 5);
  registry.Clear();
}

TEST_F(ProfileAssistantTest, RequiredLocalizationKeys) {
  // Vectors compare element by element, so the order of the keys counts as well as their set.
  EXPECT_EQ(CreateAssistant().RequriedLocalizationKeys(),
            (std::vector<std::string>{"notifications/lives-title", "notifications/lives-message",
                                      "notifications/i-miss-you-title", "notifications/i-miss-you-message1",
                                      "notifications/i-miss-you-message2", "notifications/i-miss-you-message3"}));
}

}  // namespace
