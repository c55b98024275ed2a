// The export text of the image-export tool, read into its branch tree.

#include <cstddef>
#include <cstdint>

#include "framework/toolkit/toolkit_export_data.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)Zelvo::Common::Toolkit::LoadExportData(grelm::fuzz::AsText(data, size));
  return 0;
}
