/*
 * Sends one mail per call through libcurl, whose functions are looked up at run time. SendMail
 * checks the settings, loads the library through Api, builds envelope, headers and body, and
 * performs the transfer on the calling thread; Handles frees the curl objects on each way out.
 * SendMailAsync runs SendMail on a detached thread, and the counter in Sends lets
 * WaitForPendingSends block until such threads have finished their callbacks.
 */
#include "host/net/smtp_client.h"

#include <curl/curl.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "host/core/shared_library.h"
#include "host/text/number_format.h"

namespace host::net {
namespace {

// running counts asynchronous sends whose callback has not returned; it is read and changed under
// mutex, and idle wakes waiters to test it again.
struct Pending {
  std::mutex mutex;
  std::condition_variable idle;
  int running = 0;
};

Pending& Sends() {
  static Pending pending;
  return pending;
}

// libcurl, opened at the first mail and set up once.
struct Curl {
  decltype(&::curl_global_init) global_init = nullptr;
  decltype(&::curl_easy_init) easy_init = nullptr;
  decltype(&::curl_easy_setopt) easy_setopt = nullptr;
  decltype(&::curl_easy_perform) easy_perform = nullptr;
  decltype(&::curl_easy_strerror) easy_strerror = nullptr;
  decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&::curl_slist_append) slist_append = nullptr;
  decltype(&::curl_slist_free_all) slist_free_all = nullptr;
  decltype(&::curl_mime_init) mime_init = nullptr;
  decltype(&::curl_mime_addpart) mime_addpart = nullptr;
  decltype(&::curl_mime_data) mime_data = nullptr;
  decltype(&::curl_mime_type) mime_type = nullptr;
  decltype(&::curl_mime_filedata) mime_filedata = nullptr;
  decltype(&::curl_mime_encoder) mime_encoder = nullptr;
  decltype(&::curl_mime_free) mime_free = nullptr;
  std::string error;
};

// The first call fills the table; C++ runs a function static's initialiser once, and other threads
// calling meanwhile wait for it. The library object is static too, since the pointers must not
// outlive it.
const Curl& Api() {
  static const Curl api = [] {
    static SharedLibrary library("libcurl.so.4");
    Curl c;
    library.Bind(c.global_init, "curl_global_init");
    library.Bind(c.easy_init, "curl_easy_init");
    library.Bind(c.easy_setopt, "curl_easy_setopt");
    library.Bind(c.easy_perform, "curl_easy_perform");
    library.Bind(c.easy_strerror, "curl_easy_strerror");
    library.Bind(c.easy_cleanup, "curl_easy_cleanup");
    library.Bind(c.slist_append, "curl_slist_append");
    library.Bind(c.slist_free_all, "curl_slist_free_all");
    library.Bind(c.mime_init, "curl_mime_init");
    library.Bind(c.mime_addpart, "curl_mime_addpart");
    library.Bind(c.mime_data, "curl_mime_data");
    library.Bind(c.mime_type, "curl_mime_type");
    library.Bind(c.mime_filedata, "curl_mime_filedata");
    library.Bind(c.mime_encoder, "curl_mime_encoder");
    library.Bind(c.mime_free, "curl_mime_free");
    c.error = library.error();
    // Called when no error was recorded, since the pointer may otherwise be null; SendMail tests
    // the same text before it uses the table.
    if (c.error.empty()) c.global_init(CURL_GLOBAL_DEFAULT);
    return c;
  }();
  return api;
}

// Header values come from callers: a line break would start a header of
// its own (or the body), so breaks become spaces.
std::string OneLine(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

// libcurl keeps pointers to the lists and the mime tree rather than copies, so they must live
// until easy_perform has returned. The null tests let an early return free just what was created.
struct Handles {
  CURL* curl = nullptr;
  curl_slist* recipients = nullptr;
  curl_slist* headers = nullptr;
  curl_mime* mime = nullptr;
  ~Handles() {
    if (mime) Api().mime_free(mime);
    if (headers) Api().slist_free_all(headers);
    if (recipients) Api().slist_free_all(recipients);
    if (curl) Api().easy_cleanup(curl);
  }
};

}  // namespace

SmtpResult SendMail(const SmtpSettings& settings, const SmtpMessage& message) {
  if (settings.host.empty()) return {false, "no SMTP server host is set"};
  if (settings.port <= 0 || settings.port > 65535) return {false, "the SMTP port is not valid"};
  if (message.to.empty()) return {false, "no recipient is set"};
  if (const Curl& api = Api(); !api.error.empty()) return {false, "the mail client cannot be loaded: " + api.error};
  Handles h;
  h.curl = Api().easy_init();
  if (!h.curl) return {false, "the mail client cannot be created"};
  // Starts empty, so a first character of 0 after a failure means curl wrote no detail and the
  // generic text for the code is used.
  char errorText[CURL_ERROR_SIZE] = {0};
  const std::string url = "smtp://" + settings.host + ":" + host::text::ToString(settings.port);
  const std::string from = "<" + OneLine(settings.user) + ">";
  const std::string to = "<" + OneLine(message.to) + ">";
  Api().easy_setopt(h.curl, CURLOPT_ERRORBUFFER, errorText);
  Api().easy_setopt(h.curl, CURLOPT_URL, url.c_str());
  Api().easy_setopt(h.curl, CURLOPT_PROTOCOLS_STR, "smtp");
  // SendMail may run on worker threads, where libcurl must not use signals for its timeouts.
  Api().easy_setopt(h.curl, CURLOPT_NOSIGNAL, 1L);
  Api().easy_setopt(h.curl, CURLOPT_CONNECTTIMEOUT, 20L);
  Api().easy_setopt(h.curl, CURLOPT_TIMEOUT, 120L);
  // No mail ever goes over a connection that did not switch to TLS.
  Api().easy_setopt(h.curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  Api().easy_setopt(h.curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 asks for the certificate to match the host name; the peer check above covers the chain of
  // trust.
  Api().easy_setopt(h.curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string caFile = settings.caFile.string();
  if (!caFile.empty()) Api().easy_setopt(h.curl, CURLOPT_CAINFO, caFile.c_str());
  Api().easy_setopt(h.curl, CURLOPT_USERNAME, settings.user.c_str());
  Api().easy_setopt(h.curl, CURLOPT_PASSWORD, settings.password.c_str());
  Api().easy_setopt(h.curl, CURLOPT_MAIL_FROM, from.c_str());
  h.recipients = Api().slist_append(h.recipients, to.c_str());
  Api().easy_setopt(h.curl, CURLOPT_MAIL_RCPT, h.recipients);

  const std::string fromHeader = "From: " + OneLine(settings.user);
  const std::string toHeader = "To: " + OneLine(message.to);
  const std::string subjectHeader = "Subject: " + OneLine(message.subject);
  h.headers = Api().slist_append(h.headers, fromHeader.c_str());
  h.headers = Api().slist_append(h.headers, toHeader.c_str());
  h.headers = Api().slist_append(h.headers, subjectHeader.c_str());
  Api().easy_setopt(h.curl, CURLOPT_HTTPHEADER, h.headers);

  h.mime = Api().mime_init(h.curl);
  curl_mimepart* text = Api().mime_addpart(h.mime);
  Api().mime_data(text, message.body.c_str(), CURL_ZERO_TERMINATED);
  Api().mime_type(text, "text/plain; charset=utf-8");
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing, and the mail
  // then goes out without a file.
  if (!message.attachment.empty() && std::filesystem::is_regular_file(message.attachment, ec)) {
    curl_mimepart* file = Api().mime_addpart(h.mime);
    const std::string path = message.attachment.string();
    // Also sets the part's file name to the last component of the path. The bytes are read during
    // easy_perform, so the file must remain until then.
    if (Api().mime_filedata(file, path.c_str()) == CURLE_OK) {
      Api().mime_type(file, "application/octet-stream");
      Api().mime_encoder(file, "base64");
    }
  }
  Api().easy_setopt(h.curl, CURLOPT_MIMEPOST, h.mime);

  const CURLcode code = Api().easy_perform(h.curl);
  if (code == CURLE_OK) return {true, {}};
  std::string error = errorText[0] ? errorText : Api().easy_strerror(code);
  while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
  return {false, error};
}

void SendMailAsync(SmtpSettings settings, SmtpMessage message, std::function<void(const SmtpResult&)> done) {
  Pending& pending = Sends();
  {
    std::lock_guard lock(pending.mutex);
    // Counted before the thread exists: if the worker did it, a wait right after this call could
    // see 0 and return early.
    ++pending.running;
  }
  std::thread([settings = std::move(settings), message = std::move(message), done = std::move(done)] {
    const SmtpResult result = SendMail(settings, message);
    // Runs before the count drops, so a finished wait means the callback has returned. A callback
    // that itself waits for pending sends would wait for its own count.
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
  // The predicate is tested before sleeping, so with nothing pending this returns at once.
  pending.idle.wait(lock, [&] { return pending.running == 0; });
}

}  // namespace host::net
