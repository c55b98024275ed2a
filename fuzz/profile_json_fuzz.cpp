// The profile's JSON form (the cloud copy), read, written and read again.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "match3/meta/current_user.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::unique_ptr<CurrentUser> user = CurrentUser::DeserializeJSON(grelm::fuzz::AsText(data, size));
  if (!user) return 0;
  const std::string written = user->SerializeJSON();
  // What the first read accepts, damaged or not, must be written in a form that the second read
  // accepts too. Success here means a non-null result; the contents of the two profiles are not
  // compared.
  if (!CurrentUser::DeserializeJSON(written))
    grelm::fuzz::PropertyFailed("a written profile does not read back", written, "");
  return 0;
}
