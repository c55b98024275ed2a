/*
 * Checks how ZQKService chooses a platform profile, keeps a single instance and applies the
 * profile to the scene. The chosen profile in currentPlatform feeds the static switches and
 * GetPlatformFilter, and ZQKServicePlatformFilter turns those values into shown, hidden, locked or
 * unlocked objects. Two tables of cases cover the choice and the filter logic; the other tests
 * cover the instance, canvas, scene file, buttons and cursor. Components read their settings on
 * waking or enabling, so most tests build an object inactive, fill it, and only then activate it.
 */
#include "title/zqk_service.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/data/clone.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/log_capture.h"
#include "host/testing/object_file_reader.h"
#include "host/ui/widgets.h"
#include "title/grelm_service.h"
#include "title/title_types.h"
#include "title/zqk_service_platform.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

using Platforms = Zelvo::Common::Globals::Platforms;
using Partners = ZQKService::Partners;

// One child object with a profile. Either list may be empty, which leaves the profile to be
// matched by the other one alone.
struct ProfileSpec {
  const char* name;  // object name of a child profile
  std::vector<Platforms> platforms;
  std::vector<Partners> partners;
};

struct ChoiceCase {
  // Becomes part of the generated test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* test;
  Partners build;
  // Children are created in this order, and the order decides when more than one profile matches.
  std::vector<ProfileSpec> profiles;
  const char* expectChosen;  // nullptr: "No platform selected! "
};

class ProfileChoice : public testing::ZQKServiceFixture, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ProfileChoice, FirstMatchByPartnerOrPlatformWins) {
  const ChoiceCase& c = GetParam();
  host::GameObject& object = host::GameObject::Create("Service");
  // The object stays inactive for the whole test, so Initialize runs only where it is called below
  // and its exception reaches the test directly.
  object.SetActive(false);
  ZQKService& service = object.AddComponent<ZQKService>();
  service.Partner = c.build;
  for (const ProfileSpec& spec : c.profiles) {
    host::GameObject& child = host::GameObject::Create(spec.name);
    child.transform().SetParent(&object.transform());
    // Name is left unset so that the profile takes the child object's name, which is what
    // expectChosen is compared with.
    ZQKServicePlatform& profile = child.AddComponent<ZQKServicePlatform>();
    profile.Platforms = spec.platforms;
    profile.Partners = spec.partners;
  }
  if (c.expectChosen == nullptr) {
    try {
      service.Initialize();
      FAIL() << "no exception";
    } catch (const std::exception& e) {
      EXPECT_STREQ(e.what(), "No platform selected! ");
    }
    // Without a profile the answer is -1, not 0, which lets a filter tell a missing value from a
    // switch that is off.
    EXPECT_EQ(service.GetPlatformFilter(ZQKService::PlatformFilters::IsLife), -1);
  } else {
    service.Initialize();
    ASSERT_NE(service.currentPlatform.get(), nullptr);
    EXPECT_EQ(service.currentPlatform->Name.value_or(""), c.expectChosen);
  }
  // Holds after the exception too: the profiles are gathered by name even when none of them is
  // chosen.
  EXPECT_EQ(service.platformsByName.size(), c.profiles.size());
}

// The rows rely on the tests running as Desktop. In the first, both profiles match, Desktop by
// platform and Mapsy by partner, and the earlier one wins. In the second, the build's partner is
// not listed, yet the Desktop platform is enough. In the third, Tablet does not match but the
// partner does. In the last, neither list matches, so the choice fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileChoice,
    ::testing::Values(
        ChoiceCase{"PlatformBeforeLaterPartner", Partners::Mapsy,
                   {{"Desktop", {Platforms::Desktop}, {}}, {"Mapsy", {}, {Partners::Mapsy}}}, "Desktop"},
        ChoiceCase{"OtherEditionsStillByPlatform", Partners::VaskGames,
                   {{"Phone", {Platforms::Phone}, {}}, {"Other", {Platforms::Desktop}, {Partners::Hurlow}}}, "Other"},
        ChoiceCase{"PartnerWithoutPlatform", Partners::Pellum,
                   {{"Phone", {Platforms::Phone}, {}}, {"Pellum", {Platforms::Tablet}, {Partners::Pellum}}}, "Pellum"},
        ChoiceCase{"NothingMatches", Partners::VaskGames,
                   {{"Phone", {Platforms::Phone}, {Partners::Skorin}}}, nullptr}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.test); });

using ZQKServiceTest = testing::ZQKServiceFixture;

TEST_F(ZQKServiceTest, InstanceFindsOrCreatesOnceAndSwitchesReadTheProfile) {
  ZQKService& service = MakeService();
  ZQKServicePlatform* profile = service.GetComponent<ZQKServicePlatform>();
  EXPECT_EQ(profile->Name.value_or(""), "Default");
  profile->IsCoinStore = true;
  profile->UICanvasHeight = 900;
  EXPECT_EQ(&ZQKService::Instance(), &service);
  EXPECT_EQ(Kestav::GameCore::SingletonAssistant<ZQKService>::main(), &service);
  EXPECT_TRUE(ZQKService::IsCoinStore());
  EXPECT_FALSE(ZQKService::IsLife());
  EXPECT_EQ(ZQKService::UICanvasHeight(), 900);
  EXPECT_EQ(service.GetPlatformFilter(ZQKService::PlatformFilters::IsCoinStore), 1);
  // A number outside the named filters gets the same -1 as a missing profile.
  EXPECT_EQ(service.GetPlatformFilter(static_cast<ZQKService::PlatformFilters>(42)), -1);

  // A second service is refused when it wakes; the first stays.
  host::testing::LogCapture log;
  host::GameObject& second = host::GameObject::Create("Second");
  // A GrelmService counts as a ZQKService here, so it competes for the same single place and is
  // refused.
  second.AddComponent<GrelmService>();
  EXPECT_TRUE(log.Contains("More ZQK service is presented in the scene!"));
  EXPECT_EQ(&ZQKService::Instance(), &service);

  // Once the kept service is gone, a new one is found or made. The new one
  // may well take the old one's memory, so identities are compared.
  const host::Ref<ZQKService> first = service;
  // The id is taken while the service is alive, since the object cannot be asked once it is
  // destroyed.
  const int firstId = service.GetInstanceID();
  // The refused service has to go as well, or the search for an existing one could find it and
  // nothing new would be made.
  host::Object::DestroyImmediate(&second);
  host::Object::DestroyImmediate(&service.gameObject());
  ZQKService::ResetForTests();
  // Cleared so that the message checked below must come from making the new service. The failed
  // choice is logged there and does not escape from Instance().
  log.Clear();
  ZQKService& made = ZQKService::Instance();  // a bare service: kept, but without a profile
  EXPECT_FALSE(first);
  EXPECT_NE(made.GetInstanceID(), firstId);
  // The old one's memory may be reused, so its own object tells them apart.
  EXPECT_EQ(made.gameObject().name(), "ZQKService");
  EXPECT_EQ(made.currentPlatform.get(), nullptr);
  EXPECT_TRUE(log.Contains("No platform selected! "));
}

TEST_F(ZQKServiceTest, CanvasScalerKeepsTheAspectAtTheProfileHeight) {
  host::GameObject& scalerObject = host::GameObject::Create("Canvas");
  auto& scaler = scalerObject.AddComponent<host::ui::CanvasScaler>();
  scaler.referenceResolution = host::Vector2(1920.0f, 1080.0f);
  host::GameObject& object = host::GameObject::Create("Service");
  object.SetActive(false);
  ZQKService& service = object.AddComponent<ZQKService>();
  service.UICanvasScaler = host::Ref<host::ui::CanvasScaler>(&scaler);
  object.AddComponent<ZQKServicePlatform>().Platforms = {Platforms::Desktop};
  object.SetActive(true);
  // The profile keeps its default height of 1200, and the width follows the old aspect: 1200 *
  // 1920 / 1080 = 2133.33.
  EXPECT_NEAR(scaler.referenceResolution.x, 2133.33f, 0.01f);
  EXPECT_FLOAT_EQ(scaler.referenceResolution.y, 1200.0f);
}

struct FilterCase {
  const char* test;
  ZQKService::PlatformFilters filter;
  // In min and max, -1 sets no bound: with min 2 and max -1, a height of 1200 passes, while max
  // 1000 makes it fail. As the default value, -1 means that there is no value to test at all.
  int min, max, defaultValue;
  bool isTrue, isFalse;
  ZQKServicePlatformFilter::FilterActions action;
  bool noProfile;
  int expect;  // 1 on, 0 off, -1 untouched (left off)
};

class FilterTable : public testing::ZQKServiceFixture, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTable, AppliesTheTest) {
  const FilterCase& c = GetParam();
  ZQKService& service = MakeService();
  service.GetComponent<ZQKServicePlatform>()->IsLife = true;  // IsLife 1, UICanvasHeight 1200
  // Taken away after the service woke, so the filter finds no profile value and has to fall back
  // on its DefaultValue.
  if (c.noProfile) service.currentPlatform = {};
  host::GameObject& target = host::GameObject::Create("Target");
  // The target starts in the opposite of the expected state, so a filter that does nothing fails
  // the row. For -1 it starts active and must still be active at the end.
  target.SetActive(c.expect == -1 ? true : !c.expect);
  host::GameObject& holder = host::GameObject::Create("Filter");
  holder.SetActive(false);
  ZQKServicePlatformFilter& filter = holder.AddComponent<ZQKServicePlatformFilter>();
  filter.Filter = c.filter;
  filter.MinValue = c.min;
  filter.MaxValue = c.max;
  filter.DefaultValue = c.defaultValue;
  filter.IsTrue = c.isTrue;
  filter.IsFalse = c.isFalse;
  filter.Action = c.action;
  filter.FilterObject = host::Ref<host::GameObject>(&target);
  // Activation runs RefreshFilter through OnEnable, so every field has to be set before this line.
  holder.SetActive(true);
  EXPECT_EQ(target.activeSelf(), c.expect != 0);
}

using A = ZQKServicePlatformFilter::FilterActions;
using F = ZQKService::PlatformFilters;
// Deactivate turns a decided result round: 1200 is above the maximum of 1000, so the test fails
// and the target is shown. An undecided filter, with no bounds and neither IsTrue nor IsFalse,
// switches the target off under both actions.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTable,
    ::testing::Values(FilterCase{"MinOnlyOnHeight", F::UICanvasHeight, 2, -1, 1, false, false, A::Activate, false, 1},
                      FilterCase{"MaxFails", F::UICanvasHeight, -1, 1000, 1, false, false, A::Activate, false, 0},
                      FilterCase{"MaxFailsDeactivateShows", F::UICanvasHeight, -1, 1000, 1, false, false, A::Deactivate, false, 1},
                      FilterCase{"IsTrueOn", F::IsLife, -1, -1, 1, true, false, A::Activate, false, 1},
                      FilterCase{"IsFalseOnLife", F::IsLife, -1, -1, 1, false, true, A::Activate, false, 0},
                      FilterCase{"UndecidedActivateOff", F::IsLife, -1, -1, 1, false, false, A::Activate, false, 0},
                      FilterCase{"UndecidedDeactivateOff", F::IsLife, -1, -1, 1, false, false, A::Deactivate, false, 0},
                      FilterCase{"DefaultUsedWithoutProfile", F::IsLife, -1, -1, 1, true, false, A::Activate, true, 1},
                      FilterCase{"NoValueTouchesNothing", F::IsLife, -1, -1, -1, true, false, A::Activate, true, -1}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.test); });

TEST_F(ZQKServiceTest, ASceneFileHoldsTheServiceWithItsProfiles) {
  host::TypeRegistry& registry = host::TypeRegistry::Main();
  // The file names components by text, so their types must be registered before the reader meets
  // them.
  host::RegisterHostTypes(registry);
  RegisterTitleTypes(registry);
  host::testing::LogCapture log;
  host::testing::ObjectFileReader reader;
  auto roots = reader.Read(R"(<?xml version="1.0"?>
<template>
  <object name="Service">
    <component type="GrelmService">
      <BenefitAtLoseAddition>-7</BenefitAtLoseAddition>
      <Partner>Mapsy</Partner>
      <xTesterCodes><item>beta-552</item></xTesterCodes>
    </component>
    <object name="Phones">
      <component type="ZQKServicePlatform">
        <Platforms><item>Phone</item></Platforms>
        <IsLife>true</IsLife>
      </component>
    </object>
    <object name="Mapsy">
      <component type="ZQKServicePlatform">
        <Partners><item>Mapsy</item></Partners>
        <IsCoinStore>true</IsCoinStore>
        <UICanvasHeight>900</UICanvasHeight>
      </component>
    </object>
    <object name="Filter">
      <component type="ZQKServicePlatformFilter">
        <Filter>IsCoinStore</Filter>
        <IsTrue>true</IsTrue>
        <Action>LockButton</Action>
      </component>
    </object>
  </object>
</template>)");
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_TRUE(log.Entries().empty());
  // The objects read serve as a template, and the copy is what gets checked, so each value below
  // has survived both reading and cloning.
  host::GameObject& service = host::Instantiate(*roots[0]);
  auto* grelm = service.GetComponent<GrelmService>();
  ASSERT_NE(grelm, nullptr);
  EXPECT_EQ(&ZQKService::Instance(), grelm);
  EXPECT_EQ(grelm->BenefitAtLoseAddition, -7);
  EXPECT_EQ(grelm->xTesterCodes, std::vector<std::string>{"beta-552"});
  ASSERT_NE(ZQKService::CurrentPlatform(), nullptr);
  EXPECT_EQ(ZQKService::CurrentPlatform()->Name.value_or(""), "Mapsy");  // the edition's profile, not the phones'
  EXPECT_TRUE(ZQKService::IsCoinStore());
  EXPECT_EQ(ZQKService::UICanvasHeight(), 900);
  const auto* filter = service.GetComponentInChildren<ZQKServicePlatformFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->Filter, ZQKService::PlatformFilters::IsCoinStore);
  EXPECT_EQ(filter->Action, ZQKServicePlatformFilter::FilterActions::LockButton);
  // The registry is shared by the whole process, so it is emptied again for the tests that follow.
  registry.Clear();
}

TEST_F(ZQKServiceTest, ButtonFiltersLockAndUnlockTheButton) {
  ZQKService& service = MakeService();
  service.GetComponent<ZQKServicePlatform>()->IsLife = true;
  struct Case {
    A action;
    bool interactable;
  };
  for (const Case& c : {Case{A::UnlockButton, true}, Case{A::LockButton, false}}) {
    host::GameObject& button = host::GameObject::Create("Button");
    host::ui::Button& control = button.AddComponent<host::ui::Button>();
    // Starts opposite to the expected state, so the check passes only if the filter really changed
    // the button.
    control.interactable = !c.interactable;
    host::GameObject& holder = host::GameObject::Create("Filter");
    holder.SetActive(false);
    ZQKServicePlatformFilter& filter = holder.AddComponent<ZQKServicePlatformFilter>();
    filter.IsTrue = true;  // passes: lives are counted
    filter.Action = c.action;
    filter.FilterObject = host::Ref<host::GameObject>(&button);
    holder.SetActive(true);
    EXPECT_EQ(control.interactable, c.interactable);
  }
  // An object without a button is left as it is, and the scene's fault is said.
  host::testing::LogCapture log;
  host::GameObject& plain = host::GameObject::Create("Plain");
  host::GameObject& holder = host::GameObject::Create("Filter");
  holder.SetActive(false);
  ZQKServicePlatformFilter& filter = holder.AddComponent<ZQKServicePlatformFilter>();
  // Neither IsTrue nor IsFalse is set here, so the filter is undecided; the missing button is
  // reported all the same.
  filter.Action = A::LockButton;
  filter.FilterObject = host::Ref<host::GameObject>(&plain);
  holder.SetActive(true);
  EXPECT_TRUE(log.Contains("ZQKServicePlatformFilter: RefreshFilter: Plain has no button"));
}

TEST_F(ZQKServiceTest, TheCursorFollowsTheMainCamera) {
  host::GameObject& cameraObject = host::GameObject::Create("Camera");
  // The service is not handed this camera; the tag is what marks it as the main one.
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition(host::Vector3(2.0f, 1.0f, -10.0f));
  host::Camera& camera = cameraObject.AddComponent<host::Camera>();
  camera.SetOrthographicSize(3.0f);
  ZQKService& service = MakeService();
  host::GameObject& cursor = host::GameObject::Create("Cursor");
  service.CustomCursor = host::Ref<host::GameObject>(&cursor);
  service.CustomCursorTimer = 0.0f;
  service.focused = true;
  service.UpdateCursor();
  host::Vector3 mouse = host::Input::MousePosition();
  mouse.z = 0.5f;
  // The expected point is computed through the same camera from the current mouse position, so the
  // test does not depend on where the pointer happens to be.
  const host::Vector3 expected = camera.ScreenToWorldPoint(mouse);
  EXPECT_FLOAT_EQ(cursor.transform().position().x, expected.x);
  EXPECT_FLOAT_EQ(cursor.transform().position().y, expected.y);
  EXPECT_FLOAT_EQ(cursor.transform().localScale().x, 0.5f);  // size 3 of the cursor's 6
  EXPECT_TRUE(cursor.activeSelf());

  // Without a camera: the screen point itself, at scale 1.
  host::Object::DestroyImmediate(&cameraObject);
  // The second call has to undo the first: the scale goes from 0.5 back to 1, so a call that
  // merely left the cursor alone would fail.
  service.UpdateCursor();
  EXPECT_FLOAT_EQ(cursor.transform().position().x, mouse.x);
  EXPECT_FLOAT_EQ(cursor.transform().localScale().x, 1.0f);
}

}  // namespace
}  // namespace Qv
