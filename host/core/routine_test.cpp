#include "host/core/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/time.h"
#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"

namespace host {
namespace {

// Marks what happened and in which frame: "name@frame".
struct Trace {
  std::vector<std::string> lines;
  void Mark(const std::string& what) {
    lines.push_back(what + "@" + std::to_string(Time::FrameCount()));
  }
};

// Marks its destruction: observes that stopping runs RAII clean-up.
struct Guard {
  Trace& t;
  std::string name;
  ~Guard() { t.lines.push_back("~" + name); }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::ResetProcessState(); }
  void TearDown() override {
    sched.StopAll();
    testing::ResetProcessState();
  }
  void Frame(float dt = 0.25f) {
    Time::BeginFrame(dt);
    sched.RunFrame();
    sched.RunEndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  RoutineScheduler sched;
  Trace t;
};

Routine Level3(Trace& t) {
  Guard g{t, "3"};
  t.Mark("3a");
  co_await NextFrame{};
  t.Mark("3b");
  co_await WaitSeconds{0.5f};
  t.Mark("3c");
}

Routine Level2(Trace& t) {
  Guard g{t, "2"};
  t.Mark("2a");
  co_await Level3(t);
  t.Mark("2b");
  co_await NextFrame{};
  t.Mark("2c");
}

Routine Level1(Trace& t) {
  Guard g{t, "1"};
  t.Mark("1a");
  co_await Level2(t);
  t.Mark("1b");
  co_yield nullptr;
  t.Mark("1c");
}

TEST_F(RoutineTest, NestedThreeDeepResumesInTheRightFrames) {
  RoutineHandle h = sched.Start(this, this, Level1(t));
  // Started at once, down to the innermost first wait.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"1a@0", "2a@0", "3a@0"}));
  Frames(4);
  EXPECT_TRUE(sched.IsRunning(h));
  Frame();
  EXPECT_FALSE(sched.IsRunning(h));
  // A child's end hands control back to its parent in the same frame.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"1a@0", "2a@0", "3a@0", "3b@1", "3c@3", "~3",
                                               "2b@3", "2c@4", "~2", "1b@4", "1c@5", "~1"}));
}

TEST_F(RoutineTest, StoppingAParentDestroysTheNestedRoutines) {
  struct Case {
    const char* name;
    void (*stop)(RoutineScheduler&, RoutineHandle, const void* component, const void* object);
  };
  const Case cases[] = {
      {"handle", [](RoutineScheduler& s, RoutineHandle h, const void*, const void*) { s.Stop(h); }},
      {"component",
       [](RoutineScheduler& s, RoutineHandle, const void* c, const void*) { s.StopAllOf(c); }},
      {"object",
       [](RoutineScheduler& s, RoutineHandle, const void*, const void* o) {
         s.StopAllOfObject(o);
       }},
  };
  int component = 0, object = 0, otherComponent = 0, otherObject = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace other;
    RoutineHandle h = sched.Start(&component, &object, Level1(t));
    RoutineHandle keep = sched.Start(&otherComponent, &otherObject, Level1(other));
    Frame();
    t.lines.clear();
    c.stop(sched, h, &component, &object);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"~3", "~2", "~1"}));
    EXPECT_FALSE(sched.IsRunning(h));
    EXPECT_TRUE(sched.IsRunning(keep));
    Frames(6);
    EXPECT_EQ(t.lines.size(), 3u);  // nothing after the stop ran
    EXPECT_FALSE(sched.IsRunning(keep));
    EXPECT_EQ(other.lines.back(), "~1");
    t.lines.clear();
  }
}

struct ScriptedWait : CustomYield {
  std::vector<bool> byFrame;  // keepWaiting() answer in frame i
  std::vector<int> askedIn;
  bool keepWaiting() override {
    askedIn.push_back(Time::FrameCount());
    return byFrame.at(Time::FrameCount());
  }
};

Routine WaitOn(Trace& t, ScriptedWait& w) {
  co_await w;
  t.Mark("custom");
}

Routine UntilFlag(Trace& t, const std::vector<bool>& flags, int& asked) {
  auto pred = [&] {
    ++asked;
    return bool(flags.at(Time::FrameCount()));
  };
  co_await WaitUntil{pred};
  t.Mark("until");
}

Routine WhileFlag(Trace& t, const std::vector<bool>& flags, int& asked) {
  auto pred = [&] {
    ++asked;
    return bool(flags.at(Time::FrameCount()));
  };
  co_await WaitWhile{pred};
  t.Mark("while");
}

TEST_F(RoutineTest, WaitConditionsAreAskedOncePerFrameAndCatchAOneFrameChange) {
  // Frame 1 starts the routine mid-frame (as a per-frame hook would): the
  // condition is first asked in frame 2. Frame 3 is the only frame whose
  // answer lets the routine go on; frame 4 would hold it again.
  ScriptedWait w;
  w.byFrame = {true, true, true, false, true, true};
  std::vector<bool> untilFlags = {false, false, false, true, false, false};
  std::vector<bool> whileFlags = {true, true, true, false, true, true};
  int untilAsked = 0, whileAsked = 0;

  Time::BeginFrame(0.25f);
  sched.Start(this, this, WaitOn(t, w));
  sched.Start(this, this, UntilFlag(t, untilFlags, untilAsked));
  sched.Start(this, this, WhileFlag(t, whileFlags, whileAsked));
  sched.RunFrame();
  sched.RunEndOfFrame();
  EXPECT_TRUE(w.askedIn.empty());
  Frames(4);
  EXPECT_EQ(w.askedIn, (std::vector<int>{2, 3}));
  EXPECT_EQ(untilAsked, 2);
  EXPECT_EQ(whileAsked, 2);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"custom@3", "until@3", "while@3"}));
}

// Falls asleep each time it answers "keep waiting"; woken by hand.
struct SleepyWait : CustomYield {
  std::vector<int> askedIn;
  bool done = false;
  bool keepWaiting() override {
    askedIn.push_back(Time::FrameCount());
    if (!done) FallAsleep();
    return !done;
  }
  void Poke() { Wake(); }
};

Routine SleepOn(Trace& t, SleepyWait& w) {
  co_await w;
  t.Mark("slept");
}

TEST_F(RoutineTest, ASleepingWaitIsAskedAgainOnlyOnceWokenOrAfterALifeEnded) {
  SleepyWait w;
  Time::BeginFrame(0.25f);
  sched.Start(this, this, SleepOn(t, w));
  sched.RunFrame();
  Frames(3);
  EXPECT_EQ(w.askedIn, (std::vector<int>{2}));
  w.Poke();
  Frames(2);
  EXPECT_EQ(w.askedIn, (std::vector<int>{2, 5}));
  // What a sleeping wait waits on may have gone with an ended life.
  detail::LifeTable::Release(detail::LifeTable::Acquire());
  Frames(2);
  EXPECT_EQ(w.askedIn, (std::vector<int>{2, 5, 7}));
  w.done = true;
  w.Poke();
  Frame();
  EXPECT_EQ(w.askedIn, (std::vector<int>{2, 5, 7, 9}));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"slept@9"}));
}

// Sleeps while two lives it names last.
struct WatchfulWait : CustomYield {
  std::vector<int> askedIn;
  LifeToken first;
  LifeToken second;
  bool keepWaiting() override {
    askedIn.push_back(Time::FrameCount());
    FallAsleepWhileAlive(first, second);
    return true;
  }
};

Routine WatchOn(WatchfulWait& w) { co_await w; }

TEST_F(RoutineTest, AWaitThatNamesItsLivesSleepsThroughTheEndsOfOthers) {
  WatchfulWait w;
  w.first = detail::LifeTable::Acquire();
  w.second = detail::LifeTable::Acquire();
  Time::BeginFrame(0.25f);
  sched.Start(this, this, WatchOn(w));
  sched.RunFrame();
  Frame();
  EXPECT_EQ(w.askedIn, (std::vector<int>{2}));
  // Lives it does not read end, again and again: it sleeps on.
  detail::LifeTable::Release(detail::LifeTable::Acquire());
  Frames(2);
  detail::LifeTable::Release(detail::LifeTable::Acquire());
  Frame();
  EXPECT_EQ(w.askedIn, (std::vector<int>{2}));
  // Either named life ending wakes it, and it is asked in that frame.
  for (LifeToken* named : {&w.second, &w.first}) {
    detail::LifeTable::Release(*named);
    *named = detail::LifeTable::Acquire();
    Frames(2);
  }
  EXPECT_EQ(w.askedIn, (std::vector<int>{2, 6, 8}));
}

// Predicate waits as routines write them: the lambda inside the co_await
// itself, in a loop, in both arms of an if/else, and named predicates that
// own a shared value. g++ 12 destroys temporaries of a co_await twice when
// the routine is stopped in the wait; these forms must survive that, run to
// their end or stopped (the sanitizer build sees any double free, the owner
// count of the shared value any lost or doubled release).
Routine InlineUntil(Trace& t, const bool& ready) {
  co_await WaitUntil{[&] { return ready; }};
  t.Mark("until");
}

Routine InlineWhileInALoop(Trace& t, const bool& ready) {
  for (int i = 0; i < 2; ++i) co_await WaitWhile{[&ready] { return !ready; }};
  t.Mark("loop");
}

Routine InlineInBothArms(Trace& t, const bool& ready, bool left) {
  if (left) {
    co_await WaitUntil{[&] { return ready; }};
    t.Mark("left");
  } else {
    co_await WaitWhile{[&] { return !ready; }};
    t.Mark("right");
  }
}

Routine NamedOwningPredicates(Trace& t, std::shared_ptr<bool> ready, bool left) {
  auto done = [ready] { return *ready; };
  if (left) {
    co_await WaitUntil{done};
    t.Mark("owning-left");
  } else {
    auto waiting = [ready] { return !*ready; };
    co_yield WaitWhile{waiting};
    t.Mark("owning-right");
  }
}

TEST_F(RoutineTest, InlinePredicateWaitsEndOrStopCleanly) {
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop ? "stopped while waiting" : "run to the end");
    t.lines.clear();
    bool ready = false;
    auto shared = std::make_shared<bool>(false);
    sched.Start(this, this, InlineUntil(t, ready));
    sched.Start(this, this, InlineWhileInALoop(t, ready));
    sched.Start(this, this, InlineInBothArms(t, ready, true));
    sched.Start(this, this, InlineInBothArms(t, ready, false));
    sched.Start(this, this, NamedOwningPredicates(t, shared, true));
    sched.Start(this, this, NamedOwningPredicates(t, shared, false));
    Frames(3);
    EXPECT_TRUE(t.lines.empty());
    EXPECT_GT(shared.use_count(), 1);
    if (stop) {
      sched.StopAll();
      Frames(2);
      EXPECT_TRUE(t.lines.empty());
    } else {
      ready = true;
      *shared = true;
      Frames(3);
      EXPECT_THAT(t.lines, ::testing::UnorderedElementsAre("until@4", "loop@5", "left@4", "right@4",
                                                             "owning-left@4", "owning-right@4"));
    }
    EXPECT_EQ(shared.use_count(), 1);
  }
}

// What the waits accept inline: predicates that own nothing. One that owns
// something is named first and held by reference.
using Owning = decltype([p = std::shared_ptr<bool>()] { return *p; });
using Plain = decltype([n = 3, q = static_cast<const bool*>(nullptr)] { return n > 0 && q != nullptr; });
static_assert(detail::WaitPredicate<Plain>);
static_assert(!detail::WaitPredicate<Owning>);
static_assert(detail::WaitPredicate<Owning&>);
static_assert(!detail::WaitPredicate<std::function<bool()>>);
static_assert(detail::WaitPredicate<std::function<bool()>&>);
static_assert(detail::WaitPredicate<bool (*)()>);
static_assert(!detail::WaitPredicate<int>);

Routine UntilEmpty(Trace& t) {
  std::function<bool()> none;
  co_await WaitUntil{none};
  t.Mark("empty function");
  bool (*nothing)() = nullptr;
  co_await WaitWhile{nothing};
  t.Mark("null pointer");
}

TEST_F(RoutineTest, AnEmptyPredicateDoesNotHoldTheRoutineBack) {
  sched.Start(this, this, UntilEmpty(t));
  Frames(2);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"empty function@1", "null pointer@2"}));
}

Routine Timed(Trace& t, Instruction wait, const char* name) {
  co_await std::move(wait);
  t.Mark(name);
}

TEST_F(RoutineTest, TimeScaleSlowsScaledWaitsButNotRealTimeWaits) {
  struct Case {
    float scale;
    const char* expectScaled;  // nullptr: never within the frames run
    const char* expectReal;
  };
  const Case cases[] = {
      {1.0f, "scaled@4", "real@4"},
      {0.5f, "scaled@8", "real@4"},
      {2.0f, "scaled@2", "real@4"},
      {0.0f, nullptr, "real@4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Time::ResetForTests();
    Time::SetTimeScale(c.scale);
    t.lines.clear();
    sched.Start(this, this, Timed(t, WaitSeconds{1.0f}, "scaled"));
    sched.Start(this, this, Timed(t, WaitRealSeconds{1.0f}, "real"));
    Frames(10);
    std::vector<std::string> expect = {c.expectReal};
    if (c.expectScaled != nullptr) expect.push_back(c.expectScaled);
    EXPECT_THAT(t.lines, ::testing::UnorderedElementsAreArray(expect));
    sched.StopAll();
  }
}

Routine EndOfFrameTwice(Trace& t, const std::string& phase) {
  co_await EndOfFrame{};
  t.Mark("end1:" + phase);
  co_await EndOfFrame{};
  t.Mark("end2:" + phase);
  co_yield nullptr;
  t.Mark("next:" + phase);
}

TEST_F(RoutineTest, EndOfFrameWaitsResumeInTheEndPass) {
  std::string phase = "update";
  Time::BeginFrame(0.25f);
  sched.Start(this, this, EndOfFrameTwice(t, phase));
  for (int frame = 1; frame <= 3; ++frame) {
    if (frame > 1) Time::BeginFrame(0.25f);
    phase = "routines";
    sched.RunFrame();
    phase = "end";
    sched.RunEndOfFrame();
  }
  EXPECT_EQ(t.lines, (std::vector<std::string>{"end1:end@1", "end2:end@2", "next:routines@3"}));
}

Routine Modes(Trace& t) {
  co_yield 1;
  co_await NextFrame{};
  co_yield 2;
  co_await WaitSeconds{0.5f};
  co_yield std::string("not a mode");
  co_yield 3;
  t.Mark("modes end");
}

// Runs Modes inside itself: a driver sees the nested routine's items.
Routine Pipeline(Trace& t) {
  co_await Modes(t);
  t.Mark("pipeline end");
}

// Consumes the ints (modes) and passes every other item on to the host.
Routine Machine(Trace& t, Routine inner) {
  while (inner.MoveNext()) {
    const Instruction& item = inner.Current();
    if (const int* mode = item.As<int>()) {
      t.Mark("mode" + std::to_string(*mode));
      continue;
    }
    co_yield item;
  }
}

TEST_F(RoutineTest, DrivenByHandAYieldedItemIsCurrentAndNestedItemsComeThrough) {
  Routine r = Pipeline(t);
  EXPECT_EQ(r.Current().GetKind(), Instruction::Kind::None);
  using K = Instruction::Kind;
  struct Step {
    K kind;
    int mode;
  };
  const Step steps[] = {{K::Value, 1}, {K::NextFrame, 0}, {K::Value, 2},
                        {K::Seconds, 0}, {K::Value, 0},   {K::Value, 3}};
  for (const Step& s : steps) {
    ASSERT_TRUE(r.MoveNext());
    EXPECT_EQ(r.Current().GetKind(), s.kind);
    if (s.kind == K::Seconds) {
      EXPECT_FLOAT_EQ(r.Current().Seconds(), 0.5f);
    } else if (s.mode != 0) {
      ASSERT_NE(r.Current().As<int>(), nullptr);
      EXPECT_EQ(*r.Current().As<int>(), s.mode);
    } else if (s.kind == K::Value) {
      ASSERT_NE(r.Current().As<std::string>(), nullptr);
      EXPECT_EQ(*r.Current().As<std::string>(), "not a mode");
      EXPECT_EQ(r.Current().As<int>(), nullptr);
    }
  }
  EXPECT_FALSE(r.MoveNext());
  EXPECT_FALSE(r.MoveNext());
  EXPECT_EQ(r.Current().GetKind(), K::None);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"modes end@0", "pipeline end@0"}));
}

TEST_F(RoutineTest, ReYieldedInstructionsMakeTheSchedulerWait) {
  RoutineHandle h = sched.Start(this, this, Machine(t, Pipeline(t)));
  // NextFrame -> frame 1; 0.5 s from 0.25 -> frame 3; the unknown value
  // waits one frame -> frame 4.
  Frames(4);
  EXPECT_FALSE(sched.IsRunning(h));
  EXPECT_EQ(t.lines, (std::vector<std::string>{"mode1@0", "mode2@1", "mode3@4", "modes end@4",
                                               "pipeline end@4"}));
}

Routine Throws(Trace& t) {
  Guard g{t, "thrower"};
  co_yield nullptr;
  throw std::runtime_error("boom");
}

Routine CatchesChild(Trace& t) {
  try {
    co_await Throws(t);
  } catch (const std::runtime_error& e) {
    t.Mark(std::string("caught ") + e.what());
  }
  co_yield nullptr;
  t.Mark("parent goes on");
}

Routine ParentOfThrower(Trace& t) {
  Guard g{t, "parent"};
  co_await Throws(t);
  t.Mark("never");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithALogLineAndOthersGoOn) {
  testing::LogCapture logs;
  RoutineHandle bad = sched.Start(this, this, ParentOfThrower(t));
  RoutineHandle good = sched.Start(this, this, CatchesChild(t));
  Frames(2);
  EXPECT_FALSE(sched.IsRunning(bad));
  EXPECT_FALSE(sched.IsRunning(good));
  EXPECT_EQ(logs.Count("Routine: exception: boom"), 1);
  EXPECT_EQ(t.lines, (std::vector<std::string>{"~thrower", "~parent", "~thrower", "caught boom@1",
                                               "parent goes on@2"}));

  // Driven by hand, the exception comes out of MoveNext once.
  Routine r = Throws(t);
  EXPECT_TRUE(r.MoveNext());
  EXPECT_THROW(r.MoveNext(), std::runtime_error);
  EXPECT_FALSE(r.MoveNext());
}

Routine Forever(Trace& t, const char* name) {
  Guard g{t, name};
  for (;;) co_await NextFrame{};
}

Routine EndsNextFrame() { co_await NextFrame{}; }

Routine StopsItsObject(RoutineScheduler& s, const void* object) {
  co_await NextFrame{};
  s.StopAllOfObject(object);
  co_await NextFrame{};
}

// However a component's or an object's routines went, the ones still
// running and the ones started later are found by the stops that name them.
TEST_F(RoutineTest, StoppingByOwnerFindsLaterRoutinesAfterEarlierOnesEnded) {
  struct Case {
    const char* name;
    void (*before)(RoutineScheduler&, Trace&, const void* component, const void* object);
  };
  const Case cases[] = {
      {"ran to its end",
       [](RoutineScheduler& s, Trace&, const void* c, const void* o) { (void)s.Start(c, o, EndsNextFrame()); }},
      {"stopped by handle",
       [](RoutineScheduler& s, Trace& t, const void* c, const void* o) { s.Stop(s.Start(c, o, Forever(t, "a"))); }},
      {"stopped its object from inside",
       [](RoutineScheduler& s, Trace&, const void* c, const void* o) { (void)s.Start(c, o, StopsItsObject(s, o)); }},
      {"threw", [](RoutineScheduler& s, Trace& t, const void* c, const void* o) { (void)s.Start(c, o, Throws(t)); }},
      {"stopped with its object",
       [](RoutineScheduler& s, Trace& t, const void* c, const void* o) {
         (void)s.Start(c, o, Forever(t, "a"));
         (void)s.Start(c, o, Forever(t, "b"));
         s.StopAllOfObject(o);
       }},
      {"stopped twice over",
       [](RoutineScheduler& s, Trace& t, const void* c, const void* o) {
         RoutineHandle h = s.Start(c, o, Forever(t, "a"));
         s.Stop(h);
         s.StopAllOfObject(o);
         s.Stop(h);
       }},
  };
  testing::LogCapture logs;
  int component = 0, sibling = 0, object = 0, elsewhere = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Of the same component, on another object: untouched by the case.
    RoutineHandle early = sched.Start(&component, &elsewhere, Forever(t, "early"));
    c.before(sched, t, &component, &object);
    Frames(3);
    t.lines.clear();
    RoutineHandle later = sched.Start(&component, &object, Forever(t, "later"));
    RoutineHandle beside = sched.Start(&sibling, &object, Forever(t, "beside"));
    Frame();
    EXPECT_TRUE(sched.IsRunning(early));
    sched.StopAllOf(&component);
    EXPECT_FALSE(sched.IsRunning(early));
    EXPECT_FALSE(sched.IsRunning(later));
    EXPECT_TRUE(sched.IsRunning(beside));
    sched.StopAllOfObject(&object);
    EXPECT_FALSE(sched.IsRunning(beside));
    EXPECT_EQ(t.lines, (std::vector<std::string>{"~early", "~later", "~beside"}));
    t.lines.clear();
  }
}

Routine Child(Trace& t, const char* name) {
  t.Mark(std::string(name) + " starts");
  co_yield nullptr;
  t.Mark(std::string(name) + " ends");
}

Routine Spawner(Trace& t, RoutineScheduler& s, RoutineHandle& victim, RoutineHandle& self) {
  co_yield nullptr;
  RoutineHandle child = s.Start(nullptr, nullptr, Child(t, "child"));
  s.Stop(victim);  // later in this pass: must not run any more
  co_await child;  // waits for a scheduled routine to end
  t.Mark("child done");
  s.Stop(self);    // takes effect at the next wait
  t.Mark("after self stop");
  co_yield nullptr;
  t.Mark("never");
}

TEST_F(RoutineTest, StartAndStopFromInsideARoutine) {
  RoutineHandle self, victim;
  self = sched.Start(this, this, Spawner(t, sched, victim, self));
  victim = sched.Start(this, this, Child(t, "victim"));
  Frames(3);
  EXPECT_FALSE(sched.IsRunning(self));
  // The child started in frame 1 resumes in frame 2, not twice in frame 1;
  // the spawner notices its end one frame later.
  EXPECT_EQ(t.lines, (std::vector<std::string>{"victim starts@0", "child starts@1", "child ends@2",
                                               "child done@3", "after self stop@3"}));
}

}  // namespace
}  // namespace host
