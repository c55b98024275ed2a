#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/event.h"
#include "host/core/ref.h"
#include "host/core/routine.h"
#include "host/ui/widgets.h"

// The game's one modal question: a title, a question and answer buttons.
// A caller asks, then waits while Wait() is true (polling once per frame, or
// co_await WaitForAnswer()), then reads GetResult().
class Question : public host::Component {
 public:
  // The panel of the page manager that shows and hides the popup.
  static constexpr const char* kPanelName = "Question";

  // The last Question created; nullptr before any exists and once it is gone.
  static Question* main() { return main_.get(); }

  host::Ref<host::ui::Text> descritpion;
  host::Ref<host::ui::Text> title;
  // The buttons in use; each has its label (a Text) among its children.
  std::vector<host::Ref<host::ui::Button>> answerButtons;
  bool wainting = false;
  int Result = 0;

  Question();

  // Opens the popup with one button per answer (answers beyond the buttons
  // are not shown). Without answers it logs and leaves the popup as it was.
  // When the page manager has no panel to show it on, nobody could ever
  // answer: the question ends at once with DefaultResult() and a log line.
  virtual void Ask(const std::string& titleText, const std::string& question,
                   const std::vector<std::string>& answers);
  // Records answer i and closes the popup.
  void SetResult(int i);
  bool Wait() const { return wainting; }
  int GetResult() const { return Result; }

  // Ends once main() no longer waits (or is gone). Reads main() each frame,
  // so it never holds a popup that is destroyed meanwhile.
  static host::Routine WaitForAnswer();

 protected:
  // The answer a question gets when it cannot be shown.
  virtual int DefaultResult() const { return 0; }
  // Sets texts and answer buttons; false (with the log line) without answers.
  bool Fill(const std::string& titleText, const std::string& question, const std::vector<std::string>& answers);
  // Shows the panel, or ends the question at once when there is none.
  void Open();
  // Clicks of the shown answer buttons give their index; listeners of an
  // earlier question are dropped first.
  std::vector<host::ScopedConnection> clicks_;

 private:
  static inline host::Ref<Question> main_;
};
