#include "title/zqk_level_assistant.h"

#include <memory>

#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_assistant.h"

namespace Qv {

void ZQKLevelAssistant::onShowingFirstPage() {
  if (FirstPage.empty()) {
    LevelAssistant::onShowingFirstPage();
    return;
  }
  std::unique_ptr<SessionInfo> saved = SessionInfo::Load();
  SessionAssistant* sessions = SessionAssistant::main();
  if (saved && !FirstPageIsForced && sessions != nullptr) {
    sessions->StartSession(std::move(saved));
    return;
  }
  UIAssistant::ShowPageOfMain(FirstPage);
}

}  // namespace Qv
