/*
 * Drives buttons with simulated mouse input through whole host frames and counts the clicks that
 * arrive. The tests cover overlapping buttons, disabled buttons and groups, empty space, and a
 * press released elsewhere. Each one creates an EventSystem before its buttons.
 */
#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/input/input.h"
#include "host/testing/host_fixture.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"

namespace host::ui {
namespace {

class UiTest : public testing::HostFixture {
 protected:
  Button& MakeButton(const char* name, Rect rect) {
    Button& b = GameObject::Create(name).AddComponent<Button>();
    b.rect = rect;
    return b;
  }
  // Press and release are fed in separate frames, so the press is processed before the release
  // arrives.
  void Click(Vector2 at) {
    InputFeed::MouseMove(at);
    InputFeed::MouseDown(0);
    Input::BeginFrame(0.02f);
    Host::Step(0.02f);
    InputFeed::MouseUp(0);
    Input::BeginFrame(0.02f);
    Host::Step(0.02f);
  }
};

TEST_F(UiTest, AClickReachesTheTopmostReachableButtonUnderThePointer) {
  GameObject::Create("Events").AddComponent<EventSystem>();
  Button& below = MakeButton("Below", Rect(0, 0, 100, 100));
  Button& above = MakeButton("Above", Rect(50, 50, 100, 100));
  int belowClicks = 0;
  int aboveClicks = 0;
  auto c1 = below.onClick.Add([&] { ++belowClicks; });
  auto c2 = above.onClick.Add([&] { ++aboveClicks; });

  // Below spans 0 to 100 and Above 50 to 150 on both axes, so this point lies in both, while (10,
  // 10) further down lies in Below alone.
  Click({60, 60});
  EXPECT_EQ(aboveClicks, 1);
  EXPECT_EQ(belowClicks, 0);
  EXPECT_EQ(EventSystem::Current()->currentSelectedGameObject(), &above.gameObject());

  // A disabled button does not swallow the click, which goes on to the one beneath.
  above.interactable = false;
  Click({60, 60});
  EXPECT_EQ(belowClicks, 1);

  // A canvas group above the button that is not interactable blocks it.
  GameObject& panel = GameObject::Create("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  below.transform().SetParent(&panel.transform());
  group.interactable = false;
  EXPECT_FALSE(below.IsInteractable());
  Click({10, 10});
  EXPECT_EQ(belowClicks, 1);

  Click({500, 500});  // nothing there
  EXPECT_EQ(aboveClicks + belowClicks, 2);
}

TEST_F(UiTest, APressThatEndsElsewhereClicksNothing) {
  GameObject::Create("Events").AddComponent<EventSystem>();
  Button& b = MakeButton("B", Rect(0, 0, 10, 10));
  int clicks = 0;
  auto c = b.onClick.Add([&] { ++clicks; });
  InputFeed::MouseMove({5, 5});
  InputFeed::MouseDown(0);
  Input::BeginFrame(0.02f);
  Host::Step(0.02f);
  // The pointer leaves the 10 by 10 button before the release is fed.
  InputFeed::MouseMove({50, 50});
  InputFeed::MouseUp(0);
  Input::BeginFrame(0.02f);
  Host::Step(0.02f);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace host::ui
