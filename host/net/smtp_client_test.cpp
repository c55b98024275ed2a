/*
 * Runs the mail client against local test servers shared by the suite: one whose certificate the
 * client is given, and one without STARTTLS. Because the servers keep their messages between
 * tests, a test that inspects them compares with a count taken beforehand. The cases cover a gzip
 * attachment sent and decoded again, a missing attachment, refused connections and the callback of
 * an asynchronous send.
 */
#include "host/net/smtp_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>

#include "host/net/gzip_file.h"
#include "host/testing/smtp_test_server.h"
#include "host/testing/temp_dir.h"

namespace host::net {
namespace {

using host::testing::SmtpTestServer;

// One server with a certificate the client is told to trust, one with a
// certificate nobody trusts, one that offers no STARTTLS.
class SmtpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = new host::testing::TempDir();
    std::string error;
    ASSERT_TRUE(host::testing::MakeTestCertificate(dir->Path(), "trusted", trusted, error)) << error;
    ASSERT_TRUE(host::testing::MakeTestCertificate(dir->Path(), "stranger", stranger, error)) << error;
    const std::filesystem::path script = GRELM_SOURCE_DIR "/host/testing/smtp_test_server.py";
    // The certificate must exist by now, as this server is handed it; the second server gets none.
    server = new SmtpTestServer({script, trusted});
    plain = new SmtpTestServer({script, {}, true});
  }
  static void TearDownTestSuite() {
    delete server;
    delete plain;
    // The directory goes last, since the certificates were made in it.
    delete dir;
  }
  void SetUp() override {
    ASSERT_TRUE(server->Running()) << server->Error();
    ASSERT_TRUE(plain->Running()) << plain->Error();
  }

  static SmtpSettings Settings(const SmtpTestServer& s, const host::testing::TestCertificate& ca) {
    // The port comes from the running server, and ca becomes the authority the client accepts, so
    // a test picks success or failure by the certificate it passes.
    return {"localhost", s.Port(), s.Settings().user, s.Settings().password, ca.cert};
  }

  static inline host::testing::TempDir* dir = nullptr;
  static inline host::testing::TestCertificate trusted;
  static inline host::testing::TestCertificate stranger;
  static inline SmtpTestServer* server = nullptr;
  static inline SmtpTestServer* plain = nullptr;
};

// The base64 body of the part that names the file.
std::string AttachmentOf(const std::string& mail, const std::string& fileName) {
  const std::size_t named = mail.find("filename=\"" + fileName + "\"");
  if (named == std::string::npos) return {};
  // The blank line after the file name ends the part's headers, and the next boundary starts with
  // two dashes, which base64 text does not contain. The slice includes the blank line itself.
  const std::size_t start = mail.find("\r\n\r\n", named);
  const std::size_t end = mail.find("\r\n--", start);
  return host::testing::DecodeBase64(mail.substr(start, end - start));
}

TEST_F(SmtpClientTest, ATrustedServerGetsTheMailWithItsAttachment) {
  host::testing::TempDir files;
  std::string log;
  // Makes 68,890 bytes, more than the 65,536-byte buffer in GzipFile, so compression needs two
  // blocks of data; the two-byte character checks that such bytes pass unchanged.
  for (int i = 0; i < 5000; ++i) log += "line " + std::to_string(i) + " \xC3\xA4\r\n";
  const auto original = files.Write("testlog.txt", log);
  std::string error;
  ASSERT_TRUE(GzipFile(original, files.Path() / "testlog.txt.zip", error)) << error;
  const int before = static_cast<int>(server->Messages().size());

  const SmtpResult result = SendMail(Settings(*server, trusted),
                                     {"support@localhost", "LOG Grelm v0.1.0", "See attached",
                                      files.Path() / "testlog.txt.zip"});
  ASSERT_TRUE(result.sent) << result.error;
  const auto messages = server->Messages();
  ASSERT_EQ(static_cast<int>(messages.size()), before + 1);
  const auto& mail = messages.back();
  EXPECT_EQ(mail.from, "tester@localhost");
  EXPECT_NE(mail.content.find("Subject: LOG Grelm v0.1.0"), std::string::npos);
  EXPECT_NE(mail.content.find("See attached"), std::string::npos);
  // Undoes both layers, base64 then gzip, and compares with the text before compression.
  EXPECT_EQ(host::testing::Gunzip(AttachmentOf(mail.content, "testlog.txt.zip")), log);
  EXPECT_EQ(mail.content.find(server->Settings().password), std::string::npos);
}

TEST_F(SmtpClientTest, AMissingAttachmentSendsTheMailWithout) {
  const int before = static_cast<int>(server->Messages().size());
  const SmtpResult result =
      SendMail(Settings(*server, trusted), {"support@localhost", "No file", "Body", dir->Path() / "absent.zip"});
  ASSERT_TRUE(result.sent) << result.error;
  const auto messages = server->Messages();
  ASSERT_EQ(static_cast<int>(messages.size()), before + 1);
  // No part names a file, so the attachment was left out rather than sent empty.
  EXPECT_EQ(messages.back().content.find("filename="), std::string::npos);
}

// A certificate that does not validate, or a server that will not switch to
// TLS: an error, and the server holds nothing new.
TEST_F(SmtpClientTest, NoMailWithoutAVerifiedTlsConnection) {
  struct Case {
    const char* what;
    SmtpTestServer* server;
    const host::testing::TestCertificate* ca;
  };
  // The first server presents its usual certificate while the client is told to accept stranger
  // instead. The second case passes the trusted one, so the missing STARTTLS is what stops it.
  const Case cases[] = {{"untrusted certificate", server, &stranger},
                        {"no STARTTLS", plain, &trusted}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::size_t before = c.server->Messages().size();
    SmtpSettings settings = Settings(*c.server, *c.ca);
    const SmtpResult result = SendMail(settings, {"support@localhost", "S", "B", {}});
    EXPECT_FALSE(result.sent);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(result.error.find(settings.password), std::string::npos);
    EXPECT_EQ(c.server->Messages().size(), before);
  }
}

TEST_F(SmtpClientTest, AnAsyncSendReportsOnAWorkerThread) {
  std::thread::id reported;
  SmtpResult got;
  SendMailAsync(Settings(*server, trusted), {"support@localhost", "Async", "B", {}}, [&](const SmtpResult& r) {
    reported = std::this_thread::get_id();
    got = r;
  });
  // The lambda writes to locals by reference; waiting until it has returned keeps them alive and
  // orders those writes before the reads below.
  WaitForPendingSends();
  EXPECT_TRUE(got.sent) << got.error;
  EXPECT_TRUE(reported != std::this_thread::get_id());
}

}  // namespace
}  // namespace host::net
