#include "host/core/log.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "host/core/host.h"
#include "host/core/log_file.h"
#include "host/core/stack_trace.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"

// Named functions, so the traces can name them. Each does some
// work after its call, so that the call stays a call (not a jump that would
// take the function off the stack).
namespace host::log_test {

volatile int calls = 0;
int Count() {
  calls = calls + 1;
  return calls;
}
[[gnu::noinline]] int WarnHere() {
  Log::Warning("LogTest: WarnHere: warned");
  return Count();
}
[[gnu::noinline]] int FailHere() {
  Log::Error("LogTest: FailHere: failed");
  return Count();
}
[[gnu::noinline]] int ThrowHere() {
  Log::Exception("LogTest: ThrowHere: thrown");
  return Count();
}
[[gnu::noinline]] std::string Inner(int skip) {
  std::string first = StackTrace::Frames(skip).at(0);
  Count();
  return first;
}
[[gnu::noinline]] std::string Outer(int skip) {
  std::string first = Inner(skip);
  Count();
  return first;
}

}  // namespace host::log_test

namespace {
// Internal linkage: only the program's own symbol table knows its name.
[[gnu::noinline]] std::string HiddenInner() {
  std::string first = host::StackTrace::Frames().at(0);
  host::log_test::Count();
  return first;
}
}  // namespace

namespace host {
namespace {

TEST(Log, HookSeesTypeTextAndTraceAndCanRemoveItselfDuringWrite) {
  testing::LogCapture capture;
  int selfRemoving = 0;
  int calls = 0;
  selfRemoving = Log::AddHook([&](const LogEntry&) {
    ++calls;
    Log::RemoveHook(selfRemoving);
    return false;
  });
  Log::Exception("Boom: Run: failed", "at frame 1");
  Log::Warning("second");
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].type, LogType::Exception);
  EXPECT_EQ(capture.Entries()[0].stackTrace, "at frame 1");
  EXPECT_EQ(capture.Count("Boom"), 1);
  EXPECT_EQ(calls, 1);
}

// The hooks see where a warning, an error or an exception was logged: the
// trace starts at the function that logged, without the log's own frames.
// Info lines carry none.
TEST(Log, WarningsErrorsAndExceptionsCarryTheStackOfWhoLoggedThem) {
  testing::LogCapture capture;
  log_test::WarnHere();
  log_test::FailHere();
  log_test::ThrowHere();
  Log::Info("LogTest: Run: informed");
  ASSERT_EQ(capture.Entries().size(), 4u);
  const char* loggers[] = {"host::log_test::WarnHere()", "host::log_test::FailHere()", "host::log_test::ThrowHere()"};
  for (int i = 0; i < 3; ++i) {
    const std::string& trace = capture.Entries()[i].stackTrace;
    SCOPED_TRACE(trace);
    EXPECT_EQ(trace.rfind(loggers[i], 0), 0u);
    EXPECT_EQ(trace.find("host::Log::"), std::string::npos);
    EXPECT_NE(trace.find("\n"), std::string::npos);
  }
  EXPECT_EQ(capture.Entries()[3].stackTrace, "");
}

// A debug line reaches the hooks, without a trace, and never stderr; an info
// line beside it is printed as before.
TEST(Log, DebugLinesReachTheHooksButNotTheErrorStream) {
  std::vector<LogEntry> seen;
  const int recording = Log::AddHook([&](const LogEntry& entry) {
    seen.push_back(entry);
    return false;
  });
  ::testing::internal::CaptureStderr();
  Log::Debug("LogTest: Run: every move");
  Log::Info("LogTest: Run: once");
  const std::string printed = ::testing::internal::GetCapturedStderr();
  Log::RemoveHook(recording);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].type, LogType::Debug);
  EXPECT_EQ(seen[0].stackTrace, "");
  EXPECT_EQ(printed, "LogTest: Run: once\n");
}

// A line from another thread waits for the next frame and then reaches the
// hooks on the main thread, in order with the stack of its writer.
TEST(Log, LinesOfOtherThreadsReachTheHooksOnTheMainThreadAtTheNextFrame) {
  testing::LogCapture capture;
  std::vector<bool> onMain;
  int hook = Log::AddHook([&](const LogEntry&) {
    onMain.push_back(Log::IsMainThread());
    return false;
  });
  std::thread worker([] {
    Log::Info("LogTest: Worker: first");
    log_test::WarnHere();
  });
  worker.join();
  EXPECT_TRUE(capture.Entries().empty());
  Host::Step(0.1f);
  Log::RemoveHook(hook);
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].text, "LogTest: Worker: first");
  EXPECT_EQ(capture.Entries()[1].stackTrace.rfind("host::log_test::WarnHere()", 0), 0u);
  EXPECT_EQ(onMain, (std::vector<bool>{true, true}));
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Log, ANamedFileTakesTheInfoLinesAndAllTheRestGoesToStderrToo) {
  testing::TempDir dir;
  EXPECT_FALSE(LogFile::Open(dir.Path() / "missing" / "run.log"));
  ::testing::internal::CaptureStderr();
  Log::Info("LogTest: File: before");
  ASSERT_TRUE(LogFile::Open(dir.Path() / "run.log"));
  Log::Info("LogTest: File: said");
  Log::Error("LogTest: File: failed");
  LogFile::Close();
  Log::Info("LogTest: File: after");
  const std::string err = ::testing::internal::GetCapturedStderr();
  const std::string file = ReadAll(dir.Path() / "run.log");
  EXPECT_EQ(file.rfind("LogTest: File: said\nError: LogTest: File: failed\n", 0), 0u) << file;
  EXPECT_EQ(file.find("before"), std::string::npos);
  EXPECT_EQ(file.find("after"), std::string::npos);
  EXPECT_EQ(err, "LogTest: File: before\nError: LogTest: File: failed\nLogTest: File: after\n");
}

TEST(StackTrace, NamesTheProgramsFunctionsThatItDoesNotExport) {
  EXPECT_EQ(HiddenInner().rfind("(anonymous namespace)::HiddenInner()+0x", 0), 0u) << HiddenInner();
  // The names come from the program's file, not from its dynamic table.
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "_ZN4host8log_test5InnerB5cxx11Ei"), nullptr);
  EXPECT_EQ(dlsym(RTLD_DEFAULT, "_ZN4host8log_test5CountEv"), nullptr);
}

TEST(StackTrace, FramesStartAtTheCallerLessTheSkippedOnes) {
  EXPECT_EQ(log_test::Outer(0).rfind("host::log_test::Inner", 0), 0u) << log_test::Outer(0);
  EXPECT_EQ(log_test::Outer(1).rfind("host::log_test::Outer", 0), 0u) << log_test::Outer(1);
  EXPECT_NE(log_test::Outer(0).find("(host_core_test)"), std::string::npos) << log_test::Outer(0);
}

}  // namespace
}  // namespace host
