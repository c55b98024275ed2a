// Snapshot texts (saved level states in the store, which a user can edit):
// decode, encode, decode again. The writer keeps every float bit and escapes
// its separators, and every point it writes is one the reader takes, so the
// second text must equal the first; a damaged text itself may read as
// anything (a default), which is why the input is not compared.

#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/common/snapshot_point.h"
#include "fuzz/fuzz_support.h"

using Zelvo::Common::SnapshotPoint;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto type = size > 0 && data[0] % 2 == 1 ? SnapshotPoint::Types::ExitPoint : SnapshotPoint::Types::CheckPoint;
  SnapshotPoint first(nullptr, type);
  first.SetEncoded(grelm::fuzz::AsText(data, size));
  const std::string written = first.GetEncoded();

  SnapshotPoint second(nullptr, type);
  second.SetEncoded(written);
  const std::string rewritten = second.GetEncoded();
  if (rewritten != written) grelm::fuzz::PropertyFailed("a written snapshot does not read back", written, rewritten);
  return 0;
}
