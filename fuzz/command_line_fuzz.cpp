// The command line. The input is the arguments after the program name,
// separated by NUL bytes. Only the reading is fuzzed: what a read line then
// names (a data folder, a profile file) is the user's own choice. The
// emulated device named is tried, as the program does at once.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_support.h"
#include "host/data/device.h"

namespace {

// Help and error texts go nowhere.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  grelm::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = grelm::fuzz::AsText(data, size);
  std::vector<std::string> args{"grelm"};
  std::size_t start = 0;
  while (start <= input.size() && !input.empty()) {
    std::size_t end = input.find('\0', start);
    if (end == std::string_view::npos) end = input.size();
    args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);

  static NullBuffer buffer;
  static std::ostream sink(&buffer);
  grelm::CommandLine line;
  const std::optional<int> status =
      grelm::ParseCommandLine(static_cast<int>(args.size()), argv.data(), "0.0.0", line, sink, sink);
  if (status && *status != 0 && *status != 2) grelm::fuzz::PropertyFailed("an exit status other than 0 or 2", input, "");
  if (!status && !line.options.device.empty()) {
    (void)host::Device::UseProfile(line.options.device);
    host::Device::ResetForTests();
  }
  return 0;
}
