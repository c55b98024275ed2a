/*
 * Passes game events to the tester log and to the integrations of the current hub. The static
 * Event overloads write to the log first and then go through ToIntegrations, which looks the hub
 * up anew for each event, so callers need no hub of their own. Awake builds the integrations and
 * hooks the host's log, whose errors come back in through Log as ordinary events.
 */
#include "match3/meta/quorb_analytics.h"

#include "host/data/application.h"
#include "title/zqk_service.h"

using Qv::ZQKService;

// Entries keep the order of the keys and none is dropped. For "A:b:c" the colons are at 1 and 3,
// so the name is "A" and the value is the one character from 2, "b". A key without a colon becomes
// a name with an empty value.
IAnalyticsIntegration::Segmentation IAnalyticsIntegration::KeysToSementation(const std::vector<std::string>& keys) {
  Segmentation result;
  for (const std::string& key : keys) {
    const std::size_t first = key.find(':');
    if (first == std::string::npos) {
      result.emplace_back(key, std::string());
      continue;
    }
    const std::size_t second = key.find(':', first + 1);
    result.emplace_back(key.substr(0, first),
                        key.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
  }
  return result;
}

namespace {
// Errors logged while an error event is being sent are not sent again.
bool inLogHook = false;
}  // namespace

// The static flag adds the hook once, however many hubs wake; a second hook would send each error
// twice. The hook captures no hub, so it does not depend on the one that added it.
void QuorbAnalytics::Awake() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    host::Log::AddHook([](const host::LogEntry& entry) {
      Log(entry.text, entry.stackTrace, entry.type);
      return false;
    });
  }
  integrations = IAnalyticsIntegration::Types::Make(parameters, "IAnalyticsIntegration");
  for (auto& integration : integrations) integration->Initialize();
}

template <class Send>
void QuorbAnalytics::ToIntegrations(Send send) {
  QuorbAnalytics* hub = main();
  if (hub == nullptr || !hub->log) return;
  for (auto& integration : hub->integrations)
    if (integration) send(*integration);
}

void QuorbAnalytics::Event(std::string_view eventName) {
  ZQKService::xTestEvent(eventName);
  ToIntegrations([&](IAnalyticsIntegration& i) { i.Event(eventName); });
}

void QuorbAnalytics::Event(std::string_view eventName, float sum) {
  ZQKService::xTestEvent(eventName, sum);
  ToIntegrations([&](IAnalyticsIntegration& i) { i.Event(eventName, sum); });
}

void QuorbAnalytics::Event(std::string_view eventName, const IAnalyticsIntegration::Segmentation& segmentation) {
  ZQKService::xTestEvent(eventName, segmentation);
  ToIntegrations([&](IAnalyticsIntegration& i) { i.Event(eventName, segmentation); });
}

void QuorbAnalytics::Event(std::string_view eventName, const std::vector<std::string>& keys) {
  ZQKService::xTestEvent(eventName, keys);
  ToIntegrations([&](IAnalyticsIntegration& i) { i.Event(eventName, keys); });
}

void QuorbAnalytics::Event(std::string_view eventName, float sum, const std::vector<std::string>& keys) {
  ZQKService::xTestEvent(eventName, sum, keys);
  ToIntegrations([&](IAnalyticsIntegration& i) { i.Event(eventName, sum, keys); });
}

// An integration that logs an error while it handles this event re-enters here through the hook;
// without the flag that would recurse without end.
void QuorbAnalytics::Log(std::string_view condition, std::string_view stackTrace, host::LogType type) {
  if (inLogHook) return;
  if (type != host::LogType::Error && type != host::LogType::Exception) return;
  inLogHook = true;
  Event(type == host::LogType::Error ? "Error" : "Exception",
        std::vector<std::string>{"Condition:" + std::string(condition), "Stack Trace:" + std::string(stackTrace),
                                 "Version:" + host::Application::Version()});
  inLogHook = false;
}
