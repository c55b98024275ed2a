// A language file (Resources/Languages) read by both of its readers: the
// framework's localisation (terms) and the kit's phrase table (phrases).

#include <cstddef>
#include <cstdint>

#include "framework/common/language_localization.h"
#include "fuzz/fuzz_support.h"
#include "match3/ui/localization_assistant.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Zelvo::Common::LanguageLocalization::Parse(grelm::fuzz::AsText(data, size), "Languages/Fuzz");
  (void)LocalizationAssistant::Parse(grelm::fuzz::AsText(data, size), "Languages/Fuzz");
  return 0;
}
