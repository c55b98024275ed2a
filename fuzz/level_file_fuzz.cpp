// A level file (content/Resources/Levels/N.xml): preloaded as the level list
// does, read fully, written and read back. What the writer writes from a
// design must read back to the same design, so writing the read-back design
// gives the same text again; the input itself is not compared, since a
// damaged file may read as defaults. The game scene is loaded, since its
// services hold the rule and goal templates the file names.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "fuzz/fuzz_support.h"
#include "match3/session/level_design.h"

namespace {

// The design a file holds, read the way the level list reads it; none when it
// is refused (the list logs and skips such a file).
std::unique_ptr<LevelDesign> Read(const std::string& text) {
  try {
    std::unique_ptr<LevelDesign> preloaded = LevelDesign::Preload(text, "Levels/Fuzz");
    return preloaded->Load("Levels/Fuzz");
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
  const std::unique_ptr<LevelDesign> design = Read(std::string(grelm::fuzz::AsText(data, size)));
  if (!design) return 0;
  const std::string written = design->ToXmlText();
  const std::unique_ptr<LevelDesign> back = Read(written);
  if (!back) grelm::fuzz::PropertyFailed("a written level file is refused", written, "");
  const std::string rewritten = back->ToXmlText();
  if (rewritten != written) grelm::fuzz::PropertyFailed("a written level file reads back otherwise", written, rewritten);
  return 0;
}
