#include <iostream>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/grelm_app.h"
#include "host/render/display.h"
#include "host/text/number_format.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"

namespace {

using grelm::CommonOptions;
using grelm::PlayCommand;

bool ApplyCommonOptions(const CommonOptions& options) {
  if (!options.dataDir.empty()) host::Paths::SetDataDir(options.dataDir);
  if (!options.deviceProfile.empty()) {
    // The device layer logs what is wrong with the profile.
    return host::Device::LoadProfile(options.deviceProfile);
  }
  return options.device.empty() || host::Device::UseProfile(options.device);
}

std::string Fixed1(double seconds) { return host::text::Format(seconds, "F1"); }

// One line for a single level; the table's columns for --all.
std::string ReportLine(const grelm::LevelReport& r) {
  using host::text::ToString;
  std::string line = "level " + ToString(r.level) + " (" + (r.rule.empty() ? "?" : r.rule) + "): " +
                     grelm::OutcomeName(r.outcome);
  if (r.outcome == grelm::LevelReport::Outcome::Failed) return line;
  return line + ", score " + ToString(r.score) + ", stars " + ToString(r.stars) + ", moves " +
         ToString(r.movesUsed) + " of " + ToString(r.movesLimit) + ", " + ToString(r.frames) + " frames, " +
         Fixed1(r.seconds) + " s simulated";
}

std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string TableRow(const grelm::LevelReport& r) {
  using host::text::ToString;
  const bool played = r.outcome != grelm::LevelReport::Outcome::Failed;
  return Pad(ToString(r.level), 7) + Pad(r.rule.empty() ? "?" : r.rule, 14) + Pad(grelm::OutcomeName(r.outcome), 8) +
         Pad(played ? ToString(r.score) : "-", 8) + Pad(played ? ToString(r.stars) : "-", 7) +
         Pad(played ? ToString(r.movesUsed) + "/" + ToString(r.movesLimit) : "-", 8) +
         Pad(ToString(r.frames), 8) + (played ? Fixed1(r.seconds) : "-");
}

// What went wrong in a level, on the error stream; true when nothing did.
bool ReportTrouble(const grelm::LevelReport& r) {
  bool clean = r.completed();
  if (!r.failure.empty()) std::cerr << "grelm play: level " << r.level << ": " << r.failure << "\n";
  for (const host::LogEntry& entry : r.problems) std::cerr << "grelm play: level " << r.level << ": log: " << entry.text << "\n";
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
  } else {
    std::cout << "seed " << app.seed() << "\n";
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
      std::cout << (command.all ? TableRow(report) : ReportLine(report)) << std::endl;
      if (!ReportTrouble(report)) status = 1;
      if (!command.screenshot.empty() && !report.screenshotWritten) {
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

// The store is saved and closed last. A run that could not save its data
// (the data directory cannot be written) ends with 1, however it played;
// the store said why at the first save that failed.
int CloseStore(int status) {
  if (host::Prefs::Close()) return status;
  std::cerr << "grelm: the data of this run could not be saved\n";
  return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
  grelm::CommandLine line;
  if (const auto status = grelm::ParseCommandLine(argc, argv, GRELM_VERSION, line, std::cout, std::cerr)) return *status;
  const CommonOptions& options = line.options;
  const PlayCommand& play = line.play;
  if (!ApplyCommonOptions(options)) return 2;
  if (line.playGiven) return CloseStore(RunPlay(play));

  // With no command the game shows itself: the first level in a window for
  // the player, or, with no display to open one on, played to its end by the
  // AI player headless.
  PlayCommand first;
  first.autoplay = !host::Display::HasDisplay();
  first.headless = first.autoplay;
  return CloseStore(RunPlay(first));
}
