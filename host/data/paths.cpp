#include "host/data/paths.h"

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
    fs::create_directories(dir, ec);
    if (ec) {
      Log::Error("Paths: Ensure: cannot create directory " + dir.string() + ": " + ec.message());
    } else {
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

}  // namespace host
