#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <map>
#include <ostream>

namespace grelm {

std::optional<int> ParseCommandLine(int argc, const char* const* argv, std::string_view version, CommandLine& line,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Grelm: a match-three puzzle game", "grelm"};
  app.set_version_flag("--version", "grelm " + std::string(version));

  CommonOptions& options = line.options;
  app.add_option("--data-dir", options.dataDir,
                 "Directory for saved data and logs (default: $XDG_DATA_HOME/grelm)");
  app.add_option("--device", options.device, "Emulated device: desktop, phone, tablet or browser");
  app.add_option("--device-profile", options.deviceProfile, "Device profile file (XML)")
      ->check(CLI::ExistingFile);

  PlayCommand& play = line.play;
  CLI::App* playApp = app.add_subcommand("play", "Play a level of the sample content");
  playApp->add_option("LEVEL", play.level, "Level number (1 is the first)")->check(CLI::PositiveNumber);
  playApp->add_flag("--all", play.all, "Play every sample level, one after another, and print a table");
  playApp->add_flag("--autoplay", play.autoplay, "The AI player makes every move");
  playApp->add_flag("--headless", play.headless, "No window: a fixed frame step, as fast as the machine allows");
  playApp->add_option("--seed", play.seed, "Seed of every random choice (default: a new one, printed)");
  playApp->add_option("--screenshot", play.screenshot, "Write the board as a PNG file as the level reaches its result");
  playApp->add_flag("--transcript", play.transcript, "Print every move: score, moves left and a board digest");
  playApp->add_option("--booster", play.booster,
                      "Grant one booster of this item (glove, extramoves ...) in each level and use it: in the boosters "
                      "menu, or at the first move, picking the first cell it offers");
  playApp->add_option("--frames", play.frames, "Stop each level after this many frames (a short run of the window)")
      ->check(CLI::PositiveNumber);
  const std::map<std::string, AutoplayPolicy::Moves> moveChoices{{"best", AutoplayPolicy::Moves::Best},
                                                                 {"random", AutoplayPolicy::Moves::Random}};
  playApp->add_option("--quit-after", play.quitAfter, "Leave the level unfinished (and saved) after this many moves")
      ->check(CLI::PositiveNumber);
  playApp->add_flag("--resume", play.resume, "Play on the level an earlier run left unfinished");
  playApp->add_option("--ai-moves", play.policy.moves, "How the AI player picks its moves: best or random")
      ->transform(CLI::CheckedTransformer(moveChoices, CLI::ignore_case))
      ->option_text("best|random");
  const std::map<std::string, AutoplayPolicy::ExtraMoves> offerChoices{
      {"decline", AutoplayPolicy::ExtraMoves::Decline}, {"buy", AutoplayPolicy::ExtraMoves::Buy}};
  playApp->add_option("--extra-moves", play.policy.extraMoves,
                      "The answer to the out-of-moves offer: decline, or buy while the coins last")
      ->transform(CLI::CheckedTransformer(offerChoices, CLI::ignore_case))
      ->option_text("decline|buy");
  playApp->add_flag("--map", play.map, "Pick the levels on the level map, pressing its buttons as the autoplayer does");
  playApp->add_option("--levels", play.levels, "How many levels to pick on the map (with --map)")
      ->check(CLI::PositiveNumber);
  // The common options may also follow the subcommand.
  playApp->add_option("--data-dir", options.dataDir, "Directory for saved data and logs");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every mistake on the command line gives 2.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  line.playGiven = static_cast<bool>(*playApp);
  return std::nullopt;
}

}  // namespace grelm
