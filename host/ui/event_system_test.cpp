#include "host/ui/event_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/core/host.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/canvas_fixture.h"
#include "host/ui/widgets.h"

namespace host::ui {
namespace {

using testing::MakeCanvas;
using testing::MakeRect;
using testing::MakeBox;

class EventSystemTest : public testing::CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    SetScreen(200, 200);
    events = &GameObject::Create("Events").AddComponent<EventSystem>();
  }

  // A button with its picture over that part of the parent.
  Button& MakeButton(const char* name, Component& parent, Rect at, int& clicks) {
    Image& picture = MakeBox(name, parent, at, Color::White());
    Button& button = picture.gameObject().AddComponent<Button>();
    connections.push_back(button.onClick.Add([&clicks] { ++clicks; }));
    return button;
  }

  static void Frame() {
    Input::BeginFrame(0.02f);
    Host::Step(0.02f);
  }
  static void Press(Vector2 at) {
    InputFeed::MouseMove(at);
    InputFeed::MouseDown(0);
    Frame();
  }
  static void Release(Vector2 at) {
    InputFeed::MouseMove(at);
    InputFeed::MouseUp(0);
    Frame();
  }
  static void Click(Vector2 at) {
    Press(at);
    Release(at);
  }

  EventSystem* events = nullptr;
  std::vector<ScopedConnection> connections;
};

// Picking follows what is drawn on top, not the order the buttons were made in.
TEST_F(EventSystemTest, OfTwoOverlappingButtonsTheOneDrawnLaterGetsTheClick) {
  Canvas& canvas = MakeCanvas();
  int first = 0, second = 0;
  Button& a = MakeButton("A", canvas, Rect(0, 0, 100, 100), first);
  Button& b = MakeButton("B", canvas, Rect(50, 50, 100, 100), second);
  Click({60, 60});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(events->currentSelectedGameObject(), &b.gameObject());

  // Drawn last now, though made first.
  a.transform().SetAsLastSibling();
  Click({60, 60});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Where only one lies, that one.
  Click({140, 140});
  EXPECT_EQ(second, 2);
  Click({190, 10});  // nothing there
  EXPECT_EQ(first + second, 3);

  // A canvas of a higher sort order is on top of both.
  int above = 0;
  Canvas& popup = MakeCanvas("Popup");
  popup.sortingOrder = 5;
  MakeButton("Above", popup, Rect(55, 55, 10, 10), above);
  Canvas& below = MakeCanvas("Below");
  below.sortingOrder = -5;
  int hidden = 0;
  MakeButton("Hidden", below, Rect(0, 0, 200, 200), hidden);
  Click({60, 60});
  Click({190, 10});
  EXPECT_EQ(above, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(hidden, 1);
}

TEST_F(EventSystemTest, AGroupThatBlocksNoRaycastsLetsThePointerThrough) {
  Canvas& canvas = MakeCanvas();
  int under = 0, over = 0;
  MakeButton("Under", canvas, Rect(0, 0, 100, 100), under);
  RectTransform& panel = MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  Button& top = MakeButton("Over", panel, Rect(0, 0, 100, 100), over);
  CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();

  group.blocksRaycasts = false;
  Click({10, 10});
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 0);

  // A group that blocks raycasts but is not interactable still covers what
  // lies below; its buttons take the press and do nothing.
  group.blocksRaycasts = true;
  group.interactable = false;
  EXPECT_FALSE(top.IsInteractable());
  Click({10, 10});
  EXPECT_EQ(under + over, 1);

  // So does a button that is not interactable itself.
  group.interactable = true;
  top.interactable = false;
  Click({10, 10});
  EXPECT_EQ(under + over, 1);

  // A picture that is no raycast target is passed over.
  top.GetComponent<Image>()->raycastTarget = false;
  Click({10, 10});
  EXPECT_EQ(under, 2);

  // A picture that belongs to no control still covers the buttons below it.
  MakeBox("Cover", canvas, Rect(0, 0, 20, 20), Color::Black());
  Click({10, 10});
  EXPECT_EQ(under, 2);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  InputFeed::MouseMove({150, 150});
  Input::BeginFrame(0.02f);
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, APressThatEndsElsewhereOrDragsClicksNothing) {
  Canvas& canvas = MakeCanvas();
  int clicks = 0;
  MakeButton("B", canvas, Rect(0, 0, 100, 100), clicks);
  Press({5, 5});
  Release({150, 150});
  EXPECT_EQ(clicks, 0);

  // Moving by the drag threshold makes the press a drag, even back on the button.
  events->pixelDragThreshold = 10;
  Press({20, 20});
  InputFeed::MouseMove({20, 31});
  Frame();
  Release({20, 20});
  EXPECT_EQ(clicks, 0);
  // Less than the threshold is still a click.
  Press({20, 20});
  Release({26, 27});
  EXPECT_EQ(clicks, 1);
}

// The pointer meets a camera canvas where its camera shows it.
TEST_F(EventSystemTest, ACameraCanvasIsHitWhereItsCameraShowsIt) {
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.transform().SetPosition({3, 0, -10});
  camera.SetOrthographicSize(50);
  Canvas& canvas = MakeCanvas("World", {100, 100});
  canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
  canvas.worldCamera = &camera;
  int clicks = 0;
  MakeButton("Right", canvas, Rect(50, 0, 50, 100), clicks);
  Click({90, 100});
  EXPECT_EQ(clicks, 0);
  Click({110, 100});
  EXPECT_EQ(clicks, 1);
  const std::vector<RaycastResult> hits = EventSystem::RaycastAll({110, 100});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].canvas, &canvas);
  EXPECT_EQ(hits[0].gameObject().name(), "Right");
}

}  // namespace
}  // namespace host::ui
