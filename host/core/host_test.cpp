#include "host/core/host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/testing/hook_recorder.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::HookRecorder;

class HostTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    HostFixture::SetUp();
    HookRecorder::Journal().clear();
  }
};

TEST_F(HostTest, ApplicationHooksReachAwokenComponentsOfActiveObjects) {
  GameObject::Create("A").AddComponent<HookRecorder>().SetEnabled(false);
  GameObject& b = GameObject::Create("B");
  b.AddComponent<HookRecorder>();
  b.SetActive(false);
  HookRecorder::Journal().clear();

  Host::Pause(true);
  Host::Focus(false);
  EXPECT_FALSE(Host::QuitRequested());
  Host::Quit();
  EXPECT_TRUE(Host::QuitRequested());
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("A.Pause(true)", "A.Focus(false)", "A.Quit"));
}

TEST_F(HostTest, SceneUnloadSparesMarkedRootsAndWhatIsBelowThem) {
  testing::LogCapture log;
  GameObject& keep = GameObject::Create("Keep");
  GameObject& kept = GameObject::Create("Kept");
  kept.transform().SetParent(&keep.transform());
  GameObject& lost = GameObject::Create("Lost");
  GameObject& lostChild = GameObject::Create("LostChild");
  lostChild.transform().SetParent(&lost.transform());
  lost.AddComponent<HookRecorder>();
  Object::DontDestroyOnLoad(kept.AddComponent<HookRecorder>());  // not a root: a warning
  Object::DontDestroyOnLoad(keep);
  EXPECT_EQ(log.Count("Object: DontDestroyOnLoad: only root objects"), 1);
  HookRecorder::Journal().clear();

  Ref<GameObject> lostChildRef = lostChild;
  Host::DestroyAllExceptSurvivors();
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("Lost.OnDisable", "Lost.OnDestroy"));
  EXPECT_FALSE(lostChildRef);
  EXPECT_EQ(Object::FindObjectsOfTypeAll<GameObject>(), (std::vector<GameObject*>{&keep, &kept}));
}

// Makes another object with a recorder as it starts.
struct Spawner : Component {
  void Start() override {
    HookRecorder::Journal().push_back("Early.Start");
    GameObject::Create("Made").AddComponent<HookRecorder>();
  }
};

// The Start pass looks only at components still waiting for their Start:
// one added later, one that waited on an inactive object or disabled, and
// one added by another's Start each get it once, in creation order, whatever
// was destroyed before and after its own Start.
TEST_F(HostTest, StartReachesEveryWaitingComponentOnceInCreationOrder) {
  GameObject& hidden = GameObject::Create("Hidden");
  hidden.SetActive(false);
  hidden.AddComponent<HookRecorder>();
  HookRecorder& off = GameObject::Create("Off").AddComponent<HookRecorder>();
  off.SetEnabled(false);
  GameObject& early = GameObject::Create("Early");
  early.AddComponent<Spawner>();
  GameObject& never = GameObject::Create("Never");
  never.AddComponent<HookRecorder>();
  Object::DestroyImmediate(never);  // destroyed before its Start
  Host::Step(0.02f);
  Object::DestroyImmediate(early);  // after it
  Host::Step(0.02f);
  GameObject::Create("Late").AddComponent<HookRecorder>();
  Host::Step(0.02f);
  off.SetEnabled(true);
  hidden.SetActive(true);
  Host::Step(0.02f);
  Host::Step(0.02f);
  std::vector<std::string> starts;
  for (const std::string& entry : HookRecorder::Journal())
    if (entry.ends_with(".Start")) starts.push_back(entry);
  EXPECT_THAT(starts, ElementsAre("Early.Start", "Made.Start", "Late.Start", "Hidden.Start", "Off.Start"));
}

// Kinds with some of the per-frame hooks: one overriding through a base in
// between, one with a hook it hides from the host, one with none.
struct LateOnly : Component {
  void LateUpdate() override { HookRecorder::Journal().push_back(name() + ".Late"); }
};
struct UpdateBase : Component {
  void Update() override { HookRecorder::Journal().push_back(name() + ".Update"); }
};
struct UpdateDerived : UpdateBase {};
struct HiddenUpdate : Component {
 private:
  void Update() override { HookRecorder::Journal().push_back(name() + ".Update"); }
};
struct NoHooks : Component {};

// The frame's passes call each kind's own hooks, in creation order across
// kinds, and go on doing so as components come and go.
TEST_F(HostTest, PerFrameHooksReachTheKindsThatHaveThemInCreationOrder) {
  GameObject::Create("A").AddComponent<UpdateDerived>();
  GameObject::Create("B").AddComponent<LateOnly>();
  GameObject::Create("C").AddComponent<NoHooks>();
  GameObject& d = GameObject::Create("D");
  d.AddComponent<HiddenUpdate>();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("A.Update", "D.Update", "B.Late"));

  HookRecorder::Journal().clear();
  Object::DestroyImmediate(d);
  GameObject::Create("E").AddComponent<UpdateBase>();
  for (int i = 0; i < 100; ++i) Object::DestroyImmediate(GameObject::Create("F").AddComponent<LateOnly>());
  Host::Step(0.02f);
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(),
              ElementsAre("A.Update", "E.Update", "B.Late", "A.Update", "E.Update", "B.Late"));
}

// Pauses its own Update from the constructor, as a component idle at birth
// does; its LateUpdate goes on regardless.
struct Dozer : Component {
  Dozer() { PauseUpdate(true); }
  using Component::PauseUpdate;
  void Update() override { HookRecorder::Journal().push_back(name() + ".Update"); }
  void LateUpdate() override { HookRecorder::Journal().push_back(name() + ".Late"); }
};
struct Waker : Component {
  Dozer* target = nullptr;
  void Update() override {
    HookRecorder::Journal().push_back(name() + ".Update");
    if (target) target->PauseUpdate(false);
  }
};

// A pass that no component has left is passed over whole, and comes back
// with the first component that has it again (paused twice, woken once).
TEST_F(HostTest, APassComesBackWithItsHook) {
  Dozer& a = GameObject::Create("A").AddComponent<Dozer>();
  a.PauseUpdate(true);
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("A.Late"));
  HookRecorder::Journal().clear();
  a.PauseUpdate(false);
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("A.Update", "A.Late"));

  Object::DestroyImmediate(a.gameObject());
  HookRecorder::Journal().clear();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), IsEmpty());
  GameObject::Create("R").AddComponent<HookRecorder>();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(),
              ElementsAre("R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update", "R.LateUpdate"));
}

// A paused Update is passed by; unpaused, the component is back in its
// place of the creation order: in the same frame when one before it wakes
// it, from the next when one after it does. Sweeps of the list keep it.
TEST_F(HostTest, PausedUpdatesArePassedByAndResumeInTheirPlace) {
  Dozer& a = GameObject::Create("A").AddComponent<Dozer>();
  GameObject::Create("B").AddComponent<UpdateBase>();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("B.Update", "A.Late"));

  HookRecorder::Journal().clear();
  a.PauseUpdate(false);
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("A.Update", "B.Update", "A.Late"));

  HookRecorder::Journal().clear();
  a.PauseUpdate(true);
  for (int i = 0; i < 100; ++i) Object::DestroyImmediate(GameObject::Create("F").AddComponent<LateOnly>());
  Dozer& c = GameObject::Create("C").AddComponent<Dozer>();
  GameObject::Create("W").AddComponent<Waker>().target = &c;
  Waker& v = GameObject::Create("V").AddComponent<Waker>();
  v.target = &GameObject::Create("E").AddComponent<Dozer>();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(),
              ElementsAre("B.Update", "W.Update", "V.Update", "E.Update", "A.Late", "C.Late", "E.Late"));
  HookRecorder::Journal().clear();
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(), ElementsAre("B.Update", "C.Update", "W.Update", "V.Update", "E.Update",
                                                   "A.Late", "C.Late", "E.Late"));

  // Destroyed while paused: nothing is left to call.
  HookRecorder::Journal().clear();
  v.target = nullptr;
  Object::DestroyImmediate(a);
  Host::Step(0.02f);
  EXPECT_THAT(HookRecorder::Journal(),
              ElementsAre("B.Update", "C.Update", "W.Update", "V.Update", "E.Update", "C.Late", "E.Late"));
}

TEST_F(HostTest, StepInsideAFrameIsRefused) {
  testing::LogCapture log;
  GameObject::Create("A").AddComponent<HookRecorder>().onUpdate = [] { Host::Step(1.0f); };
  Host::Step(0.02f);
  EXPECT_EQ(log.Count("Host: Step: called from inside a frame"), 1);
  EXPECT_EQ(Time::FrameCount(), 1);
}

TEST_F(HostTest, ResetEmptiesTheWorldWithoutHooks) {
  GameObject::Create("A").AddComponent<HookRecorder>();
  Object::Destroy(GameObject::Create("B"));
  Host::Step(0.02f);
  HookRecorder::Journal().clear();
  Host::ResetForTests();
  EXPECT_TRUE(HookRecorder::Journal().empty());
  EXPECT_TRUE(Object::FindObjectsOfTypeAll<GameObject>().empty());
  EXPECT_EQ(Time::FrameCount(), 0);
}

}  // namespace
}  // namespace host
