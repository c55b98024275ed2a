/*
 * Opens a hidden debug text field, takes what is typed and shows replies for a while. ActivateIt
 * opens it blank, InputFinished stores the entry and closes it, and OnMenuIsUpdating shows a
 * LastText that begins with the OK prefix.
 */
#include "framework/menu/debug_input_field.h"

#include "framework/common/globals.h"
#include "host/core/log.h"
#include "host/core/time.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"

namespace Zelvo::Menu {

bool DebugInputField::IsWorking(bool isEnabled) {
  Common::Globals* globals = Common::Globals::Current();
  // Without globals the game runs as shipped: no debug mode, a release build.
  if (globals == nullptr) return false;
  // Debug mode is enough by itself; isEnabled counts only in builds that are not release builds.
  return globals->IsDebug() || (isEnabled && !Common::Globals::IsReleaseBuild());
}

void DebugInputField::OnComponentIsLoading() {
  MenuItem::OnComponentIsLoading();
  gameObject().SetActive(false);
  HideHelp();
}

void DebugInputField::ShowHelp(const std::string* text) {
  host::GameObject* help = HelpObject.get();
  if (help == nullptr) return;
  help->SetActive(true);
  // A null text keeps the label as it is, while an empty string blanks it.
  if (text == nullptr) return;
  if (auto* label = help->GetComponent<host::ui::Text>()) label->text = *text;
}

void DebugInputField::HideHelp() {
  if (host::GameObject* help = HelpObject.get()) help->SetActive(false);
}

void DebugInputField::ActivateIt() {
  // An open field is left alone, so further clicks on the activator don't wipe what has been
  // typed.
  if (!IsWorking(IsEnabled) || gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  ShowHelp(&HelpTextOnActivated);
  LastText.reset();
  Text.reset();
  // Stops the countdown of an earlier reply, which would otherwise hide the new help text.
  PrintTimer = -1.0f;
  if (auto* input = GetComponent<host::ui::InputField>()) {
    input->contentType = host::ui::InputField::ContentType::Password;
    input->SetText({});
    input->ActivateInputField();
  }
}

void DebugInputField::InputFinished() {
  if (auto* input = GetComponent<host::ui::InputField>()) {
    Text = input->text();
    LastText = input->text();
    Common::Globals* globals = Common::Globals::Current();
    if (!input->text().empty() && globals != nullptr && globals->IsDebug()) {
      host::Log::Info("CHEAT: Entered:" + input->text());
    }
  }
  HideHelp();
  gameObject().SetActive(false);
}

void DebugInputField::OnMenuIsUpdating() {
  if (LastText && LastText->starts_with(LastText_PrintPrefix_OK)) {
    PrintTimer = PrintTime;
    const std::string reply = LastText->substr(LastText_PrintPrefix_OK.size());
    ShowHelp(&reply);
    // Each reply is taken once; if it stayed, the timer would restart on every update and never
    // run out.
    LastText.reset();
  }
  if (PrintTimer > 0.0f) {
    PrintTimer -= host::Time::DeltaTime();
    if (PrintTimer <= 0.0f) HideHelp();
  }
}

}  // namespace Zelvo::Menu
