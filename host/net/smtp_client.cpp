#include "host/net/smtp_client.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "host/text/number_format.h"

namespace host::net {
namespace {

struct Pending {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
};

Pending& Sends() {
  static Pending pending;
  return pending;
}

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header values come from callers: a line break would start a header of
// its own (or the body), so breaks become spaces.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

struct Handles {
  CURL* curl = nullptr;
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  ~Handles() {
    if (mime) curl_mime_free(mime);
    if (headers) curl_slist_free_all(headers);
    if (recipients) curl_slist_free_all(recipients);
    if (curl) curl_easy_cleanup(curl);
  }
};

}  // namespace

SmtpResult SendMail(const SmtpSettings& settings, const SmtpMessage& message) {
  if (settings.host.empty()) return {false, "no SMTP server host is set"};
  if (settings.port <= 0 || settings.port > 65535) return {false, "the SMTP port is not valid"};
  if (message.to.empty()) return {false, "no recipient is set"};
  GlobalInit();
  Handles h;
  h.curl = curl_easy_init();
  if (!h.curl) return {false, "the mail client cannot be created"};
  char errorText[CURL_ERROR_SIZE] = {0};
  const std::string url = "smtp://" + settings.host + ":" + host::text::ToString(settings.port);
  const std::string from = "<" + OneLine(settings.user) + ">";
  const std::string to = "<" + OneLine(message.to) + ">";
  curl_easy_setopt(h.curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h.curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "smtp");
  curl_easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, 20L);
  curl_easy_setopt(h.curl, CURLOPT_TIMEOUT, 120L);
  // No mail ever goes over a connection that did not switch to TLS.
  curl_easy_setopt(h.curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h.curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caFile = settings.caFile.string();
  if (!caFile.empty()) curl_easy_setopt(h.curl, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(h.curl, CURLOPT_USERNAME, settings.user.c_str());
  curl_easy_setopt(h.curl, CURLOPT_PASSWORD, settings.password.c_str());
  curl_easy_setopt(h.curl, CURLOPT_MAIL_FROM, from.c_str());
  h.recipients = curl_slist_append(h.recipients, to.c_str());
  curl_easy_setopt(h.curl, CURLOPT_MAIL_RCPT, h.recipients);

  const std::string fromHeader = "From: " + OneLine(settings.user);
  const std::string toHeader = "To: " + OneLine(message.to);
  const std::string subjectHeader = "Subject: " + OneLine(message.subject);
  h.headers = curl_slist_append(h.headers, fromHeader.c_str());
  h.headers = curl_slist_append(h.headers, toHeader.c_str());
  h.headers = curl_slist_append(h.headers, subjectHeader.c_str());
  curl_easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);

  h.mime = curl_mime_init(h.curl);
  curl_mimepart* text = curl_mime_addpart(h.mime);
  curl_mime_data(text, message.body.c_str(), CURL_ZERO_TERMINATED);
  curl_mime_type(text, "text/plain; charset=utf-8");
  std::error_code ec;
  if (!message.attachment.empty() && std::filesystem::is_regular_file(message.attachment, ec)) {
    curl_mimepart* file = curl_mime_addpart(h.mime);
    const std::string path = message.attachment.string();
    if (curl_mime_filedata(file, path.c_str()) == CURLE_OK) {
      curl_mime_type(file, "application/octet-stream");
      curl_mime_encoder(file, "base64");
    }
  }
  curl_easy_setopt(h.curl, CURLOPT_MIMEPOST, h.mime);

  const CURLcode code = curl_easy_perform(h.curl);
  if (code == CURLE_OK) return {true, {}};
  std::string error = errorText[0] ? errorText : curl_easy_strerror(code);
  while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
  return {false, error};
}

void SendMailAsync(SmtpSettings settings, SmtpMessage message, std::function<void(const SmtpResult&)> done) {
  Pending& pending = Sends();
  {
    std::lock_guard lock(pending.mutex);
    ++pending.running;
  }
  std::thread([settings = std::move(settings), message = std::move(message), done = std::move(done)] {
    const SmtpResult result = SendMail(settings, message);
    if (done) done(result);
    Pending& p = Sends();
    std::lock_guard lock(p.mutex);
    --p.running;
    p.idle.notify_all();
  }).detach();
}

void WaitForPendingSends() {
  Pending& pending = Sends();
  std::unique_lock lock(pending.mutex);
  pending.idle.wait(lock, [&] { return pending.running == 0; });
}

}  // namespace host::net
