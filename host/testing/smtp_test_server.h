#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "host/testing/temp_dir.h"

namespace host::testing {

// A self-signed certificate for "localhost" made with openssl.
struct TestCertificate {
  std::filesystem::path cert;
  std::filesystem::path key;
};
// False (with the reason in error) when openssl fails.
bool MakeTestCertificate(const std::filesystem::path& dir, const std::string& name, TestCertificate& out,
                         std::string& error);

// The local SMTP server of the mail tests (smtp_test_server.py under
// python3-aiosmtpd) on a free loopback port; stopped when the object dies.
class SmtpTestServer {
 public:
  struct Options {
    std::filesystem::path script;  // smtp_test_server.py
    TestCertificate certificate;   // unused when plain
    bool plain = false;            // no STARTTLS offered
    std::string user = "tester@localhost";
    std::string password = "pw-Secret-123";
  };
  explicit SmtpTestServer(Options options);
  ~SmtpTestServer();
  SmtpTestServer(const SmtpTestServer&) = delete;
  SmtpTestServer& operator=(const SmtpTestServer&) = delete;

  bool Running() const { return port_ > 0; }
  const std::string& Error() const { return error_; }
  int Port() const { return port_; }
  const Options& Settings() const { return options_; }

  struct Received {
    std::string from;     // envelope sender
    std::string content;  // the whole message as it arrived
  };
  // The messages saved so far, in arrival order.
  std::vector<Received> Messages() const;

 private:
  Options options_;
  TempDir dir_;
  int pid_ = -1;
  int port_ = 0;
  std::string error_;
};

// A local server (script: smtp_test_server.py) with a certificate made for
// it, kept for a whole test suite: Start in SetUpTestSuite, Stop in
// TearDownTestSuite. The sender trusts it by naming the certificate as its
// CA file.
class SuiteSmtpServer {
 public:
  // False (with the reason in error) when no certificate could be made.
  static bool Start(const std::filesystem::path& script, std::string& error);
  static void Stop();
  static SmtpTestServer& Server() { return *server_; }
  static const TestCertificate& Certificate() { return certificate_; }

 private:
  static inline TempDir* certificates_ = nullptr;
  static inline TestCertificate certificate_;
  static inline SmtpTestServer* server_ = nullptr;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);

// The bytes of a base64 text (line breaks skipped).
std::string DecodeBase64(std::string_view text);
// The decompressed bytes of a gzip stream; empty on a damaged one.
std::string Gunzip(std::string_view bytes);

}  // namespace host::testing
