/*
 * Checks the flood, timer and stars goals on small sessions built in memory. The fixture adds the
 * templates, Level makes a session from goal records and fills a grid of slots with plain chips,
 * and the tests then raise project signals by hand or step the host clock and read back goal state
 * and counter text. The current session, the slots and the templates are shared statics, so a
 * template has to be set up before Level runs, and Level has to run before a slot or goal is
 * looked up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/live_content.h"
#include "host/audio/audio_clip.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "match3/content/life_buoy_chip.h"
#include "match3/field/content_sound.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot.h"
#include "match3/session/flood_goal.h"
#include "match3/session/goal_test_fixture.h"
#include "match3/session/level_goal_info.h"
#include "match3/session/stars_goal.h"
#include "match3/session/timer_goal.h"
#include "match3/ui/audio_assistant.h"

using Kestav::GameCore::Content;
using Kestav::GameCore::ILiveContent;
using Kestav::GameCore::int2;
using Kestav::GameCore::Side;

namespace {

// A plain chip: the kind a soda chip may replace.
class PlainChip : public field_test::TestChip, public IDefaultSlotContent {};

}  // namespace

// Templates are added under the names that Level, Put and Record look up later, so a new goal or
// chip kind needs its template before it is used.
class FloodStarsTimerGoalsTest : public GoalFixture {
 protected:
  void SetUp() override {
    GoalFixture::SetUp();
    auto& reg = host::TypeRegistry::Main();
    host::Reflect<PlainChip>(reg, "PlainChip", "IChip");
    host::Reflect<LifeBuoyChip>(reg, "LifeBuoyChip", "IChip");
    Add(Template<PlainChip>("Plain"));
    Add(Template<LifeBuoyChip>("Soda"));
    GoalTemplate<TimerGoal>("TimerGoal");
    auto& flood = GoalTemplate<FloodGoal>("FloodGoal");
    // Ties the goal to the same template Put copies soda chips from; without it the goal ignores
    // each destroyed chip.
    flood.sodaChip = host::Ref<ISlotContent>(Content::GetTemplate<ISlotContent>("Soda"));
  }

  // A running level of w x h (plain chips) with the goals given.
  SessionInfo& Level(int w, int h, std::vector<LevelGoalInfo> goals, int third = 300) {
    LevelDesign d;
    d.type = host::Ref<LevelRule>(Content::GetTemplate<LevelRule>("SwapRule"));
    *d.fieldSize = int2(w, h);
    d.thirdStarScore = third;
    // Multiplied before dividing, to keep the integer result exact: a third of 300 gives stars at
    // 100, 200 and 300 points.
    d.secondStarScore = third * 2 / 3;
    d.firstStarScore = third / 3;
    d.goals = std::move(goals);
    // Ownership passes to SetCurrent; the tests work on the session through the reference Level
    // returns.
    SessionInfo* session = SessionInfo::SetCurrent(std::make_unique<SessionInfo>(d));
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        host::GameObject& object = host::GameObject::Create("Slot");
        Slot& slot = object.AddComponent<Slot>();
        ILiveContent::Add(slot);
        slot.position = int2(x, y);
        Slot::all.emplace(slot.position, host::Ref<Slot>(&slot));
      }
    // Runs once the whole grid is registered in Slot::all, and before chips are put in.
    Slot::InitializeAll();
    for (const auto& [position, ref] : Slot::all) Put<PlainChip>("Plain", ref.get());
    return *session;
  }
  template <class T>
  static T* Put(const char* name, Slot* slot) {
    // Emits a new chip from the template, so the template itself is not placed on the board.
    T* chip = Content::Emit<T>(Content::GetTemplate<T>(name));
    slot->SetChip(chip);
    return chip;
  }
  static LevelGoalInfo Record(const char* goal, const char* parameter, int value) {
    LevelGoalInfo info(Content::GetTemplate<ILevelGoal>(goal));
    info[parameter].SetInt(value);
    return info;
  }
  template <class G>
  static G& Goal(SessionInfo& session, std::size_t i = 0) {
    // G must be a type the goal at index i really has: a failed cast would give null, which is
    // dereferenced here.
    return *dynamic_cast<G*>(session.goals.at(i).get());
  }
  // Raises the signal alone, which is all the flood goal listens to; the chip is not destroyed by
  // this call.
  static void Destroying(ISlotContent* c) { Project::onSlotContentPrepareToDestroy.Raise(c); }
  static std::vector<TargetCounter*> Hud(ILevelGoal& goal) {
    auto counters = goal.GetCurrentCounters(nullptr);
    // Subscribed before the forced update, so the counters already carry text when a test first
    // reads them.
    for (auto* c : counters) goal.SubsribeToUpdate(c);
    goal.ForceUpdateCounters();
    return counters;
  }
};

// Five rows with a count of 5 are complete from the start, so the handler returns before it
// launches a flight and count stays at 5.
TEST_F(FloodStarsTimerGoalsTest, FloodFromTheTopIsCompleteAndCountsNoSoda) {
  SessionInfo& session = Level(4, 5, {Record("FloodGoal", "count", 5)});
  FloodGoal& flood = Goal<FloodGoal>(session);
  EXPECT_EQ(flood.GetTargetCount(), 5);
  EXPECT_TRUE(flood.IsComplete());
  Destroying(Put<LifeBuoyChip>("Soda", Slot::HasSlot(0, 0)));
  EXPECT_EQ(flood.count, 5);
}

TEST_F(FloodStarsTimerGoalsTest, SodaRaisesTheWaterAndTheWaterLineHoldsItsTwoRows) {
  SessionInfo& session = Level(3, 7, {Record("FloodGoal", "count", 2)});
  FloodGoal& flood = Goal<FloodGoal>(session);
  TargetCounter* counter = Hud(flood).at(0);
  // Seven rows less the 2 already flooded.
  EXPECT_EQ(Text(counter), "5");
  Destroying(Content::Emit<ISlotContent>(Content::GetTemplate<ISlotContent>("Plain")));  // not soda
  Destroying(Put<LifeBuoyChip>("Soda", Slot::HasSlot(1, 6)));
  EXPECT_EQ(flood.count, 3);
  EXPECT_EQ(Text(counter), "4");
  for (const auto& [p, ref] : Slot::all) {
    SCOPED_TRACE(p.ToString());
    Slot& slot = *ref.get();
    // With count 3 the still rows are count - 1 and count, that is 2 and 3.
    if (p.y == 2 || p.y == 3) {
      EXPECT_TRUE(slot.falling.empty());
    } else {
      ASSERT_EQ(slot.falling.size(), 1u);
      const Side side = p.y < 2 ? Side::Top : Side::Bottom;
      EXPECT_EQ(slot.falling.begin()->first, side);
      // The side alone is not enough: the second pass of UpdateSodaLevel must also have stored the
      // neighbour on that side.
      EXPECT_EQ(slot.falling.begin()->second.get(), Slot::HasSlot(p + side));
    }
  }
  // The window keeps the water line in its middle: 3 - 0 - 7 / 2.
  EXPECT_EQ(flood.ChangeDeepIndex(), 0);
  // Set directly, with no signal, since ChangeDeepIndex works from the current count: 6 - 0 - 3 =
  // 3.
  flood.count = 6;
  EXPECT_EQ(flood.ChangeDeepIndex(), 3);

  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("FloodGoal");
  flood.Serialize(saved);
  EXPECT_STREQ(saved.attribute("count").value(), "6");
  // A fresh record, so the 6 read below can come only from the saved attribute.
  LevelGoalInfo restored(&flood);
  flood.Deserialize(saved, restored);
  EXPECT_EQ(restored["count"].Int(), 6);
}

TEST_F(FloodStarsTimerGoalsTest, SodaReactionAddsTwoOnlyWhenNoneIsOnTheBoard) {
  Level(4, 4, {Record("FloodGoal", "count", 0)});
  SodaGoalReaction reaction;
  ASSERT_TRUE(reaction.IsSuitable());
  auto run = [&] {
    host::RoutineHandle handle = Content::main()->StartRoutine(reaction.React());
    // The cap of 60 steps, six seconds of host time, lets a routine that does not finish fail the
    // test instead of hanging it. The two waits of 0.2 seconds fit well within it.
    for (int i = 0; i < 60 && host::RoutineScheduler::Main().IsRunning(handle); ++i) host::Host::Step(0.1f);
  };
  // Counts chips that sit in a slot, leaving out any that have none.
  auto sodas = [] { return ILiveContent::Count<LifeBuoyChip>([](LifeBuoyChip* c) { return c->slot() != nullptr; }); };
  Put<LifeBuoyChip>("Soda", Slot::HasSlot(2, 2));
  // The soda chip at (2, 2) makes React return before it adds anything, so the count stays 1.
  run();
  EXPECT_EQ(sodas(), 1);
  Slot::HasSlot(2, 2)->chip()->ParentRemove();
  // Fills the slot again, so the board is all plain chips and the two new soda chips have to take
  // the place of some.
  Put<PlainChip>("Plain", Slot::HasSlot(2, 2));
  run();
  EXPECT_EQ(sodas(), 2);
}

TEST_F(FloodStarsTimerGoalsTest, TimerFormatCases) {
  // Minutes are not padded and seconds are, to two digits: 75 is 1:15 and 5 is 0:05. Below zero
  // the text stays at 0:00.
  const std::pair<int, const char*> cases[] = {{75, "1:15"}, {5, "0:05"}, {60, "1:00"}, {0, "0:00"}, {-3, "0:00"}, {600, "10:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(TimerGoal::TimerFormat(seconds), text) << seconds;
}

TEST_F(FloodStarsTimerGoalsTest, ATimerAloneIsCompleteAtTheFirstCheck) {
  SessionInfo& session = Level(2, 2, {Record("TimerGoal", "timer", 30)});
  // Holds with all 30 seconds left: a timer with no other goal beside it does not keep the level
  // open.
  EXPECT_TRUE(Goal<TimerGoal>(session).IsComplete());
  EXPECT_FALSE(Goal<TimerGoal>(session).IsFailed());
}

TEST_F(FloodStarsTimerGoalsTest, ATimerRunningOutInACascadeLosesOnlyAtTheNextWait) {
  SessionInfo& session = Level(3, 3, {Record("FloodGoal", "count", 0), Record("TimerGoal", "timer", 2)});
  TimerGoal& timer = Goal<TimerGoal>(session, 1);
  TargetCounter* counter = Hud(timer).at(0);
  LevelRule& rule = *session.rule;
  // Gravity keeps the rule away from its wait state, as during a cascade, while the clock runs.
  rule.mode = PlayingMode::Gravity;
  session.isPlaying = true;
  for (int i = 0; i < 12; ++i) host::Host::Step(0.25f);  // three seconds: one wait, two ticks
  EXPECT_EQ(timer.time, 0);
  EXPECT_EQ(Text(counter), "0:00");
  EXPECT_TRUE(timer.IsFailed());
  // Two more seconds with the time used up: the failed timer must not end the level while the mode
  // is Gravity.
  for (int i = 0; i < 8; ++i) host::Host::Step(0.25f);
  EXPECT_EQ(rule.GetMode(), PlayingMode::Gravity);  // the board is still busy
  rule.mode = PlayingMode::Wait;
  // One step in Wait is enough for the rule to go on to checking the goals.
  host::Host::Step(0.25f);
  EXPECT_EQ(rule.GetMode(), PlayingMode::TargetChecking);

  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("TimerGoal");
  timer.Serialize(saved);
  EXPECT_STREQ(saved.attribute("timer").value(), "0");
}

// The flood and timer goals play through the goal object's own sound
// player, which maps the goal's sound name to the audio service's sound.
TEST_F(FloodStarsTimerGoalsTest, FloodAndTimerPlayTheirSoundsThroughTheGoalsOwnPlayer) {
  host::AudioClip::Create("water", 0.3f);
  host::AudioClip::Create("tick", 0.3f);
  // Asleep: the audio manager needs no sources for the shots to be recorded.
  host::GameObject& audioObject = host::GameObject::Create("Audio");
  audioObject.SetActive(false);
  audioObject.AddComponent<AudioAssistant>().sounds = {{"WaterSound", "", "WaterSound", {"water"}},
                                                       {"TickSound", "", "TickSound", {"tick"}},
                                                       {"FloodLevel", "", "FloodLevel", {"water"}},
                                                       {"TickTock", "", "TickTock", {"tick"}}};
  const std::pair<const char*, const char*> mapping[] = {{"FloodGoal", "FloodLevel"}, {"TimerGoal", "TickTock"}};
  for (const auto& [goal, name] : mapping) {
    auto* goalTemplate = Content::GetTemplate<ILevelGoal>(goal);
    // Added to the template before Level runs, so that the session's goals come with a player of
    // their own; the loop below checks that each goal holds the one on its own object.
    goalTemplate->gameObject().AddComponent<ContentSound>().clips = {
        {name, std::string(goal) == "FloodGoal" ? "WaterSound" : "TickSound"}};
  }
  SessionInfo& session = Level(3, 3, {Record("FloodGoal", "count", 0), Record("TimerGoal", "timer", 2)});
  for (std::size_t i = 0; i < 2; ++i) {
    ILevelGoal& goal = Goal<ILevelGoal>(session, i);
    EXPECT_NE(goal.sound.get(), nullptr);
    EXPECT_EQ(goal.sound.get(), goal.GetComponent<ContentSound>());
  }
  // Drops whatever was recorded during the set-up, so the final comparison sees the sounds of the
  // running level alone.
  AudioAssistant::mixBuffer.clear();
  session.rule->mode = PlayingMode::Gravity;
  session.isPlaying = true;
  // Starts the flood's Logic, which needs isPlaying as well before it goes on.
  Project::onLevelStart.Raise();
  for (int i = 0; i < 8; ++i) host::Host::Step(0.25f);
  // The water sound is due even at count 0, because Logic starts with last at -1. It comes once,
  // as count does not change afterwards.
  EXPECT_EQ(AudioAssistant::mixBuffer, (std::vector<std::string>{"WaterSound", "TickSound"}));
}

TEST_F(FloodStarsTimerGoalsTest, StarsCounterShowsThreeThenOneLessPerStar) {
  Add(Template<StarsGoal>("StarsGoal"));
  // Set on the template before Level, so the session's goal has a counter to show.
  Content::GetTemplate<StarsGoal>("StarsGoal")->counter =
      host::Ref<TargetCounter>(Content::GetTemplate<TargetCounter>("Counter"));
  SessionInfo& session = Level(2, 2, {LevelGoalInfo(Content::GetTemplate<ILevelGoal>("StarsGoal"))}, 300);
  StarsGoal& stars = Goal<StarsGoal>(session);
  TargetCounter* counter = Hud(stars).at(0);
  EXPECT_EQ(Text(counter), "3");  // not playing yet
  session.isPlaying = true;
  // The stars stand at 100, 200 and 300 points, so each 100 added earns one more and the counter
  // drops by one.
  session.AddScorePoint(100);
  EXPECT_EQ(Text(counter), "2");
  session.AddScorePoint(100);
  EXPECT_EQ(Text(counter), "1");
  EXPECT_FALSE(stars.IsComplete());
  session.AddScorePoint(100);
  EXPECT_TRUE(stars.IsComplete());
  // With the third star earned the label is hidden instead of showing 0.
  EXPECT_FALSE(LabelShown(counter));
}
