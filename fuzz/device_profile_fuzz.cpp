// A device profile file (grelm --device-profile FILE), read from a file as
// the command line gives it, then the device facts put back.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "host/data/device.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = grelm::fuzz::ScratchDir() / "fuzz-device.xml";
  grelm::fuzz::WriteFile(file, grelm::fuzz::AsText(data, size));
  if (host::Device::LoadProfile(file)) {
    (void)host::Screen::Width();
    (void)host::Screen::SafeArea();
    (void)host::Screen::Orientation();
    (void)host::Device::Language();
    (void)host::Device::Model();
  }
  host::Device::ResetForTests();
  return 0;
}
