#include "host/ui/event_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/input/input.h"
#include "host/render/camera.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/host_fixture.h"
#include "host/ui/controls.h"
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
  static void MoveTo(Vector2 at) {
    InputFeed::MouseMove(at);
    Frame();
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

// Writes down every pointer event it hears, with what the event carried.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> heard;
  std::vector<Vector2> deltas;
  Vector2 pressPosition;
  std::string over;
  void Note(const char* what, const PointerEventData& data) {
    heard.push_back(what);
    pressPosition = data.pressPosition;
    over = data.pointerCurrentRaycast.graphic ? data.pointerCurrentRaycast.gameObject().name() : "";
  }
  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }
  void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
  void OnDrag(PointerEventData& d) override {
    Note("drag", d);
    deltas.push_back(d.delta);
  }
  void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

using Heard = std::vector<std::string>;

// The handler sits above the graphic the pointer hits: the events climb to it.
TEST_F(EventSystemTest, PointerEventsReachTheHandlerAboveTheHitGraphic) {
  Canvas& canvas = MakeCanvas();
  RectTransform& target = MakeRect("Target", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  Recorder& rec = target.gameObject().AddComponent<Recorder>();
  MakeBox("Area", target, Rect(0, 0, 100, 100), Color::White());
  events->pixelDragThreshold = 10;

  Click({20, 20});
  EXPECT_EQ(rec.heard, (Heard{"down", "up", "click"}));
  EXPECT_EQ(rec.over, "Area");

  // A drag: begins once the threshold is reached, a step each frame the
  // pointer moves, ends on release, even outside; no click.
  rec.heard.clear();
  Press({20, 20});
  MoveTo({25, 20});
  MoveTo({35, 20});
  Frame();  // the pointer rests: no step
  MoveTo({150, 20});
  Release({150, 20});
  EXPECT_EQ(rec.heard, (Heard{"down", "begin", "drag", "drag", "up", "end"}));
  EXPECT_EQ(rec.deltas, (std::vector<Vector2>{{10, 0}, {115, 0}}));
  EXPECT_EQ(rec.pressPosition, Vector2(20, 20));
  EXPECT_EQ(rec.over, "");

  // A release away from the press: up, no click.
  rec.heard.clear();
  Press({20, 20});
  InputFeed::MouseMove({20, 150});
  Release({20, 150});
  EXPECT_EQ(rec.heard, (Heard{"down", "begin", "drag", "up", "end"}));

  // A disabled handler hears nothing, and neither does one drawn over by
  // another graphic.
  rec.heard.clear();
  rec.SetEnabled(false);
  Click({20, 20});
  rec.SetEnabled(true);
  MakeBox("Cover", canvas, Rect(0, 0, 50, 50), Color::Black());
  Click({20, 20});
  EXPECT_TRUE(rec.heard.empty());
  Click({70, 70});
  EXPECT_EQ(rec.heard, (Heard{"down", "up", "click"}));

  // A threshold of 0 never makes a drag.
  rec.heard.clear();
  events->pixelDragThreshold = 0;
  Press({70, 70});
  MoveTo({90, 90});
  Release({90, 90});
  EXPECT_EQ(rec.heard, (Heard{"down", "up", "click"}));
}

// A button inside a drag target: the press clicks the button when it stays
// put, and a drag goes to the target without clicking it. The target hears
// the press itself: the button has no down handler.
TEST_F(EventSystemTest, ClicksAndDragsOfOnePressGoToTheirOwnHandlers) {
  Canvas& canvas = MakeCanvas();
  RectTransform& target = MakeRect("Target", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  Recorder& rec = target.gameObject().AddComponent<Recorder>();
  int clicks = 0;
  MakeButton("B", target, Rect(0, 0, 100, 100), clicks);
  Click({20, 20});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec.heard, (Heard{"down", "up"}));
  rec.heard.clear();
  Press({20, 20});
  MoveTo({20, 60});
  Release({20, 60});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(rec.heard, (Heard{"down", "begin", "drag", "up", "end"}));
}

// A slider 100 wide at the left of the screen, its fill stretched over it.
TEST_F(EventSystemTest, APressOrDragOnASliderSetsItsValueWhereThePointerIs) {
  Canvas& canvas = MakeCanvas();
  Image& back = MakeBox("Volume", canvas, Rect(0, 0, 100, 20), Color::White());
  Slider& slider = back.gameObject().AddComponent<Slider>();
  RectTransform& area = MakeRect("Fill Area", back, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  slider.fillRect = &MakeRect("Fill", area, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
  slider.maxValue = 10.0f;
  std::vector<float> seen;
  connections.push_back(slider.onValueChanged.Add([&seen](float v) { seen.push_back(v); }));
  Press({25, 10});
  MoveTo({60, 10});
  MoveTo({180, 10});  // beyond the end: the largest value
  Release({180, 10});
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 6.0f, 10.0f}));
  Click({40, 10});
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
  EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 0.4f);
  slider.interactable = false;
  Click({90, 10});
  EXPECT_FLOAT_EQ(slider.value(), 4.0f);
}

TEST_F(EventSystemTest, AClickFlipsAToggleAndItsMark) {
  Canvas& canvas = MakeCanvas();
  Image& box = MakeBox("Mute", canvas, Rect(0, 0, 40, 40), Color::White());
  Toggle& toggle = box.gameObject().AddComponent<Toggle>();
  toggle.graphic = &MakeBox("Check", box, Rect(5, 5, 30, 30), Color::Black());
  Click({10, 10});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(toggle.graphic->enabled());
  // The mark is hidden now; the click still reaches the toggle's own box.
  Click({20, 20});
  EXPECT_TRUE(toggle.isOn());
  EXPECT_TRUE(toggle.graphic->enabled());
  toggle.interactable = false;
  Click({20, 20});
  EXPECT_TRUE(toggle.isOn());

  // In a group one is on: a click on another moves it there, a click on the
  // one that is on leaves it on, unless the group allows none.
  ToggleGroup& group = canvas.gameObject().AddComponent<ToggleGroup>();
  toggle.interactable = true;
  toggle.group = &group;
  Toggle& other = MakeBox("Sound", canvas, Rect(100, 0, 40, 40), Color::White()).gameObject().AddComponent<Toggle>();
  other.group = &group;
  other.SetIsOnWithoutNotify(false);
  Click({110, 10});
  EXPECT_TRUE(other.isOn());
  EXPECT_FALSE(toggle.isOn());
  Click({110, 10});
  EXPECT_TRUE(other.isOn());
  group.allowSwitchOff = true;
  Click({110, 10});
  EXPECT_FALSE(other.isOn());
}

TEST_F(EventSystemTest, AnInputFieldTakesTypedTextWhileFocused) {
  Canvas& canvas = MakeCanvas();
  Image& box = MakeBox("Name", canvas, Rect(0, 100, 200, 40), Color::White());
  InputField& field = box.gameObject().AddComponent<InputField>();
  field.textComponent = &MakeRect("Label", box, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}).gameObject().AddComponent<Text>();
  std::vector<std::string> ended;
  connections.push_back(field.onEndEdit.Add([&ended](const std::string& t) { ended.push_back(t); }));

  InputFeed::Text("lost");  // not focused yet
  Frame();
  Click({50, 120});
  EXPECT_TRUE(field.isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), &box.gameObject());
  InputFeed::Text("Zoë\t");
  Frame();
  InputFeed::KeyDown(KeyCode::Backspace);
  InputFeed::Text("e");
  Frame();
  InputFeed::KeyUp(KeyCode::Backspace);
  EXPECT_EQ(field.text(), "Zoe");
  EXPECT_EQ(field.textComponent->text, "Zoe");
  // Return ends the edit and the focus.
  InputFeed::KeyDown(KeyCode::Return);
  Frame();
  InputFeed::KeyUp(KeyCode::Return);
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoe"}));
  InputFeed::Text("x");
  Frame();
  EXPECT_EQ(field.text(), "Zoe");

  // Focused by code, then a press elsewhere ends the edit.
  field.ActivateInputField();
  InputFeed::Text("y");
  Frame();
  Click({150, 10});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(ended, (std::vector<std::string>{"Zoe", "Zoey"}));
}

// A view 100 x 100 on a column 100 x 300 whose top starts at the view's top.
TEST_F(EventSystemTest, DraggingAScrollViewMovesItsContentWithinBounds) {
  Canvas& canvas = MakeCanvas();
  Image& view = MakeBox("View", canvas, Rect(0, 0, 100, 100), Color::White());
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 300});
  scroll.content = &content;
  scroll.verticalScrollbar = &GameObject::Create("Bar").AddComponent<Scrollbar>();
  int clicks = 0;
  MakeButton("Row", content, Rect(0, 200, 100, 100), clicks);
  Host::Step(0.02f);
  EXPECT_FLOAT_EQ(scroll.verticalScrollbar->value(), 1.0f);
  EXPECT_NEAR(scroll.verticalScrollbar->size(), 1.0f / 3.0f, 1e-6);

  // Up by 80 (the threshold's 10 included), sideways by 30: only y follows.
  Press({50, 10});
  MoveTo({80, 90});
  EXPECT_TRUE(scroll.dragging());
  EXPECT_EQ(content.anchoredPosition(), Vector2(0, 80));
  // Never past the end of the content.
  MoveTo({50, 500});
  Release({50, 500});
  EXPECT_FALSE(scroll.dragging());
  EXPECT_EQ(content.anchoredPosition(), Vector2(0, 200));
  EXPECT_FLOAT_EQ(scroll.verticalScrollbar->value(), 0.0f);
  EXPECT_EQ(clicks, 0);
  Press({50, 50});
  MoveTo({50, -500});
  Release({50, -500});
  EXPECT_EQ(content.anchoredPosition(), Vector2(0, 0));
  // The row still clicks when the press stays put.
  Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

// Let go while still moving: with inertia the content glides on, slower
// each frame, and comes to rest before its end; without, it stays put.
TEST_F(EventSystemTest, AFlungScrollViewGlidesOnOnlyWithInertia) {
  for (const bool inertia : {true, false}) {
    SCOPED_TRACE(inertia ? "inertia" : "no inertia");
    Canvas& canvas = MakeCanvas();
    Image& view = MakeBox("View", canvas, Rect(0, 0, 100, 100), Color::White());
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.inertia = inertia;
    RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 2000});
    scroll.content = &content;
    Host::Step(0.02f);
    Press({50, 10});
    for (float y = 20.0f; y <= 60.0f; y += 10.0f) MoveTo({50, y});
    Release({50, 70});
    const float released = content.anchoredPosition().y;
    ASSERT_GT(released, 40.0f);
    std::vector<float> steps;
    float last = released;
    for (int frame = 0; frame < 200; ++frame) {
      Frame();
      steps.push_back(content.anchoredPosition().y - last);
      last = content.anchoredPosition().y;
    }
    if (!inertia) {
      EXPECT_FLOAT_EQ(last, released);
      continue;
    }
    EXPECT_GT(steps.front(), 5.0f);
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
    EXPECT_EQ(steps.back(), 0.0f);
    EXPECT_EQ(scroll.velocity(), Vector2());
    EXPECT_LT(last, 1900.0f);
    Object::DestroyImmediate(&canvas.gameObject());
  }
}

// A glide stops at the content's end; a new press stops it at once.
TEST_F(EventSystemTest, AGlideStopsAtTheEndOfTheContent) {
  Canvas& canvas = MakeCanvas();
  Image& view = MakeBox("View", canvas, Rect(0, 0, 100, 100), Color::White());
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 250});
  scroll.content = &content;
  Host::Step(0.02f);
  Press({50, 10});
  for (float y = 30.0f; y <= 90.0f; y += 20.0f) MoveTo({50, y});
  Release({50, 110});
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_EQ(content.anchoredPosition(), Vector2(0, 150));
  EXPECT_EQ(scroll.velocity(), Vector2());
}

// Pressing and dragging a scrollbar puts its handle's middle under the
// pointer and moves the content to the bar's value.
TEST_F(EventSystemTest, DraggingAScrollbarMovesTheContent) {
  Canvas& canvas = MakeCanvas();
  Image& view = MakeBox("View", canvas, Rect(0, 0, 100, 100), Color::White());
  ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
  RectTransform& content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 400});
  scroll.content = &content;
  Image& track = MakeBox("Bar", canvas, Rect(150, 0, 20, 100), Color::White());
  Scrollbar& bar = track.gameObject().AddComponent<Scrollbar>();
  bar.direction = Scrollbar::Direction::BottomToTop;
  Image& handle = MakeBox("Handle", track, Rect(0, 0, 20, 25), Color::White());
  handle.rectTransform()->SetSizeDelta({0, 0});
  bar.handleRect = handle.rectTransform();
  scroll.verticalScrollbar = &bar;
  Host::Step(0.02f);
  ASSERT_FLOAT_EQ(bar.value(), 1.0f);  // the view stands at the top
  EXPECT_NEAR(bar.size(), 0.25f, 1e-6);
  EXPECT_NEAR(handle.rectTransform()->anchorMin().y, 0.75f, 1e-6);

  // The bottom end of the bar: the content's bottom in view.
  Press({160, 2});
  EXPECT_FLOAT_EQ(bar.value(), 0.0f);
  EXPECT_NEAR(content.anchoredPosition().y, 300.0f, 1e-3);
  // Half way up the bar: half way along the content.
  MoveTo({160, 50});
  EXPECT_NEAR(bar.value(), 0.5f, 1e-3);
  EXPECT_NEAR(content.anchoredPosition().y, 150.0f, 0.5f);
  Release({160, 50});
  for (int frame = 0; frame < 10; ++frame) Frame();
  EXPECT_NEAR(content.anchoredPosition().y, 150.0f, 0.5f);
  EXPECT_NEAR(handle.rectTransform()->anchorMin().y, 0.375f, 1e-3);
}

using EventSystemCurrentTest = host::testing::HostFixture;

// The current event system is kept between calls, yet it is always the
// first active one in creation order, whatever was deactivated, disabled,
// brought back or destroyed since the last call.
TEST_F(EventSystemCurrentTest, CurrentIsTheFirstActiveInCreationOrder) {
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
