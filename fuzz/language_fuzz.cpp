// A language file (Resources/Languages) read as the localisation reads it.

#include <cstddef>
#include <cstdint>

#include "framework/common/language_localization.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Zelvo::Common::LanguageLocalization::Parse(grelm::fuzz::AsText(data, size), "Languages/Fuzz");
  return 0;
}
