#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/log.h"
#include "host/data/type_registry.h"
#include "match3/session/playing_mode.h"

namespace grelm {

// Every folder's types, the app's sample kinds and the kit's scene
// components that their folders do not register yet.
void RegisterAllTypes(host::TypeRegistry& registry);

// The one scene a level is played in.
inline constexpr const char* kGameScene = "Game";

// What `grelm play` asks of one run.
struct PlayOptions {
  int level = 1;
  bool headless = true;
  std::optional<std::uint32_t> seed;
  // The fixed frame step of a headless run, in seconds.
  float frameStep = 1.0f / 60.0f;
  // The run gives up after this many frames (ten simulated minutes).
  int frameLimit = 36000;
  int screenWidth = 540;
  int screenHeight = 960;
};

// How the opening of a level went.
struct PlayResult {
  bool reachedWait = false;
  int frames = 0;
  PlayingMode mode = PlayingMode::NA;
  // The modes the machine switched to, in order.
  std::vector<PlayingMode> modes;
  // Empty on success; else what stopped the run, for the user.
  std::string failure;
  // Warnings, errors and exceptions the log saw during the run.
  std::vector<host::LogEntry> problems;
};


// The program's start-up and the fixed-step frame loop, shared by the
// command line and its tests. One instance at a time; it owns the display,
// the log watch and the loaded scene until it is destroyed.
class GrelmApp {
 public:
  GrelmApp();
  ~GrelmApp();
  GrelmApp(const GrelmApp&) = delete;
  GrelmApp& operator=(const GrelmApp&) = delete;

  // Registers the types, opens the display (offscreen when headless), seeds
  // the random generators and loads the game scene. False (with the reason
  // in failure()) when the scene cannot be loaded.
  bool Start(const PlayOptions& options);

  // Lists the sample levels, starts the level from its file and runs its
  // opening until the playing mode is Wait or the frame limit is reached.
  PlayResult PlayOpening();

  // One frame: the input of the frame, then the host's frame.
  static void Step(float dt);

  // Draws the current frame and writes it as a PNG.
  bool Screenshot(const std::filesystem::path& file);

  const std::string& failure() const { return failure_; }
  const std::vector<host::LogEntry>& problems() const { return problems_; }

 private:
  // Runs frames until the condition holds; false at the frame limit.
  template <class Condition>
  bool RunUntil(Condition condition, int& frames);

  PlayOptions options_;
  std::string failure_;
  std::vector<host::LogEntry> problems_;
  int logHook_ = -1;
  bool started_ = false;
};

}  // namespace grelm
