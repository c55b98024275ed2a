#include <CLI/CLI.hpp>

#include <iostream>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "app/grelm_app.h"
#include "host/render/display.h"
#include "host/text/number_format.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"

namespace {

// Options every run shares: where saved data lives and which device the run
// pretends to be.
struct CommonOptions {
  std::string dataDir;
  std::string device;
  std::string deviceProfile;
};

bool ApplyCommonOptions(const CommonOptions& options) {
  if (!options.dataDir.empty()) host::Paths::SetDataDir(options.dataDir);
  if (!options.deviceProfile.empty()) {
    // The device layer logs what is wrong with the profile.
    return host::Device::LoadProfile(options.deviceProfile);
  }
  return options.device.empty() || host::Device::UseProfile(options.device);
}

// `grelm play`: one level or all of them, played by the AI player
// (--autoplay) or by the window's player, headless or in a window.
struct PlayCommand {
  int level = 1;
  bool all = false;
  bool autoplay = false;
  bool headless = false;
  bool transcript = false;
  // --frames: each level stops after this many frames.
  std::optional<int> frames;
  std::string screenshot;
  std::optional<std::uint32_t> seed;
  grelm::AutoplayPolicy policy;
};

std::string Fixed1(double seconds) { return host::text::Format(seconds, "F1"); }

// A level that reached the frame bound --frames asked for: it did not hang,
// it was stopped.
bool Stopped(const PlayCommand& command, const grelm::LevelReport& r) {
  return command.frames && r.outcome == grelm::LevelReport::Outcome::Hung;
}

std::string ResultName(const PlayCommand& command, const grelm::LevelReport& r) {
  return Stopped(command, r) ? "stopped" : grelm::OutcomeName(r.outcome);
}

// One line for a single level; the table's columns for --all.
std::string ReportLine(const PlayCommand& command, const grelm::LevelReport& r) {
  using host::text::ToString;
  std::string line = "level " + ToString(r.level) + " (" + (r.rule.empty() ? "?" : r.rule) + "): " +
                     ResultName(command, r);
  if (r.outcome == grelm::LevelReport::Outcome::Failed) return line;
  return line + ", score " + ToString(r.score) + ", stars " + ToString(r.stars) + ", moves " +
         ToString(r.movesUsed) + " of " + ToString(r.movesLimit) + ", " + ToString(r.frames) + " frames, " +
         Fixed1(r.seconds) + " s simulated";
}

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string TableRow(const PlayCommand& command, const grelm::LevelReport& r) {
  using host::text::ToString;
  const bool played = r.outcome != grelm::LevelReport::Outcome::Failed;
  return Pad(ToString(r.level), 7) + Pad(r.rule.empty() ? "?" : r.rule, 14) + Pad(ResultName(command, r), 8) +
         Pad(played ? ToString(r.score) : "-", 8) + Pad(played ? ToString(r.stars) : "-", 7) +
         Pad(played ? ToString(r.movesUsed) + "/" + ToString(r.movesLimit) : "-", 8) +
         Pad(ToString(r.frames), 8) + (played ? Fixed1(r.seconds) : "-");
}

// The warnings and errors the log saw in a level, on the error stream;
// true when there were none.
bool ReportLog(int level, const std::vector<host::LogEntry>& problems) {
  for (const host::LogEntry& entry : problems) std::cerr << "grelm play: level " << level << ": log: " << entry.text << "\n";
  return problems.empty();
}

// What went wrong in a level, on the error stream; true when nothing did.
bool ReportTrouble(const PlayCommand& command, const grelm::LevelReport& r) {
  const bool stopped = Stopped(command, r);
  bool clean = r.completed() || stopped;
  if (!r.failure.empty() && !stopped) std::cerr << "grelm play: level " << r.level << ": " << r.failure << "\n";
  if (!ReportLog(r.level, r.problems)) clean = false;
  for (const std::string& v : r.violations) {
    std::cerr << "grelm play: level " << r.level << ": " << v << "\n";
    clean = false;
  }
  return clean;
}

int RunPlay(const PlayCommand& command) {
  if (command.all && command.headless && !command.autoplay) {
    std::cerr << "grelm play: nobody makes the moves of a headless run: add --autoplay to play every level\n";
    return 2;
  }
  grelm::PlayOptions options;
  options.level = command.level;
  options.headless = command.headless;
  options.autoplay = command.autoplay;
  options.policy = command.policy;
  options.seed = command.seed;
  if (command.frames) options.frameLimit = *command.frames;
  const bool opening = command.headless && !command.autoplay;
  if (!opening) options.screenshot = command.screenshot;
  grelm::GrelmApp app;
  if (!app.Start(options)) {
    std::cerr << "grelm play: " << app.failure() << "\n";
    return 1;
  }
  if (!command.headless && !app.windowed()) {
    std::cerr << "grelm play: there is no display to open a window on; add --headless\n";
    return 2;
  }

  int status = 0;
  if (opening) {
    // Nobody makes a move in a headless run of its own: it shows the
    // level's opening up to the first move.
    const grelm::PlayResult result = app.PlayOpening();
    if (result.reachedWait) {
      std::cout << "level " << command.level << ": waiting for the first move after " << result.frames
                << " frames\n";
    } else {
      std::cerr << "grelm play: level " << command.level << ": " << result.failure << "\n";
      status = 1;
    }
    if (!ReportLog(command.level, result.problems)) status = 1;
  } else {
    std::cout << "seed " << app.seed() << "\n";
    // What the log saw before the first level began.
    for (const host::LogEntry& entry : app.problems()) std::cerr << "grelm play: start-up: log: " << entry.text << "\n";
    if (!app.problems().empty()) status = 1;
    std::vector<int> levels{command.level};
    if (command.all) {
      levels.clear();
      for (int n = 1; n <= app.LevelCount(); ++n) levels.push_back(n);
      std::cout << "level  rule          result  score   stars  moves   frames  seconds\n";
    }
    for (int n : levels) {
      const grelm::LevelReport report = app.PlayLevel(n);
      if (command.transcript)
        for (const std::string& move : report.transcript) std::cout << "  " << move << "\n";
      std::cout << (command.all ? TableRow(command, report) : ReportLine(command, report)) << std::endl;
      if (!ReportTrouble(command, report)) status = 1;
      // A stopped level never reached its result: its board is written where it stopped.
      const bool written =
          report.screenshotWritten || (Stopped(command, report) && app.Screenshot(command.screenshot));
      if (!command.screenshot.empty() && !written) {
        std::cerr << "grelm play: level " << n << ": the board could not be written to " << command.screenshot << "\n";
        status = 1;
      }
      if (report.outcome == grelm::LevelReport::Outcome::Failed && app.windowClosed()) break;
    }
  }
  if (opening && !command.screenshot.empty()) {
    if (app.Screenshot(command.screenshot)) {
      std::cout << "board written to " << command.screenshot << "\n";
    } else {
      std::cerr << "grelm play: the screenshot could not be written to " << command.screenshot << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Grelm: a match-three puzzle game", "grelm"};
  app.set_version_flag("--version", std::string("grelm ") + GRELM_VERSION);

  CommonOptions options;
  app.add_option("--data-dir", options.dataDir,
                 "Directory for saved data and logs (default: $XDG_DATA_HOME/grelm)");
  app.add_option("--device", options.device, "Emulated device: desktop, phone, tablet or browser");
  app.add_option("--device-profile", options.deviceProfile, "Device profile file (XML)")
      ->check(CLI::ExistingFile);

  PlayCommand play;
  CLI::App* playApp = app.add_subcommand("play", "Play a level of the sample content");
  playApp->add_option("LEVEL", play.level, "Level number (1 is the first)")->check(CLI::PositiveNumber);
  playApp->add_flag("--all", play.all, "Play every sample level, one after another, and print a table");
  playApp->add_flag("--autoplay", play.autoplay, "The AI player makes every move");
  playApp->add_flag("--headless", play.headless, "No window: a fixed frame step, as fast as the machine allows");
  playApp->add_option("--seed", play.seed, "Seed of every random choice (default: a new one, printed)");
  playApp->add_option("--screenshot", play.screenshot, "Write the board as a PNG file as the level reaches its result");
  playApp->add_flag("--transcript", play.transcript, "Print every move: score, moves left and a board digest");
  playApp->add_option("--frames", play.frames, "Stop each level after this many frames (a short run of the window)")
      ->check(CLI::PositiveNumber);
  const std::map<std::string, grelm::AutoplayPolicy::Moves> moveChoices{
      {"best", grelm::AutoplayPolicy::Moves::Best}, {"random", grelm::AutoplayPolicy::Moves::Random}};
  playApp->add_option("--ai-moves", play.policy.moves, "How the AI player picks its moves: best or random")
      ->transform(CLI::CheckedTransformer(moveChoices, CLI::ignore_case))
      ->option_text("best|random");
  const std::map<std::string, grelm::AutoplayPolicy::ExtraMoves> offerChoices{
      {"decline", grelm::AutoplayPolicy::ExtraMoves::Decline}, {"buy", grelm::AutoplayPolicy::ExtraMoves::Buy}};
  playApp->add_option("--extra-moves", play.policy.extraMoves,
                      "The answer to the out-of-moves offer: decline, or buy while the coins last")
      ->transform(CLI::CheckedTransformer(offerChoices, CLI::ignore_case))
      ->option_text("decline|buy");
  // The common options may also follow the subcommand.
  playApp->add_option("--data-dir", options.dataDir, "Directory for saved data and logs");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every mistake on the command line gives 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!ApplyCommonOptions(options)) return 2;
  if (*playApp) {
    const int status = RunPlay(play);
    host::Prefs::Close();
    return status;
  }

  // With no command the game shows itself: the first level in a window for
  // the player, or, with no display to open one on, played to its end by the
  // AI player headless.
  if (argc == 1 || (*playApp).count() == 0) {
    PlayCommand first;
    first.autoplay = !host::Display::HasDisplay();
    first.headless = first.autoplay;
    const int status = RunPlay(first);
    host::Prefs::Close();
    return status;
  }
  host::Prefs::Close();
  return 0;
}
