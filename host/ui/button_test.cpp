/*
 * Checks that a button loaded from a scene file calls the methods wired there, and how those calls
 * combine with listeners added by code. The fixture registers the component types before a test
 * loads the scene, and a small recording component keeps what the wired calls passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/data/scene_manager.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "host/testing/scene_fixture.h"
#include "host/testing/temp_dir.h"
#include "host/ui/widgets.h"

namespace host::ui {
namespace {

// Stands as the target of the wiring; each call leaves its argument in order.
class Pages : public Component {
 public:
  std::vector<std::string> shown;
  void Show(const std::string& page) { shown.push_back(page); }
};

class ButtonTest : public testing::SceneFixture {
 protected:
  // Registration must come before LoadScene, since the scene names its types and methods.
  void SetUp() override {
    SceneFixture::SetUp();
    RegisterUiTypes(TypeRegistry::Main());
    Reflect<Pages>(TypeRegistry::Main(), "Pages", "Component").Method("Show", &Pages::Show);
  }
  testing::ScopedEnv content_{"GRELM_CONTENT_DIR", GRELM_TESTDATA_DIR};
};

TEST_F(ButtonTest, AButtonWiredInASceneFileCallsItsTargetsMethods) {
  testing::LogCapture log;
  ASSERT_TRUE(SceneManager::LoadScene("WiredButton"));
  // The message is evaluated only if the check fails, when there is a first entry to read.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].text;
  auto* button = Object::FindObjectOfType<Button>();
  auto* pages = Object::FindObjectOfType<Pages>();
  ASSERT_TRUE(button && pages);
  GameObject* intro = &button->transform().parent()->GetChild(1).gameObject();
  ASSERT_EQ(intro->name(), "Intro");
  std::vector<std::string> order;
  // Copies the record at the moment the listener runs, which shows whether the wired call came
  // earlier.
  Connection c = button->onClick.Add([&] { order = pages->shown; });

  button->Press();
  EXPECT_EQ(pages->shown, std::vector<std::string>{"Store"});
  EXPECT_FALSE(intro->activeSelf());
  // The wired calls ran before the listener added by code.
  EXPECT_EQ(order, std::vector<std::string>{"Store"});
}

TEST_F(ButtonTest, AListenerOwnedByADestroyedObjectIsNotCalled) {
  ASSERT_TRUE(SceneManager::LoadScene("WiredButton"));
  auto* button = Object::FindObjectOfType<Button>();
  ASSERT_NE(button, nullptr);
  GameObject& popup = GameObject::Create("Popup");
  int popupClicks = 0;
  int freeClicks = 0;
  button->onClick.Add(popup, [&] { ++popupClicks; });
  Connection free = button->onClick.Add([&] { ++freeClicks; });
  button->Press();
  Object::Destroy(popup);
  // A frame passes between Destroy and the second press, so the test speaks for the state after
  // that step.
  Host::Step(0.02f);
  button->Press();
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(freeClicks, 2);
  // Only the free listener is counted; the wired call still runs but is not part of this number.
  EXPECT_EQ(button->onClick.Count(), 1);
  // The wiring from the file is still there.
  EXPECT_EQ(Object::FindObjectOfType<Pages>()->shown.size(), 2u);
}

}  // namespace
}  // namespace host::ui
