#include "title/zqk_level_assistant.h"

#include <memory>
#include <utility>

#include "framework/common/persistence_globals.h"
#include "host/core/log.h"
#include "host/text/number_format.h"
#include "match3/meta/level_button.h"
#include "match3/session/session_assistant.h"
#include "match3/session/session_info.h"
#include "match3/ui/ui_assistant.h"

namespace Qv {

namespace {

// The level a pick on the title's map handed over to this scene, taken
// once; -1 when there is none.
int TakeHandedOverLevel() {
  Zelvo::Common::PersistenceGlobals* services = Zelvo::Common::PersistenceGlobals::Instance();
  return services != nullptr ? std::exchange(services->NextLevelIndex, -1) : -1;
}

}  // namespace

bool ZQKLevelAssistant::SelectHandedOverLevel(int level) {
  if (level < 1) return false;
  // The title's map offers every level it lists; only an open one starts.
  if (GetDesign(level) == nullptr || LevelButton::IsLocked(level)) {
    host::Log::Info("ZQKLevelAssistant: onShowingFirstPage: level " + host::text::ToString(level) +
                    " is locked or missing; the level list shows instead");
    return false;
  }
  // As a tap on the level's button: its popup (or the one without a life)
  // with the level's number, goals and play button.
  LevelAssistant::SelectDesign(level);
  return LevelDesign::selected != nullptr && LevelDesign::selected->number == level;
}

void ZQKLevelAssistant::onShowingFirstPage() {
  const int handedOver = TakeHandedOverLevel();
  SessionAssistant* sessions = SessionAssistant::main();
  // The level left unfinished, picked again on the title's map, goes on
  // where it was left; another level opens its popup over it.
  if (handedOver >= 1 && sessions != nullptr) {
    std::unique_ptr<SessionInfo> saved = SessionInfo::Load();
    if (saved && saved->level() == handedOver) {
      sessions->StartSession(std::move(saved));
      return;
    }
  }
  if (SelectHandedOverLevel(handedOver)) return;
  if (FirstPage.empty()) {
    LevelAssistant::onShowingFirstPage();
    return;
  }
  std::unique_ptr<SessionInfo> saved = SessionInfo::Load();
  if (saved && !FirstPageIsForced && sessions != nullptr) {
    sessions->StartSession(std::move(saved));
    return;
  }
  UIAssistant::ShowPageOfMain(FirstPage);
}

}  // namespace Qv
