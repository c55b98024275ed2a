/*
 * Works out the game's directories and vets the names of content files. DataDir, StateDir and
 * ContentDir look at the overrides and the environment afresh on each call, so a setter, Reset or
 * a changed variable takes effect at the next one. The overrides sit in one process-wide
 * PathState. SplitContentPath judges a name by its text alone, while IsInsideRoot asks the file
 * system where a file really lies.
 */
#include "host/data/paths.h"

#include <algorithm>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "host/core/log.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct PathState {
  std::optional<fs::path> dataDir;
  std::optional<fs::path> contentDir;
};

PathState& State() {
  static PathState state;
  return state;
}

std::optional<fs::path> Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the caller goes on to its next fallback.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

fs::path Home() {
  if (auto home = Env("HOME")) return *home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return fs::path(pw->pw_dir);
  }
  return fs::current_path();
}

// Saved data is private to the user: the directory is created owner-only.
fs::path Ensure(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) {
    // A failure here is logged and the path is still returned, so callers get no sign of it from
    // the result.
    fs::create_directories(dir, ec);
    if (ec) {
      Log::Error("Paths: Ensure: cannot create directory " + dir.string() + ": " + ec.message());
    } else {
      // Runs only for a directory created just now; one that already existed keeps its mode.
      fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
  }
  return dir;
}

fs::path XdgDir(const char* variable, const char* fallback) {
  if (auto base = Env(variable); base && base->is_absolute()) return *base / "grelm";
  return Home() / fallback / "grelm";
}

}  // namespace

fs::path Paths::DataDir() {
  if (State().dataDir) return Ensure(*State().dataDir);
  if (auto env = Env("GRELM_DATA_DIR")) return Ensure(*env);
  return Ensure(XdgDir("XDG_DATA_HOME", ".local/share"));
}

fs::path Paths::StateDir() {
  if (State().dataDir) return Ensure(*State().dataDir);
  if (auto env = Env("GRELM_DATA_DIR")) return Ensure(*env);
  return Ensure(XdgDir("XDG_STATE_HOME", ".local/state"));
}

fs::path Paths::ContentDir() {
  if (auto env = Env("GRELM_CONTENT_DIR")) return *env;
  if (State().contentDir) return *State().contentDir;
  return fs::path("content");
}

fs::path Paths::ResourcesDir() { return ContentDir() / "Resources"; }

void Paths::SetDataDir(const fs::path& path) { State().dataDir = path; }
void Paths::SetContentDir(const fs::path& path) { State().contentDir = path; }
void Paths::Reset() { State() = PathState{}; }

std::optional<std::vector<std::string>> Paths::SplitContentPath(std::string_view path) {
  if (!path.empty() && path.front() == '/') return std::nullopt;
  // The length 3 is given because a plain literal would end at its NUL and leave that character
  // unchecked.
  if (path.find_first_of(std::string_view("\\:\0", 3)) != std::string_view::npos) return std::nullopt;
  std::vector<std::string> parts;
  std::size_t start = 0;
  // An empty name passes through once and gives an empty list, not nullopt. "Levels//1/." gives
  // Levels and 1.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return std::nullopt;
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = end + 1;
  }
  return parts;
}

bool Paths::IsSafeContentPath(std::string_view path) {
  auto parts = SplitContentPath(path);
  return parts && !parts->empty();
}

bool Paths::IsInsideRoot(const std::filesystem::path& canonicalRoot, const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) return false;
  // Compares whole path components: with root /a/b, the file /a/bc/x differs at b against bc and
  // is outside. The root itself is refused too, as nothing of the file is left after it.
  auto [rootEnd, fileIt] = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
  return rootEnd == canonicalRoot.end() && fileIt != real.end();
}

}  // namespace host
