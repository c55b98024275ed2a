/*
 * Checks the debug panel through its static interface and through the objects it shows. Make
 * builds a panel by hand with templates, containers and buttons, and the tests then write lines
 * and actions with static calls and read the results back from the panel's maps. Those maps are
 * shared static state, so Line looks a message up by its joined key and Shown reads whether its
 * display object is switched on. The cases cover grouping by category, lines taken from the host
 * log, shared action buttons, locking, release builds and a panel replaced after destruction.
 */
#include "match3/ui/debug_panel.h"

#include <gtest/gtest.h>

#include <string>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/core/log.h"
#include "host/data/application.h"
#include "host/data/type_registry.h"
#include "host/testing/log_capture.h"
#include "match3/rules/story_rule.h"
#include "match3/session/level_rule.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using host::GameObject;
using host::ui::Button;
using host::ui::Text;

class DebugPanelTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    host::ui::RegisterUiTypes(host::TypeRegistry::Main());
  }

  // A template object: a root in no scene, with a text (and a button and
  // an image when asked) on a child.
  static host::Ref<GameObject> Template(const char* name, bool button) {
    // The button and image go on the root itself, while the text sits on the child, so a copy's
    // label is found below its root.
    GameObject& root = GameObject::CreateInScene(name, GameObject::kNoScene);
    if (button) {
      root.AddComponent<host::ui::Image>();
      root.AddComponent<Button>();
    }
    GameObject& label = GameObject::CreateInScene("Label", GameObject::kNoScene);
    label.transform().SetParent(&root.transform(), false);
    label.AddComponent<Text>();
    // The template belongs to no scene, and the panel's field holds it through this Ref.
    return host::Ref<GameObject>(&root);
  }
  static Button& MakeButton(const char* name, host::Transform& parent) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetParent(&parent, false);
    go.AddComponent<host::ui::Image>();
    return go.AddComponent<Button>();
  }

  // Returns a live panel. The two flags have to be passed in here, because they are set before the
  // object is switched on.
  DebugPanel& Make(bool onlyInDebugMode = false, bool lockOnStart = false) {
    GameObject& go = GameObject::Create("DebugPanel");
    // The object stays inactive while the fields are filled, so the panel wakes at SetActive(true)
    // with its templates, containers and buttons in place.
    go.SetActive(false);
    DebugPanel& panel = go.AddComponent<DebugPanel>();
    panel.onlyInDebugMode = onlyInDebugMode;
    panel.lockOnStart = lockOnStart;
    panel.textItemTemplate = Template("TextItem", false);
    panel.buttonItemTemplate = Template("ButtonItem", true);
    panel.categoryItemTemplate = Template("CategoryItem", true);
    auto child = [&](const char* name) {
      GameObject& c = GameObject::Create(name);
      c.transform().SetParent(&go.transform(), false);
      return host::Ref<host::Transform>(&c.transform());
    };
    panel.logContent = child("Log");
    panel.categoryContent = child("Categories");
    panel.controlPanel = child("Controls");
    panel.unlockPanel = child("Unlock");
    panel.group = host::Ref<host::ui::CanvasGroup>(&go.AddComponent<host::ui::CanvasGroup>());
    // The buttons are parented under controlPanel and unlockPanel, so those two must be assigned
    // before these lines dereference them.
    panel.lockButton = host::Ref<Button>(&MakeButton("Lock", *panel.controlPanel));
    panel.unlockButton = host::Ref<Button>(&MakeButton("Unlock", *panel.unlockPanel));
    panel.showAllButton = host::Ref<Button>(&MakeButton("ShowAll", *panel.controlPanel));
    panel.hideAllButton = host::Ref<Button>(&MakeButton("HideAll", *panel.controlPanel));
    panel.clearButton = host::Ref<Button>(&MakeButton("Clear", *panel.controlPanel));
    go.SetActive(true);
    return panel;
  }

  // Keys are the name and the category joined by an underscore, as in "Score_Game". Returns null
  // when there is no such line, which lets a test check for absence.
  static const DebugPanel::Message* Line(const std::string& key) {
    auto it = DebugPanel::messages.find(key);
    return it == DebugPanel::messages.end() ? nullptr : &it->second;
  }
  // Reads the line's own active flag and not its parents' state. A message without a display
  // counts as not shown.
  static bool Shown(const DebugPanel::Message& m) { return m.display && m.display->gameObject().activeSelf(); }
};

// A rule writes its mode to the panel every frame; the story rule's frame
// does nothing.
TEST_F(DebugPanelTest, TheStoryRulesFrameWritesNoModeLine) {
  Make();
  struct Case {
    const char* name;
    bool story;
    bool written;
  } cases[] = {{"plain rule", false, true}, {"story rule", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages are static, so without this the mode line written by the plain rule would still
    // be there when the story rule is checked.
    DebugPanel::Clear();
    GameObject& go = GameObject::Create("Rule");
    // The cast gives both branches the common type LevelRule&. Update is then called through that
    // base type.
    LevelRule& rule = c.story ? static_cast<LevelRule&>(go.AddComponent<StoryRule>()) : go.AddComponent<LevelRule>();
    rule.Update();
    EXPECT_EQ(Line("Session_Mode") != nullptr, c.written);
  }
}

// The second write to Score in Game replaces the first, while the same name in Other makes its own
// line. With Alone that is three messages from four writes.
TEST_F(DebugPanelTest, LinesByNameAndCategoryInHiddenNewCategories) {
  Make();
  DebugPanel::Log("Score", "Game", "10");
  DebugPanel::Log("Score", "Game", "20");
  DebugPanel::Log("Score", "Other", "x");
  DebugPanel::Log("Alone", "y");
  EXPECT_EQ(DebugPanel::messages.size(), 3u);
  const DebugPanel::Message* score = Line("Score_Game");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->display->text, "Score: 20");
  // The call without a category files its line under "N/A".
  EXPECT_NE(Line("Alone_N/A"), nullptr);
  EXPECT_FALSE(Shown(*score));  // a new category starts hidden
  DebugPanel::Category& game = DebugPanel::categories.at("Game");
  auto* image = game.button->GetComponent<host::ui::Image>();
  // The category's button shows the state too: half transparent while its lines are hidden, opaque
  // once they are shown.
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  game.button->Press();
  EXPECT_TRUE(Shown(*score));
  EXPECT_FLOAT_EQ(image->color.a, 1.0f);
  // Pressing the Game button leaves the lines of Other hidden.
  EXPECT_FALSE(Shown(*Line("Score_Other")));
  // Clear empties the message map, so score must not be used after this. The categories Game,
  // Other and N/A stay.
  DebugPanel::Clear();
  EXPECT_TRUE(DebugPanel::messages.empty());
  EXPECT_EQ(DebugPanel::categories.size(), 3u);
}

// Two identical errors must end up as one message, coloured as an error. The message type picks
// the category: Error, Warning or Log.
TEST_F(DebugPanelTest, HostLogLinesShareALinePerTraceAndText) {
  Make();
  host::testing::LogCapture quiet;
  for (int i = 0; i < 2; ++i) host::Log::Write(host::LogType::Error, "Same: error", "trace\n");
  host::Log::Write(host::LogType::Warning, "Some: warning", "trace\n");
  host::Log::Info("Some: info");
  int errors = 0, warnings = 0, infos = 0;
  for (auto& [key, m] : DebugPanel::messages) {
    if (m.category == "Error") {
      ++errors;
      // The stored text is the message, a line break and then the trace.
      EXPECT_EQ(m.text, "Same: error\ntrace\n");
      EXPECT_EQ(m.display->color.r, DebugPanel::errorColor.r);
    }
    warnings += m.category == "Warning";
    // The text is compared as well, so other information lines in the Log category would not upset
    // the count.
    infos += m.category == "Log" && m.text == "Some: info";
  }
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(infos, 1);
}

// A second action under a known name joins the first one's button, and one press runs both. The
// button can be pressed from code even while it is hidden.
TEST_F(DebugPanelTest, ActionsUnderOneNameShareAButton) {
  DebugPanel& panel = Make();
  int a = 0, b = 0;
  DebugPanel::AddDelegate("Do", [&] { ++a; });
  DebugPanel::AddDelegate("Do", [&] { ++b; });
  ASSERT_EQ(DebugPanel::buttons.size(), 1u);
  Button& button = *DebugPanel::buttons.at("Do");
  button.Press();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_FALSE(button.gameObject().activeSelf());  // "Delegates" starts hidden
  panel.Lock();
  panel.showAllButton->Press();  // shows lines and buttons even while locked
  EXPECT_TRUE(button.gameObject().activeSelf());
  // Locking fades the whole panel to half through its canvas group, and showing everything does
  // not undo that.
  EXPECT_FLOAT_EQ(panel.group->alpha, 0.5f);
  panel.hideAllButton->Press();
  EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(DebugPanelTest, AReleaseBuildRemovesThePanel) {
  // Must come before Make, since the panel checks the build kind as it wakes.
  host::Application::SetIsDebugBuildForTests(false);
  DebugPanel& panel = Make(true);
  // The Ref is taken while the object still exists. It turns empty once the object is destroyed,
  // which a plain reference could not show.
  host::Ref<GameObject> object(&panel.gameObject());
  DebugPanel::Log("Score", "Game", "10");
  DebugPanel::AddDelegate("Do", [] {});
  // The panel stops being the main one at once, so the two writes above left nothing in the maps.
  // The object itself goes with the next step.
  EXPECT_EQ(DebugPanel::main(), nullptr);
  EXPECT_FALSE(DebugPanel::isActive());
  EXPECT_TRUE(DebugPanel::messages.empty());
  EXPECT_TRUE(DebugPanel::buttons.empty());
  Steps(1);
  EXPECT_FALSE(object);
}

TEST_F(DebugPanelTest, FramesPerSecondAndDeviceLine) {
  Make();
  // Forty frames of a sixtieth make about 0.67 seconds, enough for the panel to have written a
  // rate.
  for (int i = 0; i < 40; ++i) host::Host::Step(1.0f / 60.0f);
  const DebugPanel::Message* fps = Line("FPS_System");
  ASSERT_NE(fps, nullptr);
  // The rate is written as a whole number: frames of 1/60 second give "60".
  EXPECT_EQ(fps->text, "60");
  ASSERT_NE(Line("DeviceID_System"), nullptr);
  EXPECT_EQ(Line("DeviceID_System")->text, host::Device::UniqueIdentifier());
}

// The lines and buttons of a destroyed panel die with it; a new panel
// starts clean and writing through it touches nothing dead.
TEST_F(DebugPanelTest, APanelAfterADestroyedOne) {
  DebugPanel& first = Make();
  DebugPanel::Log("Score", "Game", "10");
  DebugPanel::AddDelegate("Do", [] {});
  host::Object::Destroy(first.gameObject());
  // Destruction takes effect during the step, so the maps are checked after it.
  Steps(1);
  EXPECT_EQ(DebugPanel::main(), nullptr);
  EXPECT_TRUE(DebugPanel::messages.empty());
  // With no panel alive this write must do no harm.
  DebugPanel::Log("Score", "Game", "lost");
  Make();
  DebugPanel::Log("Score", "Game", "20");
  DebugPanel::AddDelegate("Do", [] {});
  // ShowAll goes through the lines and buttons, so an entry left from the first panel would be
  // touched here.
  DebugPanel::main()->ShowAll(true);
  EXPECT_EQ(Line("Score_Game")->display->text, "Score: 20");
  EXPECT_TRUE(DebugPanel::buttons.at("Do")->gameObject().activeSelf());
}

}  // namespace
