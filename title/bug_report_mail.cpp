/*
 * Packs the tester log, mails it with settings read from the data directory and writes the outcome
 * back into that log. A request passes the pacing check, compression, the settings and the mail
 * client in that order, and the first failure ends it with a logged reason. Results come back on
 * another thread and wait in a locked queue until the main thread takes them. The queue is static,
 * so it outlives any one service object.
 */
#include "title/bug_report_mail.h"

#include <pugixml.hpp>

#include <system_error>
#include <utility>
#include <vector>

#include "host/core/locked_queue.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/net/gzip_file.h"
#include "host/text/number_format.h"
#include "host/text/number_parse.h"
#include "match3/ui/debug_panel.h"
#include "match3/ui/simple_email_sender.h"
#include "title/zqk_service.h"

namespace Qv {

namespace nf = host::text;

std::optional<BugReportMailSettings> BugReportMailSettings::Read(std::string& reason) {
  return Read(host::Paths::DataDir() / kFileName, reason);
}

std::optional<BugReportMailSettings> BugReportMailSettings::Read(const std::filesystem::path& file,
                                                                 std::string& reason) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The status is that of the path itself, not of a link's target, so a symbolic link is turned
  // down below even when it points to a plain file.
  const fs::file_status status = fs::symlink_status(file, ec);
  if (ec || !fs::exists(status)) {
    reason = "no mail settings at " + file.string();
    return std::nullopt;
  }
  if (!fs::is_regular_file(status)) {
    reason = "the mail settings are not a plain file: " + file.string();
    return std::nullopt;
  }
  // One permission bit for group or others is enough to refuse: modes 0600 and 0400 pass, 0640 and
  // 0601 do not.
  if ((status.permissions() & (fs::perms::group_all | fs::perms::others_all)) != fs::perms::none) {
    reason = "the mail settings may be read by others than their owner: " + file.string();
    return std::nullopt;
  }
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
  const pugi::xml_node root = doc.child("bugReportMail");
  if (!parsed || !root) {
    reason = "the mail settings are damaged: " + file.string();
    return std::nullopt;
  }
  BugReportMailSettings settings;
  settings.host = root.attribute("host").as_string();
  settings.account = root.attribute("account").as_string();
  settings.password = root.attribute("password").as_string();
  settings.recipient = root.attribute("recipient").as_string();
  settings.caFile = root.attribute("caFile").as_string();
  // A missing port attribute keeps the default 587, while one that is present must parse and lie
  // in 1 to 65535; 0 or 70000 refuses the whole file.
  if (pugi::xml_attribute port = root.attribute("port")) {
    if (!host::text::TryParseInt(port.value(), settings.port) || settings.port <= 0 || settings.port > 65535) {
      reason = "the mail settings have no valid port: " + file.string();
      return std::nullopt;
    }
  }
  // Password and CA file may stay empty; only these three are required.
  if (settings.host.empty() || settings.recipient.empty() || settings.account.empty()) {
    reason = "the mail settings lack the host, the account or the recipient: " + file.string();
    return std::nullopt;
  }
  return settings;
}

namespace {

struct SendResult {
  bool cancelled = false;
  std::optional<std::string> error;
};

// Completions arrive on the mail client's thread; the tester log is only
// touched on the main thread, which empties this each frame.
host::LockedQueue<SendResult>& Completed() {
  static host::LockedQueue<SendResult> completed;
  return completed;
}

constexpr const char* kNotSent = "Bug report email not sent: ";

// " user:" and eight hex digits of the stored code's hash: enough to tell
// testers apart, nothing that gives the code away.
std::string UserTag(const std::string& stored) {
  // The hash is what follows the first '$': "salt$0123456789" gives " user:01234567". Text without
  // a '$', or with fewer than eight characters after it, gives no tag.
  const std::size_t split = stored.find('$');
  if (split == std::string::npos || stored.size() < split + 1 + 8) return {};
  return " user:" + stored.substr(split + 1, 8);
}

void SetSendButtonUsable(bool usable) {
  if (DebugPanel* panel = DebugPanel::main())
    if (host::ui::Button* button = panel->sendLogButton.get()) button->interactable = usable;
}

}  // namespace

void ZQKService::xTestSendLog(bool isForced) {
  // Buffered lines must be in the file before it is checked and compressed, or the mail would lack
  // the latest ones.
  xTestLogFlush();
  std::error_code ec;
  if (!xIsTestLogOn || xTestLogFile.empty() || !std::filesystem::is_regular_file(xTestLogFile, ec)) return;
  if (!isForced && xTestLogSendingTimer > 0.0f) return;
  // Forced sends restart the period too, and so do attempts that fail further down.
  xTestLogSendingTimer = xTestLogSendingTime;
  SetSendButtonUsable(false);

  // The file stays closed to the log while it is compressed.
  const std::filesystem::path zip = xTestLogFile.string() + ".zip";
  std::string failure;
  xIsTestLogOn = false;
  const bool packed = host::net::GzipFile(xTestLogFile, zip, failure);
  // Back on before the failure below is written to the same log.
  xIsTestLogOn = true;

  std::optional<BugReportMailSettings> settings;
  // Settings are read only after packing has worked, so `failure` holds the reason of the step
  // that failed.
  if (packed) settings = BugReportMailSettings::Read(failure);
  if (!packed || !settings) {
    host::Log::Warning("ZQKService: xTestSendLog: " + failure);
    xTest(kNotSent + failure);
  } else {
    SimpleEmailSender::emailSettings = {settings->host, settings->port, settings->account, settings->password,
                                        settings->caFile};
    std::string subject = "LOG " + host::Application::ProductName() + " v" + host::Application::Version();
    subject += UserTag(host::Prefs::GetString(xTesterPrefsID));
    if (xTesterCurrentSessionID >= 0) subject += " ses:" + nf::ToString(xTesterCurrentSessionID);
    SimpleEmailSender::Send(settings->recipient, subject, "See attached", zip.string(), &SendCompletedCallback);
    // The password stays with the send under way only.
    SimpleEmailSender::emailSettings.UserPass.clear();
  }

  // Reached after a failure as well: the button stays unusable and the panel's lock handlers run
  // either way.
  if (DebugPanel* panel = DebugPanel::main()) {
    SetSendButtonUsable(false);
    if (host::ui::Button* lock = panel->lockButton.get()) lock->onClick.Raise();
  }
}

// Only copies the result into the queue, since it runs off the main thread.
void ZQKService::SendCompletedCallback(const std::string&, const SimpleEmailSender::AsyncCompletedEventArgs& e) {
  Completed().Push({e.Cancelled, e.Error});
}

void ZQKService::xTestSendLogCompletions() {
  for (const SendResult& result : Completed().TakeAll()) {
    // An error outranks the cancelled flag; a cancelled send without an error writes nothing.
    if (result.error)
      xTest(kNotSent + *result.error);
    else if (!result.cancelled)
      xTest("Bug report email successfully sent.");
  }
}

// Without this, results of earlier sends would still be queued for the next call that writes
// completions.
void ZQKService::xTestSendLogForgetCompletions() { Completed().Clear(); }

}  // namespace Qv
