/*
 * Tests the path of Send that ends in its catch block, without reaching the mail client.
 */
#include "match3/ui/simple_email_sender.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "host/testing/log_capture.h"

namespace {

// A send that cannot start reports at once, on the caller's thread, as
// cancelled with the error, after a warning.
TEST(SimpleEmailSender, AnEmptyHostIsReportedAtOnceAsCancelled) {
  host::testing::LogCapture log;
  // The port is in range and the recipient below is filled, so the empty host is the one check
  // that can fail.
  SimpleEmailSender::emailSettings = {"", 587, "tester@localhost", "pw", {}};
  int calls = 0;
  bool sameThread = false;
  SimpleEmailSender::AsyncCompletedEventArgs got;
  const std::thread::id caller = std::this_thread::get_id();
  // Capturing locals by reference works because this path calls back before Send returns.
  SimpleEmailSender::Send("support@localhost", "S", "B", "", [&](const std::string& sender, const auto& e) {
    ++calls;
    sameThread = std::this_thread::get_id() == caller;
    EXPECT_EQ(sender, "");
    got = e;
  });
  // The settings are static and would otherwise carry over into later tests in the same process.
  SimpleEmailSender::emailSettings = {};
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(sameThread);
  EXPECT_TRUE(got.Cancelled);
  ASSERT_TRUE(got.Error.has_value());
  EXPECT_EQ(got.UserState, "");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].type, host::LogType::Warning);
  EXPECT_EQ(log.Entries()[0].text, "SimpleEmail: " + *got.Error);
}

}  // namespace
