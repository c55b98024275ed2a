/*
 * Checks the scene's item registry, pause handling, start order, global instance and final locks
 * against a simulated host. The fixture gives each test a fresh scene with the default tag, and
 * items enter it by being loaded. Tests that depend on Start, Update or delayed destruction step
 * the host by a frame; the others see their results at once. Several scenes may exist in one test,
 * told apart by their tags.
 */
#include "framework/common/scene.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/data/application.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using Kestav::GameCore::InvalidOperationError;

class SceneTest : public host::testing::HostFixture {
 protected:
  // Hands the game's reset registration to the host fixture.
  SceneTest() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    scene = &MakeScene("main", Scene::DefaultTag);
  }
  // The tag is on the object before the component is added, so the scene has it from its first
  // hook on.
  static Scene& MakeScene(const char* name, const char* tag) {
    host::GameObject& go = host::GameObject::Create(name);
    go.SetTag(tag);
    Scene& s = go.AddComponent<Scene>();
    s.xFollowPause = false;
    return s;
  }
  // Loading the item is what enters it; no frame has to pass, and items get identifiers in the
  // order of these calls.
  Item& Entered(const std::string& name) {
    Item& item = host::GameObject::Create(name).AddComponent<Item>();
    item.LoadComponent();
    return item;
  }
  Scene* scene = nullptr;
};

TEST_F(SceneTest, RegistryStaysDenseAndGrows) {
  EXPECT_EQ(scene->ItemsBySceneID().size(), 10u);
  std::vector<Item*> items;
  for (int i = 0; i < 32; ++i) {
    items.push_back(&Entered("i" + std::to_string(i)));
    // At i = 10 the eleventh item no longer fits in 10 places: (11 * 150 + 1500) / 100 = 31. The
    // 32nd overflows those and gives 63.
    if (i == 10) {
      EXPECT_EQ(scene->ItemsBySceneID().size(), 31u);
    }
  }
  EXPECT_EQ(scene->ItemsBySceneID().size(), 63u);
  items[0]->ExitFromScene();
  // The highest entry filled the gap at 0, so the last item now comes first in GetItemsOf too.
  EXPECT_EQ(items[31]->GetSceneID(), 0);
  EXPECT_EQ(items[0]->GetSceneID(), -1);
  EXPECT_EQ(scene->ItemsNumber(), 31);
  EXPECT_EQ(scene->GetItemsOf<Item>().front(), items[31]);
}

// The three entries at 0, 1 and 2 leave in different ways while the walk goes down from 2. Each
// must lower the count, or ExitAllItems would not end.
TEST_F(SceneTest, ExitAllItemsDropsGoneAndShutDownItems) {
  Item& a = Entered("a");
  Item& b = Entered("b");
  Item& c = Entered("c");
  c.DestroyComponent();                  // shut down while entered: -2
  host::Object::DestroyImmediate(b.gameObject());  // gone without exit
  host::testing::LogCapture log;
  scene->ExitAllItems();
  EXPECT_EQ(scene->ItemsNumber(), 0);
  EXPECT_EQ(a.GetSceneID(), -1);
  // The exit must not replace the destroying mark with the out-of-scene value that a received.
  EXPECT_EQ(c.GetSceneID(), Item::_sceneID_Destroying);
}

// The item is not loaded first: EnterItemAsChild alone brings it in. The parent's name is the
// scene's name "main" with "-items" added by BuildItems.
TEST_F(SceneTest, EnterItemAsChildMovesUnderTheItemsObject) {
  Item& a = host::GameObject::Create("a").AddComponent<Item>();
  scene->EnterItemAsChild(&a);
  EXPECT_EQ(a.GetScene(), scene);
  EXPECT_EQ(a.transform().parent()->gameObject().name(), "main-items");
  scene->ExitItem(&a);
  EXPECT_EQ(a.GetScene(), nullptr);
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(SceneTest, OnlyAChangeOfTheCombinedPauseTouchesTime) {
  scene->SetTimeScale(0.5f);
  Item& item = Entered("i");
  scene->PauseByItem(&item);
  EXPECT_TRUE(scene->IsPaused());
  EXPECT_EQ(scene->PauseCounter(), 1);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);

  // A focus loss or host pause that begins while an item pause holds leaves
  // the combined state paused, so time keeps running.
  host::Host::Focus(false);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);
  host::Host::Pause(true);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);
  // The item's cause ends, but host pause and lost focus still hold, so the combined state does
  // not flip and the scale is not refreshed.
  scene->UnpauseByItem(&item);
  EXPECT_TRUE(scene->IsPaused());
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);
  host::Host::Pause(false);
  host::Host::Focus(true);
  EXPECT_FALSE(scene->IsPaused());
  // The three overlapping causes made one unbroken pause, so the counter rose once.
  EXPECT_EQ(scene->PauseCounter(), 1);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);

  // A focus loss on an unpaused scene stops time; an item pause taken and
  // the focus back meanwhile keep it stopped until the last cause ends.
  host::Host::Focus(false);
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.0f);
  EXPECT_EQ(scene->PauseCounter(), 2);
  scene->PauseByItem(&item);
  host::Host::Focus(true);
  EXPECT_TRUE(scene->IsPaused());
  // Regained focus leaves the item's pause in force; without a flip nothing rewrites the 0 until
  // the item unpauses.
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.0f);
  scene->UnpauseByItem(&item);
  EXPECT_FALSE(scene->IsPaused());
  EXPECT_FLOAT_EQ(host::Time::TimeScale(), 0.5f);
  try {
    // Both item pauses have been given back, so this call takes the count below zero.
    scene->UnpauseByItem(&item);
    ADD_FAILURE();
  } catch (const InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Too many pauses!");
  }
}

TEST_F(SceneTest, StartHooksRunOnceOnTheFirstFrame) {
  struct Counting : Scene {
    std::vector<std::string> calls;
    void OnSceneIsBeginingOnStart() override { calls.push_back("begin"); }
    void OnSceneIsLoadingOnStart() override { calls.push_back("load"); }
    // Records "?" if the started flag were set only after this hook, so the list below also checks
    // that order.
    void OnSceneIsStarted() override { calls.push_back(IsStarted() ? "started" : "?"); }
    void OnSceneIsUpdating() override { calls.push_back("update"); }
  };
  Counting& s = host::GameObject::Create("c").AddComponent<Counting>();
  s.xFollowPause = false;
  host::Host::Step(0.1f);
  host::Host::Step(0.1f);
  // The first step runs the start hooks and an update in the same frame; the second adds only an
  // update.
  EXPECT_EQ(s.calls, (std::vector<std::string>{"begin", "load", "started", "update", "update"}));
}

TEST_F(SceneTest, CreationAwakesSleepingLoadables) {
  host::GameObject& root = host::GameObject::Create("s");
  // The root stays inactive during the setup, so the scene awakes only at the last SetActive, when
  // the child and its item are in place.
  root.SetActive(false);
  host::GameObject& child = host::GameObject::Create("child");
  child.transform().SetParent(&root.transform());
  // The child is inactive in its own right, so activating the root is not enough: Scene::Awake has
  // to activate it.
  child.SetActive(false);
  Item& item = child.AddComponent<Item>();
  root.AddComponent<Scene>().xFollowPause = false;
  root.SetActive(true);
  EXPECT_EQ(item.LoadingState(), LoadableComponent::LoadingStates::LoadAndStart);
}

TEST_F(SceneTest, DuplicateGlobalSceneDestroysItself) {
  Scene& first = MakeScene("g1", Scene::GlobalSceneTag);
  // The global scene is settled in Start, so the first scene needs this frame to register before
  // the second exists.
  host::Host::Step(0.1f);
  EXPECT_EQ(Scene::GlobalScene(), &first);
  Scene& second = MakeScene("g2", Scene::GlobalSceneTag);
  // A reference reads as empty once its object is destroyed, which lets the test ask about the
  // scene afterwards.
  host::Ref<Scene> secondRef(&second);
  host::Host::Step(0.1f);
  EXPECT_FALSE(secondRef);  // it destroyed itself at its start
  EXPECT_EQ(Scene::GlobalScene(), &first);
  EXPECT_FALSE(first.IsDestroyed());
}

TEST_F(SceneTest, AfterDestructionItemOperationsRefuse) {
  Item& a = Entered("a");
  scene->DestroyItems();
  EXPECT_EQ(a.GetScene(), nullptr);
  // The operating lock refuses the call before the item's scene is looked at; a itself still
  // exists, having only been exited.
  EXPECT_THROW(scene->ExitItem(&a), InvalidOperationError);
}

TEST_F(SceneTest, DestroyAllItemsDestroysTheirObjects) {
  host::Ref<Item> a(&Entered("a"));
  host::Ref<Item> b(&Entered("b"));
  scene->DestroyAllItems();
  EXPECT_EQ(scene->ItemsNumber(), 0);
  // The destroyed objects are checked only after a frame, while the registry is already empty
  // before it.
  host::Host::Step(0.1f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // The registry is empty, yet the second call throws: the lock set by the first is permanent.
  EXPECT_THROW(scene->DestroyAllItems(), InvalidOperationError);
}

}  // namespace
}  // namespace Zelvo::Common
