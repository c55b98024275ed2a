/*
 * Checks the session's state machine and its handling of items: loading, naming, copying from
 * templates, locked removal and updates. The fixture supplies a session with holders for
 * predefined items and sources, and the traced types write their hooks into one shared list that
 * the tests compare in order. Most item tests add their items first and then request Loading,
 * since that is when the session takes them in. Loading and Starting are requests that run on to a
 * later state within the same call, so the tests check where the chain ends.
 */
#include "framework/session/session.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/session_test_fixture.h"
#include "host/core/host.h"
#include "host/testing/log_capture.h"

namespace Zelvo::Session {
namespace {

using testing::OtherItem;
using testing::SessionFixture;
using testing::Trace;
using testing::TraceItem;
using testing::TraceSession;
using States = Session::States;

using SessionTest = SessionFixture;

// A path names requests, not the states reached: Loading runs on to Loaded and Starting to
// Inactive, so the "last" text differs from the last request. In the second row, for example,
// Loading is asked for twice and the refusal reports Loaded.
TEST_F(SessionTest, RefusedStatesWarnAndChangeNothing) {
  struct Case {
    std::vector<States> path;  // requested first, each allowed
    States request;
    const char* last;
    const char* requested;
  };
  const std::vector<Case> cases = {
      {{}, States::Active, "Initializing", "Active"},
      {{States::Loading}, States::Loading, "Loaded", "Loading"},
      {{States::Loading}, States::Active, "Loaded", "Active"},
      {{States::Loading}, States::Initializing, "Loaded", "Initializing"},
      {{States::Loading, States::Starting}, States::Started, "Inactive", "Started"},
      {{States::Loading, States::Starting, States::Active}, States::Loaded, "Active", "Loaded"},
  };
  for (const Case& c : cases) {
    host::GameObject& go = host::GameObject::Create("S");
    auto& s = go.AddComponent<TraceSession>();
    for (States step : c.path) s.SetState(step);
    const States before = s.CurrentState();
    // Opened after the path has been walked, so the single expected entry can only come from the
    // refused request.
    host::testing::LogCapture log;
    s.SetState(c.request);
    EXPECT_EQ(s.CurrentState(), before) << c.requested;
    ASSERT_EQ(log.Entries().size(), 1u) << c.requested;
    EXPECT_EQ(log.Entries()[0].type, host::LogType::Warning);
    // The qualified call picks the base object's text even if a derived class has its own
    // ToString, matching what the warning prints.
    EXPECT_EQ(log.Entries()[0].text, "It tried to set a new state for session but it's not available at now:" +
                                         s.host::Object::ToString() + ", last state:" + c.last +
                                         ", new state:" + c.requested);
  }
}

// Pins the order between items and session. An item is told inactive and then loaded before the
// session reports loaded; on starting, the session's started hook runs before the items' one, but
// items go inactive before the session does. The object stays switched off until Active is
// requested.
TEST_F(SessionTest, LoadingRunsOnToLoadedAndStartingRunsOnToInactive) {
  AddItem("a", predefined);
  session->SetState(States::Loading);
  EXPECT_EQ(session->CurrentState(), States::Loaded);
  EXPECT_FALSE(session->gameObject().activeSelf());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"session:loading", "inactive:a", "loaded:a", "session:loaded"}));
  Trace().clear();
  session->SetState(States::Starting);
  EXPECT_EQ(session->CurrentState(), States::Inactive);
  EXPECT_FALSE(session->gameObject().activeSelf());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"session:starting", "session:started", "started:a", "inactive:a",
                                               "session:inactive"}));
  Trace().clear();
  session->SetState(States::Active);
  EXPECT_TRUE(session->gameObject().activeSelf());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"active:a", "session:active"}));
  EXPECT_EQ(session->Name, "World");
}

// Started would normally run on to Inactive. The hook asks for Active while Started is being
// handled, and the trace has no "session:inactive", so the outer chain must notice the change and
// stop instead of overwriting the newer state.
TEST_F(SessionTest, AHookRequestingAnotherStateEndsTheChain) {
  session->RequestOnStarted = States::Active;
  session->SetState(States::Loading);
  session->SetState(States::Starting);
  EXPECT_EQ(session->CurrentState(), States::Active);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"session:loading", "session:loaded", "session:starting",
                                               "session:started", "session:active"}));
}

TEST_F(SessionTest, SourcesPredefinedItemsAndNames) {
  host::testing::LogCapture log;
  Source("tree");
  AddItem("stray", sources);  // not a template: skipped with a warning
  AddItem("rock", predefined);
  // Names are unique across item types: this item has another type than the first "rock" and is
  // renamed all the same. The first holds unique index 1, so the second becomes "rock-2".
  AddItem<OtherItem>("rock", predefined);
  session->SetState(States::Loading);
  EXPECT_EQ(log.Count("Session: LoadItemsAsSourcesAsTemplate: a non-template item found among the sources: stray"), 1);
  ASSERT_NE(session->GetItemSource("tree"), nullptr);
  EXPECT_FALSE(session->GetItemSource("tree")->gameObject().activeSelf());
  SessionItem* first = session->GetItem("rock");
  ASSERT_NE(first, nullptr);
  // The second "rock" got the next unique index appended, on its object too.
  SessionItem* second = session->GetItem("rock-2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "rock-2");
  EXPECT_EQ(first->GetUniqueIndexIfAny(), 1);
  EXPECT_TRUE(first->IsPredefinedOnSession());
  // The name and the type must both match. "rock" belongs to the other type, and the lookup does
  // not fall back to the renamed item.
  EXPECT_EQ(session->GetItem<OtherItem>("rock"), nullptr);
  EXPECT_EQ(session->GetItem<OtherItem>(), second);
  EXPECT_EQ(session->GetItem(""), nullptr);
  // Only the two rocks count as items; the source and the skipped stray are kept out.
  EXPECT_EQ(session->GetItemsSnapshot().size(), 2u);
}

TEST_F(SessionTest, TemplateCopiesTakeTheTemplateNameAndLandUnderTheHolder) {
  TraceItem& tree = Source("tree");
  // A template nested in a template. Loading a copy of the tree also brings in its leaf, which is
  // then found by name as an item of its own.
  AddItem("leaf", &tree.gameObject(), true);
  session->SetState(States::Loading);
  auto* copy = session->LoadItem<TraceItem>(&tree);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &tree);
  EXPECT_EQ(copy->gameObject().name(), "tree");
  EXPECT_EQ(copy->transform().parent(), &session->transform());
  EXPECT_FALSE(copy->IsTemplateOrSource);
  EXPECT_TRUE(copy->gameObject().activeSelf());
  EXPECT_EQ(copy->GetSession(), session);
  EXPECT_NE(session->GetItem("leaf"), nullptr);
  auto* again = session->LoadItem<TraceItem>(&tree);
  ASSERT_NE(again, nullptr);
  // The first copy could keep the plain name because the source itself does not occupy it. The
  // suffix is read from the item, so the test does not depend on how many indexes the copies and
  // their leaves have used.
  EXPECT_EQ(again->Name, "tree-" + std::to_string(again->GetUniqueIndexIfAny()));
  // The copy caught up with the loaded session.
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "loaded:tree"), Trace().end());
}

// Stricter than the sources holder, where a stray non-template is skipped with a warning: inside a
// template it raises a logic_error. The message is caught and read because it must name both the
// stray and the template around it.
TEST_F(SessionTest, ANonTemplateInsideATemplateIsAnError) {
  TraceItem& tree = AddItem("tree", nullptr, true);
  AddItem("stray", &tree.gameObject(), false);
  session->SetState(States::Loading);
  try {
    session->LoadItemAsSourceOrTemplate(&tree);
    FAIL() << "no error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("stray"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("tree"), std::string::npos);
  }
}

// Sources, unlike items, may share a name. Both "b" entries stay in the listing, and a lookup by
// name gives the first in order.
TEST_F(SessionTest, SourceListingsAndSingleNames) {
  TraceItem& a = Source("a");
  TraceItem& b1 = Source("b");
  TraceItem& b2 = Source("b");
  session->SetState(States::Loading);
  EXPECT_EQ(session->GetItemSources(), (std::vector<SessionItem*>{&a, &b1, &b2}));
  EXPECT_EQ(session->GetItemSource(""), &a);
  EXPECT_EQ(session->GetItemSource("b"), &b1);
  EXPECT_EQ(session->GetItemSource<OtherItem>("b"), nullptr);

  std::vector<SessionItem*> distinct{&a, &b1};
  std::vector<SessionItem*> single;
  // Compares addresses, not contents: a list without repeated names comes back as the very same
  // list, and the second argument is used only when something has to be dropped. The result refers
  // to one of the caller's two lists, so it lives no longer than they do.
  EXPECT_EQ(&Session::GetItemsSingle(&distinct, single), &distinct);
  std::vector<SessionItem*> repeated{&b1, &a, &b2};
  EXPECT_EQ(&Session::GetItemsSingle(&repeated, single), &single);
  // From b1, a, b2 the later "b" is dropped and the order of the rest is kept.
  EXPECT_EQ(single, (std::vector<SessionItem*>{&b1, &a}));
}

// Locks nest. Two locks put the depth at 2; the first unlock leaves 1, so the item can still be
// found, and the second reaches 0, where the waiting removal is carried out and the item's removed
// hook runs.
TEST_F(SessionTest, ARemovalInAPassWaitsForTheOutermostUnlock) {
  TraceItem& a = AddItem("a", predefined);
  session->SetState(States::Loading);
  session->LockItems();
  session->LockItems();
  session->RemoveItem(&a);
  session->UnlockItems();
  EXPECT_EQ(session->GetItem("a"), &a);
  session->UnlockItems();
  EXPECT_EQ(session->GetItem("a"), nullptr);
  EXPECT_EQ(session->LockDepth(), 0);
  EXPECT_EQ(Trace().back(), "removed:a");
}

// The removal is requested inside the item's own started hook, while the session is walking its
// items. The walk still reaches b, and a is taken out before the next walk, so a gets no inactive
// call.
TEST_F(SessionTest, AnItemRemovingItselfInAPassIsStillVisitedThenGone) {
  TraceItem& a = AddItem("a", predefined);
  AddItem("b", predefined);
  a.IsRemovingSelfWhenStarted = true;
  session->SetState(States::Loading);
  Trace().clear();
  session->SetState(States::Starting);
  EXPECT_EQ(session->GetItem("a"), nullptr);
  EXPECT_NE(session->GetItem("b"), nullptr);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"session:starting", "session:started", "started:a", "started:b",
                                               "removed:a", "inactive:b", "session:inactive"}));
  host::Host::Step(0.02f);
  EXPECT_EQ(session->GetItems().size(), 1u);
}

TEST_F(SessionTest, TenItemsGrowTheIterationArrayTo22) {
  for (int i = 0; i < 10; ++i) AddItem("i" + std::to_string(i), predefined);
  session->SetState(States::Loading);
  // Pins the exact capacity, not just room for ten, so a change in how the array grows fails here
  // even when every item still loads.
  EXPECT_EQ(session->IteratingCapacity(), 22u);
}

TEST_F(SessionTest, UpdatesGoOnlyToUpdatingItemsOfAnActiveSession) {
  TraceItem& a = AddItem("a", predefined);
  AddItem("b", predefined);
  session->SetState(States::Loading);
  // Set while the session is only loaded: the wish is kept through Starting and Active but has no
  // effect until then. Item b never asks, so it must not appear in the trace.
  a.SetIsUpdatingInSession(true);
  Trace().clear();
  session->UpdateSession();  // loaded: nothing
  EXPECT_TRUE(Trace().empty());
  session->SetState(States::Starting);
  session->SetState(States::Active);
  Trace().clear();
  session->UpdateSession();
  // Two passes give one trace entry, since an item that declines a next update is left out until
  // it asks again.
  session->UpdateSession();  // the item answered no to a next update
  EXPECT_EQ(Trace(), (std::vector<std::string>{"updating:a"}));
}

}  // namespace
}  // namespace Zelvo::Session
