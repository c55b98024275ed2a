/*
 * Runs the game clock against a fake device clock and checks what its tasks do as time goes by:
 * lives refill, unlimited lives end and spins come back. The usual path is StartClock, then
 * Install for a current profile, then Frame or Pass to move time, then a look at the profile, at
 * the task's next time or at the copy saved on the device. Clock state and task lists are
 * process-wide, so a test that needs a new first reading calls TrueTime::ResetForTests before it
 * starts the clock again. The last tests need no running clock: they cover timer texts and the
 * saved XML and JSON forms.
 */
#include "match3/meta/true_time.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "match3/meta/clock_test_fixture.h"
#include "host/core/time.h"
#include "core/utils.h"
#include "host/data/key_value_store.h"
#include "host/text/number_format.h"
#include "match3/meta/spin_tasks.h"

namespace {

using namespace std::chrono;
using host::testing::FakeClock;

using ClockTest = ClockFixture;

TEST_F(ClockTest, TheClockIsUnknownUntilItStartsThenFollowsTheDevice) {
  EXPECT_FALSE(TrueTime::IsKnown());
  // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
  try {
    TrueTime::Now();
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Current time is unknow. NTP servers are not avaliable.");
  }
  EXPECT_THROW(TrueTime::NowLocal(), std::runtime_error);
  int raised = 0;
  TrueTime::onGetTime.Add([&](host::DateTime) { ++raised; });
  StartClock();
  ASSERT_TRUE(TrueTime::IsKnown());
  // onGetTime is raised from the first reading, the one that finds IsKnown still false.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(TrueTime::Now(), Now());
  EXPECT_EQ(TrueTime::Zone(), host::Ticks(hours(1)));
  // The fake device stands one hour ahead of UTC, and NowLocal just adds that zone to Now.
  EXPECT_EQ(TrueTime::NowLocal(), Now() + hours(1));
  // Once started the clock moves by frame time only: the device clock's
  // jump is not read again, a frame's unscaled duration counts whatever the
  // time scale, and only a new start reads the device again.
  const host::DateTime before = TrueTime::Now();
  // Ten minutes pass on the device alone. If Tick read the device, Now would jump by them; it adds
  // one FrameSpan instead.
  clock.Advance(minutes(10));
  // A time scale of 0 stops scaled time, so a clock that used the scaled frame duration would
  // stand still in this frame.
  host::Time::SetTimeScale(0.0f);
  Frame();
  host::Time::SetTimeScale(1.0f);
  EXPECT_EQ(TrueTime::Now(), before + TrueTime::FrameSpan());
  EXPECT_EQ(TrueTime::FrameSpan(), duration_cast<host::Ticks>(duration<double>(1.0f / 60.0f)));
  // Destroying the component leaves the time known, but started_ belongs to the component, so the
  // new one has to read the device before tasks run again. That reading picks up the ten minutes
  // skipped above.
  host::Object::DestroyImmediate(host::Object::FindObjectOfType<TrueTime>()->gameObject());
  StartClock();
  EXPECT_EQ(TrueTime::Now(), Now());
  // Just the low half, 0x11223344, is turned round to 0x44332211; the high half 0xAABBCCDD is
  // dropped and the upper 32 bits of the result are 0.
  EXPECT_EQ(TrueTime::SwapEndianness(0xAABBCCDD11223344ull), 0x44332211ull);
}

TEST_F(ClockTest, TasksScheduledBeforeTheFirstReadingStartThenAndTheirIdReplaces) {
  CurrentUser& user = Install(5, 5);
  // IsScheduled looks in the running list alone, so a task that still waits in the deferred list
  // counts as not scheduled.
  EXPECT_FALSE(TrueTime::IsScheduled(*user.lifeSystem));
  StartClock();
  EXPECT_TRUE(TrueTime::IsScheduled(*user.lifeSystem));
  EXPECT_TRUE(TrueTime::IsScheduled(*user.dailySpin));
  // With the clock running, a new profile's tasks start at once, without the deferred list.
  CurrentUser& next = Install(5, 5);
  EXPECT_TRUE(TrueTime::IsScheduled(*next.lifeSystem));
}

// Lives: 5 slots and 2 lives, a 30-minute refill.
TEST_F(ClockTest, LivesArriveOnTheClockUpToTheSlots) {
  struct Case {
    minutes nextLifeAgo;
    int lives;
    std::optional<minutes> nextIn;
  };
  // With 2 lives and a refill every 30 minutes: a life due 95 minutes ago means lives at 95, 65,
  // 35 and 5 minutes ago, so 2 + 4 is cut to the 5 slots and no next time remains. One due 40
  // minutes ago means lives at 40 and 10 minutes ago, so 4 lives and the next in 20 minutes.
  const Case cases[] = {{minutes(95), 5, std::nullopt}, {minutes(40), 4, minutes(20)}};
  StartClock();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nextLifeAgo.count());
    CurrentUser& user = Install(2, 5, [&](CurrentUser& u) { u.lifeSystem->nextLifeTime = Now() - c.nextLifeAgo; });
    // With no time added, the wait left is exactly 20 minutes and can be compared for equality.
    host::Host::Step(0.0f);  // a frame that takes no time
    EXPECT_EQ(user[ItemID::life], c.lives);
    if (c.nextIn) {
      // ASSERT ends the test here if the time is missing, before the next line dereferences it.
      ASSERT_TRUE(user.lifeSystem->nextLifeTime.has_value());
      EXPECT_EQ(*user.lifeSystem->nextLifeTime - Now(), host::Ticks(*c.nextIn));
      EXPECT_EQ(user.lifeSystem->GetTimer(), "00:20:00");
      // 20 of the 30 minutes are left, so 10 have passed: a third of the way to the next life.
      EXPECT_NEAR(user.lifeSystem->GetLifeProgression(), 1.0f / 3.0f, 1e-5f);
      // Lives that arrive by the clock are saved as well, so the copy on the device already has
      // them.
      EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::life), c.lives);
    } else {
      EXPECT_FALSE(user.lifeSystem->nextLifeTime.has_value());
      EXPECT_TRUE(user.lifeSystem->IsFull());
    }
  }
}

TEST_F(ClockTest, ABurnStartsARefillAndAJumpOfTwoHoursInOneFrameDeliversTheLivesDue) {
  StartClock();
  CurrentUser& user = Install(2, 5);
  const host::DateTime installed = TrueTime::Now();
  Frame();
  user.lifeSystem->BurnLife();
  EXPECT_EQ(user[ItemID::life], 1);
  Frame();
  ASSERT_TRUE(user.lifeSystem->nextLifeTime.has_value());
  // The refill was already running at 2 of 5 lives, so the burn does not restart it: the next life
  // still counts from the install.
  EXPECT_EQ(*user.lifeSystem->nextLifeTime, installed + minutes(30));
  // The notification is set for the moment the lives are full. With 1 of 5 left, four are missing:
  // the first comes 30 minutes after the install and three more follow 30 minutes apart, which
  // makes 120.
  EXPECT_EQ(DebugLine("N@Lives", "Notifications"), "(" + host::FormatDateTime(installed + minutes(120)) +
                                                       ")\n\tnotifications/lives-title\n\tnotifications/lives-message");
  // The missing lives fall due 30, 60, 90 and 120 minutes after the install, so a single late
  // check has to hand out all four.
  Pass(hours(2) + seconds(1));
  EXPECT_EQ(user[ItemID::life], 5);
  EXPECT_TRUE(user.lifeSystem->IsFull());
}

// A level lost and the game closed at once: the refill the loss started is
// in the store file with the lost life, so the time away counts at the next
// start, also after a loss at full lives.
TEST_F(ClockTest, TheRefillALossStartsIsSavedWithItAndTheTimeAwayCounts) {
  struct Case {
    int lives;
    minutes away;
    int livesBack;
  };
  // The burn comes first, then one life per 30 minutes away, up to 5. From 5 lives: 4 after the
  // burn, still 4 after 10 minutes, 5 after 120. From 4 lives: 3, and the four due in 120 minutes
  // are cut at 5. From 0 there is nothing to burn, so 120 minutes give exactly 4 and a day fills
  // all slots.
  const Case cases[] = {{5, minutes(10), 4}, {5, minutes(120), 5}, {5, minutes(24 * 60), 5},
                        {4, minutes(10), 3}, {4, minutes(120), 5}, {4, minutes(24 * 60), 5},
                        {0, minutes(10), 0}, {0, minutes(120), 4}, {0, minutes(24 * 60), 5}};
  const std::filesystem::path file = dir.Path() / "lives" / "store.sqlite";
  StartClock();
  for (const Case& c : cases) {
    SCOPED_TRACE("lives " + std::to_string(c.lives) + ", away " + std::to_string(c.away.count()) + " min");
    // Each case begins with an empty store, so a profile saved by the case before cannot be read
    // by mistake.
    std::filesystem::remove_all(file.parent_path());
    host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
    CurrentUser& user = Install(c.lives, 5);
    Frame();
    user.lifeSystem->BurnLife();
    EXPECT_FALSE(user.lifeSystem->IsFull());
    // Closed before the lives task runs again.
    CurrentUser::SetMain(nullptr);
    // Closing the store and opening the file again below makes sure the profile comes from what
    // was written to disk, not from memory.
    host::Prefs::Close();
    // The time away passes with no current profile set; the lives are worked out from the saved
    // refill time once the profile is read back.
    Pass(c.away);

    host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
    CurrentUser::SetMain(UserUtils::ReadProfileFromDevice());
    Frame();
    EXPECT_EQ((*CurrentUser::main())[ItemID::life], c.livesBack);
  }
}

// A profile holds only what play can make: counts below 0, slots beyond
// reason, lives far past the slots and task times years ahead are read as
// the nearest the game reaches, said in one line. Lives a few past the slots
// stay: the wheel and the store give them.
TEST_F(ClockTest, AProfileReadsValuesNoPlayMakesAsTheNearestTheGameReaches) {
  StartClock();
  // Five years ahead, as a tick count, which is the form the profile stores times in.
  const std::string farAhead = host::text::ToString(host::ToTicks(Now() + hours(24 * 365 * 5)));
  struct Case {
    const char* test;
    std::string items;  // item="id" count="n" pairs
    int lives, slots, gloves;
    const char* said;   // empty when nothing is corrected
  };
  const auto item = [](int id, long long count) {
    return "<item item=\"" + std::to_string(id) + "\" count=\"" + std::to_string(count) + "\"/>";
  };
  // Slots are cut to 100 and lives to the slots plus 100, so 5000 lives with 5 slots become 105.
  // Seven lives with 5 slots are within that limit and must pass with nothing logged.
  const Case cases[] = {
      {"lives past the slots by a wheel's life", item(1, 7) + item(2, 5), 7, 5, 0, ""},
      {"lives below 0", item(1, -1) + item(2, 5), 0, 5, 0, "corrected life -1 to 0"},
      {"a negative booster", item(1, 2) + item(2, 5) + item(100, -4), 2, 5, 0, "corrected glove -4 to 0"},
      {"slots beyond reason", item(1, 3) + item(2, 1000000), 3, 100, 0, "corrected lifeslot 1000000 to 100"},
      {"lives far past the slots", item(1, 5000) + item(2, 5), 105, 5, 0, "corrected life 5000 to 105 (5 slots)"},
  };
  const std::filesystem::path file = dir.Path() / "profile" / "store.sqlite";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.test);
    log.Clear();
    host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
    const std::string text = "<user><inventory>" + c.items + "</inventory><sessions/></user>";
    host::Prefs::SetString("currentUser", text);
    // The checksum has to match the text. Otherwise ReadProfileFromDevice would put the text aside
    // as damaged and return an empty profile, and the corrections would never be reached.
    host::Prefs::SetString("currentUser@", host::text::ToString(Kestav::GameCore::Utils::CheckSum(text)));
    host::Prefs::Close();
    host::Prefs::Use(std::make_unique<host::KeyValueStore>(file));
    std::unique_ptr<CurrentUser> user = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ((*user)[ItemID::life], c.lives);
    EXPECT_EQ((*user)[ItemID::lifeslot], c.slots);
    EXPECT_EQ((*user)[ItemID::glove], c.gloves);
    // An empty text in the case means no correction is expected, and then the log must hold no
    // entry at all.
    if (*c.said) {
      EXPECT_EQ(log.Count("CurrentUser: Deserialize: the profile held values no play makes; "), 1);
      EXPECT_TRUE(log.Contains(c.said)) << c.said;
    } else {
      EXPECT_TRUE(log.Entries().empty());
    }
  }

  // Times years ahead: the next life one refill from now, the rewarded spin
  // its four hours, the free spin the next 08:00 local time.
  log.Clear();
  // The zone of 36000000000 ticks of 100 nanoseconds is one hour, the same as the device's, so no
  // zone shift mixes with the correction of the times.
  pugi::xml_document doc;
  doc.load_string(("<user><life time=\"" + farAhead + "\" unlimited=\"" + farAhead + "\"/><dailyspin time=\"" +
                   farAhead + "\" zone=\"36000000000\"/><rewardedspin time=\"" + farAhead +
                   "\"/><inventory>" + item(1, 2) + item(2, 5) + "</inventory><sessions/></user>")
                      .c_str());
  // Read straight from the XML node, which needs neither the store nor a checksum.
  std::unique_ptr<CurrentUser> user = CurrentUser::Deserialize(doc.child("user"));
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->lifeSystem->nextLifeTime, Now() + minutes(30));
  // Unlimited lives are cut to a day from now, though the player has no way to tell from the other
  // times, which are cut to their own waits.
  EXPECT_EQ(user->lifeSystem->unlimitedLivesEnd, Now() + hours(24));
  EXPECT_EQ(user->rewardedSpin->nextReward, Now() + hours(4));
  // The free spin is kept in local time, so the expected value is worked out from Now plus the
  // one-hour zone; the other times are in UTC.
  EXPECT_EQ(user->dailySpin->nextFreeSpin, DailySpinTask::GetNextFreeSpin(Now() + hours(1)));
  EXPECT_EQ(log.Count("CurrentUser: Deserialize: the profile held values no play makes; corrected the next life "), 1);
}

TEST_F(ClockTest, UnlimitedLivesFillUpAndABurnThenChangesNothing) {
  StartClock();
  CurrentUser& user = Install(1, 5);
  Frame();
  user.lifeSystem->SetUnlimitedLives(1);
  EXPECT_EQ(user[ItemID::life], 5);
  // The argument counts hours: 1 gives a timer of one hour.
  EXPECT_EQ(user.lifeSystem->GetTimer(), "01:00:00");
  user.lifeSystem->BurnLife();
  EXPECT_EQ(user[ItemID::life], 5);
  EXPECT_TRUE(user.lifeSystem->HasLife());
  // The count is set to 0 by hand to show that HasLife goes by the unlimited period while it runs,
  // not by the count.
  user[ItemID::life] = 0;
  EXPECT_TRUE(user.lifeSystem->HasLife());
  // One minute past the hour: the period has ended, its end time is cleared, and the count of 0
  // decides again.
  Pass(minutes(61));
  EXPECT_FALSE(user.lifeSystem->unlimitedLivesEnd.has_value());
  EXPECT_FALSE(user.lifeSystem->HasLife());
}

TEST_F(ClockTest, TheDailySpinComesAtEightLocalTimeOncePerDay) {
  struct Case {
    int localHour;
    int dayOffset;
  };
  // At 7 the next spin is at 8 the same day, at 9 it is at 8 the next day, and at 8 sharp the spin
  // of that day is already due.
  const Case cases[] = {{7, 0}, {9, 1}, {8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.localHour);
    // Once known, the time moves by frames alone, so it is cleared here to let each case start at
    // its own hour as a first reading.
    TrueTime::ResetForTests();
    clock.SetLocal(FakeClock::Local(2026, 3, 10, c.localHour));
    StartClock();
    // No frame runs after this, so the spin and the next time checked below come from starting the
    // task, not from a later check.
    CurrentUser& user = Install(5, 5);
    const host::DateTime expected = host::ToDateTime(FakeClock::Local(2026, 3, 10 + c.dayOffset, 8));
    if (c.localHour == 8) {
      // Exactly at eight: that spin is given at once and the next is tomorrow's.
      EXPECT_EQ(user[ItemID::spin], 1);
      EXPECT_EQ(*user.dailySpin->nextFreeSpin, expected + days(1));
      continue;
    }
    ASSERT_TRUE(user.dailySpin->nextFreeSpin.has_value());
    EXPECT_EQ(*user.dailySpin->nextFreeSpin, expected);
    EXPECT_EQ(user[ItemID::spin], 0);
  }
}

TEST_F(ClockTest, ASpinDueThreeDaysAgoGivesOneAndAZoneChangeKeepsTheInstant) {
  StartClock();
  const host::DateTime threeDaysAgo = host::ToDateTime(FakeClock::Local(2026, 3, 7, 8));
  // The spin time is set before the task starts, as a profile read after three days away would
  // have it.
  CurrentUser& user = Install(5, 5, [&](CurrentUser& u) {
    u.dailySpin->zone = host::Ticks(hours(1));
    u.dailySpin->nextFreeSpin = threeDaysAgo;
  });
  Frame(2);
  // Four mornings have passed, from 7 to 10 March, but they give one spin together, and the next
  // is on the 11th.
  EXPECT_EQ(user[ItemID::spin], 1);
  EXPECT_EQ(*user.dailySpin->nextFreeSpin, host::ToDateTime(FakeClock::Local(2026, 3, 11, 8)));

  // The device moves two hours east: the stored local time moves with it.
  const host::DateTime stored = *user.dailySpin->nextFreeSpin;
  // The zone is measured when a clock starts, so the new offset counts only after another start.
  TrueTime::ResetForTests();
  clock.SetLocalOffset(hours(3));
  StartClock();
  pugi::xml_document doc;
  user.Serialize(doc);
  CurrentUser::SetMain(CurrentUser::Deserialize(doc.child("user")));
  CurrentUser& moved = *CurrentUser::main();
  // 08:00 at one hour ahead of UTC is 10:00 at three hours ahead: the same instant, written in the
  // new local time.
  EXPECT_EQ(*moved.dailySpin->nextFreeSpin, stored + hours(2));
  EXPECT_EQ(*moved.dailySpin->zone, host::Ticks(hours(3)));
  // The move must not hand out a spin of its own.
  EXPECT_EQ(moved[ItemID::spin], 1);
}

TEST_F(ClockTest, ARewardedSpinWaitsFourHoursThenSavesAndLeavesTheClock) {
  StartClock();
  StartAds();
  CurrentUser& user = Install(5, 5);
  Frame(2);
  RewardedSpinTask& task = *user.rewardedSpin;
  EXPECT_FALSE(TrueTime::IsScheduled(task));  // available: it has nothing to wait for
  ASSERT_TRUE(task.IsAvailable());
  task.Get();
  Frame();
  ASSERT_NE(FakeAdIntegration::last, nullptr);
  // The spin is given when the ad completes; that also starts the four-hour wait and puts the task
  // back on the clock.
  FakeAdIntegration::last->Complete();
  EXPECT_EQ(user[ItemID::spin], 1);
  EXPECT_FALSE(task.IsAvailable());
  EXPECT_EQ(task.GetTimer(), "04:00:00");
  EXPECT_TRUE(TrueTime::IsScheduled(task));
  Pass(hours(4));
  Frame();  // the task leaves the clock at the start of a frame
  EXPECT_FALSE(task.nextReward.has_value());
  EXPECT_FALSE(TrueTime::IsScheduled(task));
  EXPECT_TRUE(task.IsAvailable());
  // With no time to wait for, the timer text is three dots.
  EXPECT_EQ(task.GetTimer(), "...");
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::spin), 1);
}

TEST_F(ClockTest, AReplacedProfilesSpinTasksEndThemselves) {
  StartClock();
  Install(5, 5);
  // Tasks of a profile that is no longer the current one, both due.
  auto stale = std::make_unique<CurrentUser>();
  // The daily spin compares with local time and the rewarded spin with UTC, so each is made due in
  // its own terms.
  stale->dailySpin->nextFreeSpin = TrueTime::NowLocal() - hours(1);
  stale->dailySpin->zone = TrueTime::Zone();
  stale->rewardedSpin->nextReward = Now() - seconds(1);
  TrueTime::Schedule(*stale->dailySpin);
  TrueTime::Schedule(*stale->rewardedSpin);
  // Two frames, because a task that unschedules itself during a check leaves the list when the
  // next Tick begins.
  Frame(2);
  EXPECT_EQ(stale->GetItemCount(ItemID::spin), 0);
  // The due time is still set: the task ended without paying out, rather than paying and clearing
  // it.
  EXPECT_TRUE(stale->rewardedSpin->nextReward.has_value());
  EXPECT_FALSE(TrueTime::IsScheduled(*stale->dailySpin));
  EXPECT_FALSE(TrueTime::IsScheduled(*stale->rewardedSpin));
  // Nor may the stale tasks pay into the profile that took over, in memory or on the device.
  EXPECT_EQ(CurrentUser::main()->GetItemCount(ItemID::spin), 0);
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->GetItemCount(ItemID::spin), 0);
}

TEST_F(ClockTest, TimerTextsCountWholeHours) {
  struct Case {
    host::Ticks span;
    const char* text;
  };
  // Hours are not folded into days, so 26 hours read 26:00:00, and a part of a second is dropped,
  // so 59.999 seconds read 00:00:59.
  const Case cases[] = {{hours(26), "26:00:00"},
                        {hours(123) + minutes(4) + seconds(5), "123:04:05"},
                        {seconds(59) + milliseconds(999), "00:00:59"}};
  for (const Case& c : cases) EXPECT_EQ(ScheduledTask::TimerText(c.span), c.text);
  // A profile with no times set gives placeholder texts and zero progress, even with the clock not
  // started.
  CurrentUser user;
  EXPECT_EQ(user.lifeSystem->GetTimer(), "...");
  EXPECT_EQ(user.dailySpin->GetTimer(), "...");
  EXPECT_EQ(user.lifeSystem->GetLifeProgression(), 0.0f);
}

TEST_F(ClockTest, SavedFormsCarryOnlySetTimesAndRoundTrip) {
  CurrentUser user;
  pugi::xml_document empty;
  user.Serialize(empty);
  for (const char* name : {"life", "dailyspin", "rewardedspin"})
    EXPECT_FALSE(empty.child("user").child(name).first_attribute()) << name;
  EXPECT_NE(user.SerializeJSON().find("\"life\":{\"time\":null,\"unlimited\":null}"), std::string::npos);

  // An odd tick count this large does not fit a double exactly, so the round trip fails if either
  // form passes it through floating point.
  const host::DateTime t = host::FromTicks(638000000000000001);
  user.lifeSystem->nextLifeTime = t;
  user.lifeSystem->unlimitedLivesEnd = t + hours(1);
  user.dailySpin->nextFreeSpin = t + hours(2);
  // A zone behind UTC is negative: five hours of 100-nanosecond ticks make -180000000000.
  user.dailySpin->zone = host::Ticks(hours(-5));
  user.rewardedSpin->nextReward = t + hours(3);
  pugi::xml_document doc;
  user.Serialize(doc);
  EXPECT_STREQ(doc.child("user").child("life").attribute("time").value(), "638000000000000001");
  EXPECT_STREQ(doc.child("user").child("dailyspin").attribute("zone").value(), "-180000000000");
  auto fromXml = CurrentUser::Deserialize(doc.child("user"));
  auto fromJson = CurrentUser::DeserializeJSON(user.SerializeJSON());
  for (CurrentUser* read : {fromXml.get(), fromJson.get()}) {
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->lifeSystem->nextLifeTime, user.lifeSystem->nextLifeTime);
    EXPECT_EQ(read->lifeSystem->unlimitedLivesEnd, user.lifeSystem->unlimitedLivesEnd);
    EXPECT_EQ(read->dailySpin->nextFreeSpin, user.dailySpin->nextFreeSpin);
    EXPECT_EQ(read->dailySpin->zone, user.dailySpin->zone);
    EXPECT_EQ(read->rewardedSpin->nextReward, user.rewardedSpin->nextReward);
  }
  // A JSON tick count with a fraction drops it.
  auto fraction = CurrentUser::DeserializeJSON(R"({"rewardedspin":{"time":12.9},"life":{"time":null}})");
  ASSERT_NE(fraction, nullptr);
  // 12.9 is cut to 12, not rounded to 13.
  EXPECT_EQ(fraction->rewardedSpin->nextReward, host::FromTicks(12));
  EXPECT_FALSE(fraction->lifeSystem->nextLifeTime.has_value());
}

}  // namespace
