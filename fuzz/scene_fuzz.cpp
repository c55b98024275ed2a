// A scene file (content/Scenes/NAME.scene.xml), loaded as the game loads a
// scene, with every type and hook of the game, then run for two frames so
// that the components start. The world is emptied for every input.

#include <cstddef>
#include <cstdint>

#include "app/grelm_app.h"
#include "fuzz/fuzz_support.h"
#include "host/core/host.h"
#include "host/data/scene_manager.h"
#include "match3/session/session_info.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::UseGame();
  grelm::fuzz::UseContentCopy();
  grelm::fuzz::UseHeadlessFrames();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = grelm::fuzz::ContentCopy() / "Scenes" / "Fuzz.scene.xml";
  grelm::fuzz::WriteFile(file, grelm::fuzz::AsText(data, size));
  if (host::SceneManager::LoadScene("Fuzz")) {
    grelm::GrelmApp::Step(grelm::fuzz::kFrameStep);
    grelm::GrelmApp::Step(grelm::fuzz::kFrameStep);
  }
  SessionInfo::SetCurrent(nullptr);
  host::Host::ResetForTests();
  return 0;
}
