/*
 * Feeds mouse and touch input to a ControlAssistant frame by frame and checks what reaches the
 * rule, the click event and the slot probe. The fixture builds a playing session, a camera, the
 * assistant and a rule that records its Control calls. Tests of the routine call Start, run enough
 * frames to outlast the input delay, and then compare the recorded calls with the frames they
 * scripted. State is process-wide, so it is reset before and after each test.
 */
#include "match3/session/control_assistant.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/physics2d/collider2d.h"
#include "host/render/camera.h"
#include "host/testing/canvas_fixture.h"
#include "host/testing/process_state.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"
#include "match3/field/field_test_kinds.h"
#include "match3/field/slot.h"
#include "match3/session/level_rule.h"
#include "match3/session/session_info.h"
#include "title/test_resets.h"

namespace {

using host::Vector2;
using host::Vector3;
using Kestav::GameCore::int2;

// The arguments of one Control call, with the frame it came in so that gaps and doubles show up.
struct Call {
  int frame;
  bool began, pressed, overUI;
  Vector2 point;
};

class RecordingRule : public LevelRule {
 public:
  void Control(bool isBegan, bool isPress, bool isOverUI, Vector2 point) override {
    calls.push_back({host::Time::FrameCount(), isBegan, isPress, isOverUI, point});
  }
  std::vector<Call> calls;
};

// Four frames make 4 x 0.05 = 0.2 s, which does not yet exceed kControlDelay; six make 0.3 s,
// which does. The frame counts in the tests rest on this.
constexpr float kFrame = 0.05f;

class ControlAssistantTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    auto session = std::make_unique<SessionInfo>();
    session->isPlaying = true;
    SessionInfo::SetCurrent(std::move(session));
    // A 1280 x 720 screen seeing 10 units from -8.9 to 8.9 by -5 to 5 round (0, 0).
    host::GameObject& view = host::GameObject::Create("Camera");
    view.transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
    camera = &view.AddComponent<host::Camera>();
    control = &host::GameObject::Create("Control").AddComponent<ControlAssistant>();
    // Set explicitly, so that the assistant and World convert pixels through the same camera.
    control->controlCamera = host::Ref<host::Camera>(camera);
    rule = &host::GameObject::Create("Rule").AddComponent<RecordingRule>();
  }
  void TearDown() override { Reset(); }

  static void Reset() { host::testing::ResetProcessState(RegisterGameTestResets); }

  // Runs on the rule's object, as in a real level. Anything the routine reads on its first run,
  // such as the session, must be set before this.
  void Start() { routine = rule->StartRoutine(control->ControlRoutine(*rule)); }
  // Input advances before the step, so the routine sees what was fed just before this call in the
  // same frame.
  static void Frame() {
    host::Input::BeginFrame(kFrame);
    host::Host::Step(kFrame);
  }
  // The world point under a screen pixel.
  Vector2 World(Vector2 pixel) const {
    // Depth 0 serves here although the assistant uses the near plane: under an orthographic camera
    // x and y do not depend on depth.
    const Vector3 w = camera->ScreenToWorldPoint(Vector3(pixel.x, pixel.y, 0.0f));
    return Vector2(w.x, w.y);
  }
  // The cell and the world point are not derived from each other, so callers pass a matching pair:
  // with slots 0.7 apart, cell 1 has its centre at 1.5 x 0.7 = 1.05.
  static Slot& MakeSlot(int2 position, Vector3 world) {
    Slot& slot = host::GameObject::Create("Slot").AddComponent<Slot>();
    slot.position = position;
    slot.transform().SetPosition(world);
    field_test::GiveTouchBox(slot);
    Slot::all.emplace(position, host::Ref<Slot>(&slot));
    return slot;
  }

  host::Camera* camera = nullptr;
  ControlAssistant* control = nullptr;
  RecordingRule* rule = nullptr;
  host::RoutineHandle routine;
};

TEST_F(ControlAssistantTest, OneCallPerFrameAfterTheGraceAndAgainAfterAStoppedClock) {
  Start();
  // The grace: more than 0.2 s of game time with input possible.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_TRUE(rule->calls.empty());
  for (int i = 0; i < 6; ++i) Frame();
  ASSERT_FALSE(rule->calls.empty());
  const int first = rule->calls.front().frame;
  // Consecutive frame numbers prove exactly one call per frame.
  for (std::size_t i = 1; i < rule->calls.size(); ++i) EXPECT_EQ(rule->calls[i].frame, first + static_cast<int>(i));
  EXPECT_EQ(rule->calls.back().frame, host::Time::FrameCount());

  // A page stops time: no input, however long.
  host::Time::SetTimeScale(0.0f);
  const std::size_t before = rule->calls.size();
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(rule->calls.size(), before);

  // Time runs again: the same grace before the first call.
  host::Time::SetTimeScale(1.0f);
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_EQ(rule->calls.size(), before);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_GT(rule->calls.size(), before);

  // A level no longer in play takes no input either.
  SessionInfo::current()->isPlaying = false;
  const std::size_t stopped = rule->calls.size();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(rule->calls.size(), stopped);
  // Leaving play only sends the routine back to its wait; it ends when the session itself is gone.
  EXPECT_TRUE(host::RoutineScheduler::Main().IsRunning(routine));

}

TEST_F(ControlAssistantTest, WithoutASessionTheRoutineEndsAtOnce) {
  // The routine looks for a session before its first wait, so it has finished by the time Start
  // returns and no frame is needed.
  SessionInfo::SetCurrent(nullptr);
  Start();
  EXPECT_FALSE(host::RoutineScheduler::Main().IsRunning(routine));
}

TEST_F(ControlAssistantTest, RegularModePassesTheMouseWithAZeroPointWhileUp) {
  Start();
  for (int i = 0; i < 6; ++i) Frame();
  // Drops the calls made after the delay ran out, so that index 0 is the first scripted frame.
  rule->calls.clear();

  const Vector2 pixel(900.0f, 200.0f);
  host::InputFeed::MouseMove(pixel);
  Frame();  // up: the point is zero
  host::InputFeed::MouseDown(0);
  Frame();  // began and pressed
  Frame();  // held
  host::InputFeed::MouseUp(0);
  Frame();
  ASSERT_EQ(rule->calls.size(), 4u);
  const Vector2 world = World(pixel);
  const Call& up = rule->calls[0];
  EXPECT_FALSE(up.began);
  EXPECT_FALSE(up.pressed);
  EXPECT_EQ(up.point, Vector2::Zero());
  EXPECT_TRUE(rule->calls[1].began);
  EXPECT_TRUE(rule->calls[1].pressed);
  EXPECT_EQ(rule->calls[1].point, world);
  EXPECT_FALSE(rule->calls[2].began);
  EXPECT_TRUE(rule->calls[2].pressed);
  EXPECT_EQ(rule->calls[2].point, world);
  EXPECT_FALSE(rule->calls[3].pressed);
  // The mouse still rests on the pixel, but the routine asks for a point only while the button is
  // down.
  EXPECT_EQ(rule->calls[3].point, Vector2::Zero());
  for (const Call& c : rule->calls) EXPECT_FALSE(c.overUI);
}

TEST_F(ControlAssistantTest, RegularModeReportsTheUIUnderAPressedPointerOnly) {
  host::GameObject::Create("EventSystem").AddComponent<host::ui::EventSystem>();
  host::testing::MakeBox("Panel", host::testing::MakeCanvas(), host::Rect(0, 0, 100, 100), host::Color::White());
  Start();
  for (int i = 0; i < 6; ++i) Frame();
  rule->calls.clear();

  host::InputFeed::MouseMove(Vector2(50.0f, 50.0f));  // over the panel
  Frame();  // up
  host::InputFeed::MouseDown(0);
  Frame();  // began
  Frame();  // held
  host::InputFeed::MouseMove(Vector2(900.0f, 200.0f));
  Frame();  // held, away from the panel
  host::InputFeed::MouseUp(0);
  Frame();
  ASSERT_EQ(rule->calls.size(), 5u);
  // The first frame is false although the pointer is on the panel, because the UI is not queried
  // while the button is up. The fourth is false because the query is repeated each frame of a
  // hold, not remembered from the press.
  const bool expected[] = {false, true, true, false, false};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rule->calls[i].overUI, expected[i]) << "frame " << i;
}

TEST_F(ControlAssistantTest, ClickModePicksTheSlotUnderANewPressAwayFromTheUI) {
  Slot& slot = MakeSlot(int2(1, 1), Vector3(1.05f, 1.05f, 0.0f));
  MakeSlot(int2(2, 1), Vector3(1.75f, 1.05f, 0.0f));
  host::GameObject::Create("EventSystem").AddComponent<host::ui::EventSystem>();
  // A button's picture over the screen's bottom-left 100 x 100 pixels.
  host::ui::Image& picture =
      host::testing::MakeBox("Button", host::testing::MakeCanvas(), host::Rect(0, 0, 100, 100), host::Color::White());
  picture.gameObject().AddComponent<host::ui::Button>();

  std::vector<Slot*> picked;
  auto connection = control->onClick.Add([&](Slot* s) { picked.push_back(s); });
  control->ChangeMode(ControlAssistant::ControlMode::Click);
  EXPECT_EQ(control->GetMode(), ControlAssistant::ControlMode::Click);
  Start();
  for (int i = 0; i < 6; ++i) Frame();

  // The first slot's box spans 0.7 to 1.4 on both axes, so (1.0, 1.2) is off its centre but clear
  // of the neighbour, which starts at x = 1.4.
  const Vector3 onSlot = camera->WorldToScreenPoint(Vector3(1.0f, 1.2f, 0.0f));
  auto press = [](Vector2 pixel) {
    host::InputFeed::MouseMove(pixel);
    host::InputFeed::MouseDown(0);
    Frame();
    Frame();  // held: no new press
    host::InputFeed::MouseUp(0);
    Frame();
  };
  press(Vector2(onSlot.x, onSlot.y));
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], &slot);
  EXPECT_EQ(control->hit.get(), &slot);

  // The UI test comes before the probe, so this press neither raises the event nor changes hit.
  press(Vector2(50.0f, 50.0f));  // over the button
  // With 720 pixels to 10 units, this is (560 / 72, 340 / 72), about (7.8, 4.7), far from both
  // slots; a probe that finds nothing raises no event.
  press(Vector2(1200.0f, 700.0f));  // on no slot
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_TRUE(rule->calls.empty());  // Click mode feeds no rule input

  // Autopilot passes nothing at all.
  control->ChangeMode(ControlAssistant::ControlMode::Autopilot);
  // The same press that picked a slot in Click mode, so only the mode can explain the silence.
  press(Vector2(onSlot.x, onSlot.y));
  EXPECT_EQ(picked.size(), 1u);
  EXPECT_TRUE(rule->calls.empty());
}

TEST_F(ControlAssistantTest, ASlotsTouchTargetIsOneSlotOffsetSquare) {
  Slot& a = MakeSlot(int2(0, 0), Vector3(0.35f, 0.35f, 0.0f));
  Slot& b = MakeSlot(int2(1, 0), Vector3(1.05f, 0.35f, 0.0f));
  struct Case {
    Vector2 point;
    Slot* expected;
  };
  // Box a spans 0 to 0.7 and box b 0.7 to 1.4 along x. The shared edge at 0.7 goes to a, which was
  // made first; 0.71 is already b, and 1.41 is past both.
  const Case cases[] = {
      {Vector2(0.35f, 0.35f), &a}, {Vector2(0.01f, 0.69f), &a}, {Vector2(0.7f, 0.35f), &a},
      {Vector2(0.71f, 0.35f), &b}, {Vector2(1.39f, 0.01f), &b}, {Vector2(1.41f, 0.35f), nullptr},
      {Vector2(0.35f, -0.01f), nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ControlAssistant::SlotAt(c.point), c.expected) << c.point.x << ", " << c.point.y;
  b.gameObject().SetActive(false);
  EXPECT_EQ(ControlAssistant::SlotAt(Vector2(1.05f, 0.35f)), nullptr);
  // A box on another layer (an evolve chip's, say) is no touch target.
  host::GameObject& other = host::GameObject::Create("Other");
  other.AddComponent<host::BoxCollider2D>();
  other.AddComponent<Slot>();
  // The point lies outside slot a, whose box starts at 0, so a hit here could come only from the
  // object on the other layer.
  EXPECT_EQ(ControlAssistant::SlotAt(Vector2(-0.2f, -0.2f)), nullptr);
}

TEST_F(ControlAssistantTest, TouchDevicesUseTheFirstFingerAndKeepTheScreenAwake) {
  // Awake picks the pointer providers once, so the assistant from SetUp is a mouse one. The scene
  // is rebuilt after the phone profile is chosen.
  host::Host::ResetForTests();
  ASSERT_TRUE(host::Device::UseProfile("phone"));
  // Starts from another value, so that the check below shows Awake itself changed it.
  host::Screen::SetSleepTimeout(host::Screen::kSystemSetting);
  auto session = std::make_unique<SessionInfo>();
  session->isPlaying = true;
  SessionInfo::SetCurrent(std::move(session));
  host::GameObject& view = host::GameObject::Create("Camera");
  view.transform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
  camera = &view.AddComponent<host::Camera>();
  control = &host::GameObject::Create("Control").AddComponent<ControlAssistant>();
  control->controlCamera = host::Ref<host::Camera>(camera);
  rule = &host::GameObject::Create("Rule").AddComponent<RecordingRule>();
  EXPECT_TRUE(control->isMobilePlatform);
  EXPECT_EQ(host::Screen::SleepTimeout(), host::Screen::kNeverSleep);

  Start();
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(control->GetSlotFromTouch(), nullptr);  // no finger down
  rule->calls.clear();
  const Vector2 pixel(300.0f, 1500.0f);
  host::InputFeed::Touch(0, host::TouchPhase::Began, pixel);
  Frame();
  host::InputFeed::Touch(0, host::TouchPhase::Ended, pixel);
  Frame();
  // A touch counts as pressed whatever its phase, so the release shows only when the touch has
  // left the list, one frame after Ended.
  Frame();
  ASSERT_EQ(rule->calls.size(), 3u);
  EXPECT_TRUE(rule->calls[0].began);
  EXPECT_TRUE(rule->calls[0].pressed);
  EXPECT_EQ(rule->calls[0].point, World(pixel));
  EXPECT_FALSE(rule->calls[1].began);  // the touch's last frame, Ended
  EXPECT_FALSE(rule->calls[2].pressed);
  EXPECT_EQ(rule->calls[2].point, Vector2::Zero());
}

}  // namespace
