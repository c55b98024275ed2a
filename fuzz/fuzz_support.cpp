/*
 * Gives the fuzz targets their common ground: a quiet and counted log, a scratch folder, the
 * game's content and saved data, a headless display with fixed random seeds, and a way to fail
 * with a report. The Use functions for the game, content copy, frames and scene do their work once
 * per process, on the first call, and later inputs share that state. UseGameScene builds on
 * UseGame and UseHeadlessFrames. A failed set-up step or property ends the process with abort.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include "app/grelm_app.h"
#include "core/urandom.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/data/scene_manager.h"
#include "host/render/display.h"
#include "match3/session/level_assistant.h"
#include "app/hook_bindings.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/data/type_registry.h"

namespace grelm::fuzz {

namespace {

// Counts every line that reaches the hook, with or without a guard and whether printed or not.
long loggedLines = 0;
// Lines of the current input while a LogVolumeGuard lives; -1 when none does.
long inputLines = -1;
std::string firstInputLines;

// Prefers /dev/shm, which Linux keeps in memory, and falls back to the temporary directory where
// it is absent or not writable. mkdtemp writes the unique name over the six X in place, so the
// pattern must be a writable string.
std::filesystem::path MakeScratchDir() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec) || access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path();
  std::string pattern = (base / "grelm-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("fuzz: mkdtemp");
    std::abort();
  }
  return pattern;
}

}  // namespace

void SilenceLog() {
  // GRELM_FUZZ_LOG=1 prints them, to see what a found input does.
  static const bool print = std::getenv("GRELM_FUZZ_LOG") != nullptr;
  // The static makes repeated calls add a single hook; a second one would count each line twice.
  static const int hook = host::Log::AddHook([](const host::LogEntry& entry) {
    ++loggedLines;
    if (inputLines >= 0) {
      if (++inputLines <= 5) firstInputLines += entry.text + "\n";
      if (inputLines > kMostLinesPerInput) {
        // Ends the count before failing, so a line logged meanwhile cannot enter this branch
        // again.
        inputLines = -1;
        PropertyFailed("one input wrote more than " + std::to_string(kMostLinesPerInput) + " log lines",
                       firstInputLines, entry.text);
      }
    }
    return !print;
  });
  (void)hook;
}

// The hook does the counting, so it must be in place first. Guards do not nest: the end of an
// inner one also stops the count of the outer one.
LogVolumeGuard::LogVolumeGuard() {
  SilenceLog();
  inputLines = 0;
  firstInputLines.clear();
}

LogVolumeGuard::~LogVolumeGuard() { inputLines = -1; }

long LoggedLines() { return loggedLines; }

void UseRepositoryContent() { host::Paths::SetContentDir(std::filesystem::path(GRELM_SOURCE_DIR) / "content"); }

void UseGame() {
  static const bool done = [] {
    SilenceLog();
    UseRepositoryContent();
    // Saved data stays in memory and in the scratch folder, never in the
    // user's data directory.
    host::Paths::SetDataDir(ScratchDir() / "data");
    host::Prefs::Use(std::make_unique<host::KeyValueStore>());
    RegisterAllTypes(host::TypeRegistry::Main());
    BindHooks();
    return true;
  }();
  (void)done;
}

const std::filesystem::path& ContentCopy() {
  static const std::filesystem::path dir = ScratchDir() / "content";
  return dir;
}

// The first UseGame call sets the content folder to the repository's, so it has to come before
// this one for the copy to stay in use.
void UseContentCopy() {
  static const bool done = [] {
    std::error_code ec;
    std::filesystem::copy(std::filesystem::path(GRELM_SOURCE_DIR) / "content", ContentCopy(),
                          std::filesystem::copy_options::recursive, ec);
    if (ec) {
      std::fprintf(stderr, "fuzz: cannot copy the content: %s\n", ec.message().c_str());
      std::abort();
    }
    host::Paths::SetContentDir(ContentCopy());
    return true;
  }();
  (void)done;
}

void UseHeadlessFrames() {
  static const bool done = [] {
    host::Display::Open(540, 960, "Grelm", false);
    static host::FrameClock clock;
    host::Time::SetClock(&clock);
    // Fixed seeds let an input meet the same random numbers in each new process.
    host::Random::InitState(7);
    Kestav::GameCore::URandom::genericRandom().seed(7);
    Kestav::GameCore::URandom::main() = Kestav::GameCore::URandom(7);
    return true;
  }();
  (void)done;
}

void UseGameScene() {
  static const bool done = [] {
    UseGame();
    UseHeadlessFrames();
    if (!host::SceneManager::LoadScene(kGameScene)) {
      std::fprintf(stderr, "fuzz: the game scene does not load\n");
      std::abort();
    }
    // The level list loads over several frames, so frames are stepped until it is there, 600 at
    // most.
    for (int frame = 0; frame < 600; ++frame) {
      if (LevelAssistant::main() != nullptr && LevelAssistant::main()->levelsAreLoaded) return true;
      GrelmApp::Step(kFrameStep);
    }
    std::fprintf(stderr, "fuzz: the level list does not load\n");
    std::abort();
  }();
  (void)done;
}

const std::filesystem::path& ScratchDir() {
  // Never destroyed, so the clean-up at exit still finds it.
  static const std::filesystem::path* dir = [] {
    auto* made = new std::filesystem::path(MakeScratchDir());
    // Runs on a normal exit only: after abort the folder stays behind.
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return made;
  }();
  return *dir;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also sees a late write error.
  out.close();
  if (!out) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", file.c_str());
    std::abort();
  }
}

void ClearFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "fuzz: cannot make %s: %s\n", folder.c_str(), ec.message().c_str());
    std::abort();
  }
}

void PropertyFailed(std::string_view what, std::string_view first, std::string_view second) {
  // The views need not end in a NUL byte, so each length is passed along.
  std::fprintf(stderr, "fuzz: %.*s\n--- first:\n%.*s\n--- second:\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(first.size()), first.data(), static_cast<int>(second.size()), second.data());
  std::abort();
}

}  // namespace grelm::fuzz
