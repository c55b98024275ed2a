#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace host {

// The platform log. A line a hook does not swallow goes to the log file once
// one is open, and to stderr when it is a warning, an error or an exception
// (with its stack trace), or an info line while no file is open; tests
// capture lines through a hook (see host/testing/log_capture.h). Debug lines
// (what happens at every move or frame) never crowd the error stream.
//
// Any thread may write. Hooks only ever run on the main thread (the one
// that started the program): a line from another thread waits in a queue
// until the main thread dispatches it at the start of the next frame.
enum class LogType { Info, Warning, Error, Exception, Debug };

struct LogEntry {
  LogType type;
  std::string text;
  // Where the line was logged (host::StackTrace, innermost frame first, the
  // log's own frames left out) for warnings, errors and exceptions, unless
  // the caller gave one; empty for info and debug lines.
  std::string stackTrace;
};

class Log {
 public:
  // A hook sees every line. Returning true means "handled": the line is not
  // printed to stderr.
  using Hook = std::function<bool(const LogEntry&)>;

  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Exception(std::string_view text, std::string_view stackTrace = {});
  static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

  // Returns an id for RemoveHook. Hooks run in the order they were added.
  static int AddHook(Hook hook);
  static void RemoveHook(int id);

  // Hands the lines other threads wrote since the last call to the hooks,
  // in the order they were written. Main thread only (the frame loop calls
  // it); elsewhere it does nothing.
  static void DispatchPending();
  // Whether the calling thread is the one hooks run on.
  static bool IsMainThread();
  // Drops lines still waiting (tests).
  static void DropPendingForTests();
};

// Writes each distinct line once: for a report that would otherwise come
// again at every use of the same thing, such as a damaged file asked for at
// every play. The line names the thing, so each thing is reported once.
class LogOnce {
 public:
  explicit LogOnce(LogType type) : type_(type) {}
  // True when the line was written now, false when it was written before.
  bool Write(std::string_view text);
  // Lets every line be written once more (tests).
  void Forget() { written_.clear(); }

 private:
  LogType type_;
  std::set<std::string, std::less<>> written_;
};

}  // namespace host
