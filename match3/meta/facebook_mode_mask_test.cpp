#include "match3/meta/facebook_mode_mask.h"

#include <memory>

#include <gtest/gtest.h>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/ui/widgets.h"
#include "match3/meta/online.h"
#include "match3/meta/profile_test_fixture.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace {

using Action = FacebookModeMask::ComparisonAction;

class FacebookModeMaskTest : public ProfileFixture {
 protected:
  // The game service of this device, with or without social features.
  static void MakeService(bool socials) {
    host::GameObject& object = host::GameObject::Create("Service");
    object.SetActive(false);
    object.AddComponent<Qv::ZQKService>();
    auto& platform = object.AddComponent<Qv::ZQKServicePlatform>();
    platform.Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    platform.IsSocials = socials;
    object.SetActive(true);
  }
  // A mask on an object of its own with one target (a button) and one
  // child, set up before it wakes as a scene file's would be.
  FacebookModeMask& Mask(FacebookMode mode, Action action, bool negative, bool allChild) {
    host::GameObject& object = host::GameObject::Create("Mask");
    object.SetActive(false);
    host::GameObject& child = host::GameObject::Create("Child");
    child.transform().SetParent(&object.transform());
    host::GameObject& target = host::GameObject::Create("Target");
    target.AddComponent<host::ui::Button>();
    auto& mask = object.AddComponent<FacebookModeMask>();
    mask.targetMode = mode;
    mask.action = action;
    mask.negative = negative;
    mask.allChild = allChild;
    mask.targets.emplace_back(&target);
    object.SetActive(true);
    return mask;
  }
  static host::GameObject& Target(const FacebookModeMask& mask) { return *mask.targets.front().get(); }
  static host::GameObject& Child(const FacebookModeMask& mask) {
    return mask.transform().GetChild(0).gameObject();
  }
  static void Frame() { host::Host::Step(1.0f / 60.0f); }
};

// While the connection waits for the level list the mode is Processing;
// once it ends the mode is Offline and the masks follow the counters' refresh.
TEST_F(FacebookModeMaskTest, AnOfflineMaskShowsItsTargetsOnceTheConnectionEnds) {
  MakeService(true);
  FacebookModeMask& offline = Mask(FacebookMode::Offline, Action::Deactivate, false, false);
  FacebookModeMask& notOffline = Mask(FacebookMode::Offline, Action::LockButton, true, false);
  FacebookModeMask& processing = Mask(FacebookMode::Processing, Action::Deactivate, false, true);
  host::GameObject::Create("Online").AddComponent<Online>();
  Frame();
  ASSERT_EQ(Online::main()->mode, FacebookMode::Processing);
  EXPECT_FALSE(Target(offline).activeSelf());
  EXPECT_TRUE(Target(notOffline).GetComponent<host::ui::Button>()->interactable);
  EXPECT_TRUE(Target(notOffline).activeSelf());
  EXPECT_TRUE(Target(processing).activeSelf());
  EXPECT_TRUE(Child(processing).activeSelf());
  EXPECT_TRUE(Child(offline).activeSelf());  // not a target without allChild

  auto& levels = host::GameObject::Create("Levels").AddComponent<LevelAssistant>();
  levels.designs.push_back(std::make_unique<LevelDesign>());
  Frame();
  Frame();
  ASSERT_EQ(Online::main()->mode, FacebookMode::Offline);
  EXPECT_TRUE(Target(offline).activeSelf());
  EXPECT_FALSE(Target(notOffline).GetComponent<host::ui::Button>()->interactable);
  EXPECT_FALSE(Target(processing).activeSelf());
  EXPECT_FALSE(Child(processing).activeSelf());

  // Enabling a mask refreshes it too.
  Target(offline).SetActive(false);
  offline.SetEnabled(false);
  offline.SetEnabled(true);
  EXPECT_TRUE(Target(offline).activeSelf());
}

// Without social features the targets of a mask for any other mode go, and
// the mask with them; a mask for Disabled itself stays and hides its own.
TEST_F(FacebookModeMaskTest, WithoutSocialFeaturesTheTargetsOfOtherModesAreDestroyed) {
  MakeService(false);
  host::GameObject::Create("Online").AddComponent<Online>();
  ASSERT_EQ(Online::main()->mode, FacebookMode::Disabled);
  FacebookModeMask& offline = Mask(FacebookMode::Offline, Action::Deactivate, false, false);
  const host::Ref<host::GameObject> offlineTarget(&Target(offline));
  const host::Ref<FacebookModeMask> offlineMask(&offline);
  FacebookModeMask& disabled = Mask(FacebookMode::Disabled, Action::Deactivate, true, false);
  const host::Ref<FacebookModeMask> disabledMask(&disabled);
  Frame();
  Frame();
  EXPECT_FALSE(offlineTarget);
  EXPECT_FALSE(offlineMask);
  ASSERT_TRUE(disabledMask);
  EXPECT_FALSE(Target(disabled).activeSelf());
}

}  // namespace
