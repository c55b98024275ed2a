/*
 * Checks the layout by running passes through DebugText and comparing the returned rectangles, the
 * recorded labels and the log. The fixture feeds an optional click, begins an input frame and runs
 * the pass, so one call to it stands for one whole frame.
 */
#include "host/render/debug_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/data/device.h"
#include "host/input/input.h"
#include "host/render/debug_text.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

class DebugGuiTest : public testing::HostFixture {
 protected:
  void SetUp() override {
    testing::HostFixture::SetUp();
    Screen::SetSize(400, 300);
  }
  // One frame's GUI pass with a click (GUI coordinates) or none.
  void Frame(const std::function<void()>& pass, const Vector2* clickAt = nullptr) {
    // GUI y 15 is fed as 300 - 15 = 285, which the toggle's hit test turns back into 15; the 300
    // must match the height set in SetUp. The press goes in before BeginFrame so that the pass
    // sees it in this frame.
    if (clickAt != nullptr) {
      InputFeed::MouseMove(Vector2(clickAt->x, 300.0f - clickAt->y));
      InputFeed::MouseDown(0);
    }
    Input::BeginFrame();
    const int id = DebugText::AddPass(pass);
    DebugText::RunGuiPass();
    // The pass captures the test's locals by reference, so it must not stay registered after the
    // test.
    DebugText::RemovePass(id);
    if (clickAt != nullptr) {
      InputFeed::MouseUp(0);
      Input::BeginFrame();
    }
  }
};

TEST_F(DebugGuiTest, GroupsPlaceTheirControlsWithTheirSpacing) {
  std::vector<Rect> rects;
  Frame([&] {
    rects.push_back(DebugGui::Label("top"));
    DebugGui::BeginHorizontal();
    DebugGui::Space(15.0f);
    DebugGui::BeginVertical();
    rects.push_back(DebugGui::Label("a"));
    rects.push_back(DebugGui::Label("bb"));
    DebugGui::EndVertical();
    // The column is 12 wide and 24 high, so this label lands at x 15 + 12 = 27. The row is then 24
    // high, which puts the label after it at y 12 + 24 = 36.
    rects.push_back(DebugGui::Label("right"));
    DebugGui::EndHorizontal();
    rects.push_back(DebugGui::Label("after"));
  });
  const float line = DebugGui::kLineHeight, ch = DebugGui::kCharWidth;
  struct Case {
    const char* what;
    Rect expected;
  } cases[] = {
      {"first line", Rect(0, 0, 3 * ch, line)},
      {"indented, second line", Rect(15, line, ch, line)},
      {"indented, third line", Rect(15, 2 * line, 2 * ch, line)},
      {"beside the widest of the column", Rect(15 + 2 * ch, line, 5 * ch, line)},
      {"below the whole row", Rect(0, 3 * line, 5 * ch, line)},
  };
  ASSERT_EQ(rects.size(), std::size(cases));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_EQ(rects[i].x, cases[i].expected.x);
    EXPECT_EQ(rects[i].y, cases[i].expected.y);
    EXPECT_EQ(rects[i].width, cases[i].expected.width);
    EXPECT_EQ(rects[i].height, cases[i].expected.height);
  }
  // Spaces and groups record nothing, so only the five labels count.
  ASSERT_EQ(DebugText::Recorded().size(), 5u);
  EXPECT_EQ(DebugText::Recorded()[4].text, "after");
}

TEST_F(DebugGuiTest, AToggleFlipsOnlyOnAClickInsideIt) {
  bool value = false;
  const auto pass = [&] {
    DebugGui::Label("title");
    value = DebugGui::Toggle(value, "Filters");
  };
  Frame(pass);
  EXPECT_FALSE(value);
  EXPECT_EQ(DebugText::Recorded().back().text, "[ ] Filters");
  // The toggle covers x 0 to 66 (11 characters of 6) and y 12 to 24: (200, 5) misses it, (10, 15)
  // hits.
  const Vector2 outside(200.0f, 5.0f), inside(10.0f, DebugGui::kLineHeight + 3.0f);
  Frame(pass, &outside);
  EXPECT_FALSE(value);
  Frame(pass, &inside);
  EXPECT_TRUE(value);
  EXPECT_EQ(DebugText::Recorded().back().text, "[x] Filters");
  Frame(pass);  // the button is still held: no second flip
  EXPECT_TRUE(value);
  Frame(pass, &inside);
  EXPECT_FALSE(value);
}

TEST_F(DebugGuiTest, GroupsLeftOpenOrClosedTwiceAreLoggedAndTheNextPassStartsClean) {
  testing::LogCapture log;
  Rect second;
  Frame([&] {
    DebugGui::BeginHorizontal();
    DebugGui::Space(40.0f);
    // The innermost group is horizontal, so this closes nothing and EndLayout still finds two
    // groups.
    DebugGui::EndVertical();
  });
  Frame([&] { second = DebugGui::Label("x"); });
  EXPECT_TRUE(log.Contains("DebugGui: EndVertical: no such group is open"));
  EXPECT_TRUE(log.Contains("DebugGui: EndLayout: groups left open were closed"));
  // Had the row survived into this pass, x would be 40.
  EXPECT_EQ(second.x, 0.0f);
  EXPECT_EQ(second.y, 0.0f);
}

}  // namespace
}  // namespace host
