/*
 * Shows a modal question and keeps its state until an answer arrives. Ask() first lets Fill() set
 * the texts, wire the buttons and raise wainting, then Open() shows the panel through the page
 * manager or answers at once when there is none. A button press ends in SetResult(), which lowers
 * wainting, and that is what WaitForAnswer() polls for.
 */
#include "match3/story/question.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/ui/ui_assistant.h"

namespace {

// The page manager's panel of that name, looked up the way the manager does.
bool HasPanel(const UIAssistant& ui, const std::string& name) {
  // Entries may be empty references, so each is checked before its name is read.
  return std::any_of(ui.panels.begin(), ui.panels.end(), [&](const host::Ref<CPanel>& ref) {
    const CPanel* p = ref.get();
    return p && p->gameObject().name() == name;
  });
}

void ShowLabel(const host::Ref<host::ui::Text>& label, const std::string& text) {
  if (host::ui::Text* t = label.get()) t->text = text;
}

}  // namespace

// A popup created while another one waits takes over main(), and WaitForAnswer() then follows the
// new one.
Question::Question() { main_ = host::Ref<Question>(this); }

void Question::Ask(const std::string& titleText, const std::string& question, const std::vector<std::string>& answers) {
  if (!Fill(titleText, question, answers)) return;
  Open();
}

bool Question::Fill(const std::string& titleText, const std::string& question, const std::vector<std::string>& answers) {
  if (answers.empty()) {
    host::Log::Error("Question: Ask: Question without answers!");
    return false;
  }
  wainting = true;
  ShowLabel(descritpion, question);
  ShowLabel(title, titleText);

  clicks_.clear();
  // All buttons are hidden first, so those left over from a longer list of answers stay hidden.
  for (const auto& ref : answerButtons)
    if (host::ui::Button* b = ref.get()) b->gameObject().SetActive(false);

  const std::size_t shown = std::min(answers.size(), answerButtons.size());
  for (std::size_t i = 0; i < shown; ++i) {
    host::ui::Button* b = answerButtons[i].get();
    // A missing button loses its answer, but the others keep their index: without button 0,
    // answers[1] still gives 1.
    if (!b) continue;
    b->gameObject().SetActive(true);
    if (auto* label = b->GetComponentInChildren<host::ui::Text>(true)) label->text = answers[i];
    const int index = static_cast<int>(i);
    clicks_.emplace_back(b->onClick.Add([this, index] { SetResult(index); }));
  }
  return true;
}

void Question::Open() {
  UIAssistant* ui = UIAssistant::main();
  if (!ui || !HasPanel(*ui, kPanelName)) {
    // Left open, the caller would wait for an answer nobody can give.
    const int answer = DefaultResult();
    host::Log::Warning("Question: Ask: no panel \"" + std::string(kPanelName) +
                       "\" to show the question on; answered " + host::text::ToString(answer));
    wainting = false;
    Result = answer;
    return;
  }
  ui->SetPanelVisible(kPanelName, true, false);
}

void Question::SetResult(int i) {
  // The value is stored without a check against the answers, which lets an exit button give a
  // result of its own.
  wainting = false;
  Result = i;
  if (UIAssistant* ui = UIAssistant::main()) ui->SetPanelVisible(kPanelName, false, false);
}

host::Routine Question::WaitForAnswer() {
  // Ends without yielding a single frame when nothing is waiting.
  while (Question* q = main()) {
    if (!q->Wait()) break;
    co_yield nullptr;
  }
}
