/*
 * Checks the two steps from arguments to a run without starting the game. Parse calls
 * ParseCommandLine with string streams in place of the real output and hands back the status, the
 * filled CommandLine and both texts. The tests then compare fields, exit statuses and messages,
 * and one passes the result on to PlanRun. Most cases stand in tables, so a new one is usually a
 * new row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// An empty status means the run goes on; only then does line describe a run.
struct Parsed {
  std::optional<int> status;
  grelm::CommandLine line;
  std::string out;
  std::string err;
};

// The list is taken by value, so the program name put in front, as argv[0], does not reach the
// caller's table. The version is a made-up one that the --version case looks for.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "grelm");
  Parsed p;
  std::ostringstream out, err;
  p.status = grelm::ParseCommandLine(static_cast<int>(args.size()), args.data(), "9.8.7", p.line, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// "RANDOM" in capitals shows that the choice ignores case, and --data-dir after play shows that a
// common option may follow the subcommand and still fills the common field.
TEST(CommandLineTest, PlayWithEveryOption) {
  const Parsed p = Parse({"--device", "phone", "play", "3", "--autoplay", "--headless", "--seed", "7",
                          "--ai-moves", "RANDOM", "--extra-moves", "buy", "--transcript", "--data-dir", "/tmp/x"});
  ASSERT_FALSE(p.status.has_value()) << p.err;
  EXPECT_TRUE(p.line.playGiven);
  EXPECT_EQ(p.line.play.level, 3);
  EXPECT_TRUE(p.line.play.autoplay);
  EXPECT_TRUE(p.line.play.headless);
  EXPECT_TRUE(p.line.play.transcript);
  EXPECT_EQ(p.line.play.seed, 7u);
  EXPECT_EQ(p.line.play.policy.moves, grelm::AutoplayPolicy::Moves::Random);
  EXPECT_EQ(p.line.play.policy.extraMoves, grelm::AutoplayPolicy::ExtraMoves::Buy);
  EXPECT_EQ(p.line.options.device, "phone");
  EXPECT_EQ(p.line.options.dataDir, "/tmp/x");
}

TEST(CommandLineTest, NoCommandGoesOnWithoutPlay) {
  const Parsed p = Parse({});
  EXPECT_FALSE(p.status.has_value());
  EXPECT_FALSE(p.line.playGiven);
}

// Without a command the game shows itself: the title in a window where
// there is a display, the first level autoplayed headless where there is
// none. --title on the command line stays a headless look only.
TEST(CommandLineTest, TheStartWithoutACommandOpensTheTitleInAWindowOrPlaysHeadless) {
  // The last three fields are compared only when the refusal is empty.
  struct Case {
    std::vector<const char*> args;
    bool display;
    const char* refusal;
    bool headless;
    bool title;
    bool map;
  };
  const Case cases[] = {
      {{}, true, "", false, true, true},
      {{"--data-dir", "/tmp/x"}, true, "", false, true, true},
      {{}, false, "", true, false, false},
      {{"play", "--title"}, true, "--title opens a headless look at the title: use it with --headless alone",
       false, true, false},
      {{"play", "--title", "--headless"}, true, "", true, true, false},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    ASSERT_FALSE(p.status.has_value()) << p.err;
    const grelm::RunPlan plan = grelm::PlanRun(p.line, c.display);
    // The trace names the row in the failures of the checks that follow it in this loop.
    SCOPED_TRACE(std::to_string(c.args.size()) + " arguments, display " + (c.display ? "yes" : "no"));
    EXPECT_EQ(plan.refusal, c.refusal);
    // A refused plan returns before its options are filled, so there is nothing more to compare.
    if (!plan.refusal.empty()) continue;
    EXPECT_EQ(plan.options.headless, c.headless);
    // Only the start without a command turns the AI player on by itself: "play --title --headless"
    // is headless too, but expects no autoplay.
    EXPECT_EQ(plan.options.autoplay, c.headless && !p.line.playGiven);
    EXPECT_EQ(plan.options.title, c.title);
    EXPECT_EQ(plan.options.map, c.map);
    EXPECT_EQ(plan.options.level, 1);
  }
}

TEST(CommandLineTest, HelpAndVersionEndWellMistakesGiveTwo) {
  struct Case {
    std::vector<const char*> args;
    int status;
    const char* shown;  // on the output for 0, the error stream for 2
  };
  // The rows reach different refusals: "0" and "x" fail the check of LEVEL, "-1" does not fit the
  // unsigned seed, "worst" is not among the choices, the profile file does not exist, and "stay"
  // is no known command.
  const Case cases[] = {
      {{"--help"}, 0, "play"},
      {{"--version"}, 0, "grelm 9.8.7"},
      {{"play", "0"}, 2, "LEVEL"},
      {{"play", "x"}, 2, "LEVEL"},
      {{"play", "--seed", "-1"}, 2, "--seed"},
      {{"play", "--ai-moves", "worst"}, 2, "--ai-moves"},
      {{"--device-profile", "/nonexistent/profile.xml"}, 2, "--device-profile"},
      {{"stay"}, 2, "stay"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    ASSERT_TRUE(p.status.has_value()) << c.args[0];
    EXPECT_EQ(*p.status, c.status) << c.args[0];
    // Searching just the stream that belongs to the status also proves that help goes to the
    // output and mistakes to the error stream.
    EXPECT_NE((c.status == 0 ? p.out : p.err).find(c.shown), std::string::npos) << c.args[0] << ": " << p.out << p.err;
  }
}

// Mistakes are said as people write them: a number's range in words, and
// an empty folder name refused rather than taken for the default folder.
TEST(CommandLineTest, MistakesAreSaidInPlainWords) {
  struct Case {
    std::vector<const char*> args;
    const char* said;
  };
  // An empty --data-dir is tried before and after play because the option is registered twice,
  // once on the app and once on the subcommand.
  const Case cases[] = {
      {{"play", "0"}, "LEVEL must be 1 or more, not \"0\""},
      {{"play", "-3"}, "LEVEL must be 1 or more, not \"-3\""},
      {{"play", "1", "--frames", "0"}, "--frames must be 1 or more, not \"0\""},
      {{"play", "1", "--quit-after", "0"}, "--quit-after must be 1 or more, not \"0\""},
      {{"play", "--map", "--levels", "0"}, "--levels must be 1 or more, not \"0\""},
      {{"--data-dir", "", "play"}, "--data-dir must name a folder"},
      {{"play", "1", "--data-dir", ""}, "--data-dir must name a folder"},
  };
  for (const Case& c : cases) {
    const Parsed p = Parse(c.args);
    ASSERT_TRUE(p.status.has_value()) << c.said;
    EXPECT_EQ(*p.status, 2) << c.said;
    EXPECT_NE(p.err.find(c.said), std::string::npos) << p.err;
    // The words must replace a numeric range, not stand beside one, so these digits may not appear
    // in the message.
    EXPECT_EQ(p.err.find("1797693134862"), std::string::npos) << p.err;
  }
}

}  // namespace
