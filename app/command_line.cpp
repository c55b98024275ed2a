/*
 * Turns the argument list into a CommandLine, then the CommandLine into a RunPlan the app can be
 * started with. ParseCommandLine binds each CLI11 option to a field of the caller's struct;
 * validators refuse a single bad value, and the checks after the parse refuse options that
 * contradict each other. PlanRun comes second, on a line whose parse returned no status: it fills
 * in the start without a command, refuses combinations that make no run, and copies the rest into
 * PlayOptions. Mistakes found by parsing are written to err, those found by planning are returned
 * as text in the plan.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <limits>
#include <map>
#include <string>
#include <ostream>

#include "host/data/device.h"

namespace grelm {
namespace {

// A whole number of 1 or more, refused in the words people use for it
// ("LEVEL must be 1 or more", not a range up to the largest double).
CLI::Validator AtLeastOne(const std::string& name) {
  // A CLI11 check returns its error message, and an empty string means the value is accepted. The
  // name is captured by value because the check runs during the parse, after this function has
  // returned.
  return CLI::Validator(
      [name](std::string& value) {
        long long number = 0;
        std::size_t used = 0;
        try {
          number = std::stoll(value, &used);
        } catch (const std::exception&) {
          // stoll throws on text that does not start with a number and on one too large for long
          // long; zero characters used marks both as refused below.
          used = 0;
        }
        // stoll stops at the first character it cannot read, so the whole text must have been
        // used: "3x" uses 1 of 2 characters and is refused, "0" is read whole but is below 1.
        if (used == 0 || used != value.size() || number < 1) return name + " must be 1 or more, not \"" + value + "\"";
        return std::string();
      },
      "1 or more");
}

// An option given an empty value would quietly act as if it were not given.
CLI::Validator NotEmpty(const std::string& name) {
  return CLI::Validator(
      [name](std::string& value) { return value.empty() ? name + " needs a value, not an empty text" : std::string(); },
      "");
}

}  // namespace

// The options refer to the fields of line, so parsing writes straight into it, and a field whose
// option is not given keeps the value it came with. Pass a fresh CommandLine for each call.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, std::string_view version, CommandLine& line,
                                    std::ostream& out, std::ostream& err) {
  CLI::App app{"Grelm: a match-three puzzle game", "grelm"};
  app.set_version_flag("--version", "grelm " + std::string(version));

  CommonOptions& options = line.options;
  // An empty folder name would quietly mean the default folder.
  const CLI::Validator namesAFolder(
      [](std::string& value) { return value.empty() ? std::string("--data-dir must name a folder") : std::string(); },
      "FOLDER");
  app.add_option("--data-dir", options.dataDir,
                 "Directory for saved data and logs (default: $XDG_DATA_HOME/grelm)")
      ->check(namesAFolder);
  app.add_option("--device", options.device, "Emulated device: desktop, phone, tablet or browser")
      ->check(NotEmpty("--device"));
  app.add_option("--device-profile", options.deviceProfile, "Device profile file (XML)")
      ->check(CLI::ExistingFile);

  PlayCommand& play = line.play;
  CLI::App* playApp = app.add_subcommand("play", "Play a level of the sample content");
  // The option is kept so that the code after the parse can tell a typed 1 from the default 1.
  CLI::Option* levelOption = playApp->add_option("LEVEL", play.level, "Level number (1 is the first)")->check(AtLeastOne("LEVEL"));
  playApp->add_flag("--all", play.all, "Play every sample level, one after another, and print a table");
  playApp->add_flag("--autoplay", play.autoplay, "The AI player makes every move");
  playApp->add_flag("--headless", play.headless, "No window: a fixed frame step, as fast as the machine allows");
  playApp->add_option("--seed", play.seed, "Seed of every random choice, 0 to 4294967295 (default: a new one, printed)")
      ->check(NotEmpty("--seed"));
  playApp->add_option("--screenshot", play.screenshot, "Write the board as a PNG file as the level reaches its result")
      ->check(NotEmpty("--screenshot"));
  playApp->add_option("--page", play.page,
                      "With --headless alone: end the level's opening on this page of the game (Store, Wheel, YouWin ..., NoMoreMoves: the out-of-moves offer, or Dialogue: a story dialogue's line)")
      ->check(NotEmpty("--page"));
  playApp->add_flag("--title", play.title,
                    "With --headless and --page: open on the title instead of a level; --page names its menu (Home, "
                    "Settings ...)");
  playApp->add_flag("--transcript", play.transcript, "Print every move: score, moves left and a board digest");
  playApp->add_option("--booster", play.booster,
                      "Grant one booster of this item (glove, extramoves ...) in each level and use it: in the boosters "
                      "menu, or at the first move, picking the first cell it offers")
      ->check(NotEmpty("--booster"));
  playApp->add_option("--frames", play.frames, "Stop each level after this many frames (a short run of the window)")
      ->check(AtLeastOne("--frames"));
  const std::map<std::string, AutoplayPolicy::Moves> moveChoices{{"best", AutoplayPolicy::Moves::Best},
                                                                 {"random", AutoplayPolicy::Moves::Random}};
  playApp->add_option("--quit-after", play.quitAfter, "Leave the level unfinished (and saved) after this many moves")
      ->check(AtLeastOne("--quit-after"));
  playApp->add_flag("--resume", play.resume, "Play on the level an earlier run left unfinished");
  // The transformer replaces the word by its enum value before the field is written. Case does not
  // matter, so "RANDOM" gives Moves::Random, and a word outside the map is a parse error.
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
  CLI::Option* levelsGiven = playApp->add_option("--levels", play.levels, "How many levels to pick on the map (with --map)")
      ->check(AtLeastOne("--levels"));
  // The common options may also follow the subcommand.
  playApp->add_option("--data-dir", options.dataDir, "Directory for saved data and logs")->check(namesAFolder);

  try {
    // Help and version also leave by exception, with exit code 0, so the handler below serves them
    // as well as the mistakes.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version end well; every mistake on the command line gives 2.
    return app.exit(e, out, err) == 0 ? 0 : 2;
  }
  line.playGiven = static_cast<bool>(*playApp);
  play.levelGiven = levelOption->count() > 0;
  // An option that does nothing in the mode asked for is a mistake too: the
  // run would not do what its command line seems to say.
  const char* unused = nullptr;
  // These checks wait for the end of the parse because options may come in any order. They look at
  // what was typed, not at values: "play 1 --all" is refused although 1 is also the default level.
  // The first match wins, so one message is written.
  if (levelsGiven->count() > 0 && !play.map)
    unused = "--levels counts the levels picked on the map: use it with --map";
  else if (play.levelGiven && play.all)
    unused = "a level number and --all ask for different levels: give one of them";
  else if (play.levelGiven && play.title)
    unused = "--title opens on the title, not on a level: give no level number with it";
  if (unused != nullptr) {
    err << "grelm play: " << unused << "\n";
    return 2;
  }
  return std::nullopt;
}

// The steps depend on their order: the command is settled first, then the refusals, then the
// options. A refused plan keeps its options at their defaults. The display matters only without a
// play command, and the emulated device must be set up before the call, since the screen size is
// read from it.
RunPlan PlanRun(const CommandLine& line, bool hasDisplay) {
  RunPlan plan;
  PlayCommand& command = plan.command;
  if (line.playGiven) {
    command = line.play;
  } else {
    command.autoplay = !hasDisplay;
    command.headless = command.autoplay;
    if (!command.headless) {
      command.map = true;
      command.title = true;
      // The largest int stands for no limit on the levels picked, so do not add to this count.
      command.levels = std::numeric_limits<int>::max();
    }
  }
  auto refuse = [&plan](std::string why) {
    plan.refusal = std::move(why);
    return plan;
  };
  // This must come before plan.opening is worked out, which does not look at --all: "play --all
  // --headless" would otherwise count as an opening.
  if (command.all && command.headless && !command.autoplay)
    return refuse("nobody makes the moves of a headless run: add --autoplay to play every level");
  if (command.map && (command.all || command.resume))
    return refuse("--map picks its levels on the map; it cannot be combined with --all or --resume");
  if (command.resume && command.all)
    return refuse("--resume plays on one saved level; it cannot be combined with --all");
  // "play --headless" is an opening; adding --autoplay makes it a played level.
  plan.opening = command.headless && !command.autoplay && !command.map;
  // The title in a window is the start without a command; on the command
  // line --title asks for a headless look at its menus.
  if (line.playGiven && command.title && !plan.opening)
    return refuse("--title opens a headless look at the title: use it with --headless alone");
  // The test relies on plan.opening, so "play --headless --page Store" passes and "play --page
  // Store" is refused.
  if (!command.page.empty() && !plan.opening)
    return refuse("--page ends a headless opening: use it with --headless alone");

  PlayOptions& options = plan.options;
  options.level = command.level;
  options.headless = command.headless;
  options.autoplay = command.autoplay;
  options.policy = command.policy;
  options.seed = command.seed;
  options.booster = command.booster;
  // Without --frames the limit stays at the default of PlayOptions.
  if (command.frames) options.frameLimit = *command.frames;
  // With --all the next level follows by itself; otherwise a player at the window is waited for on
  // the result page.
  options.waitForChoice = !command.all;
  options.quitAfter = command.quitAfter;
  options.resume = command.resume;
  options.map = command.map;
  options.title = command.title;
  // An emulated phone or tablet shows its own screen; the desktop keeps the
  // game's portrait window.
  if (host::Device::ProfileName() != "desktop") {
    options.screenWidth = host::Screen::Width();
    options.screenHeight = host::Screen::Height();
  }
  // PlayLevel writes this picture when the result page is up, which an opening does not reach. For
  // an opening the path stays in plan.command only.
  if (!plan.opening) options.screenshot = command.screenshot;
  // A page name is refused above unless the run is an opening, so this can be true for openings
  // only.
  options.stopAtDialogue = command.page == GrelmApp::kDialoguePage;
  return plan;
}

}  // namespace grelm
