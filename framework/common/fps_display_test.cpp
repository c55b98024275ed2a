/*
 * Steps the host by chosen frame times and checks the meter's averages, its report text and the
 * labels it draws. The measured values are static, so each test depends on the fixture's resets
 * and on the meter's Start to begin from a known state. Overlay tests set the values by hand or
 * leave them at zero and run GUI passes without stepping a frame, so Update does not overwrite
 * them. The last test reads display settings from XML instead.
 */
#include "framework/common/fps_display.h"

#include <string>

#include <gtest/gtest.h>

#include "framework/common/common_types.h"
#include "framework/common/debug_display.h"
#include "framework/common/debug_mode_text_flashing.h"
#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/time.h"
#include "host/data/device.h"
#include "host/data/object_file.h"
#include "host/data/type_registry.h"
#include "host/render/debug_text.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Common {
namespace {

// Passes the game's reset registration to the host fixture, since static members such as IsOn
// would otherwise carry over from one test to the next.
class FPSDisplayTest : public host::testing::HostFixture {
 protected:
  FPSDisplayTest() : HostFixture(RegisterGameTestResets) {}
  FPSDisplay& Make() { return host::GameObject::Create("FPS").AddComponent<FPSDisplay>(); }
  // Runs a new GUI pass on each call, so settings changed between two calls show up in the labels
  // returned.
  static const std::vector<host::DebugText::Label>& Gui() {
    host::DebugText::RunGuiPass();
    return host::DebugText::Recorded();
  }
};

TEST_F(FPSDisplayTest, MovingAverageStartsAtZeroAndConvergesToTheFrameRate) {
  Make();
  host::Host::Step(1.0f / 60.0f);
  // The average starts at 0: the first frame counts a tenth of its time.
  EXPECT_NEAR(FPSDisplay::FPS, 600.0f, 0.01f);
  EXPECT_NEAR(FPSDisplay::DeltaTimeMS, 1.6667f, 0.0001f);
  // Each step leaves 0.9 of the remaining gap. After 301 frames about 2e-14 of it is left, so the
  // tolerances below only have to absorb float rounding.
  for (int i = 0; i < 300; ++i) host::Host::Step(1.0f / 60.0f);
  EXPECT_NEAR(FPSDisplay::DeltaTimeMS, 16.667f, 0.001f);
  EXPECT_NEAR(FPSDisplay::FPS, 60.0f, 0.001f);
  // The first step plus the 300 in the loop; Start's reset runs before the first frame is counted.
  EXPECT_EQ(FPSDisplay::SumCounter, 301.0f);
  EXPECT_NEAR(FPSDisplay::FPSMax, 600.0f, 0.01f);  // the first frame
}

// A frame-rate meter counts real frames: a paused or slowed game (time
// scale 0 or 0.5) must not show an endless or doubled rate.
TEST_F(FPSDisplayTest, MeasuresTheUnscaledFrameTime) {
  FPSDisplay& display = Make();
  // With a weight of 1 the average equals the newest frame, so each scale is tested without a
  // trace of the previous one.
  display.AveragingRatio = 1.0f;
  for (float scale : {0.0f, 0.5f, 2.0f}) {
    host::Time::SetTimeScale(scale);
    // 1/64 has an exact binary form, and so has 15.625 ms, which allows exact comparison below.
    host::Host::Step(1.0f / 64.0f);
    EXPECT_EQ(FPSDisplay::FPS, 64.0f) << scale;
    EXPECT_EQ(FPSDisplay::DeltaTimeMS, 15.625f) << scale;
  }
}

TEST_F(FPSDisplayTest, ReportGivesCurrentAverageAndExtremesThenResets) {
  FPSDisplay::FPSMin = 1.0f;  // left from an earlier run: the first start forgets it
  FPSDisplay& display = Make();
  display.AveragingRatio = 1.0f;  // each frame's own time
  // 64 fps / 15.625 ms, 32 fps / 31.25 ms, 16 fps / 62.5 ms.
  for (float dt : {1.0f / 64.0f, 1.0f / 32.0f, 1.0f / 16.0f}) host::Host::Step(dt);

  // The averages are (64 + 32 + 16) / 3 = 37.33 and (15.625 + 31.25 + 62.5) / 3 = 36.46, both cut
  // to integers. Rate and time extremes are kept separately, so min pairs the slowest rate with
  // the shortest time. The double spaces come from each group bringing its own space at both ends.
  EXPECT_EQ(FPSDisplay::Report(),
            "FPS: [current:16/62ms]  [avg:37/36ms]  [min:16/15ms]  [max:64/62ms] ");
  EXPECT_EQ(FPSDisplay::SumCounter, 0.0f);
  EXPECT_EQ(FPSDisplay::FPSMin, -1.0f);
  EXPECT_EQ(FPSDisplay::DeltaTimeMSMax, -1.0f);
  EXPECT_EQ(FPSDisplay::FPSSum, 0.0f);
  // Right after a reset, and after a single frame, only the current part.
  EXPECT_EQ(FPSDisplay::Report(), "FPS: [current:16/62ms] ");
  // Brings the counter to 1, still short of the two frames the longer report needs.
  host::Host::Step(1.0f / 32.0f);
  EXPECT_EQ(FPSDisplay::Report(), "FPS: [current:32/31ms] ");
}

TEST_F(FPSDisplayTest, ReportSurvivesAnEndlessRate) {
  Make();
  host::Host::Step(0.0f);  // a zero step: the average stays 0, the rate is infinite
  host::Host::Step(0.0f);
  const std::string report = FPSDisplay::Report();
  // Checks the text around the rate but not its digits, as the test does not fix what an infinite
  // rate becomes as an integer.
  EXPECT_EQ(report.rfind("FPS: [current:", 0), 0u) << report;
  // Two steps were counted, so the average group must follow the current one.
  EXPECT_NE(report.find("/0ms]  [avg:"), std::string::npos) << report;
}

TEST_F(FPSDisplayTest, OverlayOnlyWhileOn) {
  Make();
  EXPECT_TRUE(Gui().empty());
  FPSDisplay::IsOn = true;
  EXPECT_FALSE(Gui().empty());
}

TEST_F(FPSDisplayTest, OverlayPlacedByTheAnchor) {
  host::Screen::SetSize(800, 680);  // usable 800 x 600: label 400 x 30
  FPSDisplay& display = Make();
  // An alpha of 0 turns off the two extra labels, leaving exactly one to check in each case.
  display.Color2 = host::Color::Clear();
  FPSDisplay::IsOn = true;
  // Set directly, with no frame run afterwards. The values also test the rounding: 16.66 becomes
  // 16.7 and 59.5 becomes 60.
  FPSDisplay::DeltaTimeMS = 16.66f;
  FPSDisplay::FPS = 59.5f;
  struct Case {
    host::TextAnchor anchor;
    float x, y;
  };
  // Columns start at 0, (800 - 400) / 2 = 200 and 800 - 400 = 400; rows at 0, (600 - 30) / 2 = 285
  // and 600 - 30 = 570.
  const Case cases[] = {
      {host::TextAnchor::UpperLeft, 0, 0},       {host::TextAnchor::UpperCenter, 200, 0},
      {host::TextAnchor::UpperRight, 400, 0},    {host::TextAnchor::MiddleLeft, 0, 285},
      {host::TextAnchor::MiddleCenter, 200, 285}, {host::TextAnchor::LowerRight, 400, 570},
      {host::TextAnchor::LowerCenter, 200, 570},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    display.Align = c.anchor;
    const auto& labels = Gui();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "16.7 ms (60 fps)");
    EXPECT_EQ(labels[0].rect.x, c.x);
    EXPECT_EQ(labels[0].rect.y, c.y);
    EXPECT_EQ(labels[0].rect.width, 400.0f);
    EXPECT_EQ(labels[0].rect.height, 30.0f);
    EXPECT_EQ(labels[0].fontSize, 30);
    EXPECT_EQ(labels[0].alignment, c.anchor);
  }
}

TEST_F(FPSDisplayTest, SecondColourDrawsTwoMoreLabelsUpAndLeft) {
  host::Screen::SetSize(800, 680);
  FPSDisplay& display = Make();  // Color2 black by default
  display.Color = host::Color::Red();
  display.Align = host::TextAnchor::LowerRight;
  display.HeightDividend = 7.0f;  // 85.71...: font size rounded down
  FPSDisplay::IsOn = true;
  const auto& labels = Gui();
  ASSERT_EQ(labels.size(), 3u);
  const float x = 400.0f, y = 600.0f - 600.0f / 7.0f;
  // Follows the drawing order, not the size of the shift. The same offsets serve for x and y, as
  // the labels move diagonally.
  const float dx[] = {0.0f, -4.0f, -2.0f};
  const host::Color colors[] = {host::Color::Red(), host::Color::Red(), host::Color::Black()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // 600 / 7 has no exact float form, so positions are compared with a small tolerance.
    EXPECT_FLOAT_EQ(labels[i].rect.x, x + dx[i]);
    EXPECT_FLOAT_EQ(labels[i].rect.y, y + dx[i]);
    EXPECT_EQ(labels[i].fontSize, 85);
    // The red channel is enough to tell red from black.
    EXPECT_EQ(labels[i].color.r, colors[i].r);
    EXPECT_EQ(labels[i].text, "0.0 ms (0 fps)");
  }
}

TEST_F(FPSDisplayTest, NonPositiveHeightDividendFallsBackWithOneLogLine) {
  host::testing::LogCapture log;
  host::Screen::SetSize(800, 680);
  FPSDisplay& display = Make();
  display.HeightDividend = 0.0f;
  FPSDisplay::IsOn = true;
  // The fallback of 20 gives 600 / 20 = 30. Each Gui call is a further pass, so the single log
  // line expected below shows that the warning is not repeated.
  EXPECT_EQ(Gui()[0].rect.height, 30.0f);
  EXPECT_EQ(Gui()[0].fontSize, 30);
  EXPECT_EQ(log.Count("FPSDisplay: OnGUI: HeightDividend must be above 0"), 1);
}

class DisplaySettingsTest : public host::testing::SceneFixture {};

TEST_F(DisplaySettingsTest, DisplaysReadTheirSettingsFromObjectFiles) {
  // Must come before the tree is read, because the component names in the XML are looked up among
  // registered types.
  RegisterCommonTypes(host::TypeRegistry::Main());
  host::XmlFile file;
  file.path = "displays.xml";
  ASSERT_TRUE(file.doc.load_string(R"(<root><object name="Tester">
      <component type="DebugDisplay"/>
      <component type="FPSDisplay">
        <Align>LowerCenter</Align><Color>1,0,0,1</Color><Color2>0,0,0,0</Color2>
        <HeightDividend>10</HeightDividend><AveragingRatio>0.5</AveragingRatio>
      </component>
      <component type="DebugModeTextFlashing">
        <FirstTime>3</FirstTime><FlashTime>-1</FlashTime><OffTime>7</OffTime>
      </component>
    </object></root>)"));
  host::testing::LogCapture log;
  const auto roots = host::ReadObjectTrees(file, file.doc.child("root"), "Test");
  ASSERT_EQ(roots.size(), 1u);
  host::GameObject& object = *roots[0];
  // Reading these settings must not log anything, neither a warning nor an error.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_NE(object.GetComponent<DebugDisplay>(), nullptr);
  const FPSDisplay* fps = object.GetComponent<FPSDisplay>();
  ASSERT_NE(fps, nullptr);
  // The file's values differ from the defaults in the class (UpperLeft, 20, 0.1), so a setting
  // that was not read would fail here.
  EXPECT_EQ(fps->Align, host::TextAnchor::LowerCenter);
  EXPECT_EQ(fps->Color.r, 1.0f);
  EXPECT_EQ(fps->Color.g, 0.0f);
  EXPECT_EQ(fps->Color2.a, 0.0f);
  EXPECT_EQ(fps->HeightDividend, 10.0f);
  EXPECT_EQ(fps->AveragingRatio, 0.5f);
  const DebugModeTextFlashing* flashing = object.GetComponent<DebugModeTextFlashing>();
  ASSERT_NE(flashing, nullptr);
  EXPECT_EQ(flashing->FirstTime, 3.0f);
  EXPECT_EQ(flashing->FlashTime, -1.0f);
  EXPECT_EQ(flashing->OffTime, 7.0f);
}

}  // namespace
}  // namespace Zelvo::Common
