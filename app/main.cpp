#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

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

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  if (!ApplyCommonOptions(options)) return 2;

  // The game's own runs arrive with the level session; until then the
  // program explains itself.
  std::cout << app.help();
  host::Prefs::Close();
  return 0;
}
