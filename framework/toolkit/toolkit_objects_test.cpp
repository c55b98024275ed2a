/*
 * Exercises the scene-object and collection helpers by building small object trees, calling a
 * helper and checking names, parents, counters and references. The fixture prepares a scene and
 * registers the component types, and a derived fixture adds one fixed tree that the search tests
 * share. A loadable component that counts its own hooks shows when loading and shutdown ran.
 * Destruction is checked in two stages: detaching and shutdown right after the call, then the end
 * of the objects after a host step. Shuffles that are compared with each other are preceded by a
 * reseed, so that equal seeds can be expected to give equal orders.
 */
#include "framework/toolkit/toolkit_objects.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/common/item.h"
#include "framework/common/loadable_component.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/data/type_registry.h"
#include "host/testing/sample_components.h"
#include "host/testing/scene_fixture.h"
#include "host/ui/rect_transform.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

namespace TK = Toolkit;
using host::GameObject;
using host::Transform;
using host::Vector3;
using host::testing::Other;
using host::testing::Sample;
using States = LoadableComponent::LoadingStates;

// Counts its life-cycle steps and keeps the order in which shutdowns ran.
class Loadable : public LoadableComponent {
 public:
  // Counted per instance, so a source and its clone can be told apart: loading the clone must
  // leave the source's count at 0.
  int loads = 0;
  int shutdowns = 0;
  // Shared by all instances and not owned. A test points it at a local vector to record the order
  // across objects; while it is null nothing is recorded.
  static inline std::vector<std::string>* shutdownOrder = nullptr;

 protected:
  void OnComponentIsLoading() override { ++loads; }
  // Records the object's name rather than the component, so an expected order reads as a list of
  // tree nodes.
  void OnComponentIsDestroying() override {
    ++shutdowns;
    if (shutdownOrder) shutdownOrder->push_back(name());
  }
};

class ToolkitObjectsTest : public host::testing::SceneFixture {
 protected:
  ToolkitObjectsTest() : SceneFixture(RegisterGameTestResets) {}
  // The base set-up runs first. The types are registered because GetCopyOf works through the type
  // registry and returns null for a class that is not in it.
  void SetUp() override {
    SceneFixture::SetUp();
    host::testing::RegisterSampleTypes(host::TypeRegistry::Main());
    host::Reflect<Loadable>(host::TypeRegistry::Main(), "Loadable", "Component");
  }
  // The recording vector is a local of the test body and is already gone here. The pointer is
  // cleared before the base tear-down so that a shutdown run from there cannot write into it.
  void TearDown() override {
    Loadable::shutdownOrder = nullptr;
    SceneFixture::TearDown();
  }

  // Without a parent the object stays where Create puts it. With one it is attached by its local
  // placement, so a position set later counts relative to that parent.
  static GameObject& Make(const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = GameObject::Create(name);
    if (parent) o.transform().SetParent(&parent->transform(), false);
    return o;
  }
};

// ---- naming and cloning ----

TEST(ToolkitObjectsNaming, GetIndexedNameTable) {
  struct Case {
    const char* name;
    const char* indexing;
    const char* expected;
  };
  // The base ends at the first "(", and the text up to the next ")" must be an integer to count
  // on. "X (3) (Clone)" therefore reads 3 and gives 4, while "X (a) (5)" reads "a", which is no
  // integer, and falls back to 1. "X (-1)" gives -1 + 1 = 0, and 2147483647 must go on to
  // 2147483648 instead of wrapping at 32 bits.
  const Case cases[] = {
      {"Panel", "", "Panel (1)"},
      {"Panel (Clone)", "", "Panel (1)"},  // the host's fresh clone name
      {"X (3)", "", "X (4)"},
      {"X (3) (Clone)", "", "X (4)"},
      {"  Panel  ", "", "Panel (1)"},
      {"Panel", "x", "Panel (x)"},
      {"X (3)", "x", "X (x)"},
      {"X ( 7 )", "", "X (8)"},
      {"X (-1)", "", "X (0)"},
      {"X (", "", "X (1)"},
      {"X (a) (5)", "", "X (1)"},  // only the first brackets count
      {"X (2147483647)", "", "X (2147483648)"},
      {"", "x", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TK::GetIndexedName(c.name, c.indexing), c.expected) << '"' << c.name << '"';
  }
}

TEST_F(ToolkitObjectsTest, CloneNamesFollowTheIndexRule) {
  GameObject& panel = Make("Panel");
  GameObject* first = TK::Instantiate(&panel);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "Panel (1)");
  // Cloning a clone counts on from its name: "Panel (1)" has base "Panel" and n = 1, hence "Panel
  // (2)". The index comes from the source's name, not from a search for names already in use.
  EXPECT_EQ(TK::Instantiate(first)->name(), "Panel (2)");
  EXPECT_EQ(TK::Instantiate(&panel, nullptr, false, false, "x")->name(), "Panel (x)");
  EXPECT_EQ(TK::Instantiate(&panel, nullptr, false, true)->name(), "Panel");
  EXPECT_EQ(TK::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(ToolkitObjectsTest, ComponentCloneIsPlacedAndItsInactiveObjectAwoken) {
  GameObject& parent = Make("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  GameObject& source = Make("Card");
  source.AddComponent<Other>();
  // Two components of one class on the source make the place among them matter. Looking up the
  // clone's first Sample would give count 1 instead of 2.
  source.AddComponent<Sample>().count = 1;
  Sample& second = source.AddComponent<Sample>();
  second.count = 2;
  source.transform().SetLocalPosition({1, 0, 0});
  // With an inactive source the clone is inactive too, so its creation hooks can have run by the
  // checks below only through the brief activation; no host step takes place in this test.
  source.SetActive(false);

  // World placement is not kept here, so the local (1, 0, 0) carries over and the clone stands at
  // x = 10 + 1 = 11 in the world.
  Sample* clone = TK::Instantiate(&second, &parent.transform());
  ASSERT_NE(clone, nullptr);
  EXPECT_NE(clone, &second);
  EXPECT_EQ(clone->count, 2);  // the second Sample, not the first
  EXPECT_EQ(clone->name(), "Card (1)");
  EXPECT_EQ(clone->transform().parent(), &parent.transform());
  EXPECT_EQ(clone->transform().localPosition(), Vector3(1, 0, 0));
  EXPECT_FALSE(clone->gameObject().activeSelf());
  EXPECT_EQ(clone->awakeCalls, 1);  // its creation hooks ran at once

  // The same call keeping the world placement: x stays 1 in the world although the parent stands
  // at 10.
  Sample* kept = TK::Instantiate(&second, &parent.transform(), true);
  EXPECT_EQ(kept->transform().position(), Vector3(1, 0, 0));
  EXPECT_EQ(TK::Instantiate<Sample>(nullptr), nullptr);
}

TEST_F(ToolkitObjectsTest, InactiveSourceIsLoadedOnceAndEndsInactive) {
  GameObject& source = Make("Source");
  source.SetActive(false);
  Loadable& template_ = source.AddComponent<Loadable>();

  // Clones first, then activates the clone, loads it and makes it inactive again, all before the
  // call returns. That is why the Ready state can be checked without a host step.
  Loadable* clone = TK::InstantiateAndLoad(&template_);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->loads, 1);
  EXPECT_EQ(clone->LoadingState(), States::Ready);
  EXPECT_FALSE(clone->gameObject().activeSelf());
  // The step gives the host a chance to load the clone by itself; the count must stay at 1.
  host::Host::Step(0.1f);
  EXPECT_EQ(clone->loads, 1);
  EXPECT_EQ(template_.loads, 0);

  // When the game is not playing, InstantiateAndLoad returns right after cloning. The naming rule
  // still applies, and the second clone is "Source (1)" again because the index derives from the
  // unchanged source name.
  host::Application::SetIsPlaying(false);
  Loadable* unloaded = TK::InstantiateAndLoad(&template_);
  EXPECT_EQ(unloaded->loads, 0);
  EXPECT_EQ(unloaded->name(), "Source (1)");
}

TEST_F(ToolkitObjectsTest, InstantiateIfNotInHierarchyReusesWhatIsAlreadyBelow) {
  GameObject& holder = Make("Holder");
  // Two levels below the holder, because being below it counts at any depth and not just for
  // direct children.
  GameObject& inner = Make("Inner", &Make("Mid", &holder));
  Loadable& below = inner.AddComponent<Loadable>();
  GameObject& outside = Make("Outside");
  Loadable& elsewhere = outside.AddComponent<Loadable>();

  EXPECT_EQ(TK::InstantiateIfNotInHiearachy(&below, &holder.transform()), &below);
  // A null parent sets no condition to meet, so the component itself comes back and no clone is
  // made.
  EXPECT_EQ(TK::InstantiateIfNotInHiearachy(&elsewhere, static_cast<Transform*>(nullptr)), &elsewhere);
  Loadable* clone = TK::InstantiateIfNotInHiearachy(&elsewhere, &holder.transform());
  ASSERT_NE(clone, &elsewhere);
  EXPECT_EQ(clone->transform().parent(), &holder.transform());

  // The loading variant must also handle a reused object that is inactive: it is activated for the
  // load and then given back its inactive state.
  inner.SetActive(false);
  EXPECT_EQ(TK::InstantiateIfNotInHiearachyAndLoad(&below, &holder.transform()), &below);
  EXPECT_EQ(below.loads, 1);
  EXPECT_FALSE(inner.activeSelf());
  // An object outside the holder takes the other branch, which clones and loads the clone, so the
  // count is checked on the clone.
  Loadable* loadedClone = TK::InstantiateIfNotInHiearachyAndLoad(&elsewhere, &holder.transform());
  EXPECT_NE(loadedClone, &elsewhere);
  EXPECT_EQ(loadedClone->loads, 1);
}

// ---- destroying ----

TEST_F(ToolkitObjectsTest, DestroyShutsDownTheWholeTreeAndDetachesAtOnce) {
  std::vector<std::string> order;
  Loadable::shutdownOrder = &order;
  GameObject& parent = Make("Parent");
  GameObject& target = Make("Target", &parent);
  target.AddComponent<Loadable>();
  // Carries no Loadable and is inactive, so the walk has to pass through a node with nothing to
  // shut down and still reach "Deep" below it.
  GameObject& hidden = Make("Hidden", &target);
  hidden.SetActive(false);
  Loadable& inHidden = Make("Deep", &hidden).AddComponent<Loadable>();
  Make("Sibling", &target).AddComponent<Loadable>();
  host::Ref<GameObject> ref(target);
  // The other reference is emptied by the assignment below, whatever the host does. This one is
  // left alone, so its becoming empty after the step shows that the host destroyed the tree.
  host::Ref<Loadable> deepRef(inHidden);

  // Destroy returns null, which clears the reference in the same statement.
  ref = TK::Destroy(ref.get());
  EXPECT_FALSE(ref);
  // The target's own component comes first, then its children depth-first: "Deep" lies under the
  // first child "Hidden" and so precedes "Sibling".
  EXPECT_EQ(order, (std::vector<std::string>{"Target", "Deep", "Sibling"}));
  // The component can still be read here because the host destroys the tree at the end of the
  // frame, which comes with the step below.
  EXPECT_EQ(inHidden.shutdowns, 1);
  EXPECT_EQ(parent.transform().childCount(), 0);
  host::Host::Step(0.1f);
  EXPECT_FALSE(deepRef);
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_EQ(TK::Destroy(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(ToolkitObjectsTest, DestroyComponentByKind) {
  GameObject& a = Make("A");
  host::Ref<GameObject> aRef(a);
  TK::DestroyComponent(&a.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_FALSE(a.activeSelf());  // the whole object, by Destroy

  GameObject& b = Make("B");
  Loadable& loadable = b.AddComponent<Loadable>();
  Other& other = b.AddComponent<Other>();
  host::Ref<Loadable> loadableRef(loadable);
  host::Ref<Other> otherRef(other);
  // A loadable component is shut down before the host destroys it, and the shutdown has run by the
  // time the call returns. The plain component below goes straight to the host.
  EXPECT_EQ(TK::DestroyComponent(&loadable), nullptr);
  EXPECT_EQ(loadable.shutdowns, 1);
  TK::DestroyComponent(&other);
  host::Host::Step(0.1f);
  EXPECT_FALSE(aRef);
  EXPECT_FALSE(loadableRef);
  EXPECT_FALSE(otherRef);
  EXPECT_TRUE(b.activeSelf());  // only the components went
  // Zero although the object still has its transform: the transform is not listed among the
  // components.
  EXPECT_EQ(b.GetComponents<host::Component>().size(), 0u);
}

TEST_F(ToolkitObjectsTest, DestroyChildrenKeepsTheObjectItself) {
  GameObject& root = Make("Root");
  // The root carries the searched type as well. The search starts at its children, so the root
  // must survive both calls.
  root.AddComponent<Other>();
  GameObject& plain = Make("Plain", &root);
  // Lies below an object without the searched type, so the walk has to go on down through "Plain"
  // and may remove just this branch, leaving "Keep" in place.
  GameObject& marked = Make("Marked", &plain);
  marked.AddComponent<Other>();
  GameObject& keep = Make("Keep", &plain);
  GameObject& hiddenMarked = Make("HiddenMarked", &root);
  hiddenMarked.AddComponent<Other>();
  hiddenMarked.SetActive(false);

  TK::DestroyChildren<Other>(&root);
  host::Host::Step(0.1f);
  ASSERT_NE(TK::FindChild(&root, "Plain/Keep"), nullptr);
  EXPECT_EQ(TK::FindChild(&root, "Plain/Marked"), nullptr);
  EXPECT_EQ(TK::FindChild(&root, "HiddenMarked"), nullptr);
  EXPECT_EQ(&keep.transform().root(), &root.transform());

  // Without a type argument the descendants go whatever components they have, so "Plain" and
  // "Keep", which the typed call spared, disappear too.
  TK::DestroyChildren(&root.transform());
  host::Host::Step(0.1f);
  EXPECT_EQ(root.transform().childCount(), 0);
  EXPECT_NE(root.GetComponent<Other>(), nullptr);
}

// ---- finding ----

// Root
//   a
//     x
//       bx
//   bb
//   b
//   " c "
class ToolkitFindTest : public ToolkitObjectsTest {
 protected:
  void SetUp() override {
    ToolkitObjectsTest::SetUp();
    root = &Make("Root");
    a = &Make("a", root);
    x = &Make("x", a);
    bx = &Make("bx", x);
    // Placed before "b", so a search that took the first name starting with "b" among the direct
    // children would stop here instead of at the exact match.
    bb = &Make("bb", root);
    b = &Make("b", root);
    // Stored with its spaces, so that finding it as "c" shows that the object's name is trimmed
    // and not just the path.
    c = &Make(" c ", root);
    x->SetActive(false);  // inactive objects are searched all the same
  }
  GameObject *root, *a, *x, *bx, *bb, *b, *c;
};

TEST_F(ToolkitFindTest, FindChildPathTable) {
  struct Case {
    const char* path;
    GameObject* expected;  // nullptr: not found
  };
  // In "a//bx" the first step reaches a and leaves "/bx", whose leading "/" searches for bx at any
  // depth below a; "a/" leaves nothing and so gives a. An empty path gives the parent itself,
  // while a path of blanks is a name that no child has.
  const Case cases[] = {
      {"a", a},
      {"a/x/bx", bx},
      {" a / x ", x},
      {"a/../b", b},
      {"a/x/..", a},
      {"/bx", bx},
      {"/b", b},
      {"a//bx", bx},
      {"a/", a},
      {"b*", b},  // exact after the star: not bb
      {"c", c},
      {"", root},
      {"   ", nullptr},
      {"nope", nullptr},
      {"a/nope", nullptr},
      {"a//b", nullptr},  // no b below a
      {"..", nullptr},    // the root has no parent
      {"x", nullptr},     // not a direct child
  };
  for (const Case& k : cases) {
    GameObject* expected = k.expected;
    EXPECT_EQ(TK::FindChild(root, k.path), expected) << '"' << k.path << '"';
    // The overloads for objects and transforms must agree, so each path runs through both, and the
    // found transform is turned into its object for the comparison.
    Transform* found = TK::FindChild(&root->transform(), k.path);
    EXPECT_EQ(found ? &found->gameObject() : nullptr, expected) << '"' << k.path << '"';
  }
  // The cast picks an overload; a bare nullptr would fit both the transform and the object
  // version.
  EXPECT_EQ(TK::FindChild(static_cast<GameObject*>(nullptr), "a"), nullptr);
}

TEST_F(ToolkitFindTest, FindChildInAnyDepthAndTypedFinds) {
  EXPECT_EQ(TK::FindChildInAnyDepth(root, "b*"), bx);  // depth first: a's tree comes before bb
  EXPECT_EQ(TK::FindChildInAnyDepth(root, "b"), b);
  // The flag does the same as the trailing "*" above: the search goes through a and x to bx before
  // it gets to bb.
  EXPECT_EQ(TK::FindChildInAnyDepth(root, "b", true), bx);
  EXPECT_EQ(TK::FindChildInAnyDepth(root, " c "), c);
  EXPECT_EQ(TK::FindChildInAnyDepth(root, "a/x"), nullptr);  // "/" means nothing here
  EXPECT_EQ(TK::FindChildInAnyDepth(root, ""), nullptr);
  EXPECT_EQ(TK::FindChildInAnyDepth(a, "a"), nullptr);  // the parent itself is not searched

  Other& onBx = bx->AddComponent<Other>();
  EXPECT_EQ(TK::FindChild<Other>(root, "a/x/bx"), &onBx);
  // The path is resolved first and the type looked up on that one object afterwards. "a/x" exists
  // but has no Other, so the result is null and the search does not go on.
  EXPECT_EQ(TK::FindChild<Other>(root, "a/x"), nullptr);
  EXPECT_EQ(TK::FindChild<Transform>(root, "a"), &a->transform());
  EXPECT_EQ(TK::FindChildInAnyDepth<Other>(root, "bx"), &onBx);
}

TEST_F(ToolkitFindTest, FindChildrenMatchesEveryBranch) {
  bb->AddComponent<Other>().value = 1;
  b->AddComponent<Other>().value = 2;
  bx->AddComponent<Other>().value = 3;
  // Two children named "a" separate this search from FindChild, which follows the first child of a
  // matching name.
  GameObject& second = Make("a", root);  // a second a, with its own x/bx
  Make("bx", &Make("x", &second)).AddComponent<Other>().value = 4;

  // Turns the found components into their numbers, in search order, so each expectation checks
  // both which objects matched and their sequence.
  auto values = [&](std::string_view path, bool prefix = false) {
    std::vector<int> found;
    for (Other* o : TK::FindChildren<Other>(root, path, true, prefix)) found.push_back(o->value);
    return found;
  };
  EXPECT_EQ(values("b"), (std::vector<int>{2}));
  // Here the star makes a prefix match, giving bb and b, while FindChild drops it and compares
  // exactly. bx is missing because a single segment is compared with direct children alone.
  EXPECT_EQ(values("b*"), (std::vector<int>{1, 2}));
  EXPECT_EQ(values("b", true), (std::vector<int>{1, 2}));
  EXPECT_EQ(values("a/x/bx"), (std::vector<int>{3, 4}));
  // The star on the first segment stays in force further down, so the last segment "b" matches bx
  // in both branches.
  EXPECT_EQ(values("a*/x/b"), (std::vector<int>{3, 4}));  // prefix mode goes down
  EXPECT_EQ(values("a/../b"), (std::vector<int>{}));
  EXPECT_EQ(values("a"), (std::vector<int>{}));  // no Other there

  // Starts with one entry to show that matches are appended: 1 + 1 = 2 entries, and the returned
  // reference is the caller's own list.
  std::vector<Other*> into{nullptr};
  EXPECT_EQ(&TK::FindChildren<Other>(root, "b", true, into), &into);
  EXPECT_EQ(into.size(), 2u);
}

TEST_F(ToolkitFindTest, GetPathOfChild) {
  // The parent's own name is left out; the path starts with its child.
  EXPECT_EQ(TK::GetPathOfChild(&root->transform(), &bx->transform()), "a/x/bx");
  EXPECT_EQ(TK::GetPathOfChild(&root->transform(), &bx->transform(), "."), "a.x.bx");
  EXPECT_EQ(TK::GetPathOfChild(&a->transform(), &x->transform()), "x");
  EXPECT_EQ(TK::GetPathOfChild(&root->transform(), &root->transform()), std::nullopt);
  // b is no ancestor of bx, so there is no path to give.
  EXPECT_EQ(TK::GetPathOfChild(&b->transform(), &bx->transform()), std::nullopt);
  EXPECT_EQ(TK::GetPathOfChild(nullptr, &bx->transform()), std::nullopt);
}

TEST_F(ToolkitFindTest, DirectChildAndParentLookups) {
  Other& onBb = bb->AddComponent<Other>();
  Other& onB = b->AddComponent<Other>();
  // Being inactive, b is skipped when inactive children are left out. That leaves bb as the single
  // match, while including them finds two and makes GetDirectChild throw.
  b->SetActive(false);
  EXPECT_EQ(TK::GetDirectChild<Other>(root, false), &onBb);
  EXPECT_EQ(TK::GetDirectChildren<Other>(root, true), (std::vector<Other*>{&onBb, &onB}));
  EXPECT_EQ(TK::GetDirectChildren<Transform>(a, false).size(), 0u);  // x is inactive
  try {
    TK::GetDirectChild<Other>(root, true);
    // Reached when nothing was thrown; without it a missing error would let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(),
                 "GetChild only works when only one instance in children! parent:Root, last result:bb, next result:b");
  }

  Other& onRoot = root->AddComponent<Other>();
  Other& onBx = bx->AddComponent<Other>();
  // Looks one level up and no further: x's parent a has no Other, though the root above it has
  // one.
  EXPECT_EQ(TK::GetDirectParent<Other>(x), nullptr);
  EXPECT_EQ(TK::GetDirectParent<Other>(&onBb), &onRoot);
  // The start is excluded, so the component on bx itself does not count. The walk passes x and a,
  // which have none, and ends at the root.
  EXPECT_EQ(TK::GetAnyParent<Other>(&onBx), &onRoot);
  EXPECT_EQ(TK::GetAnyParent<Other>(root), nullptr);
  EXPECT_EQ(TK::GetHereOrAnyParent<Other>(&bx->transform()), &onBx);
  EXPECT_EQ(TK::GetHereOrAnyParent<Other>(x), &onRoot);

  EXPECT_TRUE(TK::IsAnyParent(bx, root));
  // Components, transforms and objects can be mixed because each argument is first reduced to its
  // transform.
  EXPECT_TRUE(TK::IsAnyParent(&onBx, &a->transform()));
  EXPECT_FALSE(TK::IsAnyParent(root, bx));
  EXPECT_FALSE(TK::IsAnyParent(bx, bx));
  EXPECT_FALSE(TK::IsAnyParent(bx, static_cast<GameObject*>(nullptr)));
}

// ---- creating, parenting ----

TEST_F(ToolkitObjectsTest, CreateAndReuseObjects) {
  GameObject& parent = Make("Parent");
  // An offset parent gives the zero position below a meaning: it is local, so the new object
  // stands at the parent's (5, 5, 5).
  parent.transform().SetLocalPosition({5, 5, 5});
  GameObject* made = TK::CreateObject("Made", &parent.transform());
  EXPECT_EQ(made->name(), "Made");
  EXPECT_EQ(made->transform().parent(), &parent.transform());
  EXPECT_EQ(made->transform().localPosition(), Vector3::Zero());
  EXPECT_EQ(TK::CreateObject("")->name(), "New Game Object");
  EXPECT_EQ(made->GetComponent<host::ui::RectTransform>(), nullptr);

  // An interface element: its rectangle lays it out in its parent's.
  GameObject* element = TK::CreateObject("Element", &made->transform(), true);
  auto* rect = element->GetComponent<host::ui::RectTransform>();
  ASSERT_NE(rect, nullptr);
  TK::CreateObject("Panel", &element->transform(), true)->GetComponent<host::ui::RectTransform>()->SetAnchorMin({0, 0});
  EXPECT_EQ(element->transform().GetChild(0).localPosition(), Vector3(-25, -25, 0));

  made->transform().SetLocalScale({2, 2, 2});
  // Reusing an object ignores the name and the parent passed in: it stays "Made" under its old
  // parent, and just its transform is reset, bringing the scale from 2 back to 1.
  EXPECT_EQ(TK::CreateObjectAndReset(made, "Other", nullptr), made);
  EXPECT_EQ(made->name(), "Made");
  EXPECT_EQ(made->transform().parent(), &parent.transform());
  EXPECT_EQ(made->transform().localScale(), Vector3::One());

  Other* first = TK::CreateObject<Other>("WithOther");
  // The typed form adds its component to a reused object as well, so repeated calls on one object
  // pile up components. AddOneComponent below returns the one already there.
  Other* again = TK::CreateObjectAndReset(first, "Ignored");
  EXPECT_EQ(&again->gameObject(), &first->gameObject());
  EXPECT_EQ(first->gameObject().GetComponents<Other>().size(), 2u);  // added also when reused

  EXPECT_EQ(TK::AddOneComponent<Other>(first), first);
  Sample* sample = TK::AddOneComponent<Sample>(made);
  EXPECT_EQ(TK::AddOneComponent<Sample>(made), sample);
  EXPECT_EQ(TK::AddOneComponent<Sample>(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(ToolkitObjectsTest, GetCopyOfCopiesTheDeclaredFieldsOnly) {
  Sample& source = Make("Source").AddComponent<Sample>();
  source.count = 7;
  source.label = "seven";
  // Goes through a property rather than a field, so the copied level shows that writable
  // properties are carried over too.
  source.SetLevel(3);
  source.baseValue = 9;  // inherited: not copied
  GameObject& dest = Make("Dest");

  Sample* copy = TK::GetCopyOf(&source, &dest);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(&copy->gameObject(), &dest);
  EXPECT_EQ(copy->count, 7);
  EXPECT_EQ(copy->label, "seven");
  EXPECT_EQ(copy->level(), 3);
  EXPECT_EQ(copy->baseValue, 0);
  source.count = 8;
  // The destination now has a Sample, so it is found and overwritten instead of a second one being
  // added.
  EXPECT_EQ(TK::GetCopyOf(&source, &dest), copy);  // reuses the one there
  EXPECT_EQ(copy->count, 8);
  EXPECT_EQ(TK::GetCopyOf<Sample>(nullptr, &dest), nullptr);
  EXPECT_EQ(TK::GetCopyOf(&source, nullptr), nullptr);
  EXPECT_EQ(Item::GetCopyOf(&source, &dest), copy);
}

TEST_F(ToolkitObjectsTest, ParentingKeepsWhatIsAsked) {
  GameObject& parent = Make("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& item = Make("Item");
  item.transform().SetLocalPosition({1, 2, 3});

  // Keeping the world placement makes the local position absorb the parent's offset and scale; for
  // x that is (1 - 10) / 2 = -4.5.
  TK::MoveToChildOf(&item, &parent.transform(), true);
  EXPECT_EQ(item.transform().parent(), &parent.transform());
  EXPECT_EQ(item.transform().position(), Vector3(1, 2, 3));
  EXPECT_EQ(item.transform().localScale(), Vector3::One());  // the recorded world scale, set locally

  GameObject& child = Make("Child", &item);
  // The new parent lies below the object being moved. Attaching it there would close a loop in the
  // tree, so the call must leave it where it is.
  TK::MoveToChildOf(&item, &child.transform(), false);  // a cycle: nothing
  EXPECT_EQ(item.transform().parent(), &parent.transform());

  TK::SetParentAndReset(&item, nullptr);
  EXPECT_EQ(item.transform().parent(), nullptr);
  EXPECT_EQ(item.transform().localPosition(), Vector3::Zero());

  // The holder's own branch stays; the other children move in order.
  GameObject& source = Make("Source");
  GameObject& one = Make("One", &source);
  GameObject& branch = Make("Branch", &source);
  GameObject& holder = Make("Holder", &branch);
  GameObject& two = Make("Two", &source);
  // "One" and "Two" move in child order. "Branch" lies above the holder, so moving it there would
  // make a cycle; it is the one child left in the source.
  TK::MoveChildrenToChildOf(&source, &holder.transform(), false);
  EXPECT_EQ(source.transform().childCount(), 1);
  EXPECT_EQ(TK::GetDirectChildren<Transform>(&holder, true),
            (std::vector<Transform*>{&one.transform(), &two.transform()}));
  // With source and destination the same object, the children already lie below the destination
  // and are left out, so the count stays at 2.
  TK::MoveChildrenToChildOf(&holder, &holder.transform(), false);
  EXPECT_EQ(holder.transform().childCount(), 2);
}

// ---- scenes ----

TEST_F(ToolkitObjectsTest, RootsTemplatesAndPaths) {
  GameObject& first = Make("First");
  Other& other = Make("Second").AddComponent<Other>();
  // Has the searched type but is no root, so the root lookups must pass it over.
  Make("Child", &first).AddComponent<Other>();
  // Created in no scene, which is what makes an object a template; it is therefore missing from
  // the root results below too.
  GameObject& proto = GameObject::CreateInScene("Proto", GameObject::kNoScene);
  proto.AddComponent<Other>();

  EXPECT_EQ(TK::GetRootObjects(), host::SceneManager::GetRootObjects());
  EXPECT_EQ(TK::GetRootComponent<Other>(), &other);
  EXPECT_EQ(TK::GetRootComponents<Other>(), (std::vector<Other*>{&other}));
  EXPECT_TRUE(TK::IsTemplate(&proto));
  EXPECT_TRUE(TK::IsTemplate(proto.GetComponent<Other>()));
  EXPECT_FALSE(TK::IsTemplate(&first));
  EXPECT_FALSE(TK::IsTemplate(static_cast<GameObject*>(nullptr)));

  EXPECT_EQ(TK::GetTemplateFullPath("UI", "Panel"), "UI/Panel.template.xml");
  EXPECT_EQ(TK::GetTemplateFullPath("", "Panel"), "Panel.template.xml");
  EXPECT_EQ(TK::GetTemplateFullPath("UI", ""), std::nullopt);
}

TEST_F(ToolkitObjectsTest, CreationLogTexts) {
  GameObject& parent = Make("P");
  GameObject& child = Make("C", &parent);
  // Read from the object, so the expected text does not depend on which id the host gave it.
  const std::string id = std::to_string(child.GetInstanceID());
  EXPECT_EQ(TK::detail::DestructionLogText(&child), "Destroys:P/C (" + id + ")");
  EXPECT_EQ(TK::detail::CreationLogText(&child, nullptr, false), "Created:P/C (" + id + ") source:null");
}

// ---- collections ----

TEST(ToolkitCollections, ShuffleKeepsItemsAndRepeatsForASeed) {
  std::vector<int> two{1, 2};
  // With two items the offset is fixed at 1 and no number is drawn. Step j = 0 swaps items 0 and
  // 1, and step j = 1 swaps item 1 with item (1 + 1) % 2 = 0, which restores the order.
  TK::ShuffleList(two, 1);  // the even pass swaps twice
  EXPECT_EQ(two, (std::vector<int>{1, 2}));

  auto shuffled = [](std::uint32_t seed, int itemsNumber) {
    std::vector<int> items(10);
    std::iota(items.begin(), items.end(), 0);
    // Reseeding inside the lambda gives each run the same starting point; otherwise a run would go
    // on from wherever the one before it stopped drawing.
    host::Random::InitState(seed);
    TK::ShuffleList(items, 3, nullptr, itemsNumber);
    return items;
  };
  const std::vector<int> once = shuffled(42, -1);
  EXPECT_EQ(shuffled(42, -1), once);
  std::vector<int> sorted = once;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, shuffled(0, 0));  // 0 items: nothing moves
  EXPECT_NE(once, sorted);

  // With a limit of 4 both the drawn positions and the wrap-around stay within indices 0 to 3, so
  // the tail from index 4 on keeps its values.
  const std::vector<int> firstFour = shuffled(7, 4);
  EXPECT_EQ(std::vector<int>(firstFour.begin() + 4, firstFour.end()), (std::vector<int>{4, 5, 6, 7, 8, 9}));
  // 11 exceeds the 10 items, so the limit falls back to the whole list, as -1 does. The draws are
  // then the same and so is the result.
  EXPECT_EQ(shuffled(7, 11), shuffled(7, -1));  // out of range: all
}

TEST_F(ToolkitObjectsTest, ShuffleDrawsFromTheGivenRandomList) {
  auto shuffled = [&](int seed, std::uint32_t engineSeed) {
    // A new list object for each run, so no run continues in a sequence that an earlier one has
    // partly used up.
    RandomList& list = Make("List").AddComponent<RandomList>();
    list.SetScatteringSeed(seed);
    host::Random::InitState(engineSeed);  // must not matter
    std::vector<int> items(8);
    std::iota(items.begin(), items.end(), 0);
    TK::ShuffleList(items, 2, &list);
    return items;
  };
  EXPECT_EQ(shuffled(5, 1), shuffled(5, 2));
  // The engine seed is the same on both sides, so the difference has to come from the list's own
  // seed.
  EXPECT_NE(shuffled(5, 1), shuffled(6, 1));
}

TEST_F(ToolkitObjectsTest, OrderComponentsInZIsStable) {
  auto at = [&](const char* name, float z) {
    Other& o = Make(name).AddComponent<Other>();
    o.transform().SetPosition({0, 0, z});
    return &o;
  };
  Other* three = at("3", 3);
  Other* one = at("1", 1);
  Other* two = at("2", 2);
  Other* zeroA = at("0a", 0);
  std::vector<Other*> items{three, one, two};
  TK::OrderComponentsInZ(items, true);
  EXPECT_EQ(items, (std::vector<Other*>{one, two, three}));
  TK::OrderComponentsInZ(items, false);
  EXPECT_EQ(items, (std::vector<Other*>{three, two, one}));

  // The sort keys are 1, 0, 0 (null counts as 0) and 3. Neighbours swap on a strictly greater key,
  // so zeroA stays ahead of the null entry; swapping on equal keys as well would make the sort
  // loop repeat without end.
  std::vector<Other*> ties{one, zeroA, nullptr, three};
  TK::OrderComponentsInZ(ties, true);
  EXPECT_EQ(ties, (std::vector<Other*>{zeroA, nullptr, one, three}));
}

TEST(ToolkitCollections, RemoveLastAndCopyTo) {
  std::vector<int> items{1, 2};
  EXPECT_EQ(TK::RemoveLastFromList(&items, -1), 2);
  EXPECT_EQ(items, (std::vector<int>{1}));
  std::vector<int> empty;
  EXPECT_EQ(TK::RemoveLastFromList(&empty, -1), -1);
  // The item type is spelled out because a bare nullptr does not tell the template what the list
  // holds.
  EXPECT_EQ(TK::RemoveLastFromList<int>(nullptr, -1), -1);

  std::vector<int> target{0};
  // Appends rather than replaces: {0} plus the remaining {1} gives {0, 1}. A null source below
  // adds nothing and leaves the size at 2.
  EXPECT_EQ(&TK::CopyTo(&items, target), &target);
  EXPECT_EQ(target, (std::vector<int>{0, 1}));
  TK::CopyTo<int>(nullptr, target);
  EXPECT_EQ(target.size(), 2u);
  EXPECT_EQ(TK::CopyTo(&target), target);
}

}  // namespace
}  // namespace Zelvo::Common
