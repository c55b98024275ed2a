/*
 * Checks the switches of Application and Quality through their public calls. The settings are
 * process-wide, so the tests count on start values being in place when each begins, such as
 * playing on, no quit request and level 2.
 */
#include "host/data/application.h"

#include <gtest/gtest.h>

#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"

namespace host {
namespace {

using ApplicationTest = testing::HostFixture;

TEST_F(ApplicationTest, OpenUrlOnlyLogsOneLine) {
  testing::LogCapture log;
  // The line break in the address must come out as a space, which keeps the log at one entry.
  Application::OpenURL("https://example.org/a?b=1\nsecond line");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].text, "Application: OpenURL: https://example.org/a?b=1 second line");
}

TEST_F(ApplicationTest, FlagsAndQuit) {
  EXPECT_EQ(Application::ProductName(), "Grelm");
  EXPECT_EQ(Application::CompanyName(), "Vask Games");
  EXPECT_TRUE(Application::IsPlaying());
  Application::SetIsPlaying(false);
  EXPECT_FALSE(Application::IsPlaying());
  EXPECT_FALSE(Application::IsEditor());
  // Compares the two flags with each other, so the test passes in debug and release builds alike.
  EXPECT_NE(Application::IsDebugBuild(), Application::IsReleaseBuild());
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::TargetFrameRate(), 30);
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::TargetFrameRate(), -1);
}

TEST_F(ApplicationTest, QualityLevels) {
  EXPECT_EQ(Quality::Names(), (std::vector<std::string>{"Low", "Medium", "High"}));
  EXPECT_EQ(Quality::Level(), 2);
  Quality::SetLevel(0);
  EXPECT_EQ(Quality::Level(), 0);
  testing::LogCapture log;
  Quality::SetLevel(3);
  Quality::SetLevel(-1);
  EXPECT_EQ(log.Count("Quality: SetLevel: no quality level"), 2);
  // Both refused calls leave the level at the 0 set before them.
  EXPECT_EQ(Quality::Level(), 0);
  EXPECT_EQ(Quality::VSyncCount(), 1);
  Quality::SetVSyncCount(9);
  EXPECT_EQ(Quality::VSyncCount(), 4);
}

}  // namespace
}  // namespace host
