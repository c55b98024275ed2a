#include "match3/meta/quorb_analytics.h"

#include "host/data/application.h"
#include "title/zqk_service.h"

using Qv::ZQKService;

std::vector<IAnalyticsIntegration::Type>& IAnalyticsIntegration::allTypes() {
  static std::vector<Type> types;
  return types;
}

void IAnalyticsIntegration::RegisterType(std::string fullName,
                                         std::function<std::unique_ptr<IAnalyticsIntegration>()> make) {
  if (make) allTypes().push_back({std::move(fullName), std::move(make)});
}

std::unique_ptr<IAnalyticsIntegration> IAnalyticsIntegration::Deserialize(const Parameters& parameters) {
  for (const Type& type : allTypes()) {
    if (type.fullName != parameters.typeName) continue;
    std::unique_ptr<IAnalyticsIntegration> made = type.make();
    if (made && !made->ReadJson(parameters.json)) {
      host::Log::Error("IAnalyticsIntegration: Deserialize: the parameters of " + parameters.typeName +
                       " cannot be read");
      return nullptr;
    }
    return made;
  }
  return nullptr;
}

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

void QuorbAnalytics::Awake() {
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    host::Log::AddHook([](const host::LogEntry& entry) {
      Log(entry.text, entry.stackTrace, entry.type);
      return false;
    });
  }
  integrations.clear();
  for (const IAnalyticsIntegration::Type& type : IAnalyticsIntegration::allTypes()) {
    std::unique_ptr<IAnalyticsIntegration> made;
    const IAnalyticsIntegration::Parameters* saved = nullptr;
    for (const auto& p : parameters) {
      if (p.typeName == type.fullName) {
        saved = &p;
        break;
      }
    }
    made = saved != nullptr ? IAnalyticsIntegration::Deserialize(*saved) : type.make();
    if (made) integrations.push_back(std::move(made));
  }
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

void QuorbAnalytics::Log(std::string_view condition, std::string_view stackTrace, host::LogType type) {
  if (inLogHook) return;
  if (type != host::LogType::Error && type != host::LogType::Exception) return;
  inLogHook = true;
  Event(type == host::LogType::Error ? "Error" : "Exception",
        std::vector<std::string>{"Condition:" + std::string(condition), "Stack Trace:" + std::string(stackTrace),
                                 "Version:" + host::Application::Version()});
  inLogHook = false;
}
