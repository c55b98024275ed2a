/*
 * Drives the mail form against a local SMTP server and checks the received mail, the flags and
 * label, the stored inputs and the log. One server serves the whole suite, so each test counts
 * only the messages that came after its own start. Sends finish on a worker: a test waits for them
 * before asking the server, and steps a frame before reading the label or the log.
 */
#include "title/example.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/data/key_value_store.h"
#include "host/data/protected_storage.h"
#include "host/net/smtp_client.h"
#include "host/testing/log_capture.h"
#include "host/testing/smtp_test_server.h"
#include "host/testing/temp_dir.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

namespace fs = std::filesystem;
using host::testing::SmtpTestServer;

using host::testing::ReadFileBytes;

// The form against a local server whose certificate the sender trusts, its
// inputs stored in a store file of the data directory.
class MailFormTest : public testing::ZQKServiceFixture {
 protected:
  // Runs before the first fixture is constructed, which the member initialiser of before relies on
  // when it reads through server.
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(host::testing::SuiteSmtpServer::Start(GRELM_SOURCE_DIR "/host/testing/smtp_test_server.py", error))
        << error;
    server = &host::testing::SuiteSmtpServer::Server();
  }
  static void TearDownTestSuite() { host::testing::SuiteSmtpServer::Stop(); }
  void SetUp() override {
    ZQKServiceFixture::SetUp();
    ASSERT_TRUE(server->Running()) << server->Error();
    // The store must be open before a form starts, since Start reads the inputs from it.
    OpenStore();
    SimpleEmailSender::emailSettings.CAFile = host::testing::SuiteSmtpServer::Certificate().cert;
    attachment = dir.Write("notes.txt", "attached notes");
  }
  void TearDown() override {
    // Sends still under way must end before the settings and the fixture beneath them are torn
    // down.
    host::net::WaitForPendingSends();
    // The settings are static and would otherwise carry this test's values into the next one.
    SimpleEmailSender::emailSettings = {};
    ZQKServiceFixture::TearDown();
  }
  // The path is the same each time within a test, so opening again after a restart finds what was
  // stored before.
  void OpenStore() { host::Prefs::Use(std::make_unique<host::KeyValueStore>(dir.Path() / "store.sqlite")); }

  // A new form with its inputs, started by a frame.
  Example& MakeForm() {
    host::GameObject& object = host::GameObject::Create("MailTest");
    // Kept inactive while the inputs are attached, so that Start finds all of them when the object
    // is activated and the frame is stepped.
    object.SetActive(false);
    Example& form = object.AddComponent<Example>();
    form.resultText = object.AddComponent<host::ui::Text>();
    for (auto* input : {&form.SMTPClient, &form.SMTPPort, &form.UserName, &form.UserPass, &form.To, &form.Subject,
                        &form.Body, &form.AttachFile}) {
      host::GameObject& field = host::GameObject::Create("Input");
      field.transform().SetParent(&object.transform(), false);
      *input = field.AddComponent<host::ui::InputField>();
    }
    form.UserPass->contentType = host::ui::InputField::ContentType::Password;
    object.SetActive(true);
    host::Host::Step(1.0f / 60.0f);
    return form;
  }
  // The inputs as a tester types them, blanks around the settings.
  std::map<std::string, std::string> Typed() const {
    // The four settings carry blanks because sendEmail trims just these; the recipient, subject,
    // body and path are passed on as typed.
    return {{"SMTPClient", " localhost "},
            {"SMTPPort", " " + std::to_string(server->Port()) + "\t"},
            {"UserName", server->Settings().user + " "},
            {"UserPass", " " + server->Settings().password},
            {"To", "support@localhost"},
            {"Subject", "Form check"},
            {"Body", "Typed by hand."},
            {"AttachFile", attachment.string()}};
  }
  static void Type(Example& form, const std::map<std::string, std::string>& texts) {
    // The names here must also be keys of texts, as at() throws for a missing one.
    for (const auto& [name, input] : Inputs(form)) input->SetText(texts.at(name));
  }
  static std::map<std::string, host::ui::InputField*> Inputs(Example& form) {
    return {{"SMTPClient", form.SMTPClient.get()}, {"SMTPPort", form.SMTPPort.get()},
            {"UserName", form.UserName.get()},     {"UserPass", form.UserPass.get()},
            {"To", form.To.get()},                 {"Subject", form.Subject.get()},
            {"Body", form.Body.get()},             {"AttachFile", form.AttachFile.get()}};
  }
  // The program ends (the form stores its inputs) and starts again.
  void Restart() {
    // Quitting makes the form write its inputs, so it has to come before the store is closed.
    host::Host::Quit();
    host::Prefs::Close();
    host::Host::ResetForTests();
    OpenStore();
  }
  int Received() const { return static_cast<int>(server->Messages().size()) - before; }

  static inline SmtpTestServer* server = nullptr;
  fs::path attachment;
  host::testing::LogCapture log;
  // The count at construction; Received subtracts it, so mails from earlier tests do not matter.
  int before = static_cast<int>(server->Messages().size());
};

TEST_F(MailFormTest, TheTypedMailArrivesWithItsAttachmentAndTheResultReachesTheForm) {
  MakeService(true);
  Example& form = MakeForm();
  Type(form, Typed());
  form.sendEmail();
  host::net::WaitForPendingSends();
  ASSERT_EQ(Received(), 1);
  const SmtpTestServer::Received mail = server->Messages().back();
  EXPECT_EQ(mail.from, server->Settings().user);
  EXPECT_NE(mail.content.find("Subject: Form check"), std::string::npos);
  EXPECT_NE(mail.content.find("Typed by hand."), std::string::npos);
  EXPECT_NE(mail.content.find("filename=\"notes.txt\""), std::string::npos);
  // Checked before the next frame, because Update clears the trigger when it shows the result.
  EXPECT_TRUE(form.triggerResultEmail());
  EXPECT_TRUE(form.resultEmailSucess());
  // The worker's log line reaches the log on the main thread, with the frame.
  host::Host::Step(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("Email successfully sent."));
  EXPECT_EQ(form.resultText->text, "Email successfully sent.");
  EXPECT_TRUE(SimpleEmailSender::emailSettings.UserPass.empty());
  // The input is of the password type, so what it displays must not contain the password.
  EXPECT_EQ(form.UserPass->DisplayedText().find(server->Settings().password), std::string::npos);
}

TEST_F(MailFormTest, ARestartRestoresEveryInputAndThePasswordStaysOutOfTheStoreAndTheLog) {
  MakeService(true);
  Type(MakeForm(), Typed());
  Restart();
  MakeService(true);
  Example& again = MakeForm();
  // The blanks typed around the settings are expected back too, since trimming happens only for
  // the send.
  for (const auto& [name, input] : Inputs(again)) EXPECT_EQ(input->text(), Typed().at(name)) << name;

  const std::string password = server->Settings().password;
  EXPECT_FALSE(host::Prefs::HasKey(Example::UserPassKey));
  EXPECT_EQ(host::ProtectedStorage::Get(Example::UserPassKey), Typed().at("UserPass"));
  // Closed first, so that the files are read as the store finally leaves them.
  host::Prefs::Close();
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
    // The protected storage's own file is the one place where the password may be, so it is left
    // out of the search.
    if (entry.path().filename() == host::ProtectedStorage::FileName) continue;
    EXPECT_EQ(ReadFileBytes(entry.path()).find(password), std::string::npos) << entry.path();
  }
  for (const host::LogEntry& entry : log.Entries()) EXPECT_EQ(entry.text.find(password), std::string::npos);
}

TEST_F(MailFormTest, ACredentialsFileOthersMayReadIsRefused) {
  MakeService(true);
  Type(MakeForm(), Typed());
  Restart();
  // Mode 0644 lets the group and others read the file. It is set after the restart, because the
  // quit is what writes the file.
  ASSERT_EQ(::chmod(host::ProtectedStorage::FilePath().c_str(), 0644), 0);
  // Drops earlier entries, so the single message counted below comes from the second form's start.
  log.Clear();
  MakeService(true);
  Example& again = MakeForm();
  EXPECT_EQ(again.UserPass->text(), "");
  // The user name lives in the plain store and is restored although the password is refused.
  EXPECT_EQ(again.UserName->text(), Typed().at("UserName"));
  EXPECT_EQ(log.Count("ProtectedStorage: Get: "), 1);
}

TEST_F(MailFormTest, APortThatIsNoWholeNumberSendsNothing) {
  MakeService(true);
  Example& form = MakeForm();
  std::map<std::string, std::string> typed = Typed();
  // The digits in front are not enough: the whole text has to parse.
  typed["SMTPPort"] = "58x";
  Type(form, typed);
  form.sendEmail();
  host::net::WaitForPendingSends();
  EXPECT_EQ(Received(), 0);
  EXPECT_TRUE(form.triggerResultEmail());
  EXPECT_FALSE(form.resultEmailSucess());
  EXPECT_TRUE(log.Contains("Email not sent: the port \"58x\" is not a whole number"));
  // The port is checked before any setting is copied, so the password never got there.
  EXPECT_TRUE(SimpleEmailSender::emailSettings.UserPass.empty());
}

// The form is the whole of the mail test page: it shows and sends in a
// player's build too, not only with the tester log on.
TEST_F(MailFormTest, OutsideTestingTheFormShowsAndSends) {
  // The false is what sets this apart from the setup of the tests above.
  MakeService(false);
  Example& form = MakeForm();
  EXPECT_TRUE(form.gameObject().activeSelf());
  Type(form, Typed());
  form.sendEmail();
  host::net::WaitForPendingSends();
  EXPECT_EQ(Received(), 1);
  EXPECT_TRUE(form.triggerResultEmail());
  EXPECT_TRUE(form.resultEmailSucess());
}

}  // namespace
}  // namespace Qv
