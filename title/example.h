#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "host/core/component.h"
#include "host/core/ref.h"
#include "match3/ui/simple_email_sender.h"

namespace host::ui {
class InputField;
class Text;
}  // namespace host::ui

namespace Qv {

// A form for trying the mail sender by hand: the SMTP server, port, account
// and password, the recipient, subject, body and a file to attach, and a
// send action for a button. The inputs are restored when it first starts
// and stored when the application quits, each under its own name; the
// password goes to the protected storage and never to the plain store.
//
// It mails any file the game can read to any address typed in, so it is a
// tester's tool: it shows and sends only in debug mode or while the tester
// log is on.
class Example : public host::Component {
 public:
  static constexpr const char* UserPassKey = "UserPass";

  host::Ref<host::ui::Text> resultText;
  host::Ref<host::ui::InputField> SMTPClient;
  host::Ref<host::ui::InputField> SMTPPort;
  host::Ref<host::ui::InputField> UserName;
  host::Ref<host::ui::InputField> UserPass;
  host::Ref<host::ui::InputField> To;
  host::Ref<host::ui::InputField> Subject;
  host::Ref<host::ui::InputField> Body;
  host::Ref<host::ui::InputField> AttachFile;

  // Set by the completion, which may run on another thread.
  bool triggerResultEmail() const { return flags_->triggerResultEmail; }
  bool resultEmailSucess() const { return flags_->resultEmailSucess; }

  void sendEmail();
  // The completion of a send; it only sets the two flags and logs.
  void SendCompletedCallback(const std::string& sender, const SimpleEmailSender::AsyncCompletedEventArgs& e);

  void Start() override;
  void Update() override;
  void OnApplicationQuit() override;

 private:
  struct Flags {
    std::atomic<bool> triggerResultEmail = false;
    std::atomic<bool> resultEmailSucess = false;
  };
  static void Complete(Flags& flags, const SimpleEmailSender::AsyncCompletedEventArgs& e);
  void RestoreInputs();
  void StoreInputs();

  // Shared with a send under way, which may end after the form is gone.
  std::shared_ptr<Flags> flags_ = std::make_shared<Flags>();
};

}  // namespace Qv
