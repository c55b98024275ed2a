// A level file (content/Resources/Levels/N.xml) read as the level list reads
// it and, when the list would start it, played by the AI player for a
// bounded number of frames in the game scene. A value that reads well but
// makes the level crash, run away or flood the log is found here: every
// input must end its frames, and write no more than a few hundred lines.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "app/grelm_app.h"
#include "fuzz/fuzz_support.h"
#include "match3/session/level_assistant.h"
#include "match3/session/level_design.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"

namespace {

// 10 s of play at the game's frame step: the opening and a few moves.
constexpr int kFrames = 600;

// The design the level list would start; none when it refuses the file.
std::unique_ptr<LevelDesign> Read(const std::string& text) {
  try {
    std::unique_ptr<LevelDesign> design = LevelDesign::Preload(text, "Levels/Fuzz");
    if (!design->IsLoaded()) design = design->Load("Levels/Fuzz");
    design->CheckPlayable();
    return design;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::UseGameScene();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  grelm::fuzz::LogVolumeGuard lines;
  std::unique_ptr<LevelDesign> design = Read(std::string(grelm::fuzz::AsText(data, size)));
  SessionAssistant* sessions = SessionAssistant::main();
  if (!design || sessions == nullptr) return 0;
  design->number = 1;
  LevelDesign::selected = design.get();
  LevelAssistant::RunAI(true);
  try {
    sessions->StartSession(std::make_unique<SessionInfo>(*design));
  } catch (const std::exception&) {
    // A design the session cannot start (its mask too short, say) is
    // refused there; nothing of it is left to play.
  }
  for (int frame = 0; frame < kFrames && SessionInfo::current() != nullptr; ++frame)
    grelm::GrelmApp::Step(grelm::fuzz::kFrameStep);
  sessions->KillSession();
  LevelDesign::selected = nullptr;
  // Destruction is deferred to the end of the frame.
  grelm::GrelmApp::Step(grelm::fuzz::kFrameStep);
  return 0;
}
