/*
 * Runs a real SMTP server as a child process for tests and reads back the mail it stored, with
 * helpers to decode what the mail holds. The constructor starts the Python script and the two
 * sides talk through files in a temporary directory: the script writes its port to one, its mail
 * to numbered others, and its error output to a log. Running() turns true once the port has been
 * read, and otherwise Error() tells why. SuiteSmtpServer keeps one certificate and one server for
 * a whole suite.
 */
#include "host/testing/smtp_test_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/testing/child_process.h"

extern char** environ;

namespace host::testing {
namespace {

constexpr const char* kPython = "/usr/bin/python3";

// A file that cannot be opened yields an empty string, the same as an empty file.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool MakeTestCertificate(const std::filesystem::path& dir, const std::string& name, TestCertificate& out,
                         std::string& error) {
  out.cert = dir / (name + ".crt");
  out.key = dir / (name + ".key");
  ProcessResult result = RunProcess({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                     "-subj", "/CN=localhost", "-addext",
                                     "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout", out.key.string(),
                                     "-out", out.cert.string()});
  if (!result.started || result.exitCode != 0) {
    error = "openssl: " + result.error + result.err;
    return false;
  }
  return true;
}

SmtpTestServer::SmtpTestServer(Options options) : options_(std::move(options)) {
  const std::filesystem::path portFile = dir_.Path() / "port";
  const std::filesystem::path mailDir = dir_.Path() / "mail";
  std::filesystem::create_directories(mailDir);
  // The system's interpreter: the one the Debian package installs
  // aiosmtpd for, whatever other python3 comes first on PATH.
  std::vector<std::string> args = {kPython,          options_.script.string(), "--dir",        mailDir.string(),
                                   "--port-file",      portFile.string(),        "--user",       options_.user,
                                   "--password",       options_.password};
  if (options_.plain) {
    args.push_back("--plain");
  } else {
    args.insert(args.end(), {"--cert", options_.certificate.cert.string(), "--key", options_.certificate.key.string()});
  }
  // These pointers lead into the strings of args, so args must be complete by now: another
  // push_back could move the strings and leave the pointers dangling.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The server's own reports (a refused handshake is a traceback) go to a
  // file beside its mail, not into the test output.
  const std::string serverLog = (dir_.Path() / "server.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, serverLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error_ = "python3 cannot be started";
    return;
  }
  pid_ = pid;
  // At most 300 rounds of 50 ms, about 15 seconds. Each round first looks for an early exit, so a
  // missing module is reported at once instead of after the full wait.
  for (int i = 0; i < 300 && port_ == 0; ++i) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has already reaped the child, and its number may be reused. Clearing pid_ keeps
      // the destructor from signalling a stranger.
      pid_ = -1;
      error_ = "the SMTP test server ended at start (is python3-aiosmtpd installed?): " + ReadFile(serverLog);
      return;
    }
    if (std::filesystem::exists(portFile)) port_ = std::stoi(ReadFile(portFile));
    else std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (port_ == 0) error_ = "the SMTP test server did not start in time";
}

SmtpTestServer::~SmtpTestServer() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // The server gets about 5 seconds (100 times 50 ms) to end by itself. SIGKILL cannot be ignored,
  // so the last waitpid may block without a time limit.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
}

std::vector<SmtpTestServer::Received> SmtpTestServer::Messages() const {
  std::vector<Received> out;
  const std::filesystem::path mailDir = dir_.Path() / "mail";
  // Message files are numbered from 1 without gaps, so the first missing number ends the list.
  for (int n = 1;; ++n) {
    const std::filesystem::path eml = mailDir / (std::to_string(n) + ".eml");
    if (!std::filesystem::exists(eml)) break;
    out.push_back({ReadFile(mailDir / (std::to_string(n) + ".from")), ReadFile(eml)});
  }
  return out;
}

// Collects 6 bits per character and emits a byte whenever 8 are there. "TWE=" gives 6 bits, then
// 12 (emits "M", 4 left), then 10 (emits "a", 2 left); "=" has no value and is skipped, and the
// leftover bits are dropped.
std::string DecodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  int bits = 0;
  unsigned buffer = 0;
  for (char c : text) {
    const int v = value(c);
    if (v < 0) continue;
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  return out;
}

std::string Gunzip(std::string_view bytes) {
  z_stream stream{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char chunk[16384];
  int code = Z_OK;
  // Input that stops early makes inflate return Z_BUF_ERROR once it can get no further, which ends
  // the loop. Only Z_STREAM_END counts as success, so partial output is thrown away.
  while (code == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    code = inflate(&stream, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - stream.avail_out);
  }
  inflateEnd(&stream);
  return code == Z_STREAM_END ? out : std::string{};
}

bool SuiteSmtpServer::Start(const std::filesystem::path& script, std::string& error) {
  certificates_ = new TempDir();
  if (!MakeTestCertificate(certificates_->Path(), "server", certificate_, error)) return false;
  // The certificate must exist by now, as its paths go into the server's options. Starting may
  // still fail while this returns true; Server().Error() then holds the reason.
  server_ = new SmtpTestServer({script, certificate_});
  return true;
}

// The server goes first because its certificate files lie in the other directory. Null pointers
// make a second call, or one after a failed Start, harmless.
void SuiteSmtpServer::Stop() {
  delete server_;
  server_ = nullptr;
  delete certificates_;
  certificates_ = nullptr;
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace host::testing
