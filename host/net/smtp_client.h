#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace host::net {

// Where and as whom mail is sent. The connection always upgrades to TLS
// (STARTTLS) and checks the server's certificate and host name against the
// system's trusted certificates, or only against caFile when one is named.
struct SmtpSettings {
  std::string host;
  int port = 587;
  std::string user;      // also the sender address
  std::string password;  // never written anywhere
  std::filesystem::path caFile;
};

struct SmtpMessage {
  std::string to;
  std::string subject;
  std::string body;  // plain text
  // Attached when set and the file exists; else the mail goes without.
  std::filesystem::path attachment;
};

struct SmtpResult {
  bool sent = false;
  std::string error;  // why not, when not sent
};

// Sends at once on the calling thread; blocks until the server answered.
SmtpResult SendMail(const SmtpSettings& settings, const SmtpMessage& message);

// Sends on a worker thread and calls `done` there when the attempt ends.
// The settings and message are copied first, so later changes do not
// reach a send under way.
void SendMailAsync(SmtpSettings settings, SmtpMessage message, std::function<void(const SmtpResult&)> done);

// Waits until every send started with SendMailAsync has ended (the app at
// exit, tests).
void WaitForPendingSends();

}  // namespace host::net
