// Routines started by components, run by the frame loop, and their end with
// the object's deactivation or destruction.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/routine.h"
#include "host/core/time.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

using ::testing::ElementsAre;

// Records what routines do as "name@frame" lines in one shared list and compares it with the
// expected order, so a routine that runs too often, too late or after its end shows up as a wrong
// line. Routines are started through components, which runs them at once to their first wait, and
// each Host::Step then moves the frame count on by one and resumes those still alive. The list is
// static and outlives a test, so the fixture empties it before each one.
std::vector<std::string>& Trace() {
  static std::vector<std::string> lines;
  return lines;
}
void Mark(const std::string& what) { Trace().push_back(what + "@" + std::to_string(Time::FrameCount())); }

// Lives in the routine's own frame, so its "~name" line shows when that frame is destroyed, even
// if the routine is stopped in a wait.
struct Guard {
  std::string name;
  ~Guard() { Trace().push_back("~" + name); }
};

Routine Inner() {
  Guard g{"inner"};
  Mark("inner");
  for (;;) {
    co_await NextFrame{};
    Mark("inner");
  }
}
Routine Middle() {
  Guard g{"middle"};
  Mark("middle");
  co_await Inner();
  // Reached only if Inner returned, which its endless loop rules out.
  Mark("never");
}
Routine Outer() {
  Guard g{"outer"};
  Mark("outer");
  co_await Middle();
  Mark("never");
}

// The name is taken by value because the routine reads it again in later frames, when the caller's
// temporary string is gone.
Routine Ticker(std::string name) {
  for (;;) {
    Mark(name);
    co_yield nullptr;
  }
}

struct Runner : Component {};

class RoutineObjectTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    Trace().clear();
  }
};

TEST_F(RoutineObjectTest, NestedRoutinesRunEachFrameAndDieWithDeactivation) {
  GameObject& parent = GameObject::Create("Parent");
  GameObject& child = GameObject::Create("Child");
  child.transform().SetParent(&parent.transform());
  Runner& runner = child.AddComponent<Runner>();
  runner.StartRoutine(Outer());
  EXPECT_THAT(Trace(), ElementsAre("outer@0", "middle@0", "inner@0"));  // at once

  Host::Step(0.02f);
  Host::Step(0.02f);
  runner.SetEnabled(false);  // disabling does not stop it
  Host::Step(0.02f);
  parent.SetActive(false);  // the child's routines end with it
  // Adds no line but still counts as frame 4, which is why the ticker below begins at t@4.
  Host::Step(0.02f);
  // The guards go innermost first: each nested routine ends before the one awaiting it.
  EXPECT_THAT(Trace(), ElementsAre("outer@0", "middle@0", "inner@0", "inner@1", "inner@2", "inner@3",
                                   "~inner", "~middle", "~outer"));

  // Once active again it may start new routines; the old ones stay gone.
  parent.SetActive(true);
  Trace().clear();
  runner.StartRoutine(Ticker("t"));
  Host::Step(0.02f);
  EXPECT_THAT(Trace(), ElementsAre("t@4", "t@5"));
}

TEST_F(RoutineObjectTest, DestroyingTheComponentOrObjectStopsItsRoutines) {
  GameObject& go = GameObject::Create("A");
  Runner& first = go.AddComponent<Runner>();
  Runner& second = go.AddComponent<Runner>();
  first.StartRoutine(Ticker("first"));
  second.StartRoutine(Ticker("second"));
  Object::Destroy(first);
  Host::Step(0.02f);  // destroyed at the end of the frame, after the routines ran
  Host::Step(0.02f);
  // Asked for after frame 2, so "second" still runs in frame 3 and is silent in frame 4.
  Object::Destroy(go);
  Host::Step(0.02f);
  Host::Step(0.02f);
  EXPECT_THAT(Trace(), ElementsAre("first@0", "second@0", "first@1", "second@1", "second@2", "second@3"));
}

TEST_F(RoutineObjectTest, StopRoutineAndStopAllRoutinesStopOnlyTheirOwn) {
  GameObject& go = GameObject::Create("A");
  Runner& a = go.AddComponent<Runner>();
  Runner& b = go.AddComponent<Runner>();
  RoutineHandle one = a.StartRoutine(Ticker("one"));
  a.StartRoutine(Ticker("two"));
  b.StartRoutine(Ticker("b"));
  // "one" has already marked frame 0 when it is stopped; "two", of the same component, goes on to
  // frame 1.
  a.StopRoutine(one);
  Host::Step(0.02f);
  a.StopAllRoutines();
  Host::Step(0.02f);
  EXPECT_THAT(Trace(), ElementsAre("one@0", "two@0", "b@0", "two@1", "b@1", "b@2"));
}

TEST_F(RoutineObjectTest, AnInactiveObjectCannotStartRoutines) {
  testing::LogCapture log;
  GameObject& go = GameObject::Create("A");
  Runner& runner = go.AddComponent<Runner>();
  go.SetActive(false);
  RoutineHandle h = runner.StartRoutine(Ticker("t"));
  EXPECT_FALSE(h);
  // Calling Ticker alone runs none of its body, so a refused start leaves no mark.
  EXPECT_TRUE(Trace().empty());
  EXPECT_EQ(log.Count("Component: StartRoutine: the object is inactive or being destroyed: A (Runner)"), 1);
}

}  // namespace
}  // namespace host
