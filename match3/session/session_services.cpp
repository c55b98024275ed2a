/*
 * Routes calls to the function an owner installed and falls back to a built-in default when that
 * slot is empty. Fields without a wrapper here, such as addCoins or hasLife, must be tested by the
 * caller, since calling an empty std::function throws.
 */
#include "match3/session/session_services.h"

#include "core/live_content.h"
#include "host/core/log.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/ui/c_panel.h"
#include "match3/ui/ui_assistant.h"

void SessionServices::RemoveField() {
  if (removeField) {
    removeField();
    return;
  }
  Kestav::GameCore::ILiveContent::KillEverything();
}

void SessionServices::AnalyticsEvent(std::string_view name, const std::vector<std::string>& keys) {
  if (analyticsEvent) {
    analyticsEvent(name, keys);
    return;
  }
  QuorbAnalytics::Event(name, keys);
}

void SessionServices::ShowPage(std::string_view page) {
  if (showPage) {
    showPage(page);
    return;
  }
  if (UIAssistant* ui = UIAssistant::main()) ui->ShowPage(std::string(page));
}

bool SessionServices::PanelAnimates() { return panelAnimates ? panelAnimates() : CPanel::uiAnimation > 0; }

void SessionServices::Reset() {
  // The fields are static, so a function left set could outlast its owner.
  fieldSceneFolder = nullptr;
  removeField = nullptr;
  addCoins = nullptr;
  sessionCount = nullptr;
  levelStatistic = nullptr;
  analyticsEvent = nullptr;
  showPage = nullptr;
  panelAnimates = nullptr;
  hasLife = nullptr;
  burnLife = nullptr;
  countEscape = nullptr;
}
