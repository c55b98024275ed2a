#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

  // Names of content files come from game data ("Levels/1", "Scenes/Menu",
  // "Images/chip"), so they must not choose a file outside the content tree:
  // relative, "/"-separated, no "..", backslash, colon or NUL. Returns the
  // parts with empty parts and "." dropped; nullopt when the name is refused.
  static std::optional<std::vector<std::string>> SplitContentPath(std::string_view path);
  // A name SplitContentPath accepts and that names at least one part.
  static bool IsSafeContentPath(std::string_view path);
  // True when the file, with every link resolved, lies inside the root
  // (which must be canonical already).
  static bool IsInsideRoot(const std::filesystem::path& canonicalRoot, const std::filesystem::path& file);
};

}  // namespace host
