#pragma once

// What the fuzz targets share: a silent log, the repository's content, the
// game's types and hooks, and a private scratch folder for parsers that read
// files.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace grelm::fuzz {

// Parsers log a line for every damaged input; printing them would slow the
// fuzzer down to the speed of the terminal. Swallows every line from now on
// (idempotent) and counts them; with GRELM_FUZZ_LOG set they are printed.
void SilenceLog();
long LoggedLines();

// Fails the run (as a crash, with the first lines on stderr) when one input
// writes more than kMostLinesPerInput log lines while the guard lives: a
// damaged input earns a line or a few, never a flood that fills a user's
// log. Make one at the start of each input.
inline constexpr long kMostLinesPerInput = 300;
class LogVolumeGuard {
 public:
  LogVolumeGuard();
  ~LogVolumeGuard();
  LogVolumeGuard(const LogVolumeGuard&) = delete;
  LogVolumeGuard& operator=(const LogVolumeGuard&) = delete;
};

// The input as text; the bytes are taken as they are, a NUL included.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Points the content folder at the repository's content/ (GRELM_CONTENT_DIR
// still wins, as in the game).
void UseRepositoryContent();

// Everything the running game registers and binds before its first scene:
// every type, the stand-in hooks, the repository's content and a store in
// memory. Once per process.
void UseGame();

// A copy of the repository's content in the scratch folder, made the
// content folder, for targets that add the input as a file of their own
// beside the real ones.
void UseContentCopy();
const std::filesystem::path& ContentCopy();

// Frames as a headless run of the game has them: an offscreen display, a
// clock that follows the fixed frame step, seeded random generators.
inline constexpr float kFrameStep = 1.0f / 60.0f;
void UseHeadlessFrames();

// The game scene loaded (its services hold the content templates that level
// files and saved levels name) and the sample level list read, as a start
// of the game has them. Once per process; aborts when the scene cannot
// start, since nothing could be tested then.
void UseGameScene();

// A folder of this process's own (in memory where the machine offers it),
// removed at exit.
const std::filesystem::path& ScratchDir();

// Writes the bytes to the file, replacing it; aborts when it cannot, since
// a target that cannot write its input tests nothing.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

// Empties a folder below ScratchDir (creating it when missing).
void ClearFolder(const std::filesystem::path& folder);

// Ends the run as a crash when a property of the parser does not hold, with
// the texts that show it on stderr.
[[noreturn]] void PropertyFailed(std::string_view what, std::string_view first, std::string_view second);

}  // namespace grelm::fuzz
