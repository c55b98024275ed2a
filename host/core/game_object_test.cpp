#include "host/core/game_object.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/core/host.h"
#include "host/testing/hook_recorder.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::HookRecorder;

// One frame of 0.02 s is exactly one fixed step at the default fixed step.
constexpr float kFrame = 0.02f;

class GameObjectTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    Journal().clear();
  }
  static std::vector<std::string>& Journal() { return HookRecorder::Journal(); }
  // The journal since the last call.
  static std::vector<std::string> Take() {
    std::vector<std::string> lines;
    lines.swap(Journal());
    return lines;
  }
};

TEST_F(GameObjectTest, FreshObjectAwakesAtOnceAndStartsBeforeItsFirstFrame) {
  GameObject& a = GameObject::Create("A");
  auto& recorder = a.AddComponent<HookRecorder>();
  EXPECT_THAT(Take(), ElementsAre("A.Awake", "A.OnEnable"));

  // Made during A's Update: awake at once, no calls for the rest of the
  // frame, started before its first Update in the next one.
  recorder.onUpdate = [&] {
    recorder.onUpdate = nullptr;
    GameObject::Create("B").AddComponent<HookRecorder>();
  };
  Host::Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable",
                                  "A.LateUpdate"));

  Host::Step(kFrame / 2);  // half a fixed step: no FixedUpdate
  EXPECT_THAT(Take(), ElementsAre("B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
  Host::Step(kFrame / 2 + kFrame);  // the half left over and one more
  EXPECT_THAT(Take(), ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.FixedUpdate", "B.FixedUpdate",
                                  "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(GameObjectTest, DeactivatedObjectGetsNoCallsAndIsNotWokenTwice) {
  GameObject& a = GameObject::Create("A");
  a.AddComponent<HookRecorder>();
  Host::Step(kFrame);
  Take();

  a.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable"));
  Host::Step(kFrame);
  Host::Pause(true);
  EXPECT_THAT(Take(), IsEmpty());

  a.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("A.OnEnable"));
  Host::Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(GameObjectTest, ComponentsOfInactiveObjectsWaitForActivationAndEnabling) {
  GameObject& parent = GameObject::Create("P");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  auto& recorder = child.AddComponent<HookRecorder>();
  recorder.SetEnabled(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  Host::Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());

  // Awake comes with activation even when disabled; the rest waits for enabling.
  parent.SetActive(true);
  EXPECT_THAT(Take(), ElementsAre("C.Awake"));
  Host::Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());

  recorder.SetEnabled(true);
  Host::Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("C.OnEnable", "C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"));
}

// The Start pass passes over components still waiting from earlier frames;
// one that becomes due behind a newer one still starts, in creation order.
TEST_F(GameObjectTest, WaitingComponentsStartInCreationOrderWhicheverBecameDueFirst) {
  auto starts = [] {
    std::vector<std::string> found;
    for (const std::string& line : Take())
      if (line.ends_with(".Start")) found.push_back(line);
    return found;
  };
  auto waiting = [](const char* name) -> GameObject& {
    GameObject& go = GameObject::Create(name);
    go.SetActive(false);
    go.AddComponent<HookRecorder>();
    return go;
  };
  GameObject& a = waiting("A");
  GameObject& b = waiting("B");
  GameObject& c = waiting("C");
  GameObject::Create("D").AddComponent<HookRecorder>();
  Host::Step(kFrame);
  EXPECT_THAT(starts(), ElementsAre("D.Start"));

  c.SetActive(true);
  Host::Step(kFrame);
  EXPECT_THAT(starts(), ElementsAre("C.Start"));

  GameObject::Create("E").AddComponent<HookRecorder>();
  a.SetActive(true);
  Host::Step(kFrame);
  EXPECT_THAT(starts(), ElementsAre("A.Start", "E.Start"));

  // An emptied place ahead of the others changes nothing for them.
  Object::DestroyImmediate(&b);
  GameObject& f = waiting("F");
  Host::Step(kFrame);
  f.SetActive(true);
  Host::Step(kFrame);
  EXPECT_THAT(starts(), ElementsAre("F.Start"));
}

TEST_F(GameObjectTest, DestroyWaitsForTheEndOfTheFrameAndTakesTheChildren) {
  GameObject& parent = GameObject::Create("P");
  GameObject& child = GameObject::Create("C");
  child.transform().SetParent(&parent.transform());
  auto& recorder = parent.AddComponent<HookRecorder>();
  child.AddComponent<HookRecorder>();
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  Host::Step(kFrame);
  Take();

  recorder.onUpdate = [&] { Object::Destroy(parent); };
  Host::Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("P.FixedUpdate", "C.FixedUpdate", "P.Update", "C.Update", "P.LateUpdate",
                                  "C.LateUpdate", "P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::FindObjectsOfTypeAll<HookRecorder>().size(), 0u);
  Host::Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
}

// A child waiting to be destroyed is still a child until the frame ends:
// code that clears a folder and then counts or walks it in the same frame
// sees the old children, as it does on the engines this layer stands for.
TEST_F(GameObjectTest, AChildWaitingToBeDestroyedCountsUntilTheFrameEnds) {
  GameObject& parent = GameObject::Create("P");
  GameObject& first = GameObject::Create("A");
  GameObject& second = GameObject::Create("B");
  first.transform().SetParent(&parent.transform());
  second.transform().SetParent(&parent.transform());
  Ref<GameObject> firstRef = first;
  Object::Destroy(first);
  EXPECT_EQ(parent.transform().childCount(), 2);
  EXPECT_EQ(&parent.transform().GetChild(0).gameObject(), &first);
  EXPECT_TRUE(firstRef);
  Host::Step(kFrame);
  EXPECT_FALSE(firstRef);
  ASSERT_EQ(parent.transform().childCount(), 1);
  EXPECT_EQ(&parent.transform().GetChild(0).gameObject(), &second);
}

TEST_F(GameObjectTest, DestroyImmediateOfAComponentLeavesTheObject) {
  GameObject& a = GameObject::Create("A");
  auto& first = a.AddComponent<HookRecorder>();
  a.AddComponent<HookRecorder>();
  Take();

  Object::DestroyImmediate(first);
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnDestroy"));
  EXPECT_EQ(a.GetComponents<HookRecorder>().size(), 1u);
  Host::Step(kFrame);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

// Destroys something at once from its own OnDestroy.
struct Avenger : HookRecorder {
  Ref<GameObject> target;
  void OnDestroy() override {
    HookRecorder::OnDestroy();
    Object::DestroyImmediate(target);
  }
};

TEST_F(GameObjectTest, DestroyImmediateFromOnDestroyWaitsForTheOuterDestruction) {
  // C's OnDestroy destroys its own grandparent, which holds the tree that is
  // being destroyed; B's kills its own object.
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& c = GameObject::Create("C");
  b.transform().SetParent(&a.transform());
  c.transform().SetParent(&b.transform());
  a.AddComponent<HookRecorder>();
  c.AddComponent<Avenger>().target = a;
  Avenger& own = GameObject::Create("D").AddComponent<Avenger>();
  own.target = own.gameObject();
  Take();

  Object::DestroyImmediate(b);
  EXPECT_THAT(Take(), ElementsAre("C.OnDisable", "C.OnDestroy", "A.OnDisable", "A.OnDestroy"));
  EXPECT_TRUE(GameObject::FindObjectsOfTypeAll<HookRecorder>().size() == 1);

  Ref<GameObject> d = own.gameObject();
  Object::DestroyImmediate(own);
  EXPECT_THAT(Take(), ElementsAre("D.OnDisable", "D.OnDestroy"));
  EXPECT_FALSE(d);
}

TEST_F(GameObjectTest, NeverAwokenComponentDiesWithoutHooks) {
  GameObject& a = GameObject::Create("A");
  a.SetActive(false);
  a.AddComponent<HookRecorder>();
  Object::Destroy(a);
  Host::Step(kFrame);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_TRUE(GameObject::FindObjectsOfTypeAll<GameObject>().empty());
}

TEST_F(GameObjectTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  testing::LogCapture log;
  GameObject& a = GameObject::Create("A");
  a.AddComponent<HookRecorder>().onUpdate = [] { throw std::runtime_error("boom"); };
  GameObject::Create("B").AddComponent<HookRecorder>();
  Host::Step(kFrame);
  EXPECT_EQ(log.Count("Host: Update: A (HookRecorder): boom"), 1);
  EXPECT_THAT(Take(), ::testing::Contains("B.LateUpdate"));
}

TEST_F(GameObjectTest, ComponentsAreMadeOnlyByAddComponent) {
  EXPECT_THROW(HookRecorder(), std::logic_error);
}

TEST_F(GameObjectTest, LayerOutsideTheRangeIsRefused) {
  testing::LogCapture log;
  GameObject& a = GameObject::Create("A");
  a.SetLayer(31);
  a.SetLayer(32);
  a.SetLayer(-1);
  EXPECT_EQ(a.layer(), 31);
  EXPECT_EQ(log.Count("GameObject: SetLayer:"), 2);
}

// ---- lookups ----

struct Marker : Component {
  explicit Marker(std::string id) : id(std::move(id)) {}
  std::string id;
};
struct SpecialMarker : Marker {
  using Marker::Marker;
};
struct Other : Component {};

template <class T>
std::vector<std::string> Ids(const std::vector<T*>& found) {
  std::vector<std::string> ids;
  for (T* m : found) ids.push_back(m->id);
  return ids;
}

class LookupTest : public GameObjectTest {
 protected:
  // A ── B (inactive) ── D
  //   └─ C ── E
  void SetUp() override {
    GameObjectTest::SetUp();
    a = &Make("A", nullptr);
    b = &Make("B", a);
    d = &Make("D", b);
    c = &Make("C", a);
    e = &Make("E", c);
    b->SetActive(false);
  }
  static GameObject& Make(const char* name, GameObject* parent) {
    GameObject& go = GameObject::Create(name);
    if (parent) go.transform().SetParent(&parent->transform());
    go.AddComponent<Marker>(name);
    return go;
  }
  GameObject *a, *b, *c, *d, *e;
};

TEST_F(LookupTest, ChildrenAreSearchedDepthFirstFromTheObjectItself) {
  EXPECT_THAT(Ids(a->GetComponentsInChildren<Marker>()), ElementsAre("A", "C", "E"));
  EXPECT_THAT(Ids(a->GetComponentsInChildren<Marker>(true)), ElementsAre("A", "B", "D", "C", "E"));
  EXPECT_EQ(a->GetComponentInChildren<Marker>()->id, "A");

  d->AddComponent<SpecialMarker>("D2");
  e->AddComponent<SpecialMarker>("E2");
  EXPECT_EQ(a->GetComponentInChildren<SpecialMarker>()->id, "E2");
  EXPECT_EQ(a->GetComponentInChildren<SpecialMarker>(true)->id, "D2");
  EXPECT_EQ(b->GetComponentInChildren<Marker>(), nullptr);  // inactive itself
  EXPECT_EQ(a->GetComponentInChildren<Other>(true), nullptr);
}

TEST_F(LookupTest, OwnAndParentLookupsMatchBaseTypes) {
  e->AddComponent<SpecialMarker>("E2");
  EXPECT_EQ(e->GetComponent<Marker>()->id, "E");  // first in order, base type matches
  EXPECT_THAT(Ids(e->GetComponents<Marker>()), ElementsAre("E", "E2"));
  EXPECT_EQ(e->GetComponent<SpecialMarker>()->id, "E2");
  EXPECT_EQ(e->GetComponent<Other>(), nullptr);

  EXPECT_EQ(e->GetComponentInParent<Marker>()->id, "E");
  EXPECT_THAT(Ids(e->GetComponentsInParent<Marker>()), ElementsAre("E", "E2", "C", "A"));
  EXPECT_THAT(Ids(d->GetComponentsInParent<Marker>()), ElementsAre("A"));
  EXPECT_THAT(Ids(d->GetComponentsInParent<Marker>(true)), ElementsAre("D", "B", "A"));
  EXPECT_EQ(e->GetComponent<Marker>()->GetComponentInParent<SpecialMarker>()->id, "E2");
}

// An interface some component types carry beside Component, at offsets
// that differ from type to type; more types than the lookups remember.
struct Labelled {
  virtual ~Labelled() = default;
  virtual int label() const = 0;
};
template <int N>
struct Plain : Component {
  char pad[N % 5 + 1] = {};
};
template <int N>
struct WithLabel : Component, Labelled {
  double pad[N % 3 + 1] = {};
  int label() const override { return N; }
};
template <int N>
struct LabelFirst : Labelled, Component {
  int label() const override { return 100 + N; }
};

template <class T>
std::vector<T*> CastScan(const GameObject& go, const std::vector<Component*>& all) {
  std::vector<T*> found;
  for (Component* c : all)
    if (&c->gameObject() == &go)
      if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
  return found;
}

template <int... N>
void AddMixed(GameObject& go, std::integer_sequence<int, N...>) {
  ((go.AddComponent<Plain<N>>(), go.AddComponent<WithLabel<N>>(), go.AddComponent<LabelFirst<N>>()), ...);
}

TEST_F(LookupTest, LookupsAnswerAsACastDoesOverManyTypesAskedAgain) {
  GameObject& many = GameObject::Create("many");
  AddMixed(many, std::make_integer_sequence<int, 12>());  // 36 types
  const std::vector<Labelled*> expected = CastScan<Labelled>(many, detail::AllComponents());
  ASSERT_EQ(expected.size(), 24u);
  // The second and third rounds answer from what the first remembered, the
  // table having been filled and overwritten in between.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(many.GetComponents<Labelled>(), expected) << round;
    std::vector<int> labels;
    for (Labelled* l : many.GetComponents<Labelled>()) labels.push_back(l->label());
    EXPECT_EQ(labels.front(), 0);
    EXPECT_EQ(labels[1], 100);
    EXPECT_EQ(labels.back(), 111);
    EXPECT_EQ(many.GetComponent<Labelled>(), expected.front());
    EXPECT_EQ(many.GetComponent<WithLabel<7>>(), dynamic_cast<WithLabel<7>*>(expected[14]));
    EXPECT_EQ(many.GetComponent<Other>(), nullptr);
    EXPECT_EQ(many.GetComponents<Plain<3>>().size(), 1u);
    EXPECT_EQ(many.GetComponent<Marker>(), nullptr);
  }
  // A type first met as a miss, then added, is found.
  many.AddComponent<Marker>("late");
  EXPECT_EQ(many.GetComponent<Marker>()->id, "late");
}

TEST_F(LookupTest, FindByTagAndTypeSeeOnlyActiveObjects) {
  d->SetTag("Globals");
  e->SetTag("Globals");
  c->SetTag("Globals");
  EXPECT_EQ(GameObject::FindWithTag("Globals"), c);  // D is first but inactive
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Globals"), (std::vector<GameObject*>{c, e}));
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
  EXPECT_TRUE(a->CompareTag("Untagged"));

  EXPECT_EQ(Object::FindObjectOfType<Marker>()->id, "A");
  EXPECT_THAT(Ids(Object::FindObjectsOfType<Marker>()), ElementsAre("A", "C", "E"));
  EXPECT_THAT(Ids(Object::FindObjectsOfTypeAll<Marker>()), ElementsAre("A", "B", "D", "C", "E"));
  EXPECT_EQ(Object::FindObjectsOfType<GameObject>().size(), 3u);
  EXPECT_EQ(Object::FindObjectsOfTypeAll<GameObject>().size(), 5u);
  EXPECT_EQ(Object::FindObjectOfType<Other>(), nullptr);
}

// An interface the finds reach by cross-casting.
struct IScored {
  virtual ~IScored() = default;
};
struct ScoredMarker : Marker, IScored {
  using Marker::Marker;
};

// What a find must give: every live component of the type in the host's
// list, in creation order, the way the finds worked before they had an index.
template <class T>
std::vector<T*> ScanFor(bool activeOnly) {
  std::vector<T*> found;
  for (Component* c : detail::AllComponents()) {
    if (c == nullptr || (activeOnly && !c->gameObject().activeInHierarchy())) continue;
    if (T* t = dynamic_cast<T*>(c)) found.push_back(t);
  }
  return found;
}

// Objects made and destroyed in a random order, some under an inactive
// parent, with the index of ScoredMarker made only half way (from what lives
// then): after each step every find agrees with a full scan.
TEST_F(LookupTest, FindsAgreeWithAFullScanThroughAddsAndDestroys) {
  std::mt19937 random(7);
  std::vector<Ref<GameObject>> made;
  auto check = [](int step) {
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(), ScanFor<Marker>(true)) << "step " << step;
    EXPECT_EQ(Object::FindObjectsOfTypeAll<Marker>(), ScanFor<Marker>(false)) << "step " << step;
    EXPECT_EQ(Object::FindObjectsOfTypeAll<SpecialMarker>(), ScanFor<SpecialMarker>(false)) << "step " << step;
    const std::vector<Marker*> active = ScanFor<Marker>(true);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), active.empty() ? nullptr : active.front()) << "step " << step;
  };
  for (int step = 0; step < 400; ++step) {
    const unsigned pick = random() % 10;
    if (pick < 5 || made.empty()) {
      GameObject& go = GameObject::Create("X" + std::to_string(step));
      if (random() % 3 == 0) go.transform().SetParent(&b->transform());  // inactive
      const std::string id = std::to_string(step);
      switch (random() % 4) {
        case 0: go.AddComponent<Marker>(id); break;
        case 1: go.AddComponent<SpecialMarker>(id); break;
        case 2: go.AddComponent<ScoredMarker>(id); break;
        default: go.AddComponent<Other>(); break;
      }
      made.emplace_back(go);
    } else {
      const std::size_t at = random() % made.size();
      GameObject* go = made[at].get();
      made.erase(made.begin() + static_cast<std::ptrdiff_t>(at));
      if (go == nullptr) continue;
      if (pick < 8) {
        Object::DestroyImmediate(go);
      } else if (Marker* m = go->GetComponent<Marker>()) {
        Object::DestroyImmediate(m);  // the component alone
      }
    }
    if (step == 200) {
      // Destroyed at the end of a frame, as Destroy does.
      for (std::size_t i = 0; i < made.size(); i += 3) Object::Destroy(made[i]);
      Host::Step(kFrame);
    }
    if (step >= 200) {
      EXPECT_EQ(Object::FindObjectsOfTypeAll<IScored>(), ScanFor<IScored>(false)) << "step " << step;
    }
    check(step);
  }
}

// ---- messages ----

struct Listener : Component {
  Listener() {
    ReceiveMessage("OnScore", [this](const std::any& arg) {
      heard.push_back(name() + ":" + std::to_string(std::any_cast<int>(arg)));
    });
  }
  static inline std::vector<std::string> heard;
};

TEST_F(LookupTest, MessagesReachReceiversOnlyAndNeedNone) {
  testing::LogCapture log;
  Listener::heard.clear();
  a->AddComponent<Listener>();
  c->AddComponent<Listener>();
  e->AddComponent<Listener>();
  d->AddComponent<Listener>();  // under the inactive B
  e->GetComponent<Listener>()->SetEnabled(false);  // disabled components still hear

  a->SendMessage("OnScore", 1);
  EXPECT_THAT(Listener::heard, ElementsAre("A:1"));
  a->BroadcastMessage("OnScore", 2);
  EXPECT_THAT(Listener::heard, ElementsAre("A:1", "A:2", "C:2", "E:2"));

  a->BroadcastMessage("OnNothing");
  b->SendMessage("OnScore", 3);  // inactive: nothing
  d->SendMessage("OnScore", 3);
  EXPECT_THAT(Listener::heard, ElementsAre("A:1", "A:2", "C:2", "E:2"));
  EXPECT_THAT(log.Entries(), IsEmpty());
}

}  // namespace
}  // namespace host
