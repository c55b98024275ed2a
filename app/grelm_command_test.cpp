// The `grelm` program as its users run it: its exit status and a short run
// in a real window.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/grelm_app.h"
#include "app/window_player.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/persistence_prefs.h"
#include "framework/common/persistence_user_prefs.h"
#include "framework/menu/menu_control_scene.h"
#include "host/core/game_object.h"
#include "host/data/paths.h"
#include "host/render/camera.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/render/display.h"
#include "host/ui/controls.h"
#include "host/ui/event_system.h"
#include "host/ui/widgets.h"
#include "match3/session/playing_mode.h"
#include "match3/session/session_info.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"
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

constexpr const char* kBadSlot = "LevelDesign: Deserialize: Levels/1: skipped a slot record: ";

// A copy of the sample content whose level 1 holds a slot record with a
// position that is no cell, beside its real ones: the level plays as
// before, and the log warns as the level file is read.
fs::path ContentWithABadSlotRecord(const host::testing::TempDir& dir) {
  const fs::path content = dir.Path() / "content";
  fs::copy(GRELM_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  const fs::path level = content / "Resources" / "Levels" / "1.xml";
  std::ifstream in(level);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const std::size_t slots = xml.find("<slots>");
  if (slots == std::string::npos) return {};
  xml.insert(slots + 7, R"~(<slot position="(x, 1)" />)~");
  std::ofstream(level, std::ios::trunc) << xml;
  return content;
}

// Replaces every match of `what` in the file.
bool Rewrite(const fs::path& file, const std::string& what, const std::string& with) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  const std::size_t at = content.find(what);
  if (at == std::string::npos) return false;
  content.replace(at, what.size(), with);
  std::ofstream(file, std::ios::trunc) << content;
  return true;
}

// A copy of the sample content whose level 1 starts without moves and whose
// extra moves cost nothing: the level asks its out-of-moves offer as soon as
// its opening is over, with nobody having to make a move first.
fs::path ContentOutOfMoves(const host::testing::TempDir& dir) {
  const fs::path content = dir.Path() / "content";
  fs::copy(GRELM_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  if (!Rewrite(content / "Resources" / "Levels" / "1.xml", R"( moves="25")", R"( moves="0")")) return {};
  if (!Rewrite(content / "Templates" / "SwapRule.template.xml", "<soundTrack>",
               "<movesOfferPrice>0</movesOfferPrice><soundTrack>"))
    return {};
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

// A level left unfinished, and another number on the command line: playing
// that other level keeps the unfinished one aside in the store and says so;
// a resume plays on the saved level only, and naming another is a usage
// error that names both and touches nothing.
TEST_F(GrelmCommandTest, AnUnfinishedLevelIsSetAsideForAnotherLevelAndNeverResumedAsAnother) {
  host::testing::TempDir data;
  const auto play = [&](std::vector<std::string> args) {
    args.insert(args.begin(), GRELM_PROGRAM);
    for (const char* a : {"--headless", "--seed", "3", "--data-dir"}) args.push_back(a);
    args.push_back(data.Path().string());
    return RunProcess(args, {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}}, std::chrono::minutes(5));
  };
  const auto saved = [&](const std::string& key) {
    host::KeyValueStore store(data.Path() / "store.sqlite");
    return store.GetString(key);
  };
  const ProcessResult left = play({"play", "2", "--autoplay", "--quit-after", "1"});
  ASSERT_EQ(left.exitCode, 0) << left.err;
  const std::string unfinished = saved("lastSession");
  ASSERT_NE(unfinished.find("level_number=\"2\""), std::string::npos) << unfinished;

  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
    const char* keptUnder;  // where the unfinished level is afterwards
  };
  const Case cases[] = {
      {{"play", "1", "--resume", "--autoplay"},
       2,
       "grelm play: --resume: the unfinished level is level 2, not level 1; name level 2 or leave the number out\n",
       "lastSession"},
      {{"play", "1", "--autoplay", "--frames", "20"},
       0,
       "grelm play: the unfinished level 2 was set aside (kept in the store) to play level 1\n",
       "lastSession#aside-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const ProcessResult r = play(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(saved(c.keptUnder), unfinished);
  }
}

// A booster name nobody knows is refused with the names that are known,
// instead of a run that quietly plays without it.
TEST_F(GrelmCommandTest, AnUnknownBoosterIsRefusedWithTheKnownNames) {
  host::testing::TempDir data;
  const ProcessResult r = RunProcess({GRELM_PROGRAM, "play", "1", "--autoplay", "--headless", "--booster", "nosuch",
                                      "--data-dir", data.Path().string()},
                                     {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.err.find("grelm play: --booster: no booster is named \"nosuch\"; the boosters are "), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("glove"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("level 1"), std::string::npos) << r.out;  // nothing was played
}

// A headless opening ends on the page asked for (a page of the game, the
// out-of-moves offer, a menu of the level or of the title) and writes it; a
// name the game does not know, or a page asked of a run that plays, is a
// usage error.
TEST_F(GrelmCommandTest, APageOfTheGameIsShownAndWrittenAtTheEndOfAnOpening) {
  host::testing::TempDir data;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::vector<Case> cases{
      {{"1", "--headless", "--page", "Store"}, 0, "then the page Store"},
      {{"1", "--headless", "--page", "NoMoreMoves"}, 0, "then the page NoMoreMoves"},
      {{"1", "--headless", "--page", "Settings"}, 0, "then the page Settings"},
      {{"4", "--headless", "--page", "Dialogue"}, 0, "level 4: a dialogue's line is up after"},
      {{"12", "--headless", "--page", "Dialogue"}, 0, "level 12: a dialogue's line is up after"},
      {{"1", "--headless", "--page", "Dialogue"}, 2, "level 1 shows no dialogue before its first move"},
      {{"--headless", "--title", "--page", "Settings"}, 0, "the title's menu Settings"},
      {{"1", "--headless", "--page", "Nope"}, 2, "the game has no page \"Nope\""},
      {{"--headless", "--title", "--page", "Nope"}, 2, "the title has no menu \"Nope\""},
      {{"1", "--headless", "--autoplay", "--page", "Store"}, 2, "use it with --headless alone"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    const fs::path shot = data.Path() / "page.png";
    fs::remove(shot);
    std::vector<std::string> argv{GRELM_PROGRAM, "play"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {"--screenshot", shot.string(), "--data-dir", (data.Path() / "data").string()});
    const ProcessResult r = RunProcess(argv, {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}});
    EXPECT_EQ(r.exitCode, c.status) << r.out << r.err;
    EXPECT_NE((r.out + r.err).find(c.says), std::string::npos) << r.out << r.err;
    EXPECT_EQ(fs::exists(shot), c.status == 0);
  }
}

// The chain and pair-evolve players have no random choice: asked for
// random moves, one such level is refused as a usage error before it plays.
TEST_F(GrelmCommandTest, RandomMovesAreRefusedForALevelWhosePlayerHasNoRandomChoice) {
  struct Case {
    const char* level;
    const char* rule;
  };
  for (const Case& c : {Case{"29", "the chain rule"}, Case{"4", "the pair-evolve rule"}}) {
    SCOPED_TRACE(c.level);
    host::testing::TempDir data;
    const ProcessResult r = RunProcess({GRELM_PROGRAM, "play", c.level, "--autoplay", "--headless", "--ai-moves",
                                        "random", "--seed", "3", "--data-dir", data.Path().string()},
                                       {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}});
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(std::string("grelm play: level ") + c.level + ": --ai-moves random does not apply to " +
                         c.rule),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("; play it with --ai-moves best"), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("level " + std::string(c.level) + " ("), std::string::npos) << r.out;  // nothing was played
  }
}

// With --all the levels the policy reaches still play; the others are listed
// as refused, and the run ends with the usage status.
TEST_F(GrelmCommandTest, RandomMovesOverAllLevelsPlayTheSwapLevelAndRefuseThePairLevel) {
  host::testing::TempDir dir;
  const fs::path content = dir.Path() / "content";
  fs::copy(GRELM_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  // Level 1 (swap) and level 4 (pair-evolve), each the number of its file.
  for (const auto& entry : fs::directory_iterator(content / "Resources" / "Levels"))
    if (entry.path().filename() != "1.xml" && entry.path().filename() != "4.xml") fs::remove(entry.path());
  const ProcessResult r = RunProcess({GRELM_PROGRAM, "play", "--all", "--autoplay", "--headless", "--ai-moves",
                                      "random", "--seed", "3", "--data-dir", (dir.Path() / "data").string()},
                                     {{"GRELM_CONTENT_DIR", content.string()}}, std::chrono::minutes(5));
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
  EXPECT_TRUE(r.out.find("\n1      SwapRule         won") != std::string::npos ||
              r.out.find("\n1      SwapRule         lost") != std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n4      PairRule         refused -"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("grelm play: level 4: --ai-moves random does not apply to the pair-evolve rule"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("; it was not played"), std::string::npos) << r.err;
}

TEST_F(GrelmCommandTest, ALevelWhoseLogWarnsEndsTheRunWithStatus1) {
  host::testing::TempDir dir;
  const fs::path broken = ContentWithABadSlotRecord(dir);
  ASSERT_FALSE(broken.empty()) << "level 1 has no <slots>";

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
  EXPECT_NE(warned.err.find(std::string("grelm play: level 1: log: ") + kBadSlot), std::string::npos)
      << warned.err;
}

// What the program bases that status on: the report of the level carries the
// warning the level file gave.
TEST_F(GrelmCommandTest, TheReportOfALevelCarriesTheWarningsOfItsLog) {
  host::testing::TempDir dir;
  const fs::path content = ContentWithABadSlotRecord(dir);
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
      if (entry.type == host::LogType::Warning && entry.text.rfind(kBadSlot, 0) == 0) warned = true;
    EXPECT_TRUE(warned);
  }
}

// A copy of the sample content in the test's folder, its level files changed
// by `change` (given the folder of the level files).
fs::path ContentWith(const host::testing::TempDir& dir, const std::function<void(const fs::path&)>& change) {
  const fs::path content = dir.Path() / "content";
  fs::copy(GRELM_SOURCE_DIR "/content", content, fs::copy_options::recursive);
  change(content / "Resources" / "Levels");
  return content;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Which level a file is, and what the program says of a file it refuses:
// the level number is the file's name, and a file it cannot understand
// never plays (status 1, the file and the reason on the error stream, and
// no result recorded), while any well-formed document plays.
TEST_F(GrelmCommandTest, ALevelIsItsFileAndAFileTheGameCannotUnderstandNeverPlays) {
  using Change = std::function<void(const fs::path&)>;
  auto edit = [](const char* file, std::string from, std::string to) -> Change {
    return [=](const fs::path& levels) {
      std::string text = ReadFile(levels / file);
      const std::size_t at = text.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      text.replace(at, from.size(), to);
      std::ofstream(levels / file, std::ios::binary | std::ios::trunc) << text;
    };
  };
  struct Case {
    const char* name;
    Change change;
    const char* level;
    int status;
    std::string says;  // on the error stream; empty: a clean run
  };
  const Case cases[] = {
      {"a missing file", [](const fs::path& levels) { fs::remove(levels / "5.xml"); }, "5", 2,
       "grelm play: there is no level 5 (the content has no file Levels/5.xml)"},
      {"a number other than the name's", edit("5.xml", "number=\"5\"", "number=\"6\""), "5", 1,
       "Levels/5 cannot be played: its \"number\" is 6 but its file is level 5"},
      {"the next file after a missing one",
       [](const fs::path& levels) { fs::remove(levels / "5.xml"); }, "6", 0, ""},
      {"a declaration, a comment and a byte-order mark",
       edit("1.xml", "<level ", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- one -->\n<level "), "1", 0,
       ""},
      {"a NUL byte", edit("1.xml", "<slots>", std::string("<slots>\0", 8)), "1", 1, "holds a NUL byte at offset "},
      {"text after the root", edit("1.xml", "</level>", "</level>trailing"), "1", 1,
       "has text after its root element at offset "},
      {"a second root", edit("1.xml", "</level>", "</level><level/>"), "1", 1, "has a second root element \"level\""},
      {"a repeated attribute", edit("1.xml", "number=\"1\"", "number=\"1\" star1=\"9\""), "1", 1,
       "that repeats the attribute \"star1\""},
      {"an unknown goal", edit("1.xml", "type=\"ColorCollectionGoal\"", "type=\"NoSuchGoal\""), "1", 1,
       "level 1 (Levels/1) cannot be played: LevelDesign: CheckPlayable: the content has no template for the goal "
       "\"NoSuchGoal\" (element \"goal\")"},
      {"an unknown rule", edit("1.xml", "type=\"SwapRule\"", "type=\"NoSuchRule\""), "1", 1,
       "the content has no template for the rule \"NoSuchRule\" (element \"level\")"},
      {"a fractional goal count", edit("1.xml", "name=\"count_0\" value=\"30\"", "name=\"count_0\" value=\"2.5\""),
       "1", 1, "parameter \"count_0\" is 2.5: a goal counts in whole numbers"},
      {"a file larger than any board",
       edit("1.xml", "</level>", "</level>" + std::string(5 << 20, ' ')), "1", 1,
       "bytes: a level file is at most 4194304 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::testing::TempDir dir;
    const fs::path content = ContentWith(dir, c.change);
    const ProcessResult r =
        RunProcess({GRELM_PROGRAM, "play", c.level, "--autoplay", "--headless", "--seed", "3", "--frames", "120",
                    "--data-dir", (dir.Path() / "data").string()},
                   {{"GRELM_CONTENT_DIR", content.string()}}, std::chrono::minutes(2));
    ASSERT_TRUE(r.started) << r.error;
    EXPECT_EQ(r.exitCode, c.status) << r.out << r.err;
    if (c.says.empty()) {
      EXPECT_EQ(r.err, "");
      EXPECT_NE(r.out.find(std::string("level ") + c.level + " ("), std::string::npos) << r.out;
      continue;
    }
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Refused before its first frame: no result, no level statistic saved.
    EXPECT_EQ(r.out.find(" frames, "), std::string::npos) << r.out;
    if (c.status == 1) {
      EXPECT_NE(r.out.find(std::string("level ") + c.level + " (?): failed"), std::string::npos) << r.out;
    }
  }
}

// Options given an empty value, and options that do nothing in the mode
// given, are usage errors naming the option; nothing plays.
TEST_F(GrelmCommandTest, EmptyValuesAndOptionsThatDoNothingAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"play", "1", "--seed", ""}, "--seed needs a value, not an empty text"},
      {{"play", "1", "--screenshot", ""}, "--screenshot needs a value, not an empty text"},
      {{"play", "1", "--headless", "--page", ""}, "--page needs a value, not an empty text"},
      {{"play", "1", "--booster", ""}, "--booster needs a value, not an empty text"},
      {{"--device", "", "play", "1"}, "--device needs a value, not an empty text"},
      {{"play", "1", "--autoplay", "--headless", "--levels", "3"}, "--levels counts the levels picked on the map"},
      {{"play", "3", "--all", "--autoplay", "--headless"}, "a level number and --all ask for different levels"},
      {{"play", "3", "--title", "--headless"}, "--title opens on the title, not on a level"},
      {{"play", "1", "--seed", "4294967296"}, "--seed"},
  };
  host::testing::TempDir data;
  for (const Case& c : cases) {
    std::vector<std::string> argv{GRELM_PROGRAM};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    argv.insert(argv.end(), {"--data-dir", data.Path().string()});
    const ProcessResult r = RunProcess(argv, {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}});
    SCOPED_TRACE(c.says);
    EXPECT_EQ(r.exitCode, 2) << r.out << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("level 1 ("), std::string::npos) << r.out;
  }
  const ProcessResult help = RunProcess({GRELM_PROGRAM, "play", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("0 to 4294967295"), std::string::npos) << help.out;
}

// A state folder that cannot be made (XDG_STATE_HOME names a file) leaves
// the run without its log file: it says so once, plays on with the log on
// the error stream, and ends with 1 however the level went.
TEST_F(GrelmCommandTest, ARunWithoutItsLogFileSaysSoOnceAndEndsWithOne) {
  host::testing::TempDir dir;
  const fs::path file = dir.Path() / "state";
  std::ofstream(file) << "not a folder";
  const ProcessResult r =
      RunProcess({GRELM_PROGRAM, "play", "1", "--autoplay", "--headless", "--seed", "3", "--frames", "60"},
                 {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"},
                  {"GRELM_DATA_DIR", std::nullopt},
                  {"XDG_DATA_HOME", (dir.Path() / "data").string()},
                  {"XDG_STATE_HOME", file.string()}});
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
  const std::string said = "grelm: the log cannot be written to " + (file / "grelm" / "grelm.log").string();
  EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(said), r.err.rfind(said));
  EXPECT_NE(r.out.find("level 1 (SwapRule): stopped"), std::string::npos) << r.out;
}

// --frames bounds each level, not the reading of the level list before it:
// however few frames it names, the level starts and stops after them.
TEST_F(GrelmCommandTest, AShortFrameLimitStopsTheLevelAfterItsFrames) {
  for (const char* frames : {"1", "2"}) {
    SCOPED_TRACE(frames);
    host::testing::TempDir data;
    const ProcessResult r = RunProcess({GRELM_PROGRAM, "play", "1", "--autoplay", "--headless", "--seed", "3",
                                        "--frames", frames, "--data-dir", data.Path().string()},
                                       {{"GRELM_CONTENT_DIR", GRELM_SOURCE_DIR "/content"}});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("level 1 (SwapRule): stopped, score 0, stars 0, moves 0 of 25, " + std::string(frames) +
                         " frames"),
              std::string::npos)
        << r.out << r.err;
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

namespace {

// What the out-of-moves popup shows while it asks: its title, its question
// and its answers' labels.
std::vector<std::string> OfferTexts() {
  QuestionByExit* popup = QuestionByExit::mainByExit();
  if (popup == nullptr || !popup->Wait()) return {};
  std::vector<std::string> texts;
  texts.push_back(popup->title ? popup->title->text : "<no title label>");
  texts.push_back(popup->descritpion ? popup->descritpion->text : "<no question label>");
  for (const auto& button : popup->answerButtons) {
    const host::ui::Text* label = button ? button->GetComponentInChildren<host::ui::Text>(true) : nullptr;
    texts.push_back(label != nullptr ? label->text : "<no answer label>");
  }
  return texts;
}

// The popup's labels come from the language files of the sample content,
// in the language the saved profile chose, else the device's, with the offer's values put in; the rich-text
// gem stands in the price as the level gives it (rich text is not drawn yet).
TEST_F(GrelmCommandTest, TheOutOfMovesPopupShowsItsTextsInTheProfilesOrTheDevicesLanguage) {
  struct Case {
    host::SystemLanguage language;
    std::vector<std::string> texts;
    // The language the saved profile chose; empty: none saved.
    std::string profileLanguage;
  };
  const std::string gem = R"(<sprite name="IL_Gem">)";
  const std::vector<Case> cases = {
      {host::SystemLanguage::English,
       {"Out of moves", "Get 5 more moves for 0 " + gem + " coins?", "Continue", "Give up"}, ""},
      {host::SystemLanguage::German,
       {"Keine Züge mehr", "5 weitere Züge für 0 " + gem + " Münzen?", "Weiter", "Aufgeben"}, ""},
      // A language the game has no texts for: the first one it ships.
      {host::SystemLanguage::Finnish,
       {"Out of moves", "Get 5 more moves for 0 " + gem + " coins?", "Continue", "Give up"}, ""},
      // The profile's choice wins over the device's.
      {host::SystemLanguage::English,
       {"Keine Züge mehr", "5 weitere Züge für 0 " + gem + " Münzen?", "Weiter", "Aufgeben"},
       "de"},
  };
  host::testing::TempDir dir;
  const fs::path content = ContentOutOfMoves(dir);
  ASSERT_FALSE(content.empty()) << "the sample level or rule changed its form";
  int run = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(host::ToString(c.language)) + ", profile: " + c.profileLanguage);
    host::Paths::SetContentDir(content);
    host::Paths::SetDataDir(dir.Path() / ("data" + std::to_string(run++)));
    host::DeviceProfile device = *host::DeviceProfile::Builtin("desktop");
    device.language = c.language;
    host::Device::UseProfile(device);
    if (!c.profileLanguage.empty()) {
      // One saved user, the current one, in the form the framework's saved data keeps it.
      host::Prefs::SetInt("Valid", 1);
      host::Prefs::SetInt("User.Number", 1);
      host::Prefs::SetInt("CurrentUserIndex", 0);
      host::Prefs::SetString("User.0.LanguageCode", c.profileLanguage);
      ASSERT_TRUE(host::Prefs::Save());
    }

    {
      grelm::PlayOptions options;
      options.seed = 3;
      // The opening ends in the offer, which nobody answers here.
      options.frameLimit = 600;
      grelm::GrelmApp app;
      ASSERT_TRUE(app.Start(options)) << app.failure();
      const grelm::PlayResult opening = app.PlayOpening();
      EXPECT_EQ(opening.mode, PlayingMode::ResourceChecking) << opening.failure;
      EXPECT_EQ(OfferTexts(), c.texts);
      for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
    }
    // The next device starts a fresh program.
    TearDown();
    SetUp();
  }
}

using grelm::testing::PanelButton;
using grelm::testing::WindowPlayer;

host::ui::Button* OfferAnswer(std::size_t index) {
  QuestionByExit* popup = QuestionByExit::mainByExit();
  if (popup == nullptr || !popup->Wait() || index >= popup->answerButtons.size()) return nullptr;
  return popup->answerButtons[index].get();
}

host::ui::Button* OfferExit() {
  QuestionByExit* popup = QuestionByExit::mainByExit();
  return popup != nullptr && popup->Wait() ? popup->exitButton.get() : nullptr;
}

// The level in a real window on a virtual X display, played with the mouse:
// the out-of-moves offer waits for a click (no policy answers it), the lose
// page waits for the player's choice, Retry plays the level again, and Quit
// ends the run on the level list.
class WindowClickTest : public GrelmCommandTest {
 protected:
  void SetUp() override {
    GrelmCommandTest::SetUp();
    if (!display_.started()) GTEST_SKIP() << "no virtual X display: " << display_.failure();
  }

 private:
  grelm::testing::WindowDisplay display_;
};

TEST_F(WindowClickTest, ThePlayerAnswersTheOfferAndPicksOnTheResultPageByClicking) {
  host::testing::TempDir dir;
  const fs::path content = ContentOutOfMoves(dir);
  ASSERT_FALSE(content.empty()) << "the sample level or rule changed its form";
  host::Paths::SetContentDir(content);
  host::Paths::SetDataDir(dir.Path() / "data");

  grelm::PlayOptions options;
  options.headless = false;
  options.seed = 3;
  options.waitForChoice = true;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_TRUE(app.windowed()) << "no window opened on the virtual display";

  WindowPlayer& player = host::GameObject::Create("WindowPlayer").AddComponent<WindowPlayer>();
  const WindowPlayer::Step start{"start", [] { return PanelButton("BoostersMenu", "Start"); }};
  player.steps = {start,
                  {"give up", [] { return OfferAnswer(1); }},
                  {"retry", [] { return PanelButton("YouLose", "Retry"); }},
                  start,
                  {"close the offer", OfferExit},
                  {"quit", [] { return PanelButton("YouLose", "Quit"); }}};

  const grelm::LevelReport first = app.PlayLevel(1);
  EXPECT_EQ(first.outcome, grelm::LevelReport::Outcome::Lost) << first.failure;
  EXPECT_EQ(first.nextLevel, std::optional<int>(1)) << "Retry plays the level again";
  ASSERT_FALSE(app.windowClosed()) << "the player's clicks did not get through";

  const grelm::LevelReport second = app.PlayLevel(*first.nextLevel);
  EXPECT_EQ(second.outcome, grelm::LevelReport::Outcome::Lost) << second.failure;
  EXPECT_FALSE(second.nextLevel) << "Quit ends the run";
  EXPECT_FALSE(app.windowClosed());

  EXPECT_EQ(player.pages, (std::vector<std::string>{"start on BoostersMenu", "give up on Field", "retry on YouLose",
                                                    "start on BoostersMenu", "close the offer on Field",
                                                    "quit on YouLose"}));
  EXPECT_EQ(UIAssistant::main()->GetCurrentPage()->name, "LevelList");
  for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
}

// The play screen's settings through the window: the menu button opens
// them over the level, a drag on the music slider changes the saved music
// volume, and Back returns to the play.
TEST_F(WindowClickTest, ThePlayScreensMenuButtonOpensTheSettingsWhereASliderDragSetsTheMusicVolume) {
  host::testing::TempDir dir;
  host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
  host::Paths::SetDataDir(dir.Path());

  grelm::PlayOptions options;
  options.headless = false;
  options.seed = 3;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  ASSERT_TRUE(app.windowed()) << "no window opened on the virtual display";

  auto named = [](const std::string& name) -> host::ui::Button* {
    for (host::ui::Button* button : host::Object::FindObjectsOfTypeAll<host::ui::Button>())
      if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) return button;
    return nullptr;
  };
  auto musicSlider = []() -> host::ui::Slider* {
    for (host::ui::Slider* slider : host::Object::FindObjectsOfTypeAll<host::ui::Slider>())
      if (slider->gameObject().name() == "MusicSlider" && slider->gameObject().activeInHierarchy()) return slider;
    return nullptr;
  };
  float volumeBefore = -1.0f;
  WindowPlayer& player = host::GameObject::Create("WindowPlayer").AddComponent<WindowPlayer>();
  // The boosters menu is a window over the level: it is closed first.
  player.steps = {{"start in the boosters menu", [&] { return named("Start"); }},
                  {"open the settings", [&] { return named("MenuButton"); }},
                  {"drag the music slider", nullptr, nullptr,
                   [&]() -> host::ui::Slider* {
                     host::ui::Slider* slider = musicSlider();
                     if (slider != nullptr && volumeBefore < 0.0f)
                       volumeBefore = Zelvo::Common::PersistenceGlobals::CurrentUserPrefs()->MusicVolume;
                     return slider;
                   },
                   0.8f, 0.2f},
                  {"back", [&] { return named("Back"); }}};
  player.quitWhenDone = true;
  // The window runs in real time: twenty seconds are plenty.
  player.frameBound = 1200;

  const grelm::LevelReport report = app.PlayLevel(1);
  EXPECT_EQ(player.done, player.steps.size()) << report.failure;
  EXPECT_TRUE(app.windowClosed());

  Zelvo::Menu::MenuControlScene* scene = nullptr;
  for (auto* found : host::Object::FindObjectsOfTypeAll<Zelvo::Menu::MenuControlScene>()) scene = found;
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->ActiveMenu(), scene->GetMenu("Game")) << "Back returns to the play";
  const float volume = Zelvo::Common::PersistenceGlobals::CurrentUserPrefs()->MusicVolume;
  EXPECT_GE(volumeBefore, 0.0f) << "the slider was never reached";
  EXPECT_LT(volume, volumeBefore - 0.3f) << "the drag to the left turned the music down";
  EXPECT_NEAR(volume, 0.2f, 0.1f) << "the volume follows the pointer where the drag ended";
  EXPECT_FALSE(Zelvo::Common::PersistenceGlobals::CurrentPrefs()->IsDirty()) << "leaving the settings saves them";
  for (const host::LogEntry& entry : app.problems()) ADD_FAILURE() << "log: " << entry.text;
}

}  // namespace
