#include "host/ui/event_system.h"

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/testing/host_fixture.h"

namespace host::ui {
namespace {

using EventSystemTest = testing::HostFixture;

// The current event system is kept between calls, yet it is always the
// first active one in creation order, whatever was deactivated, disabled,
// brought back or destroyed since the last call.
TEST_F(EventSystemTest, CurrentIsTheFirstActiveInCreationOrder) {
  EXPECT_EQ(EventSystem::Current(), nullptr);
  EventSystem& first = GameObject::Create("First").AddComponent<EventSystem>();
  EventSystem& second = GameObject::Create("Second").AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::Current(), &first);

  first.gameObject().SetActive(false);
  EXPECT_EQ(EventSystem::Current(), &second);
  first.gameObject().SetActive(true);
  EXPECT_EQ(EventSystem::Current(), &first);

  // A disabled component on an active object still counts, as with any find.
  first.SetEnabled(false);
  EXPECT_EQ(EventSystem::Current(), &first);

  Object::DestroyImmediate(&first.gameObject());
  EXPECT_EQ(EventSystem::Current(), &second);

  GameObject& later = GameObject::Create("Later");
  later.SetActive(false);
  EventSystem& third = later.AddComponent<EventSystem>();
  Object::DestroyImmediate(&second);
  EXPECT_EQ(EventSystem::Current(), nullptr);
  later.SetActive(true);
  EXPECT_EQ(EventSystem::Current(), &third);
}

}  // namespace
}  // namespace host::ui
