/*
 * Tests wired calls from the file text to the method that runs. A test reads a small scene, raises
 * an event of its Wired component and compares the shared trace with the lines expected, so both
 * the order and the arguments are checked at once. The cases cover argument kinds, faulty wiring,
 * targets and owners destroyed before or during a raise, cloning, and events that carry a value.
 * The fixture registers the component types and clears the trace before each test.
 */
#include "host/data/persistent_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/clone.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/testing/sample_components.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/object_file_reader.h"

namespace host {
namespace {

using testing::Sample;
using testing::SampleMode;

// What wired calls reach: every method writes what it got to the shared trace.
std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}

// Has a method for each kind of parameter tried below: none, text, wide and narrow integers,
// float, bool, enumeration, and references to an object, a component and a transform. Trace lines
// begin with the object's name, so an expectation can tell Main's menu from Store's.
class Menu : public Component {
 public:
  void Ping() { Trace().push_back(name() + ".Ping"); }
  void Show(const std::string& page) { Trace().push_back(name() + ".Show " + page); }
  void SetCount(int n) { Trace().push_back(name() + ".SetCount " + std::to_string(n)); }
  void SetSmall(std::uint8_t n) { Trace().push_back(name() + ".SetSmall " + std::to_string(n)); }
  void SetSpeed(float v) { Trace().push_back(name() + ".SetSpeed " + std::to_string(v)); }
  void Toggle(bool on) { Trace().push_back(name() + ".Toggle " + (on ? "on" : "off")); }
  void SetMode(SampleMode m) { Trace().push_back(name() + ".SetMode " + std::to_string(static_cast<int>(m))); }
  void Focus(Ref<GameObject> o) { Trace().push_back(name() + ".Focus " + (o ? o->name() : "none")); }
  void Pair(Ref<Sample> s) { Trace().push_back(name() + ".Pair " + (s ? s->name() : "none")); }
  void Place(Ref<Transform> t) { Trace().push_back(name() + ".Place " + (t ? t->gameObject().name() : "none")); }
  // Const and returning a value: such a method can be wired too, and its result is dropped.
  int Answer() const {
    Trace().push_back(name() + ".Answer");
    return 42;
  }
  // Writes its trace line before it destroys, because the object given may be the one that owns
  // the event being raised.
  void Close(Ref<GameObject> o) {
    Trace().push_back(name() + ".Close");
    Object::DestroyImmediate(o);
  }
  virtual void Open() { Trace().push_back(name() + ".Open"); }
};

// Inherits the registered methods; overrides one.
class StoreMenu : public Menu {
 public:
  // Registered only as Menu's Open, so this line appears in the trace only if the wired call goes
  // through virtual dispatch.
  void Open() override { Trace().push_back(name() + ".OpenStore"); }
};

// One event without arguments and one with a single argument, so both branches of
// PersistentEvent's Raise are run.
class Wired : public Component {
 public:
  PersistentEvent<> onFire;
  PersistentEvent<int> onValue;
};

class PersistentEventTest : public testing::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    // The trace is a function static and outlives the fixture; lines left in it would break the
    // exact comparisons.
    Trace().clear();
    TypeRegistry& reg = TypeRegistry::Main();
    testing::RegisterSampleTypes(reg);
    Reflect<Menu>(reg, "Menu", "Component")
        .Method("Ping", &Menu::Ping)
        .Method("Show", &Menu::Show)
        .Method("SetCount", &Menu::SetCount)
        .Method("SetSmall", &Menu::SetSmall)
        .Method("SetSpeed", &Menu::SetSpeed)
        .Method("Toggle", &Menu::Toggle)
        .Method("SetMode", &Menu::SetMode)
        .Method("Focus", &Menu::Focus)
        .Method("Pair", &Menu::Pair)
        .Method("Place", &Menu::Place)
        .Method("Answer", &Menu::Answer)
        .Method("Close", &Menu::Close)
        .Method("Open", &Menu::Open);
    // Registers no methods of its own: a call to Show on a StoreMenu is found through the parent
    // name Menu.
    Reflect<StoreMenu>(reg, "StoreMenu", "Menu");
    Reflect<Wired>(reg, "Wired", "Component").Field("onFire", &Wired::onFire).Field("onValue", &Wired::onValue);
  }
  void TearDown() override {
    Trace().clear();
    SceneFixture::TearDown();
  }

  // Reads a scene body; the Wired component of the object "Source" (line 2
  // holds its <onFire>, each call on its own line after it).
  Wired* ReadWired(const std::string& calls, const std::string& others = "") {
    roots_ = Read("<object name=\"Source\" id=\"source\"><component type=\"Wired\" id=\"wired\">\n<onFire>\n" + calls +
                  "\n</onFire></component></object>\n" + others);
    if (roots_.empty() || !roots_[0]->GetComponent<Wired>()) {
      // A fatal assertion cannot be used in a function that returns a value, so the failure is
      // recorded here and callers stop on the null result.
      ADD_FAILURE() << "no Wired read";
      return nullptr;
    }
    return roots_[0]->GetComponent<Wired>();
  }

  std::vector<Ref<GameObject>> Read(const std::string& body) {
    return reader_.Read("<scene>\n" + body + "\n</scene>\n", "scene");
  }

  // Two menus, a sample and a plain object, all targets of the tests below.
  static constexpr const char* kTargets = R"(
    <object name="Main" id="main"><component type="Menu" id="menu"/></object>
    <object name="Store" id="store"><component type="Sample"/><component type="StoreMenu" id="storeMenu"/></object>
    <object name="Peer" id="peer"><component type="Sample" id="sample"/></object>
    <object name="Panel" id="panel"/>)";

  testing::ObjectFileReader reader_;
  // With kTargets the order is 0 Source, 1 Main, 2 Store, 3 Peer, 4 Panel. Tests pick objects by
  // these positions, so new targets belong at the end.
  std::vector<Ref<GameObject>> roots_;
};

TEST_F(PersistentEventTest, WiredCallsReachTheirMethodsWithTheirArgumentsThenTheListeners) {
  testing::LogCapture log;
  // The references are given in mixed forms on purpose. Pair gets the id of an object and receives
  // that object's Sample; Place gets the id of a component and receives the transform of its
  // object. A target that is an object needs the component attribute to reach a Menu, and asking
  // Store for a Menu finds its StoreMenu. Without the attribute, the call goes to the game
  // object's own methods, as with SetActive.
  Wired* w = ReadWired(R"(
    <call target="menu" method="Ping"/>
    <call target="menu" method="Show" arg="Store"/>
    <call target="menu" method="SetCount" arg="-3"/>
    <call target="menu" method="SetSmall" arg="200"/>
    <call target="menu" method="SetSpeed" arg="2.5"/>
    <call target="menu" method="Toggle" arg="true"/>
    <call target="menu" method="SetMode" arg="Busy"/>
    <call target="menu" method="SetMode" arg="2"/>
    <call target="menu" method="Focus" arg="panel"/>
    <call target="menu" method="Focus" arg=""/>
    <call target="menu" method="Pair" arg="peer"/>
    <call target="menu" method="Place" arg="sample"/>
    <call target="menu" method="Answer"/>
    <call target="main" component="Menu" method="Ping"/>
    <call target="store" component="Menu" method="Open"/>
    <call target="storeMenu" method="Show" arg="Gems"/>
    <call target="panel" method="SetActive" arg="false"/>)",
                       kTargets);
  ASSERT_NE(w, nullptr);
  // The message indexes the first entry, which is evaluated only when the check fails and an entry
  // exists.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
  ASSERT_EQ(w->onFire.PersistentCount(), 17);
  EXPECT_EQ(w->onFire.PersistentCalls()[1].methodName, "Show");
  EXPECT_EQ(w->onFire.PersistentCalls()[1].target.get(), roots_[1]->GetComponent<Menu>());
  int listened = 0;
  Connection c = w->onFire.Add([&] {
    ++listened;
    Trace().push_back("listener");
  });
  EXPECT_EQ(w->onFire.Count(), 1);

  w->onFire.Raise();
  EXPECT_EQ(Trace(), (std::vector<std::string>{
                         "Main.Ping", "Main.Show Store", "Main.SetCount -3", "Main.SetSmall 200",
                         "Main.SetSpeed 2.500000", "Main.Toggle on", "Main.SetMode 1", "Main.SetMode 2",
                         "Main.Focus Panel", "Main.Focus none", "Main.Pair Peer", "Main.Place Peer", "Main.Answer",
                         "Main.Ping", "Store.OpenStore", "Store.Show Gems", "listener"}));
  // SetActive writes nothing to the trace, so the last wired call is checked by its effect on
  // Panel.
  EXPECT_FALSE(roots_[4]->activeSelf());
  EXPECT_EQ(listened, 1);

  // Removing the run-time listeners leaves the wiring as the file made it.
  w->onFire.RemoveAll();
  Trace().clear();
  w->onFire();
  // Of the 17 wired calls, 16 write a line; SetActive on Panel does not, and the listener is gone.
  EXPECT_EQ(Trace().size(), 16u);
  EXPECT_EQ(listened, 1);
}

// Two outcomes are told apart. When the element, target or method cannot be resolved, the call is
// dropped and the count is 0. When only the argument is at fault, the call is kept and the count
// is 1: the method then runs with its parameter's default, or, like Ping, without the argument it
// does not take.
TEST_F(PersistentEventTest, BadWiringIsReportedWithFileAndLineAndSkipped) {
  struct Case {
    const char* call;
    const char* fragment;
    int calls;  // what is kept
    const char* trace;  // what the kept call did
  };
  // The value 300 for SetSmall does not fit in a std::uint8_t. It is refused whole and read as 0,
  // not wrapped to 300 - 256 = 44.
  const Case cases[] = {
      {R"(<call target="menu" method="Fly"/>)", "unknown method Fly of Menu", 0, ""},
      {R"(<call target="nobody" method="Ping"/>)", "no object or component has the id 'nobody'", 0, ""},
      {R"(<call method="Ping"/>)", "a call names its target and its method", 0, ""},
      {R"(<call target="menu"/>)", "a call names its target and its method", 0, ""},
      {R"(<call target="main" component="Wizard" method="Ping"/>)", "unknown component type 'Wizard'", 0, ""},
      {R"(<call target="main" component="Sample" method="Ping"/>)", "the object 'Main' has no Sample", 0, ""},
      {R"(<call target="panel" method="Ping"/>)", "unknown method Ping of GameObject", 0, ""},
      {R"(<call target="sample" method="Ping"/>)", "unknown method Ping of Sample", 0, ""},
      {R"(<ring target="menu" method="Ping"/>)", "an event holds <call> elements, not <ring>", 0, ""},
      {R"(<call target="menu" method="SetCount" arg="many"/>)", "the argument 'many' of SetCount is not an integer",
       1, "Main.SetCount 0"},
      {R"(<call target="menu" method="SetSmall" arg="300"/>)", "the argument '300' of SetSmall is not an integer", 1,
       "Main.SetSmall 0"},
      {R"(<call target="menu" method="SetSpeed" arg="fast"/>)", "is not a number", 1, "Main.SetSpeed 0.000000"},
      {R"(<call target="menu" method="Toggle" arg="yes"/>)", "is not true or false", 1, "Main.Toggle off"},
      {R"(<call target="menu" method="SetMode" arg="Asleep"/>)", "is not a member name or a number", 1,
       "Main.SetMode 0"},
      {R"(<call target="menu" method="Pair" arg="panel"/>)", "the argument 'panel' of Pair is not a Sample", 1,
       "Main.Pair none"},
      {R"(<call target="menu" method="Focus" arg="ghost"/>)", "no object or component has the id 'ghost'", 1,
       "Main.Focus none"},
      {R"(<call target="menu" method="Show"/>)", "the method Show of Menu takes an argument", 1, "Main.Show "},
      {R"(<call target="menu" method="Ping" arg="x"/>)", "the method Ping of Menu takes no argument", 1,
       "Main.Ping"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Trace().clear();
    testing::LogCapture log;
    Wired* w = ReadWired(std::string(c.call) + "\n<call target=\"menu\" method=\"Ping\"/>", kTargets);
    ASSERT_NE(w, nullptr);
    // Exactly one entry: a problem must not set off further messages, and the good call must not
    // log.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains("Test.scene.xml:4: ")) << log.Entries()[0].text;
    EXPECT_TRUE(log.Contains(c.fragment)) << log.Entries()[0].text;
    // The good call after the bad one is kept.
    ASSERT_EQ(w->onFire.PersistentCount(), c.calls + 1);
    w->onFire.Raise();
    // The kept bad call, if there is one, comes first, as file order is also the order of running.
    std::vector<std::string> expected;
    if (c.calls > 0) expected.push_back(c.trace);
    expected.push_back("Main.Ping");
    EXPECT_EQ(Trace(), expected);
  }
}

TEST_F(PersistentEventTest, ACallOnADestroyedTargetIsSkippedSilently) {
  Wired* w = ReadWired(R"(
    <call target="menu" method="Ping"/>
    <call target="storeMenu" method="Ping"/>
    <call target="menu" method="Focus" arg="panel"/>)",
                       kTargets);
  ASSERT_NE(w, nullptr);
  // Capturing starts after the read, so the check at the end concerns only the destruction and the
  // raise.
  testing::LogCapture log;
  Object::DestroyImmediate(roots_[1]->GetComponent<Menu>());
  Object::DestroyImmediate(roots_[4].get());  // a dead argument reads as none
  w->onFire.Raise();
  // Both calls on Main's menu are skipped, the Focus call included, and the one between them still
  // runs. A dead target therefore does not end the loop.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Store.Ping"}));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PersistentEventTest, TheRaiseSurvivesCallsThatDestroyTheOwnerOrRemoveListeners) {
  // The first wired call destroys the object that holds the event.
  Wired* w = ReadWired(R"(
    <call target="menu" method="Close" arg="source"/>
    <call target="menu" method="Ping"/>)",
                       kTargets);
  ASSERT_NE(w, nullptr);
  Connection removed;
  // The lambda captures the connection by reference, so it sees the value assigned after this Add.
  // By the time of the raise it names the second listener, which has not had its turn yet.
  w->onFire.Add([&] {
    Trace().push_back("remover");
    removed.Disconnect();
  });
  removed = w->onFire.Add([] { Trace().push_back("removed"); });
  w->onFire.Add([] { Trace().push_back("last"); });
  // Taken before the raise to observe the destruction. The pointer w is not used after the raise,
  // because its component is gone by then.
  Ref<GameObject> source(roots_[0]);
  w->onFire.Raise();
  EXPECT_FALSE(source);
  // The listener removed during the raise is left out, while the one after it still runs.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Main.Close", "Main.Ping", "remover", "last"}));
}

// Cloning maps references that point into the copied tree to their counterparts in the copy and
// leaves those that point elsewhere alone. Targets and arguments are mapped separately: the third
// call keeps its outside target, but its argument becomes the copy.
TEST_F(PersistentEventTest, ClonesRewireIntoTheCopyAndKeepOutsideTargets) {
  // Calls into the tree itself and one to an object beside it.
  auto roots = Read(R"(
    <object name="Popup">
      <component type="Wired" id="w">
        <onFire>
          <call target="inner" method="Focus" arg="child"/>
          <call target="popup" component="Menu" method="Ping"/>
          <call target="outside" method="Focus" arg="popup"/>
        </onFire>
      </component>
      <component type="Menu" id="popup"/>
      <object name="Child" id="child"><component type="Menu" id="inner"/></object>
    </object>
    <object name="Outside"><component type="Menu" id="outside"/></object>)");
  ASSERT_EQ(roots.size(), 2u);
  GameObject& tmpl = *roots[0];
  Wired& source = *tmpl.GetComponent<Wired>();
  // A runtime listener stays with its source.
  int listened = 0;
  Connection c = source.onFire.Add([&] { ++listened; });

  GameObject& copy = Instantiate(tmpl);
  Wired* w = copy.GetComponent<Wired>();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->onFire.PersistentCount(), 3);
  GameObject& child = copy.transform().GetChild(0).gameObject();
  EXPECT_EQ(w->onFire.PersistentCalls()[0].target.get(), child.GetComponent<Menu>());
  EXPECT_EQ(w->onFire.PersistentCalls()[1].target.get(), copy.GetComponent<Menu>());
  EXPECT_EQ(w->onFire.PersistentCalls()[2].target.get(), roots[1]->GetComponent<Menu>());
  EXPECT_EQ(w->onFire.Count(), 0);
  // The new name tells the copy's child from the template's, which is still called Child; without
  // it, a call left on the template would give the same trace.
  child.SetName("CopiedChild");
  w->onFire.Raise();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"CopiedChild.Focus CopiedChild", "Popup (Clone).Ping",
                                               "Outside.Focus Popup (Clone)"}));
  // The run-time listener belongs to the template's event, which is never raised here.
  EXPECT_EQ(listened, 0);

  // Copying settings between components keeps the targets as they are.
  Wired& other = GameObject::Create("Other").AddComponent<Wired>();
  // Unlike Instantiate, this does no mapping: the calls of Other act on the first copy's menus, so
  // the trace is the same as before.
  ASSERT_TRUE(CopyDeclaredFields(*w, other));
  Trace().clear();
  other.onFire.Raise();
  EXPECT_EQ(Trace(), (std::vector<std::string>{"CopiedChild.Focus CopiedChild", "Popup (Clone).Ping",
                                               "Outside.Focus Popup (Clone)"}));
}

TEST_F(PersistentEventTest, AnEventWithArgumentsGivesThemToItsListenersAfterTheWiredCalls) {
  auto roots = Read(std::string(R"(<object><component type="Wired">
      <onValue><call target="menu" method="SetCount" arg="7"/></onValue>
    </component></object>)") + kTargets);
  ASSERT_FALSE(roots.empty());
  Wired& w = *roots[0]->GetComponent<Wired>();
  GameObject& owner = GameObject::Create("Owner");
  // Tied to the owner, so the returned connection need not be kept to end the listening.
  w.onValue.Add(owner, [](int n) { Trace().push_back("owned " + std::to_string(n)); });
  w.onValue.Raise(5);
  Object::DestroyImmediate(owner);
  w.onValue.Raise(6);
  // The fixed argument 7 is used whatever is raised, 5 or 6, and comes before the listener's line.
  // There is no "owned 6", since destroying the owner ended its listener, which the count of 0
  // confirms too.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Main.SetCount 7", "owned 5", "Main.SetCount 7"}));
  EXPECT_EQ(w.onValue.Count(), 0);
}

// A call the file gives no argument takes the raised value; a fixed one
// wins; a method of no parameter ignores it; a value of another kind than
// the parameter's reads as its default.
TEST_F(PersistentEventTest, ACallWithoutAFixedArgumentGetsTheRaisedValue) {
  auto roots = Read(std::string(R"(<object><component type="Wired">
      <onValue>
        <call target="menu" method="SetCount" raised="true"/>
        <call target="menu" method="SetCount" arg="7"/>
        <call target="menu" method="Ping"/>
        <call target="menu" method="SetSpeed" raised="true"/>
      </onValue>
    </component></object>)") + kTargets);
  ASSERT_FALSE(roots.empty());
  roots[0]->GetComponent<Wired>()->onValue.Raise(5);
  // The raised 5 travels as a std::int64_t. SetCount takes it as 5, but SetSpeed wants a float:
  // the value is not converted, so it receives 0.0 and not 5.0.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Main.SetCount 5", "Main.SetCount 7", "Main.Ping",
                                               "Main.SetSpeed " + std::to_string(0.0f)}));
  Trace().clear();
  // The file wires nothing to onFire, so its list is null and the raise does nothing.
  roots[0]->GetComponent<Wired>()->onFire.Raise();
  EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace host
