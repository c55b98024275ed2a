#include "host/core/log.h"

#include <cstdio>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "host/core/locked_queue.h"
#include "host/core/log_file.h"
#include "host/core/stack_trace.h"

namespace host {
namespace {

struct HookEntry {
  int id;
  Log::Hook hook;
};

std::vector<HookEntry>& Hooks() {
  static std::vector<HookEntry> hooks;
  return hooks;
}

const char* Prefix(LogType type) {
  switch (type) {
    case LogType::Info: return "";
    case LogType::Warning: return "Warning: ";
    case LogType::Error: return "Error: ";
    case LogType::Exception: return "Exception: ";
    case LogType::Debug: return "Debug: ";
  }
  return "";
}

// Static initialisation runs on the thread that starts the program.
const std::thread::id kMainThread = std::this_thread::get_id();

LockedQueue<LogEntry>& PendingLines() {
  static LockedQueue<LogEntry> pending;
  return pending;
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser>& OpenFile() {
  static std::unique_ptr<std::FILE, FileCloser> file;
  return file;
}

void Print(std::FILE* to, const LogEntry& entry) {
  std::fprintf(to, "%s%s\n", Prefix(entry.type), entry.text.c_str());
  if (entry.type == LogType::Exception && !entry.stackTrace.empty()) std::fprintf(to, "%s", entry.stackTrace.c_str());
}

void Dispatch(const LogEntry& entry) {
  bool handled = false;
  // Copy: a hook may remove itself (or others) while it runs.
  auto hooks = Hooks();
  for (auto& h : hooks) {
    if (h.hook(entry)) handled = true;
  }
  if (handled) return;
  // The log file takes every line; the error stream only what a player or a
  // script must see: warnings and errors, and the info lines while no file
  // is open. Debug lines (what happens at every move) never reach it.
  std::FILE* file = OpenFile().get();
  if (file != nullptr) Print(file, entry);
  if (entry.type == LogType::Debug) return;
  if (file == nullptr || entry.type != LogType::Info) Print(stderr, entry);
}

// The stack of whoever logged, without this function and the log's own
// frames (how many of those there are depends on what the compiler inlined).
[[gnu::noinline]] std::string CallerTrace() {
  std::vector<std::string> frames = StackTrace::Frames(1);
  std::size_t first = 0;
  while (first < frames.size() && frames[first].rfind("host::Log::", 0) == 0) ++first;
  std::string text;
  for (std::size_t i = first; i < frames.size(); ++i) {
    text += frames[i];
    text += '\n';
  }
  return text;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogType::Debug, text); }
void Log::Info(std::string_view text) { Write(LogType::Info, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text, std::string_view stackTrace) {
  Write(LogType::Exception, text, stackTrace);
}

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
  LogEntry entry{type, std::string(text), std::string(stackTrace)};
  if (entry.stackTrace.empty() && type != LogType::Info && type != LogType::Debug) entry.stackTrace = CallerTrace();
  if (!IsMainThread()) {
    PendingLines().Push(std::move(entry));
    return;
  }
  Dispatch(entry);
}

bool LogFile::Open(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  if (!file) return false;
  // A line is on disk as soon as it is logged, whatever ends the run.
  std::setvbuf(file.get(), nullptr, _IOLBF, 0);
  OpenFile() = std::move(file);
  return true;
}

void LogFile::Close() { OpenFile().reset(); }

bool Log::IsMainThread() { return std::this_thread::get_id() == kMainThread; }

void Log::DispatchPending() {
  if (!IsMainThread()) return;
  for (const LogEntry& entry : PendingLines().TakeAll()) Dispatch(entry);
}

void Log::DropPendingForTests() { PendingLines().Clear(); }

int Log::AddHook(Hook hook) {
  static int nextId = 1;
  int id = nextId++;
  Hooks().push_back({id, std::move(hook)});
  return id;
}

void Log::RemoveHook(int id) {
  auto& hooks = Hooks();
  for (auto it = hooks.begin(); it != hooks.end(); ++it) {
    if (it->id == id) {
      hooks.erase(it);
      return;
    }
  }
}

bool LogOnce::Write(std::string_view text) {
  if (written_.find(text) != written_.end()) return false;
  written_.emplace(text);
  Log::Write(type_, text);
  return true;
}

}  // namespace host
