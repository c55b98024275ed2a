#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/grelm_app.h"

namespace grelm {

// Options every run shares: where saved data lives and which device the run
// pretends to be.
struct CommonOptions {
  std::string dataDir;
  std::string device;
  std::string deviceProfile;
};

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
  // --quit-after: the level is left, saved, after this many settled moves.
  std::optional<int> quitAfter;
  // --resume: the level saved by an earlier run is played on.
  bool resume = false;
  // LEVEL was on the command line (not the default 1).
  bool levelGiven = false;
  std::string screenshot;
  std::optional<std::uint32_t> seed;
  AutoplayPolicy policy;
  // --booster: the item name of a booster each level grants once and uses.
  std::string booster;
  // --map: the levels are picked on the level map, --levels of them.
  bool map = false;
  // --page: a headless opening ends on this page of the game shown over
  // the level (the store, the wheel, a result page ...).
  std::string page;
  // The run opens on the title (--title, or the run without a command).
  bool title = false;
  int levels = 1;
};

// What the command line asks for.
struct CommandLine {
  CommonOptions options;
  PlayCommand play;
  // The play command was given (else the game shows itself).
  bool playGiven = false;
};

// Reads the command line. An exit status when the program ends here: 0
// after help or the version (written to `out`), 2 for a mistake (explained
// on `err`); none when the run goes on with `line`.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, std::string_view version, CommandLine& line,
                                    std::ostream& out, std::ostream& err);

// How a run begins: what it plays and the app's options for it, or why the
// command line is refused (a usage mistake, status 2).
struct RunPlan {
  PlayCommand command;
  PlayOptions options;
  // A headless look at a level's opening (or at the title's menus) that
  // nobody makes a move in.
  bool opening = false;
  // Empty when the run may start.
  std::string refusal;
};

// The run the command line asks for. Without a command the game shows
// itself: with a display the title opens in a window, where the player
// picks the levels on the map until the window closes; without one the AI
// player plays the first level to its end headless.
RunPlan PlanRun(const CommandLine& line, bool hasDisplay);

}  // namespace grelm
