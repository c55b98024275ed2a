#include "host/core/log.h"

#include <gtest/gtest.h>

#include "host/testing/log_capture.h"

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

}  // namespace
}  // namespace host
