#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/singleton_assistant.h"
#include "host/core/log.h"
#include "match3/meta/integration_types.h"

// One outside analytics service. This build has none; a service is added
// by deriving from this class and registering the type, without touching
// the callers of the hub.
class IAnalyticsIntegration {
 public:
  using Parameters = IntegrationParameters;
  // Entry name and value, in the order of the keys.
  using Segmentation = std::vector<std::pair<std::string, std::string>>;

  // The integration classes of the program, by full name (namespace included).
  using Types = IntegrationTypes<IAnalyticsIntegration>;
  using Type = Types::Type;
  static std::vector<Type>& allTypes() { return Types::All(); }
  static void RegisterType(std::string fullName, std::function<std::unique_ptr<IAnalyticsIntegration>()> make) {
    Types::Register(std::move(fullName), std::move(make));
  }

  virtual ~IAnalyticsIntegration() = default;

  virtual void Initialize() {}
  virtual std::string GetName() = 0;
  virtual void Event(std::string_view eventName) = 0;
  // The sum and the segmentation are dropped unless a service overrides them.
  virtual void Event(std::string_view eventName, float sum) {
    (void)sum;
    Event(eventName);
  }
  virtual void Event(std::string_view eventName, const Segmentation& segmentation) {
    (void)segmentation;
    Event(eventName);
  }
  virtual void Event(std::string_view eventName, const std::vector<std::string>& keys) {
    Event(eventName, KeysToSementation(keys));
  }
  virtual void Event(std::string_view eventName, float sum, const std::vector<std::string>& keys) {
    (void)sum;
    Event(eventName, KeysToSementation(keys));
  }

  // The object's full class name and its fields as JSON text.
  virtual std::string TypeName() const = 0;
  virtual std::string WriteJson() const { return "{}"; }
  // False when the text cannot be read.
  virtual bool ReadJson(std::string_view json) {
    (void)json;
    return true;
  }

  Parameters Serialize() const { return Parameters(TypeName(), WriteJson()); }
  // None for an unknown class or an unreadable text (logged).
  static std::unique_ptr<IAnalyticsIntegration> Deserialize(const Parameters& parameters) {
    return Types::Deserialize(parameters, "IAnalyticsIntegration");
  }
  // "Name:value" keys as entries; only the text up to the second colon counts.
  static Segmentation KeysToSementation(const std::vector<std::string>& keys);
};

// The one entry point of analytics events: each goes to the tester log
// first, then (while `log` is on) to every integration.
class QuorbAnalytics : public Kestav::GameCore::SingletonAssistant<QuorbAnalytics> {
 public:
  bool log = true;
  std::vector<std::unique_ptr<IAnalyticsIntegration>> integrations;
  std::vector<IAnalyticsIntegration::Parameters> parameters;

  // Makes and initialises the integrations, and turns host errors into events.
  void Awake() override;

  static void Event(std::string_view eventName);
  static void Event(std::string_view eventName, float sum);
  static void Event(std::string_view eventName, const IAnalyticsIntegration::Segmentation& segmentation);
  static void Event(std::string_view eventName, const std::vector<std::string>& keys);
  static void Event(std::string_view eventName, float sum, const std::vector<std::string>& keys);

  // The host's log messages: errors and exceptions become events "Error" /
  // "Exception" with "Condition:", "Stack Trace:" and "Version:".
  static void Log(std::string_view condition, std::string_view stackTrace, host::LogType type);

 private:
  template <class Send>
  static void ToIntegrations(Send send);
};
