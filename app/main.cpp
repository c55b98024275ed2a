#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "app/grelm_app.h"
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

// `grelm play LEVEL`: the level's opening, run headless with a fixed frame
// step until the board waits for the first move, then the board as a PNG.
struct PlayCommand {
  int level = 1;
  bool headless = false;
  std::string screenshot;
  std::optional<std::uint32_t> seed;
};

int RunPlay(const PlayCommand& command) {
  if (!command.headless) {
    std::cerr << "grelm play: only --headless runs exist so far\n";
    return 2;
  }
  grelm::PlayOptions options;
  options.level = command.level;
  options.headless = true;
  options.seed = command.seed;
  grelm::GrelmApp app;
  if (!app.Start(options)) {
    std::cerr << "grelm play: " << app.failure() << "\n";
    return 1;
  }
  const grelm::PlayResult result = app.PlayOpening();
  int status = 0;
  if (result.reachedWait) {
    std::cout << "level " << command.level << ": waiting for the first move after " << result.frames
              << " frames\n";
  } else {
    std::cerr << "grelm play: level " << command.level << ": " << result.failure << "\n";
    status = 1;
  }
  if (!command.screenshot.empty()) {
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
  playApp->add_flag("--headless", play.headless, "No window: a fixed frame step, as fast as the machine allows");
  playApp->add_option("--screenshot", play.screenshot, "Write the board as a PNG file at the end");
  playApp->add_option("--seed", play.seed, "Seed of every random choice");
  // The common options may also follow the subcommand.
  playApp->add_option("--data-dir", options.dataDir, "Directory for saved data and logs");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!ApplyCommonOptions(options)) return 2;
  if (*playApp) {
    const int status = RunPlay(play);
    host::Prefs::Close();
    return status;
  }

  // The game's own runs arrive with the level session; until then the
  // program explains itself.
  std::cout << app.help();
  host::Prefs::Close();
  return 0;
}
