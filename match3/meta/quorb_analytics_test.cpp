/*
 * Checks how events travel from the static hub calls to the integrations, how saved parameters
 * configure these, and how host errors turn into events. Two small integrations write what they
 * receive as text lines into one shared list, so a test can compare content and order together.
 * Types must be registered before a hub wakes, since the hub makes its integrations at that
 * moment.
 */
#include "match3/meta/quorb_analytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/testing/process_state.h"
#include "title/test_resets.h"
#include "title/zqk_service.h"

namespace {

using Segmentation = IAnalyticsIntegration::Segmentation;

// Shared by all integrations of a test, so the order of the lines is also the order in which they
// were called.
std::vector<std::string> received;

// Overrides only the bare event: every overload reaches it by name.
class NameOnly : public IAnalyticsIntegration {
 public:
  std::string GetName() override { return "NameOnly"; }
  std::string TypeName() const override { return "Tests::NameOnly"; }
  using IAnalyticsIntegration::Event;
  // Declaring this override alone would hide the other Event overloads of the base class from name
  // lookup; the using line above keeps them visible.
  void Event(std::string_view eventName) override { received.push_back("name " + std::string(eventName)); }
};

// Takes the segmentation, and a configuration it may refuse.
class Segmented : public NameOnly {
 public:
  std::string config;
  int initialized = 0;
  std::string GetName() override { return "Segmented"; }
  std::string TypeName() const override { return "Tests::Segmented"; }
  using NameOnly::Event;
  // Only events that carry keys or a segmentation end up here. A bare event, or one with just a
  // sum, still goes to the inherited override and leaves a "name" line.
  void Event(std::string_view eventName, const Segmentation& s) override {
    std::string line = "seg " + std::string(eventName);
    for (const auto& [name, value] : s) line += " " + name + "=" + value;
    received.push_back(line);
  }
  void Initialize() override { ++initialized; }
  std::string WriteJson() const override { return config; }
  // The text is stored before it is judged. Returning false for "broken" makes Deserialize give
  // back null.
  bool ReadJson(std::string_view json) override {
    config = json;
    return json != "broken";
  }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  // Reset runs before and after each test because the type list and the received lines are global,
  // and types left registered would add integrations to the next hub. The order of registration
  // decides the positions the tests rely on: NameOnly at 0, Segmented at 1.
  void SetUp() override {
    Reset();
    IAnalyticsIntegration::RegisterType("Tests::NameOnly", [] { return std::make_unique<NameOnly>(); });
    IAnalyticsIntegration::RegisterType("Tests::Segmented", [] { return std::make_unique<Segmented>(); });
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    received.clear();
    IAnalyticsIntegration::allTypes().clear();
    host::testing::ResetProcessState(RegisterGameTestResets);
  }
  // A hub made from scene data: inactive first, so its parameters are in
  // place when it wakes.
  static QuorbAnalytics& Hub(std::vector<IAnalyticsIntegration::Parameters> parameters = {}) {
    host::GameObject& object = host::GameObject::Create("Analytics");
    object.SetActive(false);
    QuorbAnalytics& hub = object.AddComponent<QuorbAnalytics>();
    hub.parameters = std::move(parameters);
    object.SetActive(true);
    return hub;
  }
};

// Without saved parameters the hub still makes one integration per registered type. Five events to
// two integrations give ten lines. "B" is a plain name for both, since neither takes the sum; "D"
// loses its sum too, but its key still reaches Segmented as a segmentation.
TEST_F(AnalyticsTest, EveryOverloadReachesTheIntegrationsInOrderUnlessLogIsOff) {
  QuorbAnalytics& hub = Hub();
  ASSERT_EQ(hub.integrations.size(), 2u);
  EXPECT_EQ(dynamic_cast<Segmented&>(*hub.integrations[1]).initialized, 1);

  QuorbAnalytics::Event("A");
  QuorbAnalytics::Event("B", 2.5f);
  QuorbAnalytics::Event("C", std::vector<std::string>{"ItemID:coin", "Total:5"});
  QuorbAnalytics::Event("D", 1.0f, std::vector<std::string>{"Page Name:Field"});
  QuorbAnalytics::Event("E", Segmentation{{"x", "1"}});
  EXPECT_EQ(received, (std::vector<std::string>{"name A", "name A", "name B", "name B", "name C",
                                                "seg C ItemID=coin Total=5", "name D", "seg D Page Name=Field",
                                                "name E", "seg E x=1"}));

  received.clear();
  hub.log = false;
  QuorbAnalytics::Event("F");
  EXPECT_TRUE(received.empty());
}

// The tester log is written before the hub is looked up, so neither a missing hub nor one with
// `log` off keeps an event out of it.
TEST_F(AnalyticsTest, EventsGoToTheTesterLogWithOrWithoutAHub) {
  Qv::ZQKService::xIsTestLogOn = true;
  QuorbAnalytics::Event("Show Page", std::vector<std::string>{"Page Name:Field"});
  EXPECT_NE(Qv::ZQKService::xTestLogBuilder.find("Show Page"), std::string::npos);
  EXPECT_TRUE(received.empty());  // no hub: nothing else
  Hub().log = false;
  QuorbAnalytics::Event("Rate It", std::vector<std::string>{"Result:Yes"});
  EXPECT_NE(Qv::ZQKService::xTestLogBuilder.find("Rate It"), std::string::npos);
}

// Both entries name Segmented, and the second is ignored. NameOnly has no entry and is made all
// the same, which is why the count is two.
TEST_F(AnalyticsTest, SavedParametersConfigureTheirClassAndABadOneIsSkipped) {
  QuorbAnalytics& hub = Hub({{"Tests::Segmented", "{\"id\":7}"}, {"Tests::Segmented", "second"}});
  ASSERT_EQ(hub.integrations.size(), 2u);
  EXPECT_EQ(dynamic_cast<Segmented&>(*hub.integrations[1]).config, "{\"id\":7}");  // the first entry counts

  Segmented s;
  s.config = "{}";
  IAnalyticsIntegration::Parameters saved = s.Serialize();
  EXPECT_EQ(saved.typeName, "Tests::Segmented");
  EXPECT_NE(IAnalyticsIntegration::Deserialize(saved), nullptr);
  EXPECT_EQ(IAnalyticsIntegration::Deserialize({"Tests::Missing", "{}"}), nullptr);
  EXPECT_EQ(IAnalyticsIntegration::Deserialize({"Tests::Segmented", "broken"}), nullptr);

  // A refused configuration removes that integration alone; the hub goes on with the others.
  QuorbAnalytics& other = Hub({{"Tests::Segmented", "broken"}});
  ASSERT_EQ(other.integrations.size(), 1u);  // only NameOnly is left
  EXPECT_EQ(other.integrations[0]->GetName(), "NameOnly");
}

TEST_F(AnalyticsTest, HostErrorsAndExceptionsBecomeEventsWarningsDoNot) {
  Hub();
  host::Log::Warning("careful");
  host::Log::Info("hello");
  EXPECT_TRUE(received.empty());
  host::Log::Error("Thing: Do: broke");
  host::Log::Exception("boom", "at here");
  const std::string version = host::Application::Version();
  // Two events, each received by two integrations.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0], "name Error");
  // The error carries the stack where it was logged.
  const std::string& error = received[1];
  // The message itself holds colons, and a value ends at the second colon of its key:
  // "Condition:Thing: Do: broke" leaves "Thing".
  EXPECT_EQ(error.rfind("seg Error Condition=Thing Stack Trace=", 0), 0u) << error;
  // Entries are joined by spaces, so a space straight after the equals sign would mean an empty
  // stack.
  EXPECT_EQ(error.find("Stack Trace= "), std::string::npos) << error;
  EXPECT_TRUE(error.ends_with(" Version=" + version)) << error;
  EXPECT_EQ(received[2], "name Exception");
  EXPECT_EQ(received[3], "seg Exception Condition=boom Stack Trace=at here Version=" + version);
}

TEST(KeysToSementation, SplitsAtTheColons) {
  EXPECT_EQ(IAnalyticsIntegration::KeysToSementation({"ItemID:coin", "Total:5", "A:b:c", "bare"}),
            (Segmentation{{"ItemID", "coin"}, {"Total", "5"}, {"A", "b"}, {"bare", ""}}));
}

}  // namespace
