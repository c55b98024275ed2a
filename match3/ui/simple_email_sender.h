#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Sends one mail, optionally with one attached file, through an SMTP server
// with a user account, in the background: the completion reports success or
// the error. The connection always switches to TLS and checks the server's
// certificate.
class SimpleEmailSender {
 public:
  struct EmailSettings {
    std::string STMPClient;  // server host
    std::int32_t SMTPPort = 0;
    std::string UserName;  // also the sender address
    std::string UserPass;
    // Certificates to trust instead of the system's; empty: the system's.
    std::filesystem::path CAFile;
  };

  struct AsyncCompletedEventArgs {
    std::optional<std::string> Error;
    // Set with an error: the mail never reached the server.
    bool Cancelled = false;
    std::string UserState;
  };
  using Callback = std::function<void(const std::string& sender, const AsyncCompletedEventArgs& e)>;

  // Read when Send is called.
  static EmailSettings emailSettings;

  // Starts the send and returns at once. The callback is called exactly
  // once: on a worker thread when the attempt ends, or at once on the
  // calling thread when the send cannot start (with Cancelled set).
  static void Send(const std::string& to, const std::string& subject, const std::string& body,
                   const std::string& attachFile, Callback callback);
};
