#pragma once

#include <filesystem>

namespace host {

// Where the game keeps its files.
//
// Data directory (saved store, device id): GRELM_DATA_DIR when set, else
// $XDG_DATA_HOME/grelm, else ~/.local/share/grelm. State directory (logs):
// $XDG_STATE_HOME/grelm, else ~/.local/state/grelm. SetDataDir (the app's
// --data-dir) overrides both and wins over the environment. Both directories
// are created on first use.
//
// Content directory (scenes, templates, Resources): GRELM_CONTENT_DIR when set,
// else the path given to SetContentDir, else ./content. It is only read.
class Paths {
 public:
  static std::filesystem::path DataDir();
  static std::filesystem::path StateDir();
  static std::filesystem::path ContentDir();
  // content/Resources
  static std::filesystem::path ResourcesDir();

  static void SetDataDir(const std::filesystem::path& path);
  static void SetContentDir(const std::filesystem::path& path);
  // Forgets both overrides (tests).
  static void Reset();
};

}  // namespace host
