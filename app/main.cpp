#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/grelm_app.h"
#include "host/core/log_file.h"
#include "host/render/display.h"
#include "host/text/number_format.h"
#include "host/data/device.h"
#include "host/data/folder_lock.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/protected_storage.h"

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

// The game's content is found wherever the program is started from: the
// folder GRELM_CONTENT_DIR names, else content/ beside the executable (an
// installed game), else the content/ of the source tree it was built from.
// False, with the reason on the error stream, when none holds the scenes.
bool FindContent() {
  namespace fs = std::filesystem;
  const auto holdsContent = [](const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "Scenes", ec);
  };
  if (const char* env = std::getenv("GRELM_CONTENT_DIR"); env != nullptr && *env != '\0') {
    if (holdsContent(env)) return true;
    std::cerr << "grelm: GRELM_CONTENT_DIR names " << env << ", which holds no game content (no Scenes folder)\n";
    return false;
  }
  std::error_code ec;
  const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "content";
  const fs::path built = fs::path(GRELM_SOURCE_DIR) / "content";
  for (const fs::path& dir : {beside, built}) {
    if (!dir.empty() && holdsContent(dir)) {
      host::Paths::SetContentDir(dir);
      return true;
    }
  }
  std::cerr << "grelm: no game content was found in " << beside.string() << " nor in " << built.string()
            << ": set GRELM_CONTENT_DIR to the content folder\n";
  return false;
}

constexpr const char* kLogFileName = "grelm.log";

// The game's own files, which a screenshot must never be written over: the
// store and the files SQLite keeps beside it, the device id, the lock, the
// stored credentials and the log. The name of the one the path is, else
// empty.
std::string GameFileAt(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path data = host::Paths::DataDir();
  std::vector<fs::path> own;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    own.push_back(data / (std::string(host::Prefs::kFileName) + suffix));
  own.push_back(data / "device-id");
  own.push_back(data / host::FolderLock::kFileName);
  own.push_back(host::ProtectedStorage::FilePath());
  own.push_back(host::Paths::StateDir() / kLogFileName);
  std::error_code ec;
  const fs::path wanted = fs::weakly_canonical(fs::absolute(target, ec), ec);
  for (const fs::path& file : own) {
    std::error_code fileEc, same;
    // A link or another spelling of the same file is the same file.
    const bool spelt = !wanted.empty() && fs::weakly_canonical(file, fileEc) == wanted && !fileEc;
    if (spelt || fs::equivalent(file, target, same)) return file.string();
  }
  return {};
}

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

// A text as wide as its column or wider still keeps a space before the next.
std::string Pad(std::string text, std::size_t width) {
  text.append(text.size() < width ? width - text.size() : 1, ' ');
  return text;
}

// `result` names a level that was not played at all in place of its outcome.
std::string TableRow(const PlayCommand& command, const grelm::LevelReport& r, const char* result = nullptr) {
  using host::text::ToString;
  const bool played = r.outcome != grelm::LevelReport::Outcome::Failed;
  return Pad(ToString(r.level), 7) + Pad(r.rule.empty() ? "?" : r.rule, 17) +
         Pad(result != nullptr ? result : ResultName(command, r), 8) +
         Pad(played ? ToString(r.score) : "-", 8) + Pad(played ? ToString(r.stars) : "-", 7) +
         Pad(played ? ToString(r.movesUsed) + "/" + ToString(r.movesLimit) : "-", 8) +
         Pad(result != nullptr ? "-" : ToString(r.frames), 8) + (played ? Fixed1(r.seconds) : "-");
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
  // The levels the map or a resume picks are known only as they start.
  if (command.autoplay && (command.map || command.resume))
    if (const std::string note = grelm::PolicyNote(r.rule, command.policy); !note.empty())
      std::cerr << "grelm play: level " << r.level << ": " << note << "\n";
  if (!ReportLog(r.level, r.problems)) clean = false;
  for (const std::string& v : r.violations) {
    std::cerr << "grelm play: level " << r.level << ": " << v << "\n";
    clean = false;
  }
  return clean;
}

// The levels the run plays, in order; the map picks each of its levels, so
// its numbers here only count them.
std::vector<int> AskedLevels(const PlayCommand& command, grelm::GrelmApp& app) {
  std::vector<int> levels{command.level};
  if (command.map) levels.assign(static_cast<std::size_t>(std::min(command.levels, 1 << 16)), 0);
  if (command.all) levels = app.LevelNumbers();
  return levels;
}

int RunPlay(const grelm::RunPlan& plan) {
  const PlayCommand& command = plan.command;
  const grelm::PlayOptions& options = plan.options;
  const bool opening = plan.opening;
  if (!plan.refusal.empty()) {
    std::cerr << "grelm play: " << plan.refusal << "\n";
    return 2;
  }
  grelm::GrelmApp app;
  if (!app.Start(options)) {
    std::cerr << "grelm play: " << app.failure() << "\n";
    return 1;
  }
  if (!command.booster.empty()) {
    const std::vector<std::string> known = grelm::GrelmApp::BoosterNames();
    if (std::find(known.begin(), known.end(), command.booster) == known.end()) {
      std::string list;
      for (const std::string& name : known) list += (list.empty() ? "" : ", ") + name;
      std::cerr << "grelm play: --booster: no booster is named \"" << command.booster << "\"; the boosters are "
                << list << "\n";
      return 2;
    }
  }
  // A level that no file is: the command line asked for what is not there.
  if (!command.all && !command.map && !command.resume && !command.title && !app.HasLevel(command.level)) {
    std::cerr << "grelm play: " << grelm::GrelmApp::NoLevel(command.level) << "\n";
    return 2;
  }
  // A resume plays on the level that was saved, never another in its place.
  if (command.resume && command.levelGiven) {
    if (const std::optional<int> saved = grelm::GrelmApp::SavedLevel(); saved && *saved != command.level) {
      std::cerr << "grelm play: --resume: the unfinished level is level " << *saved << ", not level " << command.level
                << "; name level " << *saved << " or leave the number out\n";
      return 2;
    }
  }
  if (const std::optional<int> aside = app.setAsideLevel()) {
    const std::string played = command.all   ? std::string("every level")
                               : command.map ? std::string("the levels of the map")
                                             : "level " + host::text::ToString(command.level);
    std::cerr << "grelm play: the unfinished level " << *aside << " was set aside (kept in the store) to play "
              << played << "\n";
  }
  if (!command.headless && !app.windowed()) {
    std::cerr << "grelm play: there is no display to open a window on; add --headless\n";
    return 2;
  }

  // A move policy the level's player cannot follow refuses that level
  // before anything plays: one level ends the run as a usage error; --all
  // plays the others and lists these as refused. Only then are the level
  // files read ahead, so that a best-move run reports what a file says as
  // its level plays.
  std::map<int, std::string> refused;
  if (command.autoplay && command.policy.moves != grelm::AutoplayPolicy::Moves::Best && !command.map &&
      !command.resume) {
    for (const int n : AskedLevels(command, app))
      if (std::string why = grelm::PolicyNote(app.RuleOf(n), command.policy); !why.empty()) refused[n] = std::move(why);
  }
  if (!command.all && !refused.empty()) {
    std::cerr << "grelm play: level " << command.level << ": " << refused.begin()->second
              << "; play it with --ai-moves best\n";
    return 2;
  }

  int status = 0;
  if (opening && command.title) {
    // The title's menus: a headless look at one of them.
    const std::string menu = command.page.empty() ? "Home" : command.page;
    if (grelm::GrelmApp::ShowMenuAndWait("Home") && grelm::GrelmApp::ShowMenuAndWait(menu)) {
      std::cout << "the title's menu " << menu << "\n";
    } else {
      std::cerr << "grelm play: --page: the title has no menu \"" << menu << "\"\n";
      status = 2;
    }
  } else if (opening) {
    // Nobody makes a move in a headless run of its own: it shows the
    // level's opening up to the first move.
    const grelm::PlayResult result = app.PlayOpening();
    if (result.reachedDialogue) {
      std::cout << "level " << command.level << ": a dialogue's line is up after " << result.frames
                << " frames, the page " << command.page << "\n";
    } else if (result.reachedWait && options.stopAtDialogue) {
      std::cerr << "grelm play: --page: level " << command.level << " shows no dialogue before its first move\n";
      status = 2;
    } else if (result.reachedWait && !command.page.empty() && !grelm::GrelmApp::ShowPageAndWait(command.page)) {
      std::cerr << "grelm play: --page: the game has no page \"" << command.page << "\"\n";
      status = 2;
    } else if (result.reachedWait) {
      std::cout << "level " << command.level << ": waiting for the first move after " << result.frames
                << " frames" << (command.page.empty() ? "" : ", then the page " + command.page) << "\n";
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
    std::vector<int> levels = AskedLevels(command, app);
    if (command.all) std::cout << "level  rule             result  score   stars  moves   frames  seconds\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const int n = levels[i];
      if (const auto why = refused.find(n); why != refused.end()) {
        grelm::LevelReport skipped;
        skipped.level = n;
        skipped.rule = app.RuleOf(n);
        std::cout << TableRow(command, skipped, "refused") << std::endl;
        std::cerr << "grelm play: level " << n << ": " << why->second << "; it was not played\n";
        continue;
      }
      const grelm::LevelReport report = app.PlayLevel(n);
      // A person ends a run of their own by closing the window or through
      // the game's Quit: the run is over, nothing failed. A signal between
      // levels ends it as well; only a level in play has a line to print.
      if (report.outcome == grelm::LevelReport::Outcome::Failed &&
          (grelm::GrelmApp::EndSignal() != 0 ||
           (!command.headless && !command.autoplay && app.windowClosed())))
        break;
      // The window's player picked the next level (Next or Retry) on the result page.
      if (report.nextLevel) levels.push_back(*report.nextLevel);
      if (command.transcript)
        for (const std::string& move : report.transcript) std::cout << "  " << move << "\n";
      std::cout << (command.all ? TableRow(command, report) : ReportLine(command, report)) << std::endl;
      if (!ReportTrouble(command, report)) status = 1;
      // A stopped level never reached its result: its board is written where
      // it stopped, when a screenshot was asked for (drawing it costs more
      // than a short run's start).
      const bool written = report.screenshotWritten || (!command.screenshot.empty() && Stopped(command, report) &&
                                                        app.Screenshot(command.screenshot));
      if (!command.screenshot.empty() && !written) {
        std::cerr << "grelm play: level " << n << ": the board could not be written to " << command.screenshot << "\n";
        status = 1;
      }
      if (report.outcome == grelm::LevelReport::Outcome::Failed && (app.windowClosed() || command.map)) break;
      if (report.outcome == grelm::LevelReport::Outcome::Interrupted) break;
    }
    if (command.map) std::cout << "current level " << grelm::GrelmApp::CurrentLevel() << std::endl;
    // A run that played every level it could still did not do all it was
    // asked: a fault in play (1) is the one to look at first.
    if (!refused.empty() && status == 0) status = 2;
  }
  // A run a signal ended says so by its status, as the signal would have.
  if (const int signal = grelm::GrelmApp::EndSignal(); signal != 0) return 128 + signal;
  // A page or menu the game does not know leaves no picture of something else.
  if (opening && !command.screenshot.empty() && status != 2) {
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
  // Before the window's library starts, which would take these signals for
  // a closed window otherwise.
  grelm::GrelmApp::CatchEndSignals();
  grelm::CommandLine line;
  if (const auto status = grelm::ParseCommandLine(argc, argv, GRELM_VERSION, line, std::cout, std::cerr)) return *status;
  const CommonOptions& options = line.options;
  if (!ApplyCommonOptions(options)) return 2;
  if (line.playGiven && !line.play.screenshot.empty())
    if (const std::string own = GameFileAt(line.play.screenshot); !own.empty()) {
      std::cerr << "grelm play: --screenshot: " << line.play.screenshot << " would overwrite the game's own file " << own
                << "; write the screenshot elsewhere\n";
      return 2;
    }
  if (!FindContent()) return 1;
  // Two games on one data folder would each save over the other's progress:
  // the second is refused before it reads or writes anything there. The
  // lock is held until the program ends, after the store has closed.
  const host::FolderLock lock(host::Paths::DataDir());
  if (lock.state() == host::FolderLock::State::InUse) {
    std::cerr << "grelm: the data folder " << host::Paths::DataDir().string()
              << " is in use by another game; end that one first, or give this one another --data-dir\n";
    return 1;
  }
  // What the run says of itself goes to the log file of the state folder.
  // Where it cannot be written the run plays on with every line on the
  // error stream, says so once, and ends with 1: its log is lost.
  const std::filesystem::path logPath = host::Paths::StateDir() / kLogFileName;
  const bool logOpen = host::LogFile::Open(logPath);
  if (!logOpen)
    std::cerr << "grelm: the log cannot be written to " << logPath.string()
              << ": its lines go to the error stream and the run ends with status 1\n";
  const auto withLog = [logOpen](int status) { return !logOpen && status == 0 ? 1 : status; };
  // With no command the game shows itself (a level left through the play's
  // home button, or by closing the window, goes on as the player next comes
  // to the play, in this run or the next).
  return withLog(CloseStore(RunPlay(grelm::PlanRun(line, host::Display::HasDisplay()))));
}
