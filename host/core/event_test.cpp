#include "host/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace host
