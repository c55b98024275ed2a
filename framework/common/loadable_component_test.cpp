/*
 * Exercises the life cycle and the lookup operations of LoadableComponent on real host objects. A
 * Probe writes each hook to a shared journal and can run a test's action inside it; a test arms
 * the probe, drives it by direct calls or a host step, then compares journal and state. The
 * journal is static, so SetUp empties it to keep entries of one test out of the next. Objects made
 * by Inactive() let a test arm its probes before any hook runs.
 */
#include "framework/common/loadable_component.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/testing/host_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using States = LoadableComponent::LoadingStates;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes "Label.Hook" for every life-cycle hook and runs the test's actions.
class Probe : public LoadableComponent {
 public:
  std::string label = "P";
  // Each action runs after the journal entry of its hook, so the entry is there even when the
  // action throws. An empty function means no action.
  std::function<void()> onAwaking, onLoading, onDestroying;
  int updates = 0;

  void Update() override { ++updates; }

 protected:
  void OnComponentIsAwaking() override {
    Journal().push_back(label + ".Awaking");
    if (onAwaking) onAwaking();
  }
  void OnComponentIsLoading() override {
    Journal().push_back(label + ".Loading");
    if (onLoading) onLoading();
  }
  void OnComponentIsLoaded() override { Journal().push_back(label + ".Loaded"); }
  void OnComponentIsDestroying() override {
    Journal().push_back(label + ".Destroying");
    if (onDestroying) onDestroying();
  }
};
// Derives from Probe, so a search for Probe finds it too, while a search for OtherProbe passes
// over a plain Probe.
class OtherProbe : public Probe {};
// Not a loadable component: it covers the lookup path that returns what was found without loading
// it.
class PlainComponent : public host::Component {};

class LoadableComponentTest : public host::testing::HostFixture {
 protected:
  LoadableComponentTest() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    Journal().clear();
  }
  // An object that starts inactive, so the test decides when its components awake.
  static host::GameObject& Inactive(const char* name) {
    host::GameObject& go = host::GameObject::Create(name);
    go.SetActive(false);
    return go;
  }
  static Probe& Add(host::GameObject& go, const char* label) {
    Probe& p = go.AddComponent<Probe>();
    // The label is set after the component is added; on an inactive object that is still ahead of
    // the first hook, so the journal carries the right name.
    p.label = label;
    return p;
  }
};

// Activation alone brings the probe to LoadAndStart; loading waits for the host's start, which
// comes with the next step.
TEST_F(LoadableComponentTest, HostDrivesAwakeThenLoadBeforeFirstFrame) {
  host::GameObject& go = Inactive("o");
  Probe& p = Add(go, "A");
  EXPECT_EQ(p.LoadingState(), States::Awake);
  go.SetActive(true);
  EXPECT_EQ(p.LoadingState(), States::LoadAndStart);
  host::Host::Step(0.1f);
  EXPECT_EQ(p.LoadingState(), States::Ready);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awaking", "A.Loading", "A.Loaded"}));
  // One update after one step: the start and the first update fall into the same step, the start
  // first.
  EXPECT_EQ(p.updates, 1);
}

TEST_F(LoadableComponentTest, LoadingOneLoadsItsSiblingsFirst) {
  host::GameObject& go = Inactive("o");
  Add(go, "A");
  Probe& b = Add(go, "B");
  go.SetActive(true);
  // Drops the two Awaking entries written by the activation, leaving only the load order to
  // compare.
  Journal().clear();
  b.LoadComponent();  // as when the host starts B first
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Loading", "A.Loaded", "B.Loading", "B.Loaded"}));
}

// A's loading hook asks for B, and B's loading hook asks for A. The inner request finds A in
// Processing and gets it back unfinished, so B completes first and A afterwards.
TEST_F(LoadableComponentTest, CycleOfLoadsEndsReadyAndInnerRequestSeesProcessing) {
  host::GameObject& goA = Inactive("a");
  host::GameObject& goB = Inactive("b");
  Probe& a = Add(goA, "A");
  Probe& b = Add(goB, "B");
  // Begins with a value other than the expected one, so Processing can only have come from the
  // hook.
  States seenByB = States::Ready;
  Probe* givenToB = nullptr;
  a.onLoading = [&] { LoadableComponent::LoadComponent<Probe>(&goB); };
  b.onLoading = [&] {
    givenToB = LoadableComponent::LoadComponent<Probe>(&goA);
    seenByB = givenToB->LoadingState();
  };
  a.LoadComponent();
  EXPECT_EQ(a.LoadingState(), States::Ready);
  EXPECT_EQ(b.LoadingState(), States::Ready);
  EXPECT_EQ(givenToB, &a);
  EXPECT_EQ(seenByB, States::Processing);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"A.Awaking", "A.Loading", "B.Awaking", "B.Loading", "B.Loaded",
                                                 "A.Loaded"}));
}

TEST_F(LoadableComponentTest, InactiveByStartDeactivatesItsObjectAndStopsFrames) {
  host::GameObject& go = host::GameObject::Create("o");
  Probe& p = go.AddComponent<Probe>();
  p.IsActiveByStart = false;
  // The load awakes the component if needed, which activates the object, and then switches the
  // object off because IsActiveByStart is false.
  p.LoadComponent();
  EXPECT_FALSE(go.activeSelf());
  host::Host::Step(0.1f);
  EXPECT_EQ(p.updates, 0);
}

// The first call runs the hook straight from Awake, the second returns because the state is
// Destroyed, and the load request is refused for the same reason.
TEST_F(LoadableComponentTest, DestroyRunsOnceAndEndsTheCycle) {
  host::GameObject& go = Inactive("o");
  Probe& p = Add(go, "A");
  p.DestroyComponent();  // never awoken
  p.DestroyComponent();
  p.LoadComponent();
  EXPECT_EQ(p.LoadingState(), States::Destroyed);
  EXPECT_EQ(Journal(), std::vector<std::string>{"A.Destroying"});
}

TEST_F(LoadableComponentTest, HostDestructionShutsDown) {
  host::GameObject& go = host::GameObject::Create("o");
  Add(go, "A");
  host::Object::DestroyImmediate(go);
  // Only the last entry is compared, as the active object may have written awaking entries before.
  EXPECT_EQ(Journal().back(), "A.Destroying");
}

TEST_F(LoadableComponentTest, NothingHappensOutsidePlay) {
  // Switched off before the object exists, so hooks driven by the host are held back as well as
  // the direct calls below.
  host::Application::SetIsPlaying(false);
  host::GameObject& go = host::GameObject::Create("o");
  Probe& p = go.AddComponent<Probe>();
  p.LoadComponent();
  p.DestroyComponent();
  EXPECT_EQ(p.LoadingState(), States::Awake);
  EXPECT_TRUE(Journal().empty());
}

// A hook that throws must not leave the component stuck in Processing.
TEST_F(LoadableComponentTest, ThrowingHookRestoresStateAndReachesCaller) {
  // One row per hook: arm makes that hook throw, act triggers it, and after is the state the
  // component must return to.
  struct Case {
    const char* name;
    std::function<void(Probe&)> arm;
    std::function<void(Probe&)> act;
    States after;
  };
  // The expected state is the one held before the failing step. Loading falls back to LoadAndStart
  // and not to Awake, because the awake step had already succeeded; destroying falls back to
  // Awake, because the probe was never awoken.
  const Case cases[] = {
      {"awaking", [](Probe& p) { p.onAwaking = [] { throw std::runtime_error("boom"); }; },
       [](Probe& p) { p.LoadComponent(); }, States::Awake},
      {"loading", [](Probe& p) { p.onLoading = [] { throw std::runtime_error("boom"); }; },
       [](Probe& p) { p.LoadComponent(); }, States::LoadAndStart},
      {"destroying", [](Probe& p) { p.onDestroying = [] { throw std::runtime_error("boom"); }; },
       [](Probe& p) { p.DestroyComponent(); }, States::Awake},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::GameObject& go = Inactive("o");
    Probe& p = Add(go, "A");
    c.arm(p);
    EXPECT_THROW(c.act(p), std::runtime_error);
    EXPECT_EQ(p.LoadingState(), c.after);
    // With the hooks disarmed, the same component must pass through the rest of its cycle, which
    // shows that the restored state is usable.
    p.onAwaking = p.onLoading = p.onDestroying = nullptr;
    p.LoadComponent();
    EXPECT_EQ(p.LoadingState(), States::Ready);
    p.DestroyComponent();
    EXPECT_EQ(p.LoadingState(), States::Destroyed);
  }
}

// B loads its sibling A inside its own step, so A's exception unwinds both steps and each state is
// put back. The second request then loads both.
TEST_F(LoadableComponentTest, ThrowingSiblingLeavesAskerLoadable) {
  host::GameObject& go = Inactive("o");
  Probe& a = Add(go, "A");
  Probe& b = Add(go, "B");
  a.onLoading = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(b.LoadComponent(), std::runtime_error);
  EXPECT_EQ(a.LoadingState(), States::LoadAndStart);
  EXPECT_EQ(b.LoadingState(), States::LoadAndStart);
  a.onLoading = nullptr;
  b.LoadComponent();
  EXPECT_EQ(a.LoadingState(), States::Ready);
  EXPECT_EQ(b.LoadingState(), States::Ready);
}

// The tree is root with top, below it mid with self and a plain component, below that leaf with
// hidden, which is inactive.
TEST_F(LoadableComponentTest, GenericLookups) {
  host::GameObject& root = host::GameObject::Create("root");
  host::GameObject& mid = host::GameObject::Create("mid");
  host::GameObject& leaf = host::GameObject::Create("leaf");
  mid.transform().SetParent(&root.transform());
  leaf.transform().SetParent(&mid.transform());
  Probe& top = root.AddComponent<Probe>();
  OtherProbe& hidden = leaf.AddComponent<OtherProbe>();
  leaf.SetActive(false);
  Probe& self = mid.AddComponent<Probe>();
  mid.AddComponent<PlainComponent>();

  EXPECT_EQ(self.LoadParent<Probe>(), &top);
  EXPECT_EQ(top.LoadParent<Probe>(), nullptr);
  // Only the direct parent is searched, and mid holds a plain Probe, which is no OtherProbe.
  EXPECT_EQ(hidden.LoadParent<OtherProbe>(), nullptr);
  // Both self and top would match; the nearest ancestor wins.
  EXPECT_EQ(hidden.LoadAnyParent<Probe>(), &self);
  EXPECT_EQ(self.LoadAnyParent<OtherProbe>(), nullptr);
  EXPECT_EQ(self.LoadComponent<PlainComponent>(), mid.GetComponent<PlainComponent>());
  // The cast selects the overload for objects, since a bare nullptr would fit the one for
  // components as well.
  EXPECT_EQ(LoadableComponent::LoadComponent<Probe>(static_cast<host::GameObject*>(nullptr)), nullptr);

  EXPECT_FALSE(top.LoadComponents<OtherProbe>().has_value());
  EXPECT_TRUE(top.LoadChildren<PlainComponent>().size() == 1);
  EXPECT_TRUE(hidden.LoadChildren<PlainComponent>().empty());
  // The list starts with one entry to show that results are appended and nothing is cleared. The
  // search from mid adds self and then hidden, although leaf is inactive.
  std::vector<Probe*> list{&top};
  EXPECT_EQ(&self.LoadChildrenList<Probe>(list), &list);
  EXPECT_EQ(list, (std::vector<Probe*>{&top, &self, &hidden}));
  EXPECT_EQ(top.LoadChild<OtherProbe>(), &hidden);
  EXPECT_EQ(hidden.LoadingState(), States::Ready);
  EXPECT_TRUE(leaf.activeSelf());  // loading gives the object IsActiveByStart
}

// The remembered value belongs to another object than the one searched, so getting pb back proves
// that no search took place.
TEST_F(LoadableComponentTest, LastValueSkipsTheSearchAndTheLoad) {
  host::GameObject& a = Inactive("a");
  host::GameObject& b = Inactive("b");
  Probe& pa = Add(a, "A");
  Probe& pb = Add(b, "B");
  host::Ref<Probe> last(&pb);
  EXPECT_EQ(pa.LoadComponent<Probe>(last), &pb);
  EXPECT_EQ(LoadableComponent::LoadComponent<Probe>(&a, last), &pb);
  EXPECT_EQ(LoadableComponent::LoadComponent<Probe>(static_cast<host::Component*>(nullptr), last), &pb);
  // Still Awake: a remembered value is returned as it is, without being loaded.
  EXPECT_EQ(pb.LoadingState(), States::Awake);
  // An empty reference falls through to the search on the own object.
  EXPECT_EQ(pa.LoadComponent<Probe>(host::Ref<Probe>()), &pa);
}

TEST_F(LoadableComponentTest, LoadItChecksTheKind) {
  host::GameObject& go = host::GameObject::Create("o");
  Probe& p = go.AddComponent<Probe>();
  EXPECT_EQ(&p.LoadIt<Probe>(), &p);
  EXPECT_EQ(p.LoadingState(), States::Ready);
  // The load comes before the cast, so a wrong type is reported only after the component has been
  // loaded.
  EXPECT_THROW(p.LoadIt<OtherProbe>(), std::bad_cast);
}

// All three objects start inactive. On differs from the others by keeping IsActiveByStart true, so
// it alone ends active: the walk restores its inactive state, and its own load then switches it
// on.
TEST_F(LoadableComponentTest, LoadAllComponentsOfInactiveTree) {
  host::GameObject& root = Inactive("root");
  host::GameObject& off = host::GameObject::Create("off");
  host::GameObject& on = host::GameObject::Create("on");
  off.transform().SetParent(&root.transform());
  on.transform().SetParent(&root.transform());
  off.SetActive(false);
  on.SetActive(false);
  Probe& r = Add(root, "R");
  r.IsActiveByStart = false;
  Probe& pOff = Add(off, "Off");
  pOff.IsActiveByStart = false;
  Probe& pOn = Add(on, "On");
  LoadableComponent::LoadAllComponents(&root);
  for (Probe* p : {&r, &pOff, &pOn}) EXPECT_EQ(p->LoadingState(), States::Ready) << p->label;
  EXPECT_FALSE(root.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  EXPECT_TRUE(on.activeSelf());
  // children before parents
  EXPECT_EQ(Journal().back(), "R.Loaded");
}

TEST_F(LoadableComponentTest, HierarchyPath) {
  host::GameObject& a = host::GameObject::Create("a");
  host::GameObject& b = host::GameObject::Create("b");
  b.transform().SetParent(&a.transform());
  EXPECT_EQ(a.AddComponent<Probe>().HierarchyPath(), "$ROOT$/a");
  EXPECT_EQ(b.AddComponent<Probe>().HierarchyPath(), "$ROOT$/a/b");
}

}  // namespace
}  // namespace Zelvo::Common
