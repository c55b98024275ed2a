#pragma once

#include <string>
#include <vector>

#include "host/core/event.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/ui/widgets.h"
#include "match3/story/question.h"

// The popup the game places in its interface: picks a layout group by the
// number of answers and may offer an exit button that gives a fixed result.
class QuestionByExit : public Question {
 public:
  // Question::main() as a QuestionByExit; nullptr when it is a plain Question.
  static QuestionByExit* mainByExit();

  host::Ref<host::ui::Button> exitButton;
  // Shown with the exit button only when 0 or more.
  int exitResult = -1;
  host::Ref<host::GameObject> answerOne;
  host::Ref<host::GameObject> answerVertical;
  host::Ref<host::GameObject> answerHorizontal;
  std::vector<host::Ref<host::ui::Button>> answerButtonsOne;
  std::vector<host::Ref<host::ui::Button>> answerButtonsHorizontal;

  QuestionByExit() = default;

  void Ask(const std::string& titleText, const std::string& question, int exitResultValue,
           const std::vector<std::string>& answers);
  // No exit button.
  void Ask(const std::string& titleText, const std::string& question,
           const std::vector<std::string>& answers) override;
  // The exit button's click: SetResult(exitResult) when that is 0 or more.
  void OnExit();

 protected:
  // The exit result when there is one: closing without an answer.
  int DefaultResult() const override { return exitResult >= 0 ? exitResult : 0; }

 private:
  void ChooseLayout(std::size_t answerCount);
  host::ScopedConnection exitClick_;
};
