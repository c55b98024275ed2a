/*
 * Checks how items find, enter and leave scenes, how tracked references are counted and traced,
 * and how a container keeps its list and the parent links together. One fixture builds scenes and
 * items as bare objects, and a second adds a container with four items on top of it. Error cases
 * compare the full message text, so a changed wording in the code under test shows up here.
 */
#include "framework/common/item.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "framework/common/item_container.h"
#include "framework/common/scene.h"
#include "framework/toolkit/item_ref.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using Kestav::GameCore::InvalidOperationError;

class ItemTest : public host::testing::HostFixture {
 protected:
  ItemTest() : HostFixture(RegisterGameTestResets) {}
  static Scene& MakeScene(const char* name, const char* tag = Scene::DefaultTag) {
    host::GameObject& go = host::GameObject::Create(name);
    go.SetTag(tag);
    Scene& scene = go.AddComponent<Scene>();
    scene.xFollowPause = false;
    return scene;
  }
  // Only adds the component: the item enters no scene until a test loads it or calls an entry
  // method.
  static Item& MakeItem(const char* name, host::GameObject* parent = nullptr) {
    host::GameObject& go = host::GameObject::Create(name);
    if (parent) go.transform().SetParent(&parent->transform());
    return go.AddComponent<Item>();
  }
};

// Turns the expected error into its text. Other exception types pass through and fail the test,
// and a call that does not throw yields a text that no expected message matches.
template <class F>
std::string ErrorOf(F&& f) {
  try {
    f();
  } catch (const InvalidOperationError& e) {
    return e.what();
  }
  return "no error";
}

// below finds local through its parent although that scene lacks the default tag. loose is the
// first item to enter tagged, hence ID 0.
TEST_F(ItemTest, LoadingEntersTheNearestSceneElseTheTaggedOne) {
  Scene& tagged = MakeScene("main");
  Scene& local = MakeScene("local", "Untagged");
  Item& below = MakeItem("below", &local.gameObject());
  Item& loose = MakeItem("loose");
  loose.SetSceneTag("NoSuchTag");  // a tag nobody carries falls back
  below.LoadComponent();
  loose.LoadComponent();
  EXPECT_EQ(below.GetScene(), &local);
  EXPECT_EQ(loose.GetScene(), &tagged);
  EXPECT_EQ(loose.GetSceneID(), 0);
  EXPECT_EQ(loose.referenceCounter, 1);
}

TEST_F(ItemTest, NoReachableSceneIsNoError) {
  Item& item = MakeItem("i");
  item.LoadComponent();
  // Scene() tries to enter once more here, and finding nothing gives null instead of an error.
  EXPECT_EQ(item.Scene(), nullptr);
  EXPECT_EQ(item.GetSceneID(), Item::_sceneID_OutOfScene);
}

TEST_F(ItemTest, MisuseMessages) {
  MakeScene("main");
  host::GameObject& bare = host::GameObject::Create("bare");
  bare.SetTag("Bare");
  Item& item = MakeItem("i");
  item.SetSceneTag("Bare");
  EXPECT_EQ(ErrorOf([&] { item.EnterIntoScene(); }),
            "There is no Scene component in the object with tag:Bare, Item:i (Item)");
  item.SetSceneTag("");
  item.EnterIntoScene();
  EXPECT_EQ(ErrorOf([&] { item.SetSceneTag("x"); }), "Tag of Scene cant be changed while this Item is entered:i (Item)");
  // The checks further down need this exit too: with a scene still set, EnterIntoScene would
  // return before it looks at the ID.
  item.ExitFromScene();
  item.SetSceneTag("");
  EXPECT_EQ(item.SeekSceneTag(), "Scene");

  item.DestroyComponent();
  EXPECT_EQ(item.GetSceneID(), Item::_sceneID_Destroying);
  EXPECT_EQ(ErrorOf([&] { item.OnSceneIDHasBeenChanged(3); }),
            "This Item is under destroying process, its Scene ID mustn't be modified:i (Item)");
  EXPECT_EQ(item.GetSceneID(), Item::_sceneID_Destroying);
  EXPECT_EQ(ErrorOf([&] { item.EnterIntoScene(); }),
            "This Item is under destroying process, it removed from Scene so could not seek a new Scene:i (Item)");
  // A plain Item is no IDestroyableItem, so this call throws and the next one answers false.
  EXPECT_EQ(ErrorOf([&] { item.DestroyIt(); }), "Can't be destroyed:i (Item)");
  EXPECT_FALSE(item.OnItemWillBeDestroyed());
}

TEST_F(ItemTest, ReferencesCountAndRaiseBelowTwo) {
  MakeScene("main");
  Item& a = MakeItem("a");
  Item& b = MakeItem("b");
  a.LoadComponent();
  b.LoadComponent();
  // This reference was never counted, so the counter is at its resting value of 1 and must stay
  // there after the throw.
  EXPECT_EQ(ErrorOf([&] { a.OnItemIsNotReferenced(ItemRef<Item>()); }), "Item has no more references:a (Item)");
  EXPECT_EQ(a.referenceCounter, 1);
  {
    ItemRef<Item> ref(&a);
    EXPECT_EQ(a.referenceCounter, 2);
    ref.Set(&b);  // the old item is told first
    EXPECT_EQ(a.referenceCounter, 1);
    EXPECT_EQ(b.referenceCounter, 2);
    // A copy counts as a reference of its own, so b goes from 2 to 3, and back to 1 when both die.
    ItemRef<Item> copy = ref;
    EXPECT_EQ(b.referenceCounter, 3);
  }
  EXPECT_EQ(b.referenceCounter, 1);  // dropped refs release their item
}

TEST_F(ItemTest, TracingKeepsListsAndDeletedTraces) {
  Scene& scene = MakeScene("main");
  // Has to come before loading, because the lists are created while the item enters the scene.
  scene.SetxIsTracingReferencesByStackTrace(true);
  if (host::Application::IsReleaseBuild()) GTEST_SKIP() << "release builds never trace";
  Item& a = MakeItem("a");
  a.LoadComponent();
  ASSERT_TRUE(a.references && a.stackTracesOfDeletedReferences);
  {
    ItemRef<Item> ref(&a);
    EXPECT_EQ(a.references->size(), 1u);
    EXPECT_FALSE(ref.GetStackTraceToReferenced().empty());
  }
  // Dropping the reference erased its entry and wrote its trace to slot 0, moving the index to 1.
  EXPECT_TRUE(a.references->empty());
  EXPECT_EQ(a.stackTracesIndexOfDeletedReferences, 1);
  EXPECT_FALSE((*a.stackTracesOfDeletedReferences)[0].empty());
}

// Starts each test with an empty container and four loose items, a to d, that have entered no
// scene; membership does not need one.
class ContainerTest : public ItemTest {
 protected:
  void SetUp() override {
    ItemTest::SetUp();
    container = &host::GameObject::Create("box").AddComponent<ItemContainer>();
    for (const char* name : {"a", "b", "c", "d"}) items.push_back(&MakeItem(name));
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (Item* item : container->GetItemsOf<Item>()) names.push_back(item->name());
    return names;
  }
  ItemContainer* container = nullptr;
  std::vector<Item*> items;
};

TEST_F(ContainerTest, MembershipIsParenting) {
  for (int i = 0; i < 3; ++i) container->AddItem(*items[i]);
  EXPECT_EQ(items[0]->Container(), container);
  EXPECT_EQ(items[0]->transform().parent(), &container->transform());
  container->RemoveItem(*items[0]);
  EXPECT_EQ(Names(), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(items[0]->transform().parent(), nullptr);
  EXPECT_EQ(ErrorOf([&] { container->RemoveItem(*items[0]); }),
            "The item was not under this container:box (ItemContainer), item:a (Item)");
  container->AddItem(*items[2]);  // moves to the end
  EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c"}));
  items[3]->SetContainer(container);
  container->RemoveAllItems();
  EXPECT_FALSE(container->HasItems());
  EXPECT_EQ(items[3]->transform().parent(), nullptr);
}

TEST_F(ContainerTest, BuffersAreReusedOrGrown) {
  for (Item* item : items) container->AddItem(*item);
  int length = -1;
  std::vector<Item*> exact = container->GetItems(length, std::nullopt);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(exact.size(), 4u);
  // Two entries are too few for four items, so a new buffer of (4 * 125 + 625) / 100 = 11 is made.
  std::vector<Item*> grown = container->GetItems(length, std::vector<Item*>(2));
  EXPECT_EQ(grown.size(), 11u);
  std::vector<Item*> big(20, items[0]);
  const Item* const* storage = big.data();
  std::vector<Item*> reused = container->GetItems(length, std::move(big));
  EXPECT_EQ(reused.data(), storage);
  EXPECT_EQ(reused[4], items[0]);  // entries behind length keep their values

  const std::vector<Item*>& last = container->GetItemsLast(length);
  EXPECT_EQ(length, 4);
  EXPECT_EQ(last.size(), 11u);
  // Removal marks the cache stale. d, the last item, moves into slot 0, which the refreshed copy
  // shows through the same reference.
  container->RemoveItem(*items[0]);
  container->GetItemsLast(length);
  EXPECT_EQ(length, 3);
  EXPECT_EQ(last[0], items[3]);
}

TEST_F(ContainerTest, DestroyAllItemsDestroysEveryItem) {
  for (Item* item : items) container->AddItem(*item);
  std::vector<host::Ref<Item>> refs(items.begin(), items.end());
  container->DestroyAllItems();
  EXPECT_FALSE(container->HasItems());
  // The refs are checked only after a host step, so the test does not rely on Destroy taking
  // effect at once.
  host::Host::Step(0.1f);
  for (const auto& ref : refs) EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Zelvo::Common
