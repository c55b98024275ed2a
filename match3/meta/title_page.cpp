#include "match3/meta/title_page.h"

#include "host/data/application.h"
#include "host/input/input.h"
#include "match3/meta/profile_assistant.h"
#include "match3/session/session_assistant.h"
#include "match3/ui/ui_assistant.h"
#include "title/zqk_service.h"

void TitlePage::Play(const std::string& page) { StartRoutine(PlayRoutine(page)); }

host::Routine TitlePage::PlayRoutine(std::string page) {
  co_await host::WaitSeconds{0.1f};
  if (page.empty()) co_return;
  if (UIAssistant* ui = UIAssistant::main()) ui->ShowPage(page, false);
}

void TitlePage::UpdateCheat() {
  // One of the words wipes the player's data: a player's own build must not
  // answer to them.
  if (!host::Application::IsDebugBuild() && !Qv::ZQKService::xIsTestLogOn) return;
  if (host::Input::GetKeyDown(host::KeyCode::X)) {
    CheatString.clear();
    return;
  }
  if (host::Input::GetKey(host::KeyCode::X)) return;
  const std::string& typed = host::Input::InputString();
  if (typed.empty()) return;
  CheatString += typed;
  if (CheatString == CheatString_XAsComplete) {
    CheatXAsCompleteIsOn = true;
    CheatString.clear();
  }
  if (CheatString == CheatString_ClearData) {
    if (ProfileAssistant* profiles = ProfileAssistant::main()) profiles->ClearData();
    CheatString.clear();
  }
}

void TitlePage::UpdateCheatLevel() {
  if (!CheatXAsCompleteIsOn || !host::Input::GetKey(host::KeyCode::X) || !host::Input::GetMouseButtonDown(1)) return;
  // The debug panel's completion: three stars' score, then the win, and
  // only while the level waits for a move.
  SessionAssistant::DebugCompleteLevel();
}
