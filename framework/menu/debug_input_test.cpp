/*
 * Builds a small menu scene in code and drives the debug input as a tester would: clicks on the
 * activator, text in the input field, frames stepped by hand. Build wires the parts so that the
 * end of an edit runs InputFinished, which publishes the entry in the static LastText and closes
 * the field. The globals take that text during a stepped frame, so it matters whether a check on
 * LastText stands before or after a step.
 */
#include "framework/menu/debug_input_activator.h"
#include "framework/menu/debug_input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/common/globals.h"
#include "framework/menu/menu_test_world.h"
#include "host/testing/log_capture.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"

namespace Zelvo::Menu::testing {
namespace {

// A menu scene holding the debug input: an activator wired to a field with
// a help label, under the first menu, and the globals, in debug mode or not.
class DebugInputTest : public MenuFixture {
 protected:
  void Build(bool debugMode, bool isEnabled) {
    globals = &MakeGlobals();
    globals->IsBeta = debugMode;

    BuildScene(false);
    help = &host::GameObject::Create("Help");
    // The help label hangs beside the field, not under it, so it can show a reply while the
    // field's object is switched off.
    help->transform().SetParent(&main->transform());
    helpText = &help->AddComponent<host::ui::Text>();
    host::GameObject& fieldObject = host::GameObject::Create("Field");
    fieldObject.transform().SetParent(&main->transform());
    label = &host::GameObject::Create("Label").AddComponent<host::ui::Text>();
    label->transform().SetParent(&fieldObject.transform());
    input = &fieldObject.AddComponent<host::ui::InputField>();
    input->textComponent = label;
    field = &fieldObject.AddComponent<DebugInputField>();
    field->HelpObject = help;
    field->HelpTextOnActivated = "Enter a command";
    input->onEndEdit.Add(*field, [this](const std::string&) { field->InputFinished(); });

    // Set up before it wakes, as a scene file does.
    host::GameObject& activatorObject = host::GameObject::Create("Activator");
    activatorObject.SetActive(false);
    activatorObject.transform().SetParent(&main->transform());
    activator = &activatorObject.AddComponent<DebugInputActivator>();
    activator->IsEnabled = isEnabled;
    activator->InputField = field;
    activatorObject.SetActive(true);
    // A frame of no length lets the new objects run once without using up any time that a test
    // measures.
    host::Host::Step(0.0f);
  }

  bool IsOpen() const { return field->gameObject().activeSelf(); }

  // Not owned, and null until Build has run; each Build points them at the new scene.
  Common::Globals* globals = nullptr;
  host::GameObject* help = nullptr;
  host::ui::Text* helpText = nullptr;
  host::ui::Text* label = nullptr;
  host::ui::InputField* input = nullptr;
  DebugInputField* field = nullptr;
  DebugInputActivator* activator = nullptr;
  host::testing::LogCapture log;
};

TEST_F(DebugInputTest, QuickClicksOpenTheFieldAndFadedOnesNever) {
  struct Case {
    const char* what;
    bool debugMode, isEnabled;
    int clicks;
    float secondsApart;
    bool activatorShown, opens;
  };
  const Case cases[] = {
      {"five within a second", true, true, 5, 0.2f, true, true},
      {"five at once", true, false, 5, 0.0f, true, true},
      {"four within a second", true, true, 4, 0.2f, true, false},
      {"ten, 4 s apart", true, true, 10, 4.0f, true, false},
      // The switch is on by default: a shipped game must not show the tool.
      {"release build, switch on", false, true, 5, 0.0f, false, false},
      {"release build, switch off", false, false, 5, 0.0f, false, false},
  };
  for (const Case& c : cases) {
    // The framework has already run SetUp once for the test; it runs again for each row because
    // Build lays a whole new scene.
    SCOPED_TRACE(c.what);
    SetUp();
    Build(c.debugMode, c.isEnabled);
    // The last two rows depend on this: outside a release build the switch alone would be enough
    // to show the tool.
    ASSERT_TRUE(Common::Globals::IsReleaseBuild());
    EXPECT_EQ(activator->gameObject().activeSelf(), c.activatorShown);
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(help->activeSelf());
    for (int i = 0; i < c.clicks; ++i) {
      if (i > 0) {
        // The small margin absorbs float error in t: for 0.2 s the loop steps at 0 and 0.1 and
        // stops, two frames. For 0 s it takes no step, so the clicks fall in one frame.
        for (float t = 0.0f; t < c.secondsApart - 1e-4f; t += 0.1f) host::Host::Step(0.1f);
      }
      activator->Click();
    }
    EXPECT_EQ(IsOpen(), c.opens);
    field->ActivateIt();  // the field itself holds to the same rule
    // This opens the field in the rows where the clicks were too few or too slow, and leaves it
    // closed without debug mode.
    EXPECT_EQ(IsOpen(), c.debugMode);
  }
}

TEST_F(DebugInputTest, AnEntryIsPublishedMaskedAndClosesTheField) {
  Build(true, true);
  // A stale value, so that the check below shows the opening clearing it.
  DebugInputField::LastText = "left over";
  field->ActivateIt();
  ASSERT_TRUE(IsOpen());
  EXPECT_TRUE(help->activeSelf());
  EXPECT_EQ(helpText->text, "Enter a command");
  EXPECT_EQ(field->PrintTimer, -1.0f);
  EXPECT_FALSE(DebugInputField::LastText.has_value());
  EXPECT_FALSE(field->Text.has_value());
  EXPECT_EQ(input->contentType, host::ui::InputField::ContentType::Password);
  EXPECT_TRUE(input->isFocused());

  // Opening it again changes nothing.
  helpText->text = "changed";
  // An opening would set the timer to -1 and the help text to the command prompt, so values that
  // survive show the second call did nothing.
  field->PrintTimer = 2.0f;
  field->ActivateIt();
  EXPECT_EQ(helpText->text, "changed");
  EXPECT_EQ(field->PrintTimer, 2.0f);

  input->SetText("Coins 50");
  // Eight characters, the space included, give eight stars.
  EXPECT_EQ(label->text, "********");
  // Runs the onEndEdit handler within the call, so the entry is published with no frame in
  // between.
  input->DeactivateInputField();  // the end of the edit
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(help->activeSelf());
  EXPECT_EQ(field->Text, "Coins 50");
  EXPECT_EQ(DebugInputField::LastText, "Coins 50");
  EXPECT_TRUE(log.Contains("CHEAT: Entered:Coins 50"));

  host::Host::Step(0.1f);  // the globals take it and give no reply
  EXPECT_FALSE(DebugInputField::LastText.has_value());

  // The first entry's line would otherwise still be in the log and fail the last check.
  log.Clear();
  field->ActivateIt();
  input->DeactivateInputField();
  EXPECT_FALSE(IsOpen());
  // No text is set after reopening, so this also shows that the earlier entry is not kept in the
  // field.
  EXPECT_EQ(DebugInputField::LastText, "");  // empty, not none
  EXPECT_FALSE(log.Contains("CHEAT"));
}

TEST_F(DebugInputTest, AReplyShowsInTheHelpLabelForThreeSeconds) {
  Build(true, true);
  DebugInputField::LastText = "no reply";
  // Called directly, because in a stepped frame the globals would take the text and hide that the
  // field had left it alone.
  field->OnMenuIsUpdating();
  EXPECT_EQ(DebugInputField::LastText, "no reply");  // left for the globals
  EXPECT_FALSE(help->activeSelf());

  DebugInputField::LastText = "OK:word";
  host::Host::Step(0.1f);
  EXPECT_FALSE(DebugInputField::LastText.has_value());
  EXPECT_TRUE(help->activeSelf());
  // The three characters of the prefix are cut off before the reply is shown.
  EXPECT_EQ(helpText->text, "word");
  for (int frame = 0; frame < 28; ++frame) host::Host::Step(0.1f);
  EXPECT_TRUE(help->activeSelf());  // 2.9 s
  // The checks stand on both sides of 3.0 s, not on it, where the sum of thirty float steps could
  // fall either way.
  host::Host::Step(0.1f);
  host::Host::Step(0.1f);
  EXPECT_FALSE(help->activeSelf());  // 3.1 s
}

}  // namespace
}  // namespace Zelvo::Menu::testing
