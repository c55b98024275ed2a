#pragma once

#include <string>
#include <vector>

namespace host {

// The call stack of the calling thread, innermost frame first, one line a
// frame: the demangled function name and offset with its module
// ("host::Log::Warning(std::basic_string_view<...>)+0x1c (grelm)"). The
// program's own functions are named from its symbol table, those of a
// shared library from what the library exports; a frame without a name (a
// stripped program, a library's hidden function) shows as its module and
// its offset there.
class StackTrace {
 public:
  // The frames of the caller and its callers; `skip` leaves out that many
  // of the innermost ones (Frames itself is never listed).
  static std::vector<std::string> Frames(int skip = 0);
  // The frames as text, one a line.
  static std::string Capture(int skip = 0);
};

}  // namespace host
