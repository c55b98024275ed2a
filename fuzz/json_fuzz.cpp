// The JSON reader over any text, and the writer over whatever it read. No
// equality is asserted: the reader is lenient by design (missing commas,
// trailing text, lone surrogates), so a text need not read back as written.

#include <cstddef>
#include <cstdint>

#include "core/json_utility.h"
#include "fuzz/fuzz_support.h"

using Kestav::GameCore::JSONUtility;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const JSONUtility::Value value = JSONUtility::Deserialize(grelm::fuzz::AsText(data, size));
  const std::string written = JSONUtility::Serialize(value);
  (void)JSONUtility::Deserialize(written);
  return 0;
}
