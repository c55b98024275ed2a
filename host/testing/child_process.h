#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace host::testing {

// How a program run by RunProcess ended.
struct ProcessResult {
  // False when the program could not be started at all (error says why).
  bool started = false;
  // The exit status; -1 when a signal ended the program.
  int exitCode = -1;
  // The program did not end in time and was killed.
  bool timedOut = false;
  std::string out;
  std::string err;
  std::string error;
};

// Runs a program (argv[0] is looked up on PATH when it has no "/") with the
// test's environment plus the given changes (nullopt removes a variable),
// collects both output streams and waits at most `timeout` for it to end.
// `meanwhile`, when given, is called with the program's process id as soon as
// it has started (to signal it, or to run another program beside it); the
// streams are read once it returns, so it suits programs that print little.
ProcessResult RunProcess(const std::vector<std::string>& argv,
                         const std::map<std::string, std::optional<std::string>>& environment = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(60),
                         const std::function<void(int pid)>& meanwhile = {});

}  // namespace host::testing
