/*
 * Gives tests a ready-made session scene and a record of what the session framework calls on it.
 * TraceSession and TraceItem append to the one list returned by Trace(), so a test can compare a
 * single sequence in which session and item hooks are interleaved. SessionFixture registers the
 * reflected types, creates the world object with its session and holders, and offers helpers that
 * place sources, items and slices below them. The trace outlives a single fixture, so it is
 * cleared both before and after a test.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/common/common_types.h"
#include "framework/session/session.h"
#include "framework/session/session_item.h"
#include "framework/session/session_item_slice.h"
#include "framework/session/session_types.h"
#include "framework/visuals/visuals_types.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/data/type_registry.h"
#include "host/render/render_types.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Session::testing {

// The text of the logic error the call raises, else "no error".
template <class F>
std::string ErrorOf(F&& f) {
  // Only std::logic_error and types derived from it become text; another exception passes through
  // to the test framework.
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "no error";
}

// Hooks write their name (and the item's) into one shared trace.
inline std::vector<std::string>& Trace() {
  // A static local of an inline function is one object for the whole program, so hooks and tests
  // in different translation units see the same list.
  static std::vector<std::string> trace;
  return trace;
}

class TraceItem : public SessionItem {
 public:
  // Asked during the item's pass: removes this item from its session.
  bool IsRemovingSelfWhenStarted = false;

  void OnSessionIsLoaded() override { Trace().push_back("loaded:" + Name); }
  void OnSessionIsStarted() override {
    // The entry is written before the removal below, so "started:" comes ahead of a "removed:"
    // entry that the removal causes.
    Trace().push_back("started:" + Name);
    if (IsRemovingSelfWhenStarted) GetSession()->RemoveItem(this);
  }
  void OnSessionIsInactive() override { Trace().push_back("inactive:" + Name); }
  void OnSessionIsActive() override { Trace().push_back("active:" + Name); }
  void OnSessionIsUpdating() override { Trace().push_back("updating:" + Name); }
  void OnSessionItemIsRemoved() override {
    Trace().push_back("removed:" + Name);
    // Unlike the other hooks here, this one passes the call on to the base class after tracing it.
    SessionItem::OnSessionItemIsRemoved();
  }
};

// A second kind, to see typed lookups skip the first one.
class OtherItem : public SessionItem {};

class TestSlice : public SessionItemSlice {};

class TestContent : public SessionItemContent {};

class TraceSession : public Session {
 public:
  // A state the named hook requests when it runs.
  States RequestOnStarting = States::Initializing;
  // Initializing doubles as "no request", so a test cannot use these two fields to ask for that
  // state itself.
  States RequestOnStarted = States::Initializing;

  void OnSessionIsLoading() override { Trace().push_back("session:loading"); }
  void OnSessionIsLoadedAndPreparedItems() override { Trace().push_back("session:loaded"); }
  void OnSessionIsStarting() override {
    Trace().push_back("session:starting");
    // The state is requested from inside the hook, which lets a test see how the session treats a
    // change made in the middle of its own start.
    if (RequestOnStarting != States::Initializing) SetState(RequestOnStarting);
  }
  void OnSessionIsStarted() override {
    Trace().push_back("session:started");
    if (RequestOnStarted != States::Initializing) SetState(RequestOnStarted);
  }
  void OnSessionIsInactive() override { Trace().push_back("session:inactive"); }
  void OnSessionIsActive() override { Trace().push_back("session:active"); }

  // Reports the container's size(), not its reserved storage.
  std::size_t IteratingCapacity() const { return itemsIterating.size(); }
  int LockDepth() const { return itemsLockingCounter; }
  const std::vector<host::Ref<SessionItemSlice>>& MapCell(int x, int y) const { return GetSlicesMapCell(x, y); }
};

inline void RegisterSessionTestTypes() {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  host::RegisterRenderTypes(registry);
  Common::RegisterCommonTypes(registry);
  Visuals::RegisterVisualsTypes(registry);
  RegisterSessionTypes(registry);
  // The test kinds name their parents by text, such as "SessionItem", so they are reflected after
  // RegisterSessionTypes has registered those names.
  host::Reflect<TraceItem>(registry, "TraceItem", "SessionItem");
  host::Reflect<OtherItem>(registry, "OtherItem", "SessionItem");
  host::Reflect<TestSlice>(registry, "TestSlice", "SessionItemSlice");
  host::Reflect<TestContent>(registry, "TestContent", "SessionItemContent");
  host::Reflect<TraceSession>(registry, "TraceSession", "Session");
}

// A session object with a holder of sources and one of items and slices
// placed in advance, both below it.
class SessionFixture : public host::testing::SceneFixture {
 protected:
  SessionFixture() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterSessionTestTypes();
    Trace().clear();
    host::GameObject& root = host::GameObject::Create("World");
    session = &root.AddComponent<TraceSession>();
    sources = &Child("Sources", &root);
    predefined = &Child("Predefined", &root);
    session->ItemsSources = sources;
    session->ItemsAndSlices = predefined;
  }
  void TearDown() override {
    Trace().clear();
    SceneFixture::TearDown();
  }

  static host::GameObject& Child(const std::string& name, host::GameObject* parent) {
    host::GameObject& go = host::GameObject::Create(name);
    if (parent) go.transform().SetParent(&parent->transform(), false);
    return go;
  }
  template <class T = TraceItem>
  T& AddItem(const std::string& name, host::GameObject* parent, bool isTemplate = false) {
    // The name goes to the game object; the component's own Name field is not set here.
    T& item = Child(name, parent).AddComponent<T>();
    item.IsTemplateOrSource = isTemplate;
    return item;
  }
  template <class T = TraceItem>
  T& Source(const std::string& name, host::Vector2 size = {1.0f, 1.0f}) {
    T& item = AddItem<T>(name, sources, true);
    item.Size = size;
    return item;
  }
  TestSlice& Slice(const std::string& name, const std::string& source, host::Vector2 pos = {0.0f, 0.0f},
                   host::GameObject* parent = nullptr) {
    // With no parent given, the slice goes below the predefined holder.
    TestSlice& slice = Child(name, parent ? parent : predefined).AddComponent<TestSlice>();
    slice.Source = source;
    slice.transform().SetPosition({pos.x, pos.y, 0.0f});
    return slice;
  }

  // Plain pointers that own nothing: SetUp fills them in, and they are meant for use only until
  // TearDown.
  TraceSession* session = nullptr;
  host::GameObject* sources = nullptr;
  host::GameObject* predefined = nullptr;
};

}  // namespace Zelvo::Session::testing
