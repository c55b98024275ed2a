/*
 * Extends the question popup with a layout chosen by the number of answers and an optional exit
 * button. Ask() must keep its order: the layout sets answerButtons, Fill() wires those buttons,
 * the exit result is stored, and only then does Open() run.
 */
#include "match3/story/question_by_exit.h"

namespace {

void SetShown(const host::Ref<host::GameObject>& group, bool shown) {
  if (host::GameObject* g = group.get()) g->SetActive(shown);
}

}  // namespace

QuestionByExit* QuestionByExit::mainByExit() { return dynamic_cast<QuestionByExit*>(Question::main()); }

void QuestionByExit::Ask(const std::string& titleText, const std::string& question,
                         const std::vector<std::string>& answers) {
  Ask(titleText, question, -1, answers);
}

void QuestionByExit::Ask(const std::string& titleText, const std::string& question, int exitResultValue,
                         const std::vector<std::string>& answers) {
  // Fill() works on whatever answerButtons holds, so the layout has to be chosen before it.
  ChooseLayout(answers.size());
  const bool filled = Fill(titleText, question, answers);

  exitResult = exitResultValue;
  exitClick_.Reset();
  if (host::ui::Button* exit = exitButton.get()) {
    exit->gameObject().SetActive(exitResult >= 0);
    exitClick_ = exit->onClick.Add([this] { OnExit(); });
  }
  // Opened only now, so a question that cannot be shown ends with this
  // question's exit result, not the previous one's.
  if (filled) Open();
}

void QuestionByExit::OnExit() {
  // Checked here as well as in Ask(), because a hidden button can still be pressed from code.
  if (exitResult >= 0) SetResult(exitResult);
}

// One answer takes answerOne and two take answerHorizontal, provided the group is set and, for
// two, has exactly two buttons. Any other case takes answerVertical.
void QuestionByExit::ChooseLayout(std::size_t answerCount) {
  if (answerOne && answerCount == 1) {
    SetShown(answerOne, true);
    SetShown(answerVertical, false);
    SetShown(answerHorizontal, false);
    answerButtons = answerButtonsOne;
  } else if (answerHorizontal && answerCount == 2 && answerButtonsHorizontal.size() == 2) {
    SetShown(answerOne, false);
    SetShown(answerVertical, false);
    SetShown(answerHorizontal, true);
    answerButtons = answerButtonsHorizontal;
  } else {
    SetShown(answerOne, false);
    SetShown(answerVertical, true);
    SetShown(answerHorizontal, false);
  }
}
