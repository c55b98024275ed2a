#include "match3/session/session_services.h"

#include "core/live_content.h"
#include "host/core/log.h"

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
  std::string line("QuorbAnalytics: Event: ");
  line += name;
  for (const auto& key : keys) {
    line += ", ";
    line += key;
  }
  host::Log::Info(line);
}

void SessionServices::ShowPage(std::string_view page) {
  if (showPage) showPage(page);
}

void SessionServices::Reset() {
  fieldSceneFolder = nullptr;
  removeField = nullptr;
  chipPhysic = nullptr;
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
