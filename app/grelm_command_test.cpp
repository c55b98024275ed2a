// The `grelm` program as its users run it: its exit status and a short run
// in a real window.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/grelm_app.h"
#include "host/data/paths.h"
#include "host/testing/child_process.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "host/testing/virtual_display.h"
#include "title/test_resets.h"

namespace {

namespace fs = std::filesystem;
using host::testing::ProcessResult;
using host::testing::RunProcess;

constexpr const char* kUnknownGoal = R"(LevelDesign: Deserialize: Levels/1: unknown goal "Missing")";

// A copy of the sample content whose level 1 names a goal type nobody
// knows, beside the goal it really has: the level plays as before, and the
// log warns as the level file is read.
fs::path ContentWithAnUnknownGoal(const host::testing::TempDir& dir) {
  const fs::path content = dir.Path() / "content";
  fs::copy(GRELM_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  const fs::path level = content / "Resources" / "Levels" / "1.xml";
  std::ifstream in(level);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::size_t goals = xml.find("<goals>");
  if (goals == std::string::npos) return {};
  xml.insert(goals + 7, R"(<goal type="Missing" />)");
  std::ofstream(level, std::ios::trunc) << xml;
  return content;
}

// The process state reset around each test, as the game's fixtures do.
class GrelmCommandTest : public host::testing::HostFixture {
 protected:
  GrelmCommandTest() : HostFixture(RegisterGameTestResets) {}
};

ProcessResult PlayHeadless(const fs::path& content, const fs::path& data) {
  return RunProcess({GRELM_PROGRAM, "play", "1", "--autoplay", "--headless", "--seed", "3", "--data-dir", data.string()},
                    {{"GRELM_CONTENT_DIR", content.string()}}, std::chrono::minutes(5));
}

TEST_F(GrelmCommandTest, ALevelWhoseLogWarnsEndsTheRunWithStatus1) {
  host::testing::TempDir dir;
  const fs::path broken = ContentWithAnUnknownGoal(dir);
  ASSERT_FALSE(broken.empty()) << "level 1 has no <goals>";

  const ProcessResult clean = PlayHeadless(GRELM_SOURCE_DIR "/content", dir.Path() / "clean");
  ASSERT_TRUE(clean.started) << clean.error;
  EXPECT_EQ(clean.exitCode, 0) << clean.out << clean.err;

  const ProcessResult warned = PlayHeadless(broken, dir.Path() / "warned");
  ASSERT_TRUE(warned.started) << warned.error;
  EXPECT_FALSE(warned.timedOut);
  EXPECT_EQ(warned.exitCode, 1) << warned.out << warned.err;
  // The level itself still plays to its end; the warning is what fails the run.
  EXPECT_TRUE(warned.out.find("level 1 (SwapRule): won") != std::string::npos ||
              warned.out.find("level 1 (SwapRule): lost") != std::string::npos)
      << warned.out;
  EXPECT_NE(warned.err.find(std::string("grelm play: level 1: log: ") + kUnknownGoal), std::string::npos)
      << warned.err;
}

// What the program bases that status on: the report of the level carries the
// warning the level file gave.
TEST_F(GrelmCommandTest, TheReportOfALevelCarriesTheWarningsOfItsLog) {
  host::testing::TempDir dir;
  const fs::path content = ContentWithAnUnknownGoal(dir);
  ASSERT_FALSE(content.empty());
  host::Paths::SetContentDir(content);
  host::Paths::SetDataDir(dir.Path() / "data");
  host::testing::LogCapture log;
  {
    grelm::PlayOptions options;
    options.autoplay = true;
    options.seed = 3;
    grelm::GrelmApp app;
    ASSERT_TRUE(app.Start(options)) << app.failure();
    const grelm::LevelReport report = app.PlayLevel(1);
    EXPECT_TRUE(report.completed()) << report.failure;
    bool warned = false;
    for (const host::LogEntry& entry : report.problems)
      if (entry.type == host::LogType::Warning && entry.text == kUnknownGoal) warned = true;
    EXPECT_TRUE(warned);
  }
}

// The window the player sees: the first level autoplayed in a real SDL
// window on a virtual X display for a bounded number of frames, after which
// the program ends cleanly. Without --headless the program refuses to run
// when no window opens, so status 0 means the frames went to a window.
TEST_F(GrelmCommandTest, AnAutoplayedLevelRunsInARealWindowAndEndsCleanly) {
  host::testing::VirtualDisplay x;
  if (!x.started()) GTEST_SKIP() << "no virtual X display: " << x.failure();
  host::testing::TempDir dir;
  // In the sanitizer build the leak check stays off for this run: SDL
  // unloads the X libraries it loaded with allocations of theirs still held,
  // which the check reports from modules that are gone. The headless runs
  // check the game's own memory.
  const char* sanitizer = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string(sanitizer != nullptr ? sanitizer : "") + ":detect_leaks=0";
  const ProcessResult run =
      RunProcess({GRELM_PROGRAM, "play", "1", "--autoplay", "--frames", "120", "--seed", "3", "--data-dir",
                  dir.Path().string()},
                 {{"DISPLAY", x.name()},
                  {"WAYLAND_DISPLAY", std::nullopt},
                  {"SDL_VIDEODRIVER", "x11"},
                  {"SDL_AUDIODRIVER", "dummy"},
                  {"ASAN_OPTIONS", asanOptions},
                  {"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}},
                 std::chrono::minutes(3));
  ASSERT_TRUE(run.started) << run.error;
  EXPECT_FALSE(run.timedOut) << run.out << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("level 1 (SwapRule): stopped"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", 120 frames,"), std::string::npos) << run.out;
  EXPECT_EQ(run.err.find("grelm play:"), std::string::npos) << run.err;
}

}  // namespace
