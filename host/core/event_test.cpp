#include "host/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/host_fixture.h"

namespace host {
namespace {

TEST(EventTest, ListenersRunInOrderWithTheArguments) {
  Event<int, const std::string&> e;
  std::vector<std::string> calls;
  e.Add([&](int n, const std::string& s) { calls.push_back("a" + std::to_string(n) + s); });
  Connection b = e.Add([&](int n, const std::string& s) { calls.push_back("b" + std::to_string(n) + s); });
  e.Add({});  // an empty listener is not attached
  EXPECT_EQ(e.Count(), 2);
  e.Raise(1, "x");
  EXPECT_TRUE(e.Remove(b));
  EXPECT_FALSE(e.Remove(b));
  EXPECT_FALSE(b.Connected());
  e(2, "y");
  EXPECT_EQ(calls, (std::vector<std::string>{"a1x", "b1x", "a2y"}));

  Event<> none;
  Event<int, int, int, int> four;
  int sum = 0;
  none.Raise();  // no listener: nothing happens
  none.Add([&] { ++sum; });
  four.Add([&](int a, int b2, int c, int d) { sum += a + b2 + c + d; });
  none();
  four(1, 2, 3, 4);
  EXPECT_EQ(sum, 11);
  // A connection of another event removes nothing here.
  EXPECT_FALSE(none.Remove(four.Add([](int, int, int, int) {})));
}

TEST(EventTest, ChangesDuringARaise) {
  Event<> e;
  std::vector<std::string> calls;
  Connection second, self, added;
  e.Add([&] {
    calls.push_back("first");
    e.Remove(second);  // not called later in this raise
    added = e.Add([&] { calls.push_back("added"); });  // first called by the next raise
  });
  second = e.Add([&] { calls.push_back("second"); });
  self = e.Add([&] {
    calls.push_back("self");
    self.Disconnect();  // removing itself while it runs
  });
  e.Add([&] { calls.push_back("last"); });
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "last"}));
  EXPECT_EQ(e.Count(), 3);  // first, last, added

  calls.clear();
  added.Disconnect();
  e.Raise();  // the first listener adds one more "added" again
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "last"}));

  // RemoveAll in a raise: nobody after it is called, nothing added survives.
  Event<> f;
  calls.clear();
  f.Add([&] {
    calls.push_back("clear");
    f.RemoveAll();
    f.Add([&] { calls.push_back("late"); });
  });
  f.Add([&] { calls.push_back("after"); });
  f.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear"}));
  EXPECT_EQ(f.Count(), 1);
  f.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"clear", "late"}));
}

TEST(EventTest, TheEventOrItsOwnerMayDieDuringARaise) {
  auto e = std::make_unique<Event<int>>();
  int calls = 0;
  e->Add([&](int) {
    ++calls;
    e.reset();  // the owner destroys the event from inside a listener
  });
  e->Add([&](int v) { calls += v; });
  e->Raise(10);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(calls, 11);
}

TEST(EventTest, AScopedConnectionRemovesItsListenerWithItsOwner) {
  Event<> e;
  int calls = 0;
  {
    ScopedConnection c = e.Add([&] { ++calls; });
    e.Raise();
    EXPECT_TRUE(c.Connected());
  }
  e.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(e.Count(), 0);

  // The event dies first: the scoped connection reads disconnected and its
  // destruction is harmless.
  auto dying = std::make_unique<Event<>>();
  ScopedConnection late = dying->Add([] {});
  dying.reset();
  EXPECT_FALSE(late.Connected());

  // Moved or released connections keep exactly one owner.
  ScopedConnection a = e.Add([&] { ++calls; });
  ScopedConnection b = std::move(a);
  a = ScopedConnection();
  EXPECT_EQ(e.Count(), 1);
  Connection kept = b.Release();
  b.Reset();
  EXPECT_TRUE(kept.Connected());
}

TEST(EventTest, AListenerExceptionReachesTheCallerAndLeavesTheEventUsable) {
  Event<> e;
  std::vector<std::string> calls;
  Connection thrower = e.Add([&] {
    calls.push_back("throw");
    e.Add([&] { calls.push_back("added"); });
    throw std::runtime_error("listener");
  });
  e.Add([&] { calls.push_back("after"); });
  EXPECT_THROW(e.Raise(), std::runtime_error);
  thrower.Disconnect();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"throw", "after", "added"}));
}

class OwnedListenerTest : public testing::HostFixture {};

class Part : public Component {};

TEST_F(OwnedListenerTest, AListenerIsDroppedWithItsOwner) {
  Event<int> e;
  std::vector<std::string> calls;
  GameObject& object = GameObject::Create("Owner");
  Part& part = GameObject::Create("Part").AddComponent<Part>();
  Connection byObject = e.Add(object, [&](int n) { calls.push_back("object" + std::to_string(n)); });
  Connection byPart = e.Add(part, [&](int n) { calls.push_back("part" + std::to_string(n)); });
  Connection free = e.Add([&](int n) { calls.push_back("free" + std::to_string(n)); });
  e.Raise(1);

  // Destroy waits for the end of the frame; until then the owner still counts.
  Object::Destroy(object);
  e.Raise(2);
  Host::Step(0.02f);
  EXPECT_FALSE(byObject.Connected());
  EXPECT_EQ(e.Count(), 2);
  e.Raise(3);
  // A component owner goes on its own, its object staying.
  Object::DestroyImmediate(part);
  EXPECT_FALSE(byPart.Connected());
  EXPECT_TRUE(free.Connected());
  e.Raise(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"object1", "part1", "free1", "object2", "part2", "free2", "part3",
                                             "free3", "free4"}));
  EXPECT_EQ(e.Count(), 1);
  // Removing a dropped listener is harmless.
  EXPECT_FALSE(e.Remove(byObject));
  byPart.Disconnect();
  EXPECT_EQ(e.Count(), 1);
}

TEST_F(OwnedListenerTest, AnOwnerDestroyedDuringARaiseIsNotCalledLaterInIt) {
  Event<> e;
  std::vector<std::string> calls;
  Ref<GameObject> owner(GameObject::Create("Owner"));
  e.Add([&] {
    calls.push_back("killer");
    Object::DestroyImmediate(owner);
  });
  e.Add(*owner, [&] { calls.push_back("owned"); });
  // Added during the raise by a listener whose owner then dies: never called.
  Ref<GameObject> late(GameObject::Create("Late"));
  e.Add([&] {
    calls.push_back("adder");
    if (late) {
      e.Add(*late, [&] { calls.push_back("late"); });
      Object::DestroyImmediate(late);
    }
  });
  e.Raise();
  e.Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"killer", "adder", "killer", "adder"}));
  EXPECT_EQ(e.Count(), 2);
}

TEST_F(OwnedListenerTest, AnEventNeverRaisedDoesNotKeepDeadOwnersListeners) {
  Event<> e;
  auto held = std::make_shared<int>(0);
  for (int i = 0; i < 3; ++i) {
    GameObject& owner = GameObject::Create("Owner");
    e.Add(owner, [held] { ++*held; });
    Object::DestroyImmediate(owner);
  }
  e.Add([] {});
  // Each addition swept away the listeners of dead owners, with what they held.
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_EQ(e.Count(), 1);
}

}  // namespace
}  // namespace host
