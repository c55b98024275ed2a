/*
 * Builds small scenes by hand and checks what the globals make of them: platform, display size,
 * quality tier, persistent services, debug mode, debug commands and level sources. In most tests
 * the device profile, the settings and the tagged objects are put in place first, because the
 * first call of Globals::Current() loads the globals and decides from what it finds then. The
 * static properties, the captured log and the host's state are read afterwards. Table tests
 * rebuild the scene for each case by calling TearDown() and SetUp() themselves. Objects the
 * globals drop are expected to be gone only after a Host::Step().
 */
#include "framework/common/globals.h"

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "framework/common/level_source.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_level_prefs.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/platform_globals.h"
#include "framework/common/review_manager_service.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/debug_input_field.h"
#include "framework/menu/fb_manager.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

using Platforms = Globals::Platforms;
using Textures = PlatformGlobalsQuality::QualityOnTextures;

// Stands in for the saved data. It owns its level list, so a test sets the number of saved levels
// by pushing records into it.
class TestPrefs : public PersistencePrefs {
 public:
  LevelList levels;
  LevelList* OnGettingLevel() override { return &levels; }
};

// Counts its hooks; holds its own saved-data root.
class TestServices : public PersistenceGlobals {
 public:
  TestPrefs prefs;
  int loadings = 0;
  int uses = 0;
  Globals* currentSeenWhileLoading = nullptr;
  // On for every instance of this class. Since this is a tester switch as well, the debug mode
  // test has to turn it off again.
  TestServices() { xIsCleanPersistenceAtStart = true; }
  void OnGlobalsIsUsingIt() override {
    ++uses;
    // The count goes up before the base hook runs, so a use is counted even if the base hook
    // throws.
    PersistenceGlobals::OnGlobalsIsUsingIt();
  }

 protected:
  void OnComponentIsLoading() override {
    PersistenceGlobals::OnComponentIsLoading();
    ++loadings;
    // Reads Current() in the middle of the globals' own loading, which is when the services are
    // loaded. The value is kept so that a test can compare it after loading has ended.
    currentSeenWhileLoading = Globals::Current();
  }
  PersistencePrefs* OnGettingPrefs() override { return &prefs; }
};

// Shared scene builders for the tests below. None of them calls Current(), so a test may go on
// changing settings after using them.
class GlobalsTest : public host::testing::SceneFixture {
 protected:
  GlobalsTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterGlobalsTypes(host::TypeRegistry::Main());
    // Table tests run SetUp() many times on one fixture object, and the log lives as long as that
    // object. Without this, a line from an earlier case could satisfy a Contains() check of a
    // later one, or break a check that a line is absent.
    log.Clear();
  }

  // An object tagged "Globals" with one platform child per given platform.
  template <class G = Globals>
  G& MakeGlobals(const std::vector<Platforms>& platforms) {
    host::GameObject& object = host::GameObject::Create("Globals");
    // The tag is what Current() searches for; the object's name plays no part in that.
    object.SetTag(Globals::DefaultTag);
    G& globals = object.AddComponent<G>();
    for (Platforms platform : platforms) {
      host::GameObject& child = host::GameObject::Create(Globals::ToString(platform));
      child.transform().SetParent(&object.transform());
      // The Platform field identifies the child. Its object's name is only a readable label.
      child.AddComponent<PlatformGlobals>().Platform = platform;
    }
    return globals;
  }
  // Finds the child by its Platform field and throws when there is none, so a mistake in a test's
  // setup ends that test instead of giving it a null reference.
  PlatformGlobals& Child(Globals& globals, Platforms platform) {
    for (PlatformGlobals* child : globals.gameObject().GetComponentsInChildren<PlatformGlobals>(true)) {
      if (child->Platform == platform) return *child;
    }
    throw std::logic_error("no such child");
  }
  // Makes a tagged services object, at the root of the scene unless a parent is given. The order
  // of the calls matters to tests where several services compete, because the first one made can
  // be the one that is kept.
  TestServices& MakeServices(const std::string& name, host::GameObject* parent = nullptr) {
    host::GameObject& object = host::GameObject::Create(name);
    object.SetTag(Globals::PersistenceGlobalsTag);
    if (parent) object.transform().SetParent(&parent->transform());
    return object.AddComponent<TestServices>();
  }
  // Has to be called before the globals load, since the drag threshold is written to the event
  // system during that loading.
  host::ui::EventSystem& AttachEventSystem(Globals& globals) {
    auto& events = host::GameObject::Create("EventSystem").AddComponent<host::ui::EventSystem>();
    globals.EventSystem = &events;
    return events;
  }

  // Constructed once per test and not once per table case, as are all members of the fixture.
  host::testing::LogCapture log;
  host::testing::ScopedMemoryPrefs store;
};

// ---- platform, display size and drag threshold ----

struct PlatformCase {
  const char* profile;
  int width, height;  // 0: the built-in profile's
  // Taken over only when width is above 0, together with width and height.
  float dpi;
  // Goes into xUsePlatform; NotSelected leaves the decision to the device.
  Platforms forced;
  Platforms expected;
  // Expected pixels. A negative value marks a case where the ratio is set to 0 and the event
  // system must keep its own 10.
  int dragThreshold;
};

TEST_F(GlobalsTest, DetectsPlatformSizeAndDragThresholdFromTheDevice) {
  // The threshold is 0.05 of the usable height, which is the pixel height less 80. The desktop
  // case gives 0.05 x 640 = 32, and the tablet's 98.4 ends as 98. In the two cases 80 pixels high
  // the usable height is 0, so the diagonal equals the width: 960 / 160 = 6 inches, 958 / 160 =
  // 5.9875. Their threshold would be 0 and is raised to the minimum of 20.
  const PlatformCase cases[] = {
      {"phone", 0, 0, 0, Platforms::NotSelected, Platforms::Phone, 92},   // 0.05 x 1840
      {"phone", 0, 0, 0, Platforms::Tablet, Platforms::Tablet, 92},
      {"tablet", 0, 0, 0, Platforms::NotSelected, Platforms::Tablet, 98},  // 0.05 x 1968
      {"desktop", 0, 0, 0, Platforms::NotSelected, Platforms::Desktop, 32},
      {"browser", 0, 0, 0, Platforms::NotSelected, Platforms::Browser, -1},
      {"phone", 0, 0, 0, Platforms::Desktop, Platforms::Desktop, 92},
      // A mobile display of exactly 6 inches is a tablet; 5.99 is a phone.
      {"phone", 960, 80, 160.0f, Platforms::NotSelected, Platforms::Tablet, 20},
      {"phone", 958, 80, 160.0f, Platforms::NotSelected, Platforms::Phone, 20},
      // The usable height decides, with 20 pixels at least.
      {"phone", 1080, 2000, 480.0f, Platforms::NotSelected, Platforms::Phone, 96},
      {"phone", 1080, 480, 480.0f, Platforms::NotSelected, Platforms::Phone, 20},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(std::string(c.profile) + " " + std::to_string(c.width) + "x" + std::to_string(c.height) +
                 " forced " + Globals::ToString(c.forced));
    // Undoes the SetUp() that gtest or the previous case ran, then starts afresh. The calls stay
    // paired, because gtest's own TearDown() at the end matches the last SetUp() made here.
    TearDown();
    SetUp();
    auto profile = host::DeviceProfile::Builtin(c.profile);
    ASSERT_TRUE(profile);
    if (c.width > 0) {
      profile->width = c.width;
      profile->height = c.height;
      profile->dpi = c.dpi;
    }
    host::Device::UseProfile(*profile);
    // All four children are present, so a wrong decision shows up as the wrong child and not as a
    // missing one.
    Globals& globals = MakeGlobals({Platforms::Phone, Platforms::Tablet, Platforms::Desktop, Platforms::Browser});
    globals.xUsePlatform = c.forced;
    host::ui::EventSystem& events = AttachEventSystem(globals);
    if (c.dragThreshold < 0) globals.EventDragTresholdRatioToScreenY = 0.0f;  // leaves it untouched

    // This call does the loading. Whatever is checked below is its result, so a failure here ends
    // the whole test, remaining cases included.
    ASSERT_EQ(Globals::Current(), &globals);
    EXPECT_EQ(globals.LoadingState(), LoadableComponent::LoadingStates::Ready);
    EXPECT_EQ(Globals::Platform(), c.expected);
    EXPECT_EQ(Globals::IsPhone(), c.expected == Platforms::Phone);
    EXPECT_EQ(Globals::IsTablet(), c.expected == Platforms::Tablet);
    // Follows the chosen platform and not the device: a phone forced to Desktop is not mobile.
    EXPECT_EQ(Globals::IsMobile(), c.expected == Platforms::Phone || c.expected == Platforms::Tablet);
    EXPECT_EQ(Globals::PlatformGlobals(), &Child(globals, c.expected));
    EXPECT_TRUE(Child(globals, c.expected).IsCurrent());
    EXPECT_EQ(events.pixelDragThreshold, c.dragThreshold < 0 ? 10 : c.dragThreshold);
  }
}

TEST_F(GlobalsTest, PhoneOf1080x1920At480DpiIsAPhoneOfAbout4Point44Inches) {
  host::Device::UseProfile("phone");
  // The tablet child comes first, so simply taking the first child would not do.
  Globals& globals = MakeGlobals({Platforms::Tablet, Platforms::Phone});
  host::ui::EventSystem& events = AttachEventSystem(globals);

  ASSERT_EQ(Globals::Current(), &globals);
  EXPECT_EQ(Globals::Platform(), Platforms::Phone);
  EXPECT_EQ(Globals::ScreenWidth(), 1080);
  EXPECT_EQ(Globals::ScreenHeight(), 1840);
  // The diagonal uses the usable height: 1080 / 480 = 2.25 and 1840 / 480 = 3.83 inches give 4.44.
  // With the full 1920 pixels it would be 4.59.
  EXPECT_NEAR(Globals::DisplaySizeInch(), std::sqrt(2.25 * 2.25 + (1840.0 / 480) * (1840.0 / 480)), 1e-5);
  EXPECT_NEAR(Globals::DisplaySizeInch(), 4.44, 0.01);
  EXPECT_FALSE(Globals::IsDisplayTabletOrBigger());
  EXPECT_EQ(events.pixelDragThreshold, 92);
  EXPECT_TRUE(log.Contains("Globals: Detected platform:: sys:Phone, app:Android, isWeb:False, isMobile:True"));
  EXPECT_TRUE(log.Contains("Screen:1080x1840, inch:4.44"));
}

TEST_F(GlobalsTest, CurrentIsTheSameObjectFromInsideItsOwnLoading) {
  Globals& globals = MakeGlobals({Platforms::Desktop});
  // The services load while the globals are still loading, and read Current.
  TestServices& services = MakeServices("Services");
  // The nested Current() call from the services' loading hook has to get the object already being
  // loaded, neither nullptr nor a second round of loading.
  EXPECT_EQ(Globals::Current(), &globals);
  EXPECT_EQ(services.currentSeenWhileLoading, &globals);
  EXPECT_EQ(Globals::Current(), &globals);
  // One use after several calls of Current() shows that the build ran once.
  EXPECT_EQ(services.uses, 1);
  EXPECT_TRUE(globals.IsBuilt());
}

TEST_F(GlobalsTest, WithoutTaggedObjectCurrentIsNoneAndPropertiesFail) {
  EXPECT_EQ(Globals::Current(), nullptr);
  EXPECT_THROW(Globals::Platform(), host::MissingReferenceError);
  EXPECT_EQ(Globals::ScreenHeight(), 720 - 80);  // the screen sizes never fail
}

// ---- quality tiers ----

PlatformGlobalsQuality Tier(int order, const char* name, int videoMinimum = -1, int systemMinimum = -1) {
  // Fields not set here keep their defaults. A minimum of -1 stands for no limit.
  PlatformGlobalsQuality tier;
  tier.Order = order;
  tier.QualityName = name;
  tier.VideoMemoryMinimum = videoMinimum;
  tier.SystemMemoryMinimum = systemMinimum;
  return tier;
}

struct QualityCase {
  const char* what;
  // In the order they are listed on the platform child, which settles ties.
  std::vector<PlatformGlobalsQuality> tiers;
  // Megabytes given to the device profile; -1 means the device doesn't know.
  int graphicsMemory;
  const char* expectedName;  // nullptr: none fits
  int expectedLevel;         // host level afterwards ("Low" 0, "Medium" 1, "High" 2)
};

TEST_F(GlobalsTest, ChoosesTheFittingTierWithTheHighestOrderTheLaterOnTies) {
  // Negative orders are not ranked among themselves: -3 fits first, yet the later -5 replaces it.
  // The system memory case asks for 1 << 30 against the 2048 set below, so its tier drops out. In
  // the last case "Ultra" is no level of the host and "High" wants 4096 of 512 megabytes, so the
  // host's level must stay at 2.
  const QualityCase cases[] = {
      {"tie goes to the later tier", {Tier(2, "Low"), Tier(2, "Medium")}, 512, "Medium", 1},
      {"a higher order wins over later lower ones", {Tier(2, "Medium"), Tier(1, "Low")}, 512, "Medium", 1},
      {"too little video memory skips the tier", {Tier(1, "Low"), Tier(3, "High", 1024)}, 512, "Low", 0},
      {"no video minimum always fits", {Tier(1, "Low"), Tier(3, "Medium", -1)}, 512, "Medium", 1},
      {"unknown video memory passes every minimum", {Tier(1, "Low"), Tier(3, "Medium", 100000)}, -1, "Medium", 1},
      {"system memory minimum", {Tier(1, "Low"), Tier(3, "Medium", -1, 1 << 30)}, 512, "Low", 0},
      {"names match ignoring case", {Tier(1, "medium")}, 512, "medium", 1},
      {"a negative order is replaced by a later fitting tier", {Tier(-3, "Medium"), Tier(-5, "Low")}, 512, "Low", 0},
      {"empty and unknown names are skipped", {Tier(5, ""), Tier(4, "Ultra"), Tier(1, "Low")}, 512, "Low", 0},
      {"nothing fits", {Tier(1, "Ultra"), Tier(2, "High", 4096)}, 512, nullptr, 2},
  };
  for (const QualityCase& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    auto profile = host::DeviceProfile::Builtin("phone");
    profile->systemMemoryMB = 2048;
    profile->graphicsMemoryMB = c.graphicsMemory;
    host::Device::UseProfile(*profile);
    Globals& globals = MakeGlobals({Platforms::Phone});
    // The tiers belong to the child and must be there before Current(), which chooses among them
    // while loading.
    Child(globals, Platforms::Phone).Qualities = c.tiers;

    ASSERT_EQ(Globals::Current(), &globals);
    // When nothing fits, level 2 alone could be mistaken for "High" having been chosen. The
    // "Default" name and the absent log line below tell the two apart.
    EXPECT_EQ(host::Quality::Level(), c.expectedLevel);
    if (c.expectedName) {
      EXPECT_EQ(Globals::PlatformQuality().QualityName, c.expectedName);
      EXPECT_TRUE(log.Contains(std::string("Globals: SET new quality:") + c.expectedName));
    } else {
      // Asked before PlatformQuality(), so the divider has to cope by itself with no tier having
      // been chosen.
      EXPECT_EQ(Globals::PlatformQualityTextureDivider(), 1);
      const PlatformGlobalsQuality& fallback = Globals::PlatformQuality();
      EXPECT_EQ(fallback.QualityName, "Default");
      EXPECT_EQ(fallback.Order, 0);
      EXPECT_EQ(&Globals::PlatformQuality(), &fallback);  // made once and kept
      EXPECT_FALSE(log.Contains("Globals: SET new quality:"));
    }
  }
}

TEST_F(GlobalsTest, TextureDividerFollowsTheChosenTier) {
  const std::pair<Textures, int> cases[] = {{Textures::Full, 1}, {Textures::Half, 2}, {Textures::Quarter, 4}};
  for (const auto& [texture, divider] : cases) {
    TearDown();
    SetUp();
    Globals& globals = MakeGlobals({Platforms::Desktop});
    PlatformGlobalsQuality tier = Tier(1, "Low");
    // The divider is the factor by which the texture size is divided, so Quarter gives 4.
    tier.QualityOnTexture = texture;
    Child(globals, Platforms::Desktop).Qualities = {tier};
    ASSERT_EQ(Globals::Current(), &globals);
    EXPECT_EQ(Globals::PlatformQualityTextureDivider(), divider);
  }
}

// ---- the persistent services ----

TEST_F(GlobalsTest, WithoutPlatformChildTheRunGoesOnWithDefaultsAndServices) {
  host::Device::UseProfile("phone");
  // A phone with only a desktop child: the platform is known, but no child matches it.
  Globals& globals = MakeGlobals({Platforms::Desktop});
  host::ui::EventSystem& events = AttachEventSystem(globals);
  TestServices& services = MakeServices("Services");

  ASSERT_EQ(Globals::Current(), &globals);
  EXPECT_TRUE(log.Contains("Globals: BuildAll: There is no platform dependent globals for this platform:Phone"));
  EXPECT_EQ(globals.LoadingState(), LoadableComponent::LoadingStates::Ready);
  EXPECT_EQ(Globals::PlatformGlobals(), nullptr);
  EXPECT_EQ(Globals::PlatformQuality().QualityName, "Default");
  EXPECT_EQ(Globals::PersistenceGlobals(), &services);
  EXPECT_TRUE(services.IsValid);
  EXPECT_EQ(services.uses, 1);
  EXPECT_EQ(Globals::Prefs(), &services.prefs);
  // The drag threshold comes from the screen and the globals' settings, so it is applied even
  // without a platform child: 0.05 x 1840 = 92.
  EXPECT_EQ(events.pixelDragThreshold, 92);
}

TEST_F(GlobalsTest, TheServicesAlreadyValidStayAndNewcomersGoAfterTheirLoading) {
  // Both orders are run, so the valid services must win by their flag and not by their place.
  for (bool validFirst : {true, false}) {
    SCOPED_TRACE(validFirst ? "valid listed first" : "valid listed second");
    TearDown();
    SetUp();
    MakeGlobals({Platforms::Desktop});
    // Held by Ref, which reads as empty once its object is destroyed. A raw pointer could not show
    // that.
    host::Ref<TestServices> first(&MakeServices("First"));
    host::Ref<TestServices> second(&MakeServices("Second"));
    TestServices* valid = validFirst ? first.get() : second.get();
    host::Ref<TestServices> newcomer(validFirst ? second.get() : first.get());
    // Puts these services in the state of ones already chosen by an earlier loading.
    valid->IsValid = true;

    ASSERT_NE(Globals::Current(), nullptr);
    EXPECT_EQ(Globals::PersistenceGlobals(), valid);
    EXPECT_EQ(Globals::PersistenceGlobalsObject(), &valid->gameObject());
    EXPECT_TRUE(valid->gameObject().survivesSceneLoads());
    EXPECT_EQ(valid->uses, 1);
    // Loading of the newcomer is checked only when it is listed before the valid services. For the
    // other order the test makes no claim.
    if (!validFirst) {
      EXPECT_EQ(newcomer->loadings, 1);  // its loading hook ran before it went
    }
    // Until this step the dropped object still exists, which is why its counter could be read
    // above.
    host::Host::Step(0.0f);
    EXPECT_FALSE(newcomer);
    EXPECT_TRUE(first || second);
  }
}

TEST_F(GlobalsTest, WithoutValidServicesTheOneUnderTheGlobalsIsKeptAndDetached) {
  Globals& globals = MakeGlobals({Platforms::Desktop});
  // One rival is made before and one after the services under the globals, so neither the first
  // nor the last place explains the choice.
  host::Ref<TestServices> loose(&MakeServices("Loose"));
  host::Ref<TestServices> under(&MakeServices("Under", &globals.gameObject()));
  host::Ref<TestServices> later(&MakeServices("Later"));

  ASSERT_EQ(Globals::Current(), &globals);
  ASSERT_EQ(Globals::PersistenceGlobals(), under.get());
  EXPECT_TRUE(under->IsValid);
  // Detaching frees the services from the globals' object, so that they can live on across scene
  // loads by themselves.
  EXPECT_EQ(under->transform().parent(), nullptr);
  EXPECT_TRUE(under->gameObject().survivesSceneLoads());
  EXPECT_FALSE(log.Contains("Can't set dont destroy on PersistenceGlobals!"));
  host::Host::Step(0.0f);
  EXPECT_FALSE(loose);
  EXPECT_FALSE(later);
  EXPECT_TRUE(under);
}

TEST_F(GlobalsTest, WithoutAnyUnderTheGlobalsTheFirstIsKeptAndUsedOnce) {
  Globals& globals = MakeGlobals({Platforms::Desktop});
  host::Ref<TestServices> first(&MakeServices("First"));
  host::Ref<TestServices> second(&MakeServices("Second"));

  ASSERT_EQ(Globals::Current(), &globals);
  EXPECT_EQ(Globals::PersistenceGlobals(), first.get());
  EXPECT_EQ(PersistenceGlobals::Instance(), first.get());
  // A direct second call must not count as another use or choose again.
  globals.LoadPersistenceGlobals();  // once known, nothing more happens
  EXPECT_EQ(first->uses, 1);
  host::Host::Step(0.0f);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
}

TEST_F(GlobalsTest, WithoutServicesTheGameRunsWithoutThem) {
  MakeGlobals({Platforms::Desktop});
  // One object has the component without the tag, the other the tag without the component. Neither
  // may be taken for the services.
  host::GameObject::Create("Untagged").AddComponent<TestServices>();
  host::GameObject::Create("TaggedEmpty").SetTag(Globals::PersistenceGlobalsTag);
  ASSERT_NE(Globals::Current(), nullptr);
  EXPECT_EQ(Globals::PersistenceGlobals(), nullptr);
  EXPECT_EQ(Globals::Prefs(), nullptr);
  // Without services there is no path to load levels from, and the answer is nullptr, not an
  // exception.
  EXPECT_EQ(Globals::Current()->GetLevel(0), nullptr);
}

// ---- debug mode ----

TEST_F(GlobalsTest, DebugModeFromBetaTesterSwitchesAndServices) {
  // The social manager's logging is on by default: in a release build (the
  // only kind this program is) it must not make every run a debug one.
  struct Case {
    const char* what;
    bool beta, console, adTestMode, socialLogging;
    int reviewTestDays;
    bool expected;
  };
  // The last social logging case is true because of the beta flag alone. Review days count only
  // above 0.
  const Case cases[] = {
      {"nothing set", false, false, false, false, 0, false},
      {"beta build", true, false, false, false, 0, true},
      {"services console", false, true, false, false, 0, true},
      {"advertiser test mode", false, false, true, false, 0, true},
      {"social logging in a release build", false, false, false, true, 0, false},
      {"social logging in a beta build", true, false, false, true, 0, true},
      {"review test days", false, false, false, false, 3, true},
      {"review test days of 0 or less", false, false, false, false, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Globals& globals = MakeGlobals({Platforms::Desktop});
    globals.IsBeta = c.beta;
    auto& advertiser = globals.gameObject().AddComponent<Services::Advertiser>();
    advertiser.IsTestModeOnDevices = c.adTestMode;
    globals.Advertiser = &advertiser;
    auto& social = globals.gameObject().AddComponent<Services::FBManager>();
    social.xLogging = c.socialLogging;
    globals.FBManager = &social;
    TestServices& services = MakeServices("Services");
    // Left on, it would make every case a debug one and hide the switch under test.
    services.xIsCleanPersistenceAtStart = false;  // a tester switch too
    services.xIsConsole = c.console;
    auto& review = services.gameObject().AddComponent<Services::ReviewManager>();
    review.xIOSNative_CurrentDays = c.reviewTestDays;
    services.ReviewManager = &review;
    ASSERT_EQ(Globals::Current(), &globals);
    EXPECT_TRUE(Globals::IsReleaseBuild());
    EXPECT_EQ(globals.IsDebug(), c.expected);
    // The mode was decided earlier, so flipping the flag must change nothing until CheckDebug()
    // decides anew.
    globals.IsBeta = !c.beta;  // cached until checked again
    EXPECT_EQ(globals.IsDebug(), c.expected);
    globals.CheckDebug();
    // The same rule with the beta flag reversed: "nothing set" turns to true and "beta build" to
    // false. Social logging is left out because it has no say in a release build.
    EXPECT_EQ(globals.IsDebug(), !c.beta || c.console || c.adTestMode || c.reviewTestDays > 0);
  }
}

TEST_F(GlobalsTest, EveryFrameTheDebugInputsEntryGoesToTheCommandHandlerLowerCased) {
  // Answers "help" only.
  class AnsweringGlobals : public Globals {
   public:
    std::vector<std::string> commands;
    std::optional<std::string> OnDebugCommand(const std::string& command) override {
      commands.push_back(command);
      // The comparison is with lower case only, so "HeLp" is answered only if the globals lower
      // the entry first.
      if (command == "help") return std::string("coins, lives");
      return std::nullopt;
    }
  };
  // Nothing here calls Current(). The host's step alone must bring the entry to the handler, by
  // way of Update().
  AnsweringGlobals& globals = MakeGlobals<AnsweringGlobals>({Platforms::Desktop});
  using Field = Zelvo::Menu::DebugInputField;
  struct Case {
    std::optional<std::string> entry;
    std::optional<std::string> after;
    std::vector<std::string> commands;
  };
  // A reply is stored with "OK:" in front. That mark keeps it from being taken for a new command
  // on the next frame, as the last case shows.
  const Case cases[] = {
      {std::nullopt, std::nullopt, {}},
      {"", "", {}},                            // an empty entry is no command
      {"Coins 50", std::nullopt, {"coins 50"}},  // no reply: nothing is left
      {"HeLp", "OK:coins, lives", {"help"}},
      {"OK:waiting", "OK:waiting", {}},  // a reply is the field's to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.value_or("(none)"));
    // All cases share one globals object, so commands of the previous case have to go first.
    globals.commands.clear();
    Field::LastText = c.entry;
    // Exactly one frame per case, so an entry handled twice would show as two commands.
    host::Host::Step(0.1f);
    EXPECT_EQ(Field::LastText, c.after);
    EXPECT_EQ(globals.commands, c.commands);
  }
}

// ---- level sources ----

class LevelSourcesTest : public GlobalsTest {
 protected:
  // Loads the globals here, before any level template exists. The tests add templates later, so
  // GetLevel() has to look them up when asked.
  void SetUp() override {
    GlobalsTest::SetUp();
    globals = &MakeGlobals({Platforms::Desktop});
    Child(*globals, Platforms::Desktop).LevelSuffix = "D_";
    services = &MakeServices("Services");
    // A level's template name is this prefix, then the platform child's suffix, then the index:
    // "Levels/L" + "D_" + 1 gives "Levels/LD_1".
    services->LevelSourcePathAndPrefix = "Levels/L";
    folder = &host::GameObject::Create("LevelSources");
    globals->LevelSources = folder;
    // Two saved records, so the list of level sources starts with two places.
    for (int i = 0; i < 2; ++i) services->prefs.levels.push_back(std::make_unique<PersistenceLevelPrefs>());
    ASSERT_EQ(Globals::Current(), globals);
  }
  static void AddLevelTemplate(const std::string& name, int index) {
    host::GameObject& root = host::Templates::Create(name);
    // An index of -100 makes a template without any LevelSource. Any other value is stored as
    // given and may differ from the number in the name, which the damaged source test relies on.
    if (index != -100) root.AddComponent<LevelSource>().Index = index;
  }

  // Plain pointers to objects that belong to the scene; they are set anew in each SetUp().
  Globals* globals = nullptr;
  TestServices* services = nullptr;
  host::GameObject* folder = nullptr;
};

TEST_F(LevelSourcesTest, LoadsStoresAndGrowsByTheSavedLevelCount) {
  AddLevelTemplate("Levels/LD_1", 1);
  AddLevelTemplate("Levels/LD_5", 5);

  LevelSource* one = globals->GetLevel(1);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->Index, 1);
  EXPECT_EQ(one->transform().parent(), &folder->transform());
  EXPECT_EQ(globals->GetAllLevels().size(), 2u);  // the two saved level records
  // The second request gives the stored source back instead of making another copy.
  EXPECT_EQ(globals->GetLevel(1), one);

  LevelSource* five = globals->GetLevel(5);
  ASSERT_NE(five, nullptr);
  // Index 5 lies beyond the two places, so the list grows to 5 + 1 = 6, and the source already
  // held in place 1 must survive the growth.
  EXPECT_EQ(globals->GetAllLevels().size(), 6u);
  EXPECT_EQ(globals->GetAllLevels()[1].get(), one);
}

TEST_F(LevelSourcesTest, MissingSourcesAreNoneAndDamagedOnesRaise) {
  EXPECT_EQ(globals->GetLevel(-1), nullptr);
  EXPECT_EQ(globals->GetLevel(3), nullptr);  // no template

  AddLevelTemplate("Levels/LD_2", -100);  // no level source on it
  try {
    globals->GetLevel(2);
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    // rfind() with position 0 can match only at the start, so this checks the beginning of the
    // message.
    EXPECT_EQ(std::string(e.what()).rfind("Wrong typed source of level:", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(", loaded from:Levels/LD_2"), std::string::npos) << e.what();
  }

  // The name says level 4 while the source says 7. Such a mismatch must raise an error that names
  // both numbers and the template.
  AddLevelTemplate("Levels/LD_4", 7);
  try {
    globals->GetLevel(4);
    ADD_FAILURE() << "no error";
  } catch (const Kestav::GameCore::InvalidOperationError& e) {
    const std::string text = e.what();
    EXPECT_EQ(text.rfind("Wrong indexed source of level:", 0), 0u) << text;
    EXPECT_NE(text.find(", its index:7, requested index:4, loaded from:Levels/LD_4"), std::string::npos) << text;
  }

  services->LevelSourcePathAndPrefix.clear();
  AddLevelTemplate("1", 1);
  // Level 1 was not requested earlier in this test, so no stored source can answer for it.
  EXPECT_EQ(globals->GetLevel(1), nullptr);
}

}  // namespace
}  // namespace Zelvo::Common
