#pragma once

#include <filesystem>

namespace host {

// The program's log file. Once it is open, info lines of the log go to
// that file only and the other lines to both the file and stderr, so the
// error stream holds what went wrong and not what every run says of itself.
// Without it (the tests) every line goes to stderr, as host::Log says.
class LogFile {
 public:
  // Starts the file afresh; false (and the lines stay on stderr) when it
  // cannot be written.
  static bool Open(const std::filesystem::path& path);
  // Back to stderr alone.
  static void Close();
};

}  // namespace host
