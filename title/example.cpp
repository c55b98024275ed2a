/*
 * Fills a mail form from stored inputs, stores them again at quit, and hands one mail to
 * SimpleEmailSender on request. A send ends in Complete, directly for a bad port or else through
 * the sender's callback, which may run on another thread. Complete therefore only logs and sets
 * atomic flags, and Update shows the result on a later frame.
 */
#include "title/example.h"

#include <cstdint>
#include <string_view>
#include <utility>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/data/protected_storage.h"
#include "host/text/number_parse.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"

namespace Qv {

namespace {

// For " 58\t" the first kept index is 1 and the last 2, so 2 characters remain. Text of blanks
// alone returns early, so the second search always finds something.
std::string Trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string TextOf(const host::Ref<host::ui::InputField>& input) {
  const host::ui::InputField* field = input.get();
  return field != nullptr ? field->text() : std::string();
}

}  // namespace

void Example::Start() { RestoreInputs(); }

void Example::RestoreInputs() {
  const std::pair<host::Ref<host::ui::InputField>*, const char*> plain[] = {
      {&SMTPClient, "SMTPClient"}, {&SMTPPort, "SMTPPort"}, {&UserName, "UserName"}, {&To, "To"},
      {&Subject, "Subject"},       {&Body, "Body"},         {&AttachFile, "AttachFile"}};
  for (const auto& [input, key] : plain)
    if (host::ui::InputField* field = input->get()) field->SetText(host::Prefs::GetString(key));
  if (host::ui::InputField* field = UserPass.get()) field->SetText(host::ProtectedStorage::Get(UserPassKey));
}

void Example::StoreInputs() {
  // The keys must match those in RestoreInputs, or an input comes back empty. Texts are stored
  // untrimmed, exactly as typed.
  const std::pair<host::Ref<host::ui::InputField>*, const char*> plain[] = {
      {&SMTPClient, "SMTPClient"}, {&SMTPPort, "SMTPPort"}, {&UserName, "UserName"}, {&To, "To"},
      {&Subject, "Subject"},       {&Body, "Body"},         {&AttachFile, "AttachFile"}};
  for (const auto& [input, key] : plain) host::Prefs::SetString(key, TextOf(*input));
  host::ProtectedStorage::Set(UserPassKey, TextOf(UserPass));
  host::Prefs::Save();
}

void Example::OnApplicationQuit() { StoreInputs(); }

void Example::sendEmail() {
  const std::string port = Trimmed(TextOf(SMTPPort));
  std::int32_t portNumber = 0;
  // An unreadable port returns before the shared settings are touched, and reports through the
  // same completion as a real send.
  if (!host::text::TryParseInt(port, portNumber)) {
    SimpleEmailSender::AsyncCompletedEventArgs e;
    e.Error = "the port \"" + port + "\" is not a whole number";
    e.Cancelled = true;
    SendCompletedCallback("", e);
    return;
  }
  // The certificates to trust stay as the sender has them.
  SimpleEmailSender::EmailSettings& settings = SimpleEmailSender::emailSettings;
  settings.STMPClient = Trimmed(TextOf(SMTPClient));
  settings.SMTPPort = portNumber;
  settings.UserName = Trimmed(TextOf(UserName));
  settings.UserPass = Trimmed(TextOf(UserPass));
  // The completion holds the flags, not the form: it may end after the form.
  std::shared_ptr<Flags> flags = flags_;
  SimpleEmailSender::Send(TextOf(To), TextOf(Subject), TextOf(Body), TextOf(AttachFile),
                          [flags](const std::string&, const SimpleEmailSender::AsyncCompletedEventArgs& e) {
                            Complete(*flags, e);
                          });
  // The password stays with the send under way only.
  settings.UserPass.clear();
}

void Example::SendCompletedCallback(const std::string&, const SimpleEmailSender::AsyncCompletedEventArgs& e) {
  Complete(*flags_, e);
}

void Example::Complete(Flags& flags, const SimpleEmailSender::AsyncCompletedEventArgs& e) {
  if (e.Cancelled || e.Error) {
    host::Log::Info("Email not sent: " + e.Error.value_or(std::string()));
    flags.resultEmailSucess = false;
  } else {
    host::Log::Info("Email successfully sent.");
    flags.resultEmailSucess = true;
  }
  // Set last, so that a reader who sees the trigger also sees the result belonging to it.
  flags.triggerResultEmail = true;
}

// The result reaches the form's label on the main thread.
void Example::Update() {
  // The exchange takes the trigger in one step, so a result is shown once and a completion
  // arriving meanwhile is kept for the next frame.
  if (!flags_->triggerResultEmail.exchange(false)) return;
  if (host::ui::Text* label = resultText.get())
    label->text = flags_->resultEmailSucess ? "Email successfully sent." : "Email not sent.";
}

}  // namespace Qv
