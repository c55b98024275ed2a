/*
 * Sends real mails from the service to a local SMTP server and checks the received message, the
 * tester log and the host log. One server and one certificate serve the whole suite, while each
 * test gets its own data directory, preferences and clock. Sending is asynchronous: a test first
 * waits for pending sends and then steps a frame, because only the frame writes the results to the
 * tester log.
 */
#include "title/bug_report_mail.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "host/core/host.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/net/smtp_client.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/smtp_test_server.h"
#include "host/testing/temp_dir.h"
#include "match3/ui/debug_panel.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

namespace fs = std::filesystem;
using host::testing::SmtpTestServer;

using host::testing::ReadFileBytes;

// The tester log mailed to a local server that holds a certificate the
// settings name as their CA file.
class BugReportMailTest : public testing::ZQKServiceFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(host::testing::SuiteSmtpServer::Start(GRELM_SOURCE_DIR "/host/testing/smtp_test_server.py", error))
        << error;
    server = &host::testing::SuiteSmtpServer::Server();
    certificate = host::testing::SuiteSmtpServer::Certificate();
  }
  static void TearDownTestSuite() { host::testing::SuiteSmtpServer::Stop(); }
  void SetUp() override {
    ZQKServiceFixture::SetUp();
    ASSERT_TRUE(server->Running()) << server->Error();
    host::Paths::SetDataDir(dir.Path());
    WriteSettings(fs::perms::owner_read | fs::perms::owner_write);
  }
  // Sends still under way must end before the fixture goes, as its temporary directory and
  // captured log go with it.
  void TearDown() override {
    host::net::WaitForPendingSends();
    ZQKServiceFixture::TearDown();
  }

  // The permissions are set explicitly after writing, because the mode of a new file depends on
  // the process's umask and the reader refuses anything open to group or others.
  void WriteSettings(fs::perms perms) {
    const fs::path file = dir.Write(BugReportMailSettings::kFileName,
                                    "<bugReportMail host=\"localhost\" port=\"" + std::to_string(server->Port()) +
                                        "\" account=\"" + server->Settings().user + "\" password=\"" +
                                        server->Settings().password +
                                        "\" recipient=\"support@localhost\" caFile=\"" +
                                        certificate.cert.string() + "\"/>");
    fs::permissions(file, perms);
  }
  // Lets every send end, then runs a frame, which writes the results.
  static void Settle() {
    host::net::WaitForPendingSends();
    host::Host::Step(1.0f / 60.0f);
  }
  // Flushes first, so lines still buffered by the service are part of the text.
  static std::string TesterLog() {
    ZQKService::xTestLogFlush();
    return ReadFileBytes(ZQKService::xTestLogFile);
  }
  // The server keeps messages from earlier tests of the suite, so only those beyond the number at
  // construction belong to this test.
  int Received() const { return static_cast<int>(server->Messages().size()) - before; }

  static inline host::testing::TestCertificate certificate;
  static inline SmtpTestServer* server = nullptr;
  host::testing::TempDir dir;
  host::testing::ScopedMemoryPrefs prefs;
  host::testing::FakeClock clock{host::testing::FakeClock::Utc(2020, 1, 2, 13, 5, 9)};
  host::testing::LogCapture log;
  // Evaluated when the fixture is constructed, which is after SetUpTestSuite has set `server`.
  int before = static_cast<int>(server->Messages().size());
};

TEST_F(BugReportMailTest, UnforcedRequestsArePacedAndTheResultIsWrittenOnTheMainThread) {
  ZQKService& service = MakeService(true);
  ZQKService::xTest("before the mail");
  service.xTestSendLog(false);
  // Taken right after the call, which compresses the log before it returns. The result line is
  // added to the log only by a later frame, so this text is what the attachment has to unpack to.
  const std::string sentLog = ReadFileBytes(ZQKService::xTestLogFile);
  service.xTestSendLog(false);  // within the sending period: nothing
  host::net::WaitForPendingSends();
  EXPECT_EQ(Received(), 1);
  // The send has ended, but its result still waits in the queue because no frame has run.
  EXPECT_EQ(TesterLog().find("Bug report email successfully sent."), std::string::npos);  // not yet
  host::Host::Step(1.0f / 60.0f);
  EXPECT_NE(TesterLog().find("Bug report email successfully sent."), std::string::npos);

  service.xTestSendLog(true);  // forced: goes
  Settle();
  ASSERT_EQ(Received(), 2);
  // Index `before` is the first mail of this test; the forced second one carries a longer log and
  // would not match `sentLog`.
  const SmtpTestServer::Received mail = server->Messages()[static_cast<std::size_t>(before)];
  EXPECT_EQ(mail.from, server->Settings().user);
  EXPECT_NE(mail.content.find("Subject: LOG Grelm v0.1.0 ses:" + std::to_string(ZQKService::xTesterCurrentSessionID)),
            std::string::npos);
  EXPECT_EQ(mail.content.find(" user:"), std::string::npos);  // no code stored
  EXPECT_NE(mail.content.find("See attached"), std::string::npos);
  const std::size_t named = mail.content.find("filename=\"" + ZQKService::xTestLogFile.filename().string() + ".zip\"");
  ASSERT_NE(named, std::string::npos);
  // The attachment's data starts after the blank line that ends its part headers and runs to the
  // next boundary. Base64 has no '-', so the first "\r\n--" after the start has to be that
  // boundary.
  const std::size_t start = mail.content.find("\r\n\r\n", named);
  const std::string attached =
      host::testing::DecodeBase64(mail.content.substr(start, mail.content.find("\r\n--", start) - start));
  EXPECT_EQ(host::testing::Gunzip(attached), sentLog);
}

TEST_F(BugReportMailTest, TheSubjectCarriesAHashOfTheCodeAndThePasswordGoesNowhere) {
  ZQKService& service = MakeService(true);
  const std::string stored = ZQKService::HashTesterCode("alpha-731", "salt");
  host::Prefs::SetString(service.xTesterPrefsID, stored);
  service.xTestSendLog(true);
  Settle();
  ASSERT_EQ(Received(), 1);
  const std::string content = server->Messages().back().content;
  // Cut the same way as the subject's tag: eight characters after the first '$'.
  const std::string hash8 = stored.substr(stored.find('$') + 1, 8);
  EXPECT_NE(content.find(" user:" + hash8 + " ses:"), std::string::npos);
  EXPECT_EQ(content.find("alpha-731"), std::string::npos);
  const std::string password = server->Settings().password;
  EXPECT_EQ(content.find(password), std::string::npos);
  EXPECT_EQ(TesterLog().find(password), std::string::npos);
  // Looks through the host's log as well, since failures and warnings go there besides the tester
  // log.
  for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(password), std::string::npos);
  // The static settings are cleared as soon as the send has been handed over, not when it
  // completes.
  EXPECT_TRUE(SimpleEmailSender::emailSettings.UserPass.empty());
}

// A send leaves the panel's mail button unusable and locks the panel; the
// button comes back once the sending period has run out without errors.
TEST_F(BugReportMailTest, TheSendButtonRestsForTheSendingPeriod) {
  host::GameObject& go = host::GameObject::Create("DebugPanel");
  // Kept inactive until the flags and buttons are set, so the panel starts with them in place.
  go.SetActive(false);
  DebugPanel& panel = go.AddComponent<DebugPanel>();
  panel.onlyInDebugMode = false;
  panel.lockOnStart = false;
  auto button = [&](const char* name) {
    host::GameObject& b = host::GameObject::Create(name);
    return host::Ref<host::ui::Button>(&b.AddComponent<host::ui::Button>());
  };
  panel.sendLogButton = button("SendLog");
  panel.lockButton = button("Lock");
  go.SetActive(true);
  ZQKService& service = MakeService(true);
  service.xTestSendLog(false);
  Settle();
  EXPECT_FALSE(panel.sendLogButton->interactable);
  // The lock comes from the send raising the lock button's click, not from `lockOnStart`, which is
  // off.
  EXPECT_TRUE(panel.locked);
  // 236 steps of 0.25 s make 59 s, with the button still resting; 8 more make 61 s, by which time
  // it is usable. The sending period therefore has to end between the two.
  for (int i = 0; i < 59 * 4; ++i) host::Host::Step(0.25f);
  EXPECT_FALSE(panel.sendLogButton->interactable);
  for (int i = 0; i < 2 * 4; ++i) host::Host::Step(0.25f);
  EXPECT_TRUE(panel.sendLogButton->interactable);
  EXPECT_EQ(Received(), 1);
}

// Settings others may read, no settings, or a server whose certificate is
// not the trusted one: no mail, and the tester log says why.
TEST_F(BugReportMailTest, FailuresAreWrittenAsNotSent) {
  // A second certificate that did not sign the server's: naming it as the CA file makes
  // verification fail although the settings are well formed.
  host::testing::TestCertificate other;
  std::string error;
  ASSERT_TRUE(host::testing::MakeTestCertificate(dir.Path(), "other", other, error)) << error;
  const fs::path file = dir.Path() / BugReportMailSettings::kFileName;
  struct Case {
    const char* what;
    std::function<void()> prepare;
    const char* reason;
  };
  const Case cases[] = {
      {"open to others", [&] { fs::permissions(file, fs::perms::owner_read | fs::perms::group_read); },
       "Bug report email not sent: the mail settings may be read by others than their owner"},
      {"missing", [&] { fs::remove(file); }, "Bug report email not sent: no mail settings at"},
      {"untrusted",
       [&] {
         // Only the CA path changes, so reading succeeds and the failure arrives later through the
         // completion queue. The expected reason is just the prefix, leaving the wording of the
         // mail client's error open.
         std::string text = ReadFileBytes(file);
         text.replace(text.find(certificate.cert.string()), certificate.cert.string().size(), other.cert.string());
         dir.Write(BugReportMailSettings::kFileName, text);
       },
       "Bug report email not sent: "},
  };
  ZQKService& service = MakeService(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from good settings, since the one before has opened, removed or rewritten
    // the file.
    WriteSettings(fs::perms::owner_read | fs::perms::owner_write);
    c.prepare();
    const std::size_t entries = log.Entries().size();
    ZQKService::xTestLogFlush();
    // The search below starts at this size. Otherwise the bare prefix expected in the last case
    // would match lines left by the earlier ones.
    const std::size_t written = ReadFileBytes(ZQKService::xTestLogFile).size();
    // Forced, because the cases follow each other within one sending period.
    service.xTestSendLog(true);
    Settle();
    EXPECT_EQ(Received(), 0);
    EXPECT_NE(TesterLog().find(c.reason, written), std::string::npos);
    EXPECT_GT(log.Entries().size(), entries);
  }
}

}  // namespace
}  // namespace Qv
