/*
 * Drives the framework's main camera with scripted input and checks its touch reports, the order
 * of its interactor chain, its late-frame calls and its frame-rate control. Scripted touch and
 * pointer frames go through Frame, which feeds the input, processes it and closes the frame, and
 * Reports turns the resulting flags into a short string. The chain tests add holders that log each
 * call, the late-frame test calls LateUpdate directly, and the frame-rate tests step the host in
 * 10 ms frames. State carries over from one frame to the next within a test, so the order of the
 * steps is part of what is checked.
 */
#include "framework/visuals/pure_camera.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/visuals/visuals_fixture.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/application.h"
#include "host/data/device.h"
#include "host/input/input.h"
#include "host/ui/event_system.h"

namespace Zelvo::Visuals {
namespace {

using Phase = host::TouchPhase;

// A camera fed with platform touches by the test.
class InjectedCamera : public PureCamera {
 public:
  // Replaced for each frame by Frame; the order here is the order in which the camera sees the
  // platform's touches.
  std::vector<host::Touch> touches;

 protected:
  int PlatformTouchCount() const override { return static_cast<int>(touches.size()); }
  host::Touch PlatformTouch(int index) const override { return touches[static_cast<std::size_t>(index)]; }
};

// Positions and deltas are in pixels. The delta is given separately and is not derived from the
// position, so a row that moves a finger has to state both.
host::Touch T(int finger, Phase phase, float x, float y, float dx = 0.0f, float dy = 0.0f) {
  host::Touch t;
  t.fingerId = finger;
  t.phase = phase;
  t.position = {x, y};
  t.deltaPosition = {dx, dy};
  return t;
}

class PureCameraTest : public testing::VisualsFixture {
 protected:
  // One processed frame with the pointer at `pointer` (over the interface
  // box at the bottom left when below 200 pixels).
  void Frame(InjectedCamera& camera, std::vector<host::Touch> touches, host::Vector2 pointer = {900, 900}) {
    // The input has to be in place before BeginFrame, and the camera reads it after that.
    // LateUpdateOnInteractions closes the frame; without it the next call would count as the same
    // frame and ProcessInteractions would do nothing.
    camera.touches = std::move(touches);
    host::InputFeed::MouseMove(pointer);
    host::Input::BeginFrame(0.02f);
    camera.ProcessInteractions();
    camera.LateUpdateOnInteractions();
  }
  // Flags are joined in the fixed order D1, U1, D2, U2, each with a trailing space, so expected
  // strings must keep both: a slot 1 down together with a slot 2 up is "D1 U2 ".
  static std::string Reports(const PureCamera& c) {
    std::string r;
    if (c.Touch1DownIsHappened()) r += "D1 ";
    if (c.Touch1UpIsHappened()) r += "U1 ";
    if (c.Touch2DownIsHappened()) r += "D2 ";
    if (c.Touch2UpIsHappened()) r += "U2 ";
    return r;
  }
};

// Injected platform touches on a phone, frame by frame, with the reports
// the camera gives for each.
TEST_F(PureCameraTest, TouchTable) {
  // The phone profile makes the camera read platform touches instead of the mouse. The pointer is
  // still fed, as it decides whether a press lies over the interface.
  host::Device::UseProfile("phone");
  InjectedCamera& camera = MakeCamera<InjectedCamera>(1000, 2000);
  host::ui::Canvas& canvas = host::testing::MakeCanvas();
  host::testing::MakeBox("Button", canvas, host::Rect(0, 0, 200, 200), host::Color::White());
  host::GameObject::Create("Events").AddComponent<host::ui::EventSystem>();
  Frame(camera, {});

  struct Row {
    const char* what;
    std::vector<host::Touch> touches;
    host::Vector2 pointer;
    std::string reports;
  };
  const host::Vector2 off{900, 900};
  const host::Vector2 on{50, 50};
  // Each row continues from the state the row before it left, so rows can't be reordered or
  // dropped singly. A touch still counts as held in the frame it ends, which is why "lifted"
  // reports nothing and the up comes one row later. A press begun over the interface stays silent
  // for its whole life, even after it is dragged off.
  const std::vector<Row> rows = {
      {"begun over the interface", {T(0, Phase::Began, 50, 50)}, on, ""},
      {"dragged off it", {T(0, Phase::Moved, 900, 900, 850, 850)}, off, ""},
      {"lifted", {T(0, Phase::Ended, 900, 900)}, off, ""},
      {"nothing", {}, off, ""},
      {"a press off the interface", {T(1, Phase::Began, 400, 400)}, off, "D1 "},
      {"held and moved", {T(1, Phase::Moved, 420, 400, 20, 0)}, off, ""},
      {"a second finger", {T(1, Phase::Moved, 420, 400), T(2, Phase::Began, 600, 600)}, off, "U1 D2 "},
      {"both held", {T(1, Phase::Moved, 420, 400), T(2, Phase::Moved, 640, 600, 40, 0)}, off, ""},
      {"the second ends", {T(1, Phase::Moved, 420, 400), T(2, Phase::Ended, 640, 600)}, off, ""},
      {"one finger again", {T(1, Phase::Moved, 440, 400, 20, 0)}, off, "D1 U2 "},
      {"lifted", {T(1, Phase::Ended, 440, 400)}, off, ""},
      {"gone", {}, off, "U1 "},
      {"an end seen alone", {T(3, Phase::Ended, 300, 300)}, off, ""},
      {"reported a frame later", {}, off, "U1 "},
  };
  for (const Row& row : rows) {
    Frame(camera, row.touches, row.pointer);
    EXPECT_EQ(Reports(camera), row.reports) << row.what;
    // The extra checks find their row by its text, so a row that is reworded must be reworded here
    // too, or its checks silently stop running.
    if (std::string(row.what) == "a second finger") {
      // Both moves restart; the first finger's press place is where it is now.
      EXPECT_EQ(camera.Touch1Move(), host::Vector2());
      EXPECT_EQ(camera.Touch2Move(), host::Vector2());
      // Positions are pixels divided by the pixel height of 2000. The first finger was pressed at
      // 400, or 0.2, but its press place is now 420 / 2000 = 0.21.
      EXPECT_FLOAT_EQ(camera.Touch1FirstPos().x, 0.21f);
      EXPECT_FLOAT_EQ(camera.Touch2FirstPos().x, 0.3f);
    }
    if (std::string(row.what) == "both held") {
      // The second finger went from 600 to 640, and 40 / 2000 = 0.02.
      EXPECT_FLOAT_EQ(camera.Touch2Move().x, 0.02f);
    }
    if (std::string(row.what) == "one finger again") {
      // Slot 1 starts a new press when it is alone again, so its press place is 440 / 2000 = 0.22,
      // not the 0.21 set when the second finger landed.
      EXPECT_FLOAT_EQ(camera.Touch1FirstPos().x, 0.22f);
      EXPECT_EQ(camera.Touch2Move(), host::Vector2());
    }
  }
}

// Whichever finger the platform lists first, each stays in its slot.
TEST_F(PureCameraTest, SwappedFingersKeepTheirSlots) {
  CommonTouch slot1, slot2;
  AssignTwoTouches(slot1, slot2, T(7, Phase::Began, 1, 1), T(8, Phase::Began, 2, 2));
  EXPECT_EQ(slot1.FingerId, 7);
  // The list order is reversed here: matching by position in the list would swap the slots, while
  // matching by finger id leaves 7 in the first.
  AssignTwoTouches(slot1, slot2, T(8, Phase::Moved, 2, 2), T(7, Phase::Moved, 1, 1));
  EXPECT_EQ(slot1.FingerId, 7);
  EXPECT_EQ(slot2.FingerId, 8);
}

// A minimised window reports no pixel height: positions keep their last
// values instead of turning infinite.
TEST_F(PureCameraTest, NoPixelHeightKeepsTheLastPositions) {
  host::Device::UseProfile("phone");
  InjectedCamera& camera = MakeCamera<InjectedCamera>(1000, 2000);
  Frame(camera, {T(1, Phase::Began, 400, 400)});
  camera.Camera()->SetRect(host::Rect(0, 0, 1, 0));  // no pixel rows
  Frame(camera, {T(1, Phase::Moved, 500, 500, 100, 100)});
  // The last good position is 400 / 2000 = 0.2. The 100 pixel delta of the second frame adds
  // nothing to the move either, since it can't be scaled without a height.
  EXPECT_FLOAT_EQ(camera.Touch1Pos().x, 0.2f);
  EXPECT_FLOAT_EQ(camera.Touch1Move().x, 0.0f);
}

TEST_F(PureCameraTest, MouseHoverAndKeysMoveSlotOne) {
  InjectedCamera& camera = MakeCamera<InjectedCamera>(1000, 1000);
  camera.SetMoveForKey(host::KeyCode::LeftArrow, {-1, 0});
  // The refused second call must leave the first registration as it was: the held key gives -1
  // further down, not 1.
  EXPECT_THROW(camera.SetMoveForKey(host::KeyCode::LeftArrow, {1, 0}), std::invalid_argument);
  Frame(camera, {}, {100, 100});
  // Hovering updates the position and the move of slot 1 without any button, but it is not a
  // press, so no down is reported.
  Frame(camera, {}, {200, 100});
  EXPECT_EQ(Reports(camera), "");
  EXPECT_FLOAT_EQ(camera.Touch1Pos().x, 0.2f);
  EXPECT_FLOAT_EQ(camera.Touch1Move().x, 0.2f);  // from the origin, then 0.1 on
  // The key's move replaces the 0.2 gathered from the pointer rather than adding to it, and it is
  // not scaled by the screen height.
  host::InputFeed::KeyDown(host::KeyCode::LeftArrow);
  Frame(camera, {}, {200, 100});
  EXPECT_EQ(camera.Touch1Move(), host::Vector2(-1, 0));
  // A press and its release on the mouse.
  host::InputFeed::MouseDown(0);
  Frame(camera, {}, {300, 300});
  EXPECT_EQ(Reports(camera), "D1 ");
  // As with a finger, the release frame still counts as touching, so the up is reported one frame
  // later.
  host::InputFeed::MouseUp(0);
  Frame(camera, {}, {300, 300});
  EXPECT_EQ(Reports(camera), "");
  Frame(camera, {}, {300, 300});
  EXPECT_EQ(Reports(camera), "U1 ");
}

TEST_F(PureCameraTest, InteractionsAreProcessedOncePerFrame) {
  InjectedCamera& camera = MakeCamera<InjectedCamera>(1000, 1000);
  host::InputFeed::MouseMove({100, 100});
  host::InputFeed::MouseDown(0);
  host::Input::BeginFrame(0.02f);
  camera.UpdateInteractions();
  EXPECT_TRUE(camera.Touch1DownIsHappened());
  camera.UpdateInteractions();  // the same frame: the down stays
  EXPECT_TRUE(camera.Touch1DownIsHappened());
  // Only this call lets the next update do its work. The button is still held then, so the down
  // flag falls because the press is no longer new, not because it ended.
  camera.LateUpdateOnInteractions();
  host::Input::BeginFrame(0.02f);
  camera.UpdateInteractions();
  EXPECT_FALSE(camera.Touch1DownIsHappened());
}

// ---- the chain ----

class Holder : public host::Component, public IPureCameraInteractorHolder {
 public:
  InteractorProcessingResult answer = InteractorProcessingResult::Untouched;
  std::string name;
  // Points at the fixture's log and must be set before the first processed frame, as both
  // callbacks write through it unchecked. "a? " means a was asked, "a- " that it was told to skip.
  std::string* log = nullptr;
  InteractorProcessingResult OnInteractorIsProcessing(PureCameraInteractor&) override {
    *log += name + "? ";
    return answer;
  }
  void OnInteractorIsSkipping(PureCameraInteractor&) override { *log += name + "- "; }
};

class ChainTest : public PureCameraTest {
 protected:
  Holder& Add(const std::string& name, int order) {
    host::GameObject& object = host::GameObject::Create(name);
    Holder& holder = object.AddComponent<Holder>();
    holder.name = name;
    holder.log = &log;
    // The holder is already on the object when the interactor is added and loaded. Order is set
    // before loading too, so the node gets its place without a call to AdjustInteractor.
    PureCameraInteractor& interactor = object.AddComponent<PureCameraInteractor>();
    interactor.Order = order;
    interactor.LoadComponent();
    return holder;
  }
  std::string Run(InjectedCamera& camera) {
    // Starts each run empty, so the returned string covers exactly one frame.
    log.clear();
    Frame(camera, {});
    return log;
  }
  std::string log;
};

TEST_F(ChainTest, OrderAndSkips) {
  InjectedCamera& camera = MakeCamera<InjectedCamera>();
  Holder& a = Add("a", 0);
  Holder& b = Add("b", 0);  // equal orders: the later runs first
  Holder& c = Add("c", 5);
  Holder& d = Add("d", -1);
  EXPECT_EQ(Run(camera), "d? b? a? c? ");
  b.answer = InteractorProcessingResult::Touched;  // every other one skips
  // Interactors after b are no longer asked, and d, which had already answered in this frame, is
  // told to skip as well.
  EXPECT_EQ(Run(camera), "d? b? a- c- d- ");
  b.answer = InteractorProcessingResult::Untouched;
  c.answer = InteractorProcessingResult::TouchedExclusive;
  // c runs last, so the three before it have answered by the time it claims the touch, and all of
  // them are then told to skip.
  EXPECT_EQ(Run(camera), "d? b? a? c? d- b- a- ");
  c.answer = InteractorProcessingResult::Untouched;  // the exclusive one goes first
  // Being exclusive lasts into the next frame: c is asked ahead of its order. It answers
  // Untouched, so the others still get their turn, and later runs are back in plain order.
  EXPECT_EQ(Run(camera), "c? d? b? a? ");
  // A changed order is put in place again.
  PureCameraInteractor* ia = a.GetComponent<PureCameraInteractor>();
  ia->Order = 10;
  camera.AdjustInteractor(ia);
  EXPECT_EQ(camera.LastInteractor(), ia);
  // Destroying the object has to unlink its node at once, or the next run would still reach d.
  host::GameObject::DestroyImmediate(&d.gameObject());
  EXPECT_EQ(Run(camera), "b? c? a? ");
  EXPECT_THROW(camera.AdjustInteractor(nullptr), std::invalid_argument);
  EXPECT_THROW(camera.TakeOutInteractor(nullptr), std::invalid_argument);
}

// An up reported while the pointer is over the interface (the first of two
// fingers lifted there) makes every interactor skip.
TEST_F(ChainTest, AnUpOverTheInterfaceSkipsEveryone) {
  host::Device::UseProfile("phone");
  InjectedCamera& camera = MakeCamera<InjectedCamera>(1000, 1000);
  host::ui::Canvas& canvas = host::testing::MakeCanvas();
  host::testing::MakeBox("Button", canvas, host::Rect(0, 0, 200, 200), host::Color::White());
  host::GameObject::Create("Events").AddComponent<host::ui::EventSystem>();
  Add("a", 0);
  Frame(camera, {T(1, Phase::Began, 400, 400)});
  Frame(camera, {T(1, Phase::Moved, 400, 400), T(2, Phase::Began, 600, 600)});
  // Drops what the two setup frames logged, so only the lifting frame is compared.
  log.clear();
  Frame(camera, {T(1, Phase::Ended, 50, 50), T(2, Phase::Moved, 600, 600)}, {50, 50});
  EXPECT_EQ(Reports(camera), "U1 ");
  // The interactor is not even asked, only told to skip. The up is reported in the very frame the
  // finger ends, since the other finger is still down.
  EXPECT_EQ(log, "a- ");
}

// ---- the late-frame rings ----

class Watcher : public PureCameraComponent {
 public:
  int calls = 0;
  bool again = false;
  void OnCameraIsLateUpdating() override {
    ++calls;
    // Asks for another call from inside the callback, while the camera is still working through
    // its queue.
    if (again) RefreshOnLateUpdate();
  }
};

TEST_F(PureCameraTest, LateFrameQueue) {
  InjectedCamera& camera = MakeCamera<InjectedCamera>();
  Watcher& w = host::GameObject::Create("w").AddComponent<Watcher>();
  w.LoadComponent();
  // With the indices equal the camera counts as unchanged, so the calls counted below come from
  // requests alone. Two requests before one late update still give a single call.
  camera.LatestCameraUpdateIndex = camera.CameraUpdateIndex;  // the camera did not move
  w.RefreshOnLateUpdate();
  w.RefreshOnLateUpdate();
  camera.LateUpdate();
  EXPECT_EQ(w.calls, 1);
  w.again = true;
  w.RefreshOnLateUpdate();
  // A request made inside the callback waits for the next late update instead of running again in
  // this one: the count goes from 1 to 2, then to 3.
  camera.LateUpdate();
  camera.LateUpdate();
  EXPECT_EQ(w.calls, 3);
  w.again = false;
  w.RemoveFromOnLateUpdate();
  camera.LateUpdate();
  EXPECT_EQ(w.calls, 3);
  w.RefreshOnLateUpdate();  // removed ones can be queued again
  camera.LateUpdate();
  EXPECT_EQ(w.calls, 4);
  // A moved camera wakes its watchers once.
  ++camera.CameraUpdateIndex;
  // The raised index calls w without a request. The second late update finds no new change, so the
  // count goes from 4 to 5 and stops.
  camera.LateUpdate();
  camera.LateUpdate();
  EXPECT_EQ(w.calls, 5);
}

TEST_F(PureCameraTest, AComponentWithoutAMainCameraThrows) {
  host::Application::SetIsPlaying(true);
  Watcher& w = host::GameObject::Create("w").AddComponent<Watcher>();
  // EXPECT_THROW would check only the type, so the message is compared in the handler. FAIL ends
  // the test if nothing is thrown.
  try {
    w.LoadCamera();
    FAIL();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "There is no main camera on scene!");
  }
}

// ---- frame rate ----

class FrameRateTest : public PureCameraTest {
 protected:
  // Seconds of 10 ms frames until the platform's rate is `rate`; -1 when
  // it is not reached within `limit` seconds.
  static float SecondsUntil(int rate, float limit) {
    // Steps before it compares, so the shortest answer is 0.01 and a rate that already matches is
    // not noticed at zero. The match is exact: a slide of 60 a second loses 0.6 per frame, less
    // than 1, so no whole rate is jumped over.
    for (float t = 0.0f; t < limit; t += 0.01f) {
      host::Host::Step(0.01f);
      if (host::Application::TargetFrameRate() == rate) return t + 0.01f;
    }
    return -1.0f;
  }
};

TEST_F(FrameRateTest, BatterySavingSlidesDownAfterItsSuspension) {
  PureCamera& camera = MakeCamera();
  host::Host::Step(0.01f);  // loads: vertical sync 1 is a full rate of 60
  EXPECT_FLOAT_EQ(camera.StoredTargetFrameRate(), 60.0f);
  camera.StartBatterySaving();
  EXPECT_EQ(host::Application::TargetFrameRate(), 60);
  EXPECT_EQ(host::Quality::VSyncCount(), 0);
  // The default suspension is 1 second, so the limit stops just short of it.
  EXPECT_EQ(SecondsUntil(59, 0.99f), -1.0f) << "held for the suspension";
  // The slide: 50 frames a second less in about 0.83 s.
  const float slide = SecondsUntil(10, 2.0f);
  EXPECT_NEAR(slide, 0.83f, 0.03f);
  // The rate returns to 60 at once, and the shorter second request does not cut the first one
  // short: the hold still lasts 3 seconds.
  camera.SuspendBatterySaving(3.0f);
  camera.SuspendBatterySaving(1.0f);
  EXPECT_EQ(host::Application::TargetFrameRate(), 60);
  const float held = SecondsUntil(59, 5.0f);
  EXPECT_NEAR(held, 3.0f, 0.03f);
  camera.StopBatterySaving();
  EXPECT_EQ(host::Quality::VSyncCount(), 1);
  // The platform takes whole rates and the fraction is cut, not rounded: 59.9 becomes 59.
  camera.MaxPerformanceFrameRate = 59.9f;
  camera.StartMaxPerformance();
  EXPECT_EQ(host::Application::TargetFrameRate(), 59);
}

TEST_F(FrameRateTest, EdgeRates) {
  // The platform default (-1) never slides.
  host::Quality::SetVSyncCount(0);
  host::Application::SetTargetFrameRate(-1);
  PureCamera& camera = MakeCamera();
  host::Host::Step(0.01f);
  camera.StartBatterySaving();
  EXPECT_EQ(SecondsUntil(10, 3.0f), -1.0f);
  EXPECT_EQ(host::Application::TargetFrameRate(), -1);
  camera.StopBatterySaving();
  // A targeting time of 0 drops in the first frame after the suspension.
  host::Application::SetTargetFrameRate(30);
  // The camera stored -1 when it first loaded, so it has to load its render control again to start
  // from 30; with -1 still stored the rate would not drop.
  camera.LoadRenderControl();
  camera.BatterySavingTargetingTime = 0.0f;
  camera.StartBatterySaving();
  // The tolerance is one and a half frames, which leaves no room for a gradual slide after the 1
  // second suspension.
  EXPECT_NEAR(SecondsUntil(10, 3.0f), 1.0f, 0.015f);
}

TEST_F(FrameRateTest, AStoppedRenderKeepsItsFrame) {
  PureCamera& camera = MakeCamera();
  host::Host::Step(0.01f);
  host::Camera* engine = camera.Camera();
  camera.StopRender();
  // Clearing nothing leaves the last picture standing, and a mask of 0 selects no layer, so
  // nothing is drawn over it.
  EXPECT_EQ(engine->clearFlags(), host::CameraClearFlags::Nothing);
  EXPECT_EQ(engine->cullingMask(), 0);
  camera.StartRender();
  EXPECT_EQ(engine->clearFlags(), host::CameraClearFlags::SolidColor);
  // -1 has every bit set, so all layers are drawn again.
  EXPECT_EQ(engine->cullingMask(), -1);
}

}  // namespace
}  // namespace Zelvo::Visuals
