/*
 * Tests the question popup through its public calls and simulated button presses. Most tests share
 * a fixture that builds the popup under a page manager and steps one frame, then check wainting,
 * the result, the texts and which groups and buttons are active. Two more run coroutines that wait
 * for the answer, and the last test works without the fixture to check the type registry.
 */
#include "match3/story/question.h"

#include <gmock/gmock.h>

#include "host/core/routine.h"
#include "host/testing/log_capture.h"
#include "host/data/host_types.h"
#include "host/data/type_registry.h"
#include "match3/story/question_by_exit.h"
#include "match3/story/question_test_fixture.h"
#include "match3/story/story_types.h"
#include "match3/ui/ui_test_fixture.h"

namespace {

using host::ui::Button;

// Starts routines for the tests.
class Caller : public host::Component {};

// The popup of the game's interface; see QuestionPopup.
class QuestionTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    // The pointers copied below are null until Build() has run.
    popup.Build();
    root = popup.root;
    ui = popup.ui;
    panel = popup.panel;
    q = popup.q;
    vertical = popup.vertical;
    one = popup.one;
    horizontal = popup.horizontal;
    exit = popup.exit;
    Steps(1);  // the manager collects its panels
  }

  static std::string LabelOf(const Button& b) { return story_test::QuestionPopup::LabelOf(b); }
  static bool Shown(const Button& b) { return story_test::QuestionPopup::Shown(b); }
  bool PanelShown() const { return popup.PanelShown(); }

  story_test::QuestionPopup popup;
  host::GameObject* root = nullptr;
  UIAssistant* ui = nullptr;
  CPanel* panel = nullptr;
  QuestionByExit* q = nullptr;
  std::vector<Button*> vertical;
  Button* one = nullptr;
  std::vector<Button*> horizontal;
  Button* exit = nullptr;
};

TEST_F(QuestionTest, AskShowsThePopupAndAnAnswerButtonClosesItWithItsIndex) {
  // Exit result 1 is also the index of "Give up", so leaving by the exit would count as giving up.
  q->Ask("Out of moves", "Buy five more?", 1, {"Buy", "Give up", "Later"});

  EXPECT_TRUE(q->Wait());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(q->title->text, "Out of moves");
  EXPECT_EQ(q->descritpion->text, "Buy five more?");
  // Three answers, two vertical buttons: the third is not shown.
  EXPECT_TRUE(q->answerVertical->activeSelf());
  EXPECT_FALSE(q->answerOne->activeSelf());
  EXPECT_FALSE(q->answerHorizontal->activeSelf());
  EXPECT_EQ(LabelOf(*vertical[0]), "Buy");
  EXPECT_EQ(LabelOf(*vertical[1]), "Give up");
  EXPECT_TRUE(Shown(*vertical[0]) && Shown(*vertical[1]));
  EXPECT_TRUE(Shown(*exit));

  // The listener runs inside Press(), so the result can be checked without stepping a frame.
  vertical[1]->Press();
  EXPECT_FALSE(q->Wait());
  EXPECT_EQ(q->GetResult(), 1);
  EXPECT_FALSE(PanelShown());
}

TEST_F(QuestionTest, LayoutFollowsTheNumberOfAnswers) {
  // One answer: the single-answer group and its button.
  q->Ask("T", "Q", {"Yes"});
  EXPECT_TRUE(q->answerOne->activeSelf());
  EXPECT_FALSE(q->answerVertical->activeSelf());
  EXPECT_FALSE(q->answerHorizontal->activeSelf());
  // ChooseLayout() copied the single-answer array into answerButtons, hence one entry where the
  // vertical layout had two.
  ASSERT_EQ(q->answerButtons.size(), 1u);
  EXPECT_EQ(q->answerButtons[0].get(), one);
  EXPECT_EQ(LabelOf(*one), "Yes");

  // Two answers and two side-by-side buttons: the side-by-side group.
  q->Ask("T", "Q", {"Local", "Cloud"});
  EXPECT_TRUE(q->answerHorizontal->activeSelf());
  EXPECT_FALSE(q->answerOne->activeSelf());
  EXPECT_FALSE(q->answerVertical->activeSelf());
  EXPECT_EQ(LabelOf(*horizontal[0]), "Local");
  EXPECT_EQ(LabelOf(*horizontal[1]), "Cloud");

  // Three answers: the vertical group keeps the array now current.
  q->Ask("T", "Q", {"A", "B", "C"});
  EXPECT_TRUE(q->answerVertical->activeSelf());
  EXPECT_FALSE(q->answerHorizontal->activeSelf());
  ASSERT_EQ(q->answerButtons.size(), 2u);
  EXPECT_EQ(q->answerButtons[1].get(), horizontal[1]);
  EXPECT_EQ(LabelOf(*horizontal[1]), "B");
  EXPECT_TRUE(q->Wait());

  horizontal[0]->Press();
  EXPECT_EQ(q->GetResult(), 0);
}

TEST_F(QuestionTest, OneAnswerWithExitResultZeroGivesTheSameResultBothWays) {
  // 0 is the lowest exit result that shows the button, and here it equals the index of the only
  // answer.
  q->Ask("T", "Q", 0, {"OK"});
  EXPECT_TRUE(Shown(*exit));
  exit->Press();
  EXPECT_FALSE(q->Wait());
  EXPECT_EQ(q->GetResult(), 0);

  // Neither way of answering gives 5, so the last check proves that the press wrote 0 and did not
  // just find the 0 left from before.
  q->Result = 5;
  q->Ask("T", "Q", 0, {"OK"});
  one->Press();
  EXPECT_EQ(q->GetResult(), 0);
}

TEST_F(QuestionTest, TheBaseSignatureHasNoExitButton) {
  // Leftover from an earlier question; the base signature has to overwrite it with -1.
  q->exitResult = 2;
  // The call goes through a Question reference, as from a caller that knows only the base class,
  // and reaches the override by virtual dispatch.
  Question& base = *q;
  base.Ask("T", "Q", {"A", "B"});
  EXPECT_EQ(q->exitResult, -1);
  EXPECT_FALSE(Shown(*exit));
  // Neither the direct call nor the press on the hidden button may end the question, because
  // OnExit() ignores a negative result.
  q->OnExit();
  exit->Press();
  EXPECT_TRUE(q->Wait());
  EXPECT_TRUE(PanelShown());
}

TEST_F(QuestionTest, ANewAskWhileOpenReplacesTextsAndButtons) {
  q->Ask("First", "Q1", {"A", "B", "C"});
  // Going from three answers to one also switches the layout from the vertical group to the single
  // button.
  q->Ask("Second", "Q2", {"Only"});
  EXPECT_TRUE(q->Wait());
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(q->title->text, "Second");
  EXPECT_EQ(q->descritpion->text, "Q2");
  // The earlier question's buttons no longer answer.
  vertical[1]->Press();
  // Fill() cleared clicks_, and with it the connection of this button, so the press changes
  // nothing.
  EXPECT_TRUE(q->Wait());
  one->Press();
  EXPECT_FALSE(q->Wait());
  EXPECT_EQ(q->GetResult(), 0);
}

TEST_F(QuestionTest, NoAnswersLogsAndLeavesThePopupAsItWas) {
  host::testing::LogCapture log;
  q->Ask("T", "Q", {});
  EXPECT_EQ(log.Count("Question: Ask: Question without answers!"), 1);
  EXPECT_FALSE(q->Wait());
  EXPECT_FALSE(PanelShown());

  // In the second half a question is already open, and an empty one must not disturb it.
  q->Ask("T", "Open", {"A", "B"});
  log.Clear();
  // Fill() returns before it touches the texts or wainting, so the open question stays as it is.
  q->Ask("T", "Other", 1, {});
  EXPECT_EQ(log.Count("Question without answers!"), 1);
  EXPECT_TRUE(q->Wait());
  EXPECT_EQ(q->descritpion->text, "Open");
  EXPECT_TRUE(PanelShown());
}

TEST_F(QuestionTest, WithoutThePanelTheQuestionEndsAtOnceWithItsDefaultAnswer) {
  struct Case {
    const char* name;
    int exitResult;  // -1: asked through the base signature
    int expected;
  };
  // With exit result 1, DefaultResult() returns 1; with -1 it falls back to 0.
  const Case cases[] = {{"no exit", -1, 0}, {"exit result", 1, 1}};
  // HasPanel() compares object names, so renaming the object is enough to make the panel
  // impossible to find.
  panel->gameObject().SetName("Other");
  for (bool noManager : {false, true}) {
    // The round without a manager has to come last, since the manager is not built again.
    if (noManager) host::Object::DestroyImmediate(ui);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (noManager ? ", no page manager" : ", no panel"));
      host::testing::LogCapture log;
      // 7 is not expected in any case, so a result that was never written would fail the check.
      q->Result = 7;
      if (c.exitResult < 0)
        q->Ask("T", "Q", {"A", "B"});
      else
        q->Ask("T", "Q", c.exitResult, {"A", "B"});
      EXPECT_FALSE(q->Wait());
      EXPECT_EQ(q->GetResult(), c.expected);
      // Exactly one entry: the warning from Open(), with no error beside it.
      ASSERT_EQ(log.Entries().size(), 1u);
      EXPECT_EQ(log.Entries()[0].type, host::LogType::Warning);
      EXPECT_THAT(log.Entries()[0].text, ::testing::StartsWith("Question: Ask: no panel \"Question\""));
    }
  }
}

TEST_F(QuestionTest, WaitForAnswerEndsWithTheAnswer) {
  host::GameObject& go = host::GameObject::Create("Caller");
  Caller& caller = go.AddComponent<Caller>();
  int result = -1;
  // The coroutine reaches its captures through the lambda object, so asker must live until the
  // routine has ended; a temporary lambda would leave it with dangling references.
  auto asker = [&]() -> host::Routine {
    // Three answers use the vertical group, whose second button is pressed below.
    QuestionByExit::mainByExit()->Ask("T", "Q", {"A", "B", "C"});
    co_await Question::WaitForAnswer();
    result = Question::main()->GetResult();
  };
  caller.StartRoutine(asker());
  // Several frames pass without an answer, and -1 shows that the routine is still waiting.
  Steps(3);
  EXPECT_EQ(result, -1);
  vertical[1]->Press();
  // The routine notices the answer only when it is resumed, so frames must pass before result is
  // set.
  Steps(2);
  EXPECT_EQ(result, 1);
}

TEST_F(QuestionTest, WaitForAnswerEndsWhenThePopupIsGone) {
  host::GameObject& go = host::GameObject::Create("Caller");
  Caller& caller = go.AddComponent<Caller>();
  bool done = false;
  auto asker = [&]() -> host::Routine {
    co_await Question::WaitForAnswer();
    done = true;
  };
  // The question must be open before the routine starts, or WaitForAnswer() would end at once.
  q->Ask("T", "Q", {"A"});
  caller.StartRoutine(asker());
  Steps(2);
  EXPECT_FALSE(done);
  // Destroyed with its question still open: main() turns null, which ends the wait without an
  // answer.
  host::Object::DestroyImmediate(q);
  EXPECT_EQ(Question::main(), nullptr);
  Steps(2);
  EXPECT_TRUE(done);
}

TEST_F(QuestionTest, TheLastCreatedIsMainAndMainByExitNeedsTheVariant) {
  EXPECT_EQ(Question::main(), q);
  EXPECT_EQ(QuestionByExit::mainByExit(), q);
  host::GameObject& go = host::GameObject::Create("Plain");
  Question& plain = go.AddComponent<Question>();
  EXPECT_EQ(Question::main(), &plain);
  // q still exists, but main() is now a plain Question, so the cast gives null.
  EXPECT_EQ(QuestionByExit::mainByExit(), nullptr);
}

TEST(StoryTypesTest, TheVariantIsCreatedByNameAndReadsTheBaseFields) {
  // There is no fixture here, so the test resets the host itself, before and after.
  host::Host::ResetForTests();
  host::TypeRegistry reg;
  host::RegisterHostTypes(reg);
  host::ui::RegisterUiTypes(reg);
  RegisterStoryTypes(reg);
  EXPECT_TRUE(reg.IsKindOf("QuestionByExit", "Question"));
  const host::TypeInfo* type = reg.Find("QuestionByExit");
  ASSERT_NE(type, nullptr);
  // The first three fields belong to Question and the other seven to QuestionByExit; all must be
  // found through the derived type.
  for (const char* field : {"descritpion", "title", "answerButtons", "exitButton", "exitResult", "answerOne",
                            "answerVertical", "answerHorizontal", "answerButtonsOne", "answerButtonsHorizontal"})
    EXPECT_NE(reg.FindField(*type, field).second, nullptr) << field;
  host::GameObject& go = host::GameObject::Create("Question");
  EXPECT_NE(dynamic_cast<QuestionByExit*>(reg.Create("QuestionByExit", go)), nullptr);
  // Creating the component by name runs the Question constructor too, which sets main().
  EXPECT_NE(QuestionByExit::mainByExit(), nullptr);
  host::Host::ResetForTests();
}

}  // namespace
