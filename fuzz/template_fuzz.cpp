// A template file (content/Templates/NAME.template.xml), read as the game
// reads it on first use: its object tree with every registered component and
// field, references to other templates resolved against the real ones.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "host/core/object.h"
#include "host/data/templates.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::UseGame();
  grelm::fuzz::UseContentCopy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = grelm::fuzz::ContentCopy() / "Templates" / "Fuzz.template.xml";
  grelm::fuzz::WriteFile(file, grelm::fuzz::AsText(data, size));
  std::string error;
  // Destroyed at once, so the next input is read afresh; the real templates
  // it named stay cached, as in the game.
  if (host::GameObject* root = host::Templates::Find("Fuzz", &error)) host::Object::DestroyImmediate(root);
  return 0;
}
