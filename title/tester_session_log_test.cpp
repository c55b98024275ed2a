#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/core/log.h"
#include "host/data/key_value_store.h"
#include "host/ui/controls.h"
#include "host/data/paths.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/temp_dir.h"
#include "title/zqk_service_test_fixture.h"

namespace Qv {
namespace {

class TesterLogTest : public testing::ZQKServiceFixture {
 protected:
  void SetUp() override {
    ZQKServiceFixture::SetUp();
    host::Paths::SetDataDir(dir.Path());
  }
  // The panel's text field, where the code is typed.
  static host::ui::InputField& CodeField(host::GameObject& panel) {
    host::GameObject& field = host::GameObject::Create("Code");
    field.transform().SetParent(&panel.transform());
    return field.AddComponent<host::ui::InputField>();
  }
  // A testers' build with its login panel and these codes, running.
  static ZQKService& LoginService(host::GameObject& panel, std::vector<std::string> codes) {
    host::GameObject& object = host::GameObject::Create("Service");
    object.SetActive(false);
    ZQKService& service = object.AddComponent<ZQKService>();
    object.AddComponent<ZQKServicePlatform>().Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    service.xTestLog = true;
    service.xTesterCodes = std::move(codes);
    service.xTesterLogin = host::Ref<host::GameObject>(&panel);
    object.SetActive(true);
    return service;
  }
  static void Frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) host::Host::Step(dt);
  }
  // Sends tried: without mail settings in the data directory each one ends
  // in its "not sent" entry.
  static int Mails() {
    const std::string text = FileText() + ZQKService::xTestLogBuilder;
    int count = 0;
    for (std::size_t at = text.find("Bug report email not sent: "); at != std::string::npos;
         at = text.find("Bug report email not sent: ", at + 1))
      ++count;
    return count;
  }
  static std::string FileText() {
    std::ifstream file(ZQKService::xTestLogFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  host::testing::TempDir dir;
  host::testing::ScopedMemoryPrefs prefs;
  host::testing::FakeClock clock{host::testing::FakeClock::Utc(2020, 1, 2, 13, 5, 9)};
  host::testing::LogCapture log;
};

TEST_F(TesterLogTest, ScriptedLevelGivesTheFileWithHeadsAndNoTesterCode) {
  host::GameObject& panel = host::GameObject::Create("TesterLogin");
  ZQKService& service = LoginService(panel, {"alpha-731", "beta-552"});

  ASSERT_TRUE(ZQKService::xIsTestLogOn);
  const int id = ZQKService::xTesterCurrentSessionID;
  EXPECT_GE(id, 1000);
  EXPECT_LE(id, 9998);
  EXPECT_EQ(ZQKService::xTestLogFile.parent_path(), host::Paths::StateDir());
  EXPECT_EQ(ZQKService::xTestLogFile.filename().string(), "testlog" + std::to_string(id) + "-200102-010509.log");
  EXPECT_FALSE(panel.activeSelf());

  // No stored code: after 4 s the panel asks for one.
  Frames(4 * 60 + 2);
  EXPECT_TRUE(panel.activeSelf());
  host::ui::InputField& input = CodeField(panel);
  input.SetText("wrong-code-9");
  service.xTesterDoLogin();
  EXPECT_EQ(input.text(), "Invalid code!");
  EXPECT_TRUE(panel.activeSelf());
  input.SetText("beta-552");
  service.xTesterDoLogin();
  EXPECT_FALSE(panel.activeSelf());
  const std::string stored = host::Prefs::GetString("wVqxvEkmgiF854n");
  EXPECT_EQ(stored.find("beta-552"), std::string::npos);
  EXPECT_TRUE(ZQKService::IsTesterCodeOf(stored, "beta-552"));
  EXPECT_FALSE(ZQKService::IsTesterCodeOf(stored, "alpha-731"));

  // A level: benefit notes, rule steps, an error, steady frames.
  SetItem(ZQKService::BenefitItemID, 50);
  SessionInfo& session = MakeSession(20, 15, 25, 12);
  service.OnBenefitNoteAboutLevelStarted(session);
  ZQKService::xTestRule("run");
  ZQKService::xTestEvent("Level Start", 2.5f);
  host::Log::Error("Field: Build: broken slot");
  EXPECT_EQ(Mails(), 1);
  Frames(30 * 60 + 5);
  EXPECT_NEAR(service.xTestLogPlayFPSResult, 60.0f, 0.1f);
  session.isPlaying = false;
  service.OnBenefitNoteAboutLevelFinished(session);
  Frames(20);  // the writer flushes

  const std::string text = FileText();
  EXPECT_EQ(text.find("beta-552"), std::string::npos);
  EXPECT_EQ(text.find("wrong-code-9"), std::string::npos);
  const std::string head = "[01:05:09.PM/" + std::to_string(id) + "] ";
  for (const char* entry : {"Log starting...", "System info:", "Current tester code! current: (none)",
                            "Need tester code! current: (none)", "Invalid code entered: (given)",
                            "Tester code entered: (given)", "Benefit at start the level:12, benefit: 50, moves:20",
                            "Rule: run, session level: 12, rule: ", "Event: Level Start, sum: 2.5",
                            "Application log", "Session: FPS:", "Benefit at finished the level:12"})
    EXPECT_NE(text.find(head + entry), std::string::npos) << entry;
  EXPECT_NE(text.find("\n - Os Version: "), std::string::npos);
  EXPECT_NE(text.find("\nLogType:Error\nCondition:Field: Build: broken slot\nStackTrace:"), std::string::npos);
  EXPECT_NE(text.find("\nMoves: 20, at start:20\n"), std::string::npos);  // the deep summary
  // The frame rate is written once.
  EXPECT_EQ(text.find("FPS:"), text.rfind("FPS:"));
}

// A code that cannot be hashed cannot be kept: with the hashing library
// missing it is refused in the field and the panel stays, and the missing
// library is said once, as a warning (no bug-report mail).
TEST_F(TesterLogTest, WithoutTheHashingLibraryACodeIsRefusedAndTheLibrarySaidOnce) {
  struct Case {
    const char* library;
    bool stored;
  };
  for (const Case& c : {Case{"libgrelm-no-such-crypto.so.9", false}, Case{ZQKService::kHashLibrary, true}}) {
    SCOPED_TRACE(c.library);
    host::Prefs::DeleteAll();
    ZQKService::xTesterHashLibrary = c.library;
    host::GameObject& panel = host::GameObject::Create("TesterLogin");
    ZQKService& service = LoginService(panel, {"alpha-731"});
    panel.SetActive(true);  // shown, as the writer shows it when no code is stored
    host::ui::InputField& input = CodeField(panel);
    log.Clear();
    for (int attempt = 0; attempt < 2; ++attempt) {
      input.SetText("alpha-731");
      service.xTesterDoLogin();
    }
    EXPECT_EQ(host::Prefs::HasKey("wVqxvEkmgiF854n"), c.stored);
    EXPECT_EQ(panel.activeSelf(), !c.stored);
    EXPECT_EQ(input.text(), c.stored ? "alpha-731" : ZQKService::kCodeNotStored);
    EXPECT_EQ(log.Count("ZQKService: tester codes: "), c.stored ? 0 : 1);
    int errors = 0;
    for (const auto& entry : log.Entries()) errors += entry.type == host::LogType::Error;
    EXPECT_EQ(errors, 0);
    Frames(20);
    const std::string text = FileText() + ZQKService::xTestLogBuilder;
    EXPECT_EQ(text.find("Tester code entered: ") != std::string::npos, c.stored);
    EXPECT_EQ(Mails(), 0);
    host::Object::DestroyImmediate(&service.gameObject());
    host::Object::DestroyImmediate(&panel);
  }
}

TEST_F(TesterLogTest, OffWritesNothingAndInstallsNoHook) {
  MakeService(false);
  ZQKService::xTest("x");
  ZQKService::xTestEvent("e");
  host::Log::Error("Some: Thing: failed");
  Frames(10);
  EXPECT_FALSE(ZQKService::xIsTestLogOn);
  EXPECT_TRUE(ZQKService::xTestLogBuilder.empty());
  EXPECT_TRUE(ZQKService::xTestLogFile.empty());
  EXPECT_EQ(Mails(), 0);
  EXPECT_FALSE(std::filesystem::exists(host::Paths::StateDir()) &&
               !std::filesystem::is_empty(host::Paths::StateDir()));
}

TEST_F(TesterLogTest, ErrorsAreMailedTwiceThenCountedUntilThePacingLetsThemGo) {
  MakeService(true);
  host::Log::Error("A: B: one");
  host::Log::Exception("A: B: two");
  host::Log::Error("A: B: three");
  EXPECT_EQ(Mails(), 2);
  EXPECT_EQ(ZQKService::xTestLogErrorCounter, 3);
  // The mail sender starts the pacing; after it the counter drops by three.
  ZQKService::xTestLogSendingTimer = 1.0f;
  Frames(70);
  EXPECT_EQ(ZQKService::xTestLogErrorCounter, 0);
  host::Log::Error("A: B: four");
  EXPECT_EQ(Mails(), 3);
}

TEST_F(TesterLogTest, FirstSeenRecordsAndAFailedWriteKeepsTheText) {
  MakeService(true);
  ZQKService::EvolveChipFacts coin{"Coin", "not placed", true, false};
  ZQKService::xTestPairMatched(&coin);
  ZQKService::xTestPairMatched(&coin);
  ZQKService::xTestEvolveDragged(&coin, true);
  ZQKService::xTestEvolveDragged(&coin, true);
  ZQKService::xTestPairMatched(nullptr);
  const std::string& text = ZQKService::xTestLogBuilder;
  EXPECT_EQ(text.find("Evolve chip first collected: coin:True"), text.rfind("Evolve chip first collected"));
  EXPECT_EQ(text.find("Evolve chip dragged, evolving:False, joining:True"), text.rfind("Evolve chip dragged"));

  const std::filesystem::path good = ZQKService::xTestLogFile;
  ZQKService::xTestLogFile = dir.Path() / "missing-folder" / "log.log";
  ZQKService::xTestLogFlush();
  EXPECT_TRUE(log.Contains("ZQKService: xTestLogFlush: cannot write the tester log"));
  ZQKService::xTestLogFile = good;
  ZQKService::xTest("later");
  ZQKService::xTestLogFlush();
  const std::string written = FileText();
  EXPECT_NE(written.find("Log starting..."), std::string::npos);
  EXPECT_LT(written.find("Evolve chip dragged"), written.find("later"));
}

TEST_F(TesterLogTest, WithoutCodesAndWithoutAStoredCodeThePanelComesBackAfterBeingClosed) {
  host::GameObject& panel = host::GameObject::Create("TesterLogin");
  panel.SetActive(false);
  ZQKService& service = MakeService(true);
  service.xTesterLogin = host::Ref<host::GameObject>(&panel);
  Frames(4 * 60 + 2);
  EXPECT_TRUE(panel.activeSelf());

  // Confirming without a list closes the panel and stores nothing ...
  CodeField(panel).SetText("anything");
  service.xTesterDoLogin();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_FALSE(host::Prefs::HasKey("wVqxvEkmgiF854n"));
  // ... so it asks again at the next check, four seconds on.
  Frames(3 * 60);
  EXPECT_FALSE(panel.activeSelf());
  Frames(60 + 2);
  EXPECT_TRUE(panel.activeSelf());

  // A stored code is enough while there is no list to check it against.
  panel.SetActive(false);
  host::Prefs::SetString("wVqxvEkmgiF854n", ZQKService::HashTesterCode("gamma-118", "salt"));
  Frames(10 * 60);
  EXPECT_FALSE(panel.activeSelf());
  ZQKService::xTestLogFlush();
  EXPECT_EQ(ZQKService::xTestLogBuilder.find("anything"), std::string::npos);
  EXPECT_EQ(FileText().find("gamma-118"), std::string::npos);
  EXPECT_EQ(FileText().find("anything"), std::string::npos);
}

}  // namespace
}  // namespace Qv
