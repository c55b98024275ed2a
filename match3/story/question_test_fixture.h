#pragma once
// The question popup as the game's interface holds it, built in the scene of
// a test, and a stand-in player that answers it.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/ui/widgets.h"
#include "match3/story/question.h"
#include "match3/story/question_by_exit.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

namespace story_test {

// What the popup shows: its texts and the labels of the answer buttons shown.
struct Asked {
  std::string title;
  std::string question;
  // -1 while the exit button is hidden.
  int exitResult = -1;
  std::vector<std::string> answers;
  bool operator==(const Asked&) const = default;
};

// A page manager whose panel "Question" holds a QuestionByExit with a title,
// a description, the three layout groups (two vertical buttons, one single,
// two side by side) and an exit button. The panel has no clips, so it shows
// and hides at once. The manager collects its panels on its first frame:
// step once before the first question.
struct QuestionPopup {
  host::GameObject* root = nullptr;
  UIAssistant* ui = nullptr;
  CPanel* panel = nullptr;
  QuestionByExit* q = nullptr;
  std::vector<host::ui::Button*> vertical;
  host::ui::Button* one = nullptr;
  std::vector<host::ui::Button*> horizontal;
  host::ui::Button* exit = nullptr;

  void Build() {
    root = &host::GameObject::Create("UI");
    ui = &root->AddComponent<UIAssistant>();
    host::GameObject& popup = Group(*root, Question::kPanelName);
    panel = &popup.AddComponent<CPanel>();
    popup.SetActive(false);
    q = &popup.AddComponent<QuestionByExit>();
    q->title = &Label(popup, "Title");
    q->descritpion = &Label(popup, "Description");
    q->answerVertical = &Group(popup, "Vertical");
    q->answerOne = &Group(popup, "One");
    q->answerHorizontal = &Group(popup, "Horizontal");
    vertical = {&AddButton(*q->answerVertical, "V0"), &AddButton(*q->answerVertical, "V1")};
    one = &AddButton(*q->answerOne, "O0");
    horizontal = {&AddButton(*q->answerHorizontal, "H0"), &AddButton(*q->answerHorizontal, "H1")};
    for (host::ui::Button* b : vertical) q->answerButtons.emplace_back(b);
    q->answerButtonsOne.emplace_back(one);
    for (host::ui::Button* b : horizontal) q->answerButtonsHorizontal.emplace_back(b);
    exit = &AddButton(popup, "Exit");
    q->exitButton = exit;
  }

  bool PanelShown() const { return panel->gameObject().activeSelf(); }

  static host::ui::Text& Label(host::GameObject& parent, const std::string& name) {
    return Group(parent, name).AddComponent<host::ui::Text>();
  }
  static host::GameObject& Group(host::GameObject& parent, const std::string& name) {
    host::GameObject& go = host::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    return go;
  }
  // A button with its label among its children.
  static host::ui::Button& AddButton(host::GameObject& parent, const std::string& name) {
    host::GameObject& go = Group(parent, name);
    Label(go, name + " label");
    return go.AddComponent<host::ui::Button>();
  }
  static std::string LabelOf(const host::ui::Button& b) {
    return b.GetComponentInChildren<host::ui::Text>(true)->text;
  }
  static bool Shown(const host::ui::Button& b) { return b.gameObject().activeSelf(); }

  static Asked Read(const QuestionByExit& popup) {
    Asked asked;
    if (const host::ui::Text* t = popup.title.get()) asked.title = t->text;
    if (const host::ui::Text* t = popup.descritpion.get()) asked.question = t->text;
    const host::ui::Button* exitButton = popup.exitButton.get();
    asked.exitResult = exitButton != nullptr && Shown(*exitButton) ? popup.exitResult : -1;
    for (const auto& ref : popup.answerButtons)
      if (const host::ui::Button* b = ref.get(); b != nullptr && Shown(*b)) asked.answers.push_back(LabelOf(*b));
    return asked;
  }

  // Presses answer button i when it is shown; any other answer (no button
  // gives it) is set directly.
  static void Answer(QuestionByExit& popup, int i) {
    if (i >= 0 && static_cast<std::size_t>(i) < popup.answerButtons.size()) {
      host::ui::Button* b = popup.answerButtons[static_cast<std::size_t>(i)].get();
      if (b != nullptr && Shown(*b)) {
        b->Press();
        return;
      }
    }
    popup.SetResult(i);
  }
};

// Answers each question of the popup (QuestionByExit::mainByExit()) like a
// player: records what it shows when it opens, and `delay` frames later gives
// the next queued answer (kExit presses the exit button). With the queue
// empty it takes the exit button too. While the exit is next and hidden, it
// leaves the popup waiting.
class QuestionAnswerer : public host::Component {
 public:
  static constexpr int kExit = -100;

  std::deque<int> answers;
  int delay = 3;
  std::vector<Asked> asked;

  void Update() override {
    QuestionByExit* popup = QuestionByExit::mainByExit();
    if (popup == nullptr || !popup->Wait()) {
      waited_ = -1;
      return;
    }
    if (waited_ < 0) {
      asked.push_back(QuestionPopup::Read(*popup));
      waited_ = 0;
    }
    if (waited_++ < delay) return;
    host::ui::Button* exitButton = popup->exitButton.get();
    const bool canExit = exitButton != nullptr && QuestionPopup::Shown(*exitButton);
    const bool exitNext = answers.empty() || answers.front() == kExit;
    if (exitNext && !canExit) return;  // only the exit would do, and it is hidden
    // A question asked again at once is a new question.
    waited_ = -1;
    const int answer = answers.empty() ? kExit : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (exitNext)
      exitButton->Press();
    else
      QuestionPopup::Answer(*popup, answer);
  }

 private:
  // Frames the open question has waited; -1 while none is open.
  int waited_ = -1;
};

}  // namespace story_test
