// The sample game scene's service managers and debug input, as the real
// program starts them on the first level: every manager in its place and
// answering without a back-end, the run not a debug one, the debug input
// hidden; in debug mode a tester's entry reaches the globals' handler.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/grelm_app.h"
#include "framework/common/persistence_globals.h"
#include "framework/common/review_manager_service.h"
#include "framework/menu/advertiser.h"
#include "framework/menu/debug_input_activator.h"
#include "framework/menu/debug_input_field.h"
#include "framework/menu/fb_manager.h"
#include "framework/menu/highscore_manager.h"
#include "host/core/host.h"
#include "host/core/object.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/log_capture.h"
#include "host/testing/temp_dir.h"
#include "host/ui/controls.h"
#include "title/qv_globals.h"

namespace {

using Zelvo::Menu::DebugInputActivator;
using Zelvo::Menu::DebugInputField;

class GameSceneServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::Paths::SetContentDir(GRELM_SOURCE_DIR "/content");
    host::Paths::SetDataDir(dir.Path());
  }
  void TearDown() override {
    host::Prefs::Close();
    host::Host::ResetForTests();
  }
  template <class T>
  static T* Only() {
    const std::vector<T*> found = host::Object::FindObjectsOfTypeAll<T>();
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? nullptr : found.front();
  }
  host::testing::TempDir dir;
};

TEST_F(GameSceneServicesTest, TheManagersAnswerAndTheDebugInputStaysHiddenUnlessInDebugMode) {
  grelm::PlayOptions options;
  options.level = 1;
  options.seed = 1;
  options.headless = true;
  grelm::GrelmApp app;
  ASSERT_TRUE(app.Start(options)) << app.failure();
  const grelm::PlayResult result = app.PlayOpening();
  for (const auto& entry : result.problems) ADD_FAILURE() << entry.text;

  Qv::QvGlobals* globals = Qv::QvGlobals::Current();
  ASSERT_NE(globals, nullptr);
  ASSERT_NE(globals->Advertiser.get(), nullptr);
  ASSERT_NE(globals->FBManager.get(), nullptr);
  EXPECT_EQ(Zelvo::Services::FBManager::SupportedOfGlobals(), globals->FBManager.get());
  EXPECT_FALSE(globals->Advertiser->IsEnabled());
  Zelvo::Common::PersistenceGlobals* services = Zelvo::Common::PersistenceGlobals::Instance();
  ASSERT_NE(services, nullptr);
  auto* review = dynamic_cast<Zelvo::Services::ReviewManager*>(services->ReviewManager.get());
  ASSERT_NE(review, nullptr);
  EXPECT_EQ(review->Listener, services);
  EXPECT_TRUE(review->isLoaded);
  EXPECT_NE(services->HighscoreManager.get(), nullptr);
  // The social manager logs by default; a shipped run is still no debug one.
  EXPECT_TRUE(globals->FBManager->xLogging);
  EXPECT_FALSE(globals->IsDebug());

  DebugInputActivator* activator = Only<DebugInputActivator>();
  DebugInputField* field = Only<DebugInputField>();
  ASSERT_NE(activator, nullptr);
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(activator->gameObject().activeSelf());
  EXPECT_FALSE(field->gameObject().activeSelf());
  ASSERT_NE(field->HelpObject.get(), nullptr);
  EXPECT_FALSE(field->HelpObject->activeSelf());
  for (int click = 0; click < 5; ++click) activator->Click();
  EXPECT_FALSE(field->gameObject().activeSelf());

  // A tester's build: the corner's clicks open the field, the entry ends
  // with Return and the globals take it.
  globals->IsBeta = true;
  globals->CheckDebug();
  host::testing::LogCapture log;
  for (int click = 0; click < 5; ++click) {
    activator->Click();
    grelm::GrelmApp::Step(0.1f);
  }
  ASSERT_TRUE(field->gameObject().activeSelf());
  EXPECT_TRUE(field->HelpObject->activeSelf());
  auto* input = field->GetComponent<host::ui::InputField>();
  ASSERT_NE(input, nullptr);
  EXPECT_TRUE(input->isFocused());
  input->SetText("Lives 5");
  EXPECT_EQ(input->textComponent->text, "*******");
  input->DeactivateInputField();
  EXPECT_FALSE(field->gameObject().activeSelf());
  EXPECT_EQ(DebugInputField::LastText, "Lives 5");
  EXPECT_TRUE(log.Contains("CHEAT: Entered:Lives 5"));
  grelm::GrelmApp::Step(0.1f);
  EXPECT_FALSE(DebugInputField::LastText.has_value());
}

}  // namespace
