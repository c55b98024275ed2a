/*
 * Checks the settings and the recipient, then hands the mail to a background sender and passes its
 * result on to the callback. A check that fails throws, and the catch in the same method logs a
 * warning and reports the error as cancelled.
 */
#include "match3/ui/simple_email_sender.h"

#include <stdexcept>
#include <utility>

#include "host/core/log.h"
#include "host/net/smtp_client.h"

SimpleEmailSender::EmailSettings SimpleEmailSender::emailSettings;

void SimpleEmailSender::Send(const std::string& to, const std::string& subject, const std::string& body,
                             const std::string& attachFile, Callback callback) {
  try {
    // One copy serves both the checks and the mail, so a later change of emailSettings does not
    // touch this send.
    const EmailSettings settings = emailSettings;
    if (settings.STMPClient.empty()) throw std::invalid_argument("no SMTP server host is set");
    // Port 0, the default of an unset EmailSettings, fails here; 1 to 65535 pass.
    if (settings.SMTPPort <= 0 || settings.SMTPPort > 65535) throw std::invalid_argument("the SMTP port is not valid");
    if (to.empty()) throw std::invalid_argument("no recipient is set");
    host::net::SmtpSettings smtp{settings.STMPClient, settings.SMTPPort, settings.UserName, settings.UserPass,
                                 settings.CAFile};
    host::net::SmtpMessage message{to, subject, body, attachFile};
    // The callback is captured by value because the lambda can run after Send has returned.
    host::net::SendMailAsync(std::move(smtp), std::move(message), [callback](const host::net::SmtpResult& result) {
      AsyncCompletedEventArgs e;
      if (!result.sent) e.Error = result.error;
      if (callback) callback("SimpleEmailSender", e);
    });
    host::Log::Info("SimpleEmail: Sending Email.");
  } catch (const std::exception& error) {
    host::Log::Warning(std::string("SimpleEmail: ") + error.what());
    AsyncCompletedEventArgs e;
    e.Error = error.what();
    e.Cancelled = true;
    if (callback) callback("", e);
  }
}
