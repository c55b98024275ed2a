/*
 * Feeds raw events through InputFeed, advances with Input::BeginFrame and reads the outcome
 * through Input's static queries. Fed events wait until the next BeginFrame, so each step goes in
 * the order feed, begin the frame, expect. State carries over from frame to frame within a test,
 * and later expectations build on earlier ones.
 */
#include "host/input/input.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"
#include "host/testing/process_state.h"

namespace host {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // Input keeps its state in statics, so a key or finger left down would outlive the test that
  // pressed it. Resetting before and after cuts the tie in both directions.
  InputTest() { testing::ResetProcessState(); }
  ~InputTest() override { testing::ResetProcessState(); }
};

struct Flags {
  bool held, down, up;
  bool operator==(const Flags&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "{held " << f.held << ", down " << f.down << ", up " << f.up << "}";
}
Flags KeyFlags(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
Flags MouseFlags(int b) { return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)}; }

TEST_F(InputTest, DownAndUpLastExactlyOneFrame) {
  // Per frame: what is fed before BeginFrame, then the flags expected after it.
  struct Frame {
    const char* feed;  // 'd' down, 'u' up
    Flags expected;
  };
  // Each inner list is one script whose state carries from frame to frame. In the fourth, the key
  // is already held when "ud" arrives, so the release and the new press leave held, down and up
  // true together.
  const std::vector<std::vector<Frame>> scripts = {
      {{"d", {true, true, false}}, {"", {true, false, false}}, {"u", {false, false, true}}, {"", {false, false, false}}},
      {{"du", {false, true, true}}, {"", {false, false, false}}},   // press and release in one frame
      {{"dd", {true, true, false}}, {"d", {true, false, false}}},   // repeats are no new presses
      {{"d", {true, true, false}}, {"ud", {true, true, true}}},     // release and press again in one frame
      {{"u", {false, false, false}}},                               // release without a press
  };
  for (std::size_t i = 0; i < scripts.size(); ++i) {
    SCOPED_TRACE(i);
    // The third script ends with the key held; without this reset the "d" that opens the fourth
    // would be a repeat and give no down.
    Input::ResetForTests();
    for (const Frame& f : scripts[i]) {
      for (const char* c = f.feed; *c != '\0'; ++c) {
        // Key and button get the same events, so one expected value serves for both.
        if (*c == 'd') {
          InputFeed::KeyDown(KeyCode::Space);
          InputFeed::MouseDown(1);
        } else {
          InputFeed::KeyUp(KeyCode::Space);
          InputFeed::MouseUp(1);
        }
      }
      Input::BeginFrame(0.016f);
      EXPECT_EQ(KeyFlags(KeyCode::Space), f.expected) << "feed " << f.feed;
      EXPECT_EQ(MouseFlags(1), f.expected) << "feed " << f.feed;
      // Escape is never fed, so it must stay clear whatever happens to Space.
      EXPECT_EQ(KeyFlags(KeyCode::Escape), (Flags{false, false, false}));
    }
  }
}

TEST_F(InputTest, TextScrollAndAnyKeyBelongToOneFrame) {
  InputFeed::Text("h");
  InputFeed::Text("é");
  InputFeed::Scroll({0, 1});
  InputFeed::Scroll({0, 2});
  InputFeed::MouseMove({10, 20});
  InputFeed::MouseDown(0);
  Input::BeginFrame();
  EXPECT_EQ(Input::InputString(), "hé");
  EXPECT_EQ(Input::MouseScrollDelta().y, 3.0f);
  EXPECT_EQ(Input::MousePosition().x, 10.0f);
  EXPECT_TRUE(Input::AnyKeyDown());
  // Nothing is fed for this frame: text and scroll empty out, while button 0, never released,
  // keeps AnyKey true without a new AnyKeyDown.
  Input::BeginFrame();
  EXPECT_EQ(Input::InputString(), "");
  EXPECT_EQ(Input::MouseScrollDelta().y, 0.0f);
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_TRUE(Input::AnyKey());
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, TouchPhasesAndDeltas) {
  InputFeed::Touch(3, TouchPhase::Began, {100, 200});
  Input::BeginFrame(0.02f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

  InputFeed::Touch(3, TouchPhase::Moved, {104, 200});
  InputFeed::Touch(3, TouchPhase::Moved, {110, 195});
  // Both moves merge into one Moved touch measured from the previous frame's position: (110, 195)
  // less (100, 200) is (10, -5), not the last step of (6, -5). The stationary frame was no change,
  // so deltaTime spans two frames, 0.04.
  Input::BeginFrame(0.02f);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.deltaPosition.x, 10.0f);
  EXPECT_EQ(t.deltaPosition.y, -5.0f);
  EXPECT_NEAR(t.deltaTime, 0.04f, 1e-6f);

  InputFeed::Touch(3, TouchPhase::Ended, {110, 195});
  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and then dropped, which also makes index 0 invalid
  // below.
  Input::BeginFrame(0.02f);
  EXPECT_EQ(Input::TouchCount(), 0);

  testing::LogCapture log;
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(log.Count("Input: GetTouch:"), 1);
}

TEST_F(InputTest, QuickTouchKeepsEveryPhaseAndCountsTaps) {
  // Down and up within one frame: Began now, Ended next frame.
  InputFeed::Touch(0, TouchPhase::Began, {50, 50});
  InputFeed::Touch(0, TouchPhase::Ended, {50, 50});
  Input::BeginFrame(0.1f);
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
  // No event is fed here; the Ended was held back from the frame before.
  Input::BeginFrame(0.1f);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  // (60, 45) lies about 11 pixels from the first tap at (50, 50), inside kMultiTapPixels. The
  // finger id differs, so a series goes by place and time, not by finger.
  InputFeed::Touch(1, TouchPhase::Began, {60, 45});  // second tap nearby, soon after
  InputFeed::Touch(2, TouchPhase::Began, {500, 500});
  Input::BeginFrame(0.1f);
  ASSERT_EQ(Input::TouchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  EXPECT_EQ(Input::GetTouch(1).tapCount, 1);  // too far away

  InputFeed::Touch(1, TouchPhase::Ended, {60, 45});
  InputFeed::Touch(2, TouchPhase::Canceled, {500, 500});
  Input::BeginFrame(0.1f);
  // The frame before reported the Ended and Canceled touches; this one lets a full second pass,
  // beyond kMultiTapSeconds.
  Input::BeginFrame(1.0f);
  InputFeed::Touch(1, TouchPhase::Began, {60, 45});  // too late for a series
  Input::BeginFrame(0.1f);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);

  InputFeed::Touch(9, TouchPhase::Moved, {1, 1});  // never began: dropped
  Input::BeginFrame(0.1f);
  // The one touch counted is finger 1, still down from above.
  EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputTest, MouseCanActAsFingerZero) {
  Input::SetSimulateTouchWithMouse(true);
  InputFeed::MouseMove({5, 6});
  InputFeed::MouseDown(0);
  Input::BeginFrame();
  ASSERT_EQ(Input::TouchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position.x, 5.0f);
  InputFeed::MouseMove({9, 6});
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 4.0f);
  InputFeed::MouseUp(0);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // The simulated touch does not swallow the mouse event: the button still reports its own
  // release.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace host
