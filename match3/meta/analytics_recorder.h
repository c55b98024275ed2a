#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/game_object.h"
#include "match3/meta/quorb_analytics.h"

// What an analytics hub in the scene received.
struct RecordedEvent {
  std::string name;
  float sum = 0;
  std::vector<std::string> keys;

  // "name|key|key...", for comparing whole lists.
  std::string Line() const {
    std::string line = name;
    for (const std::string& key : keys) line += "|" + key;
    return line;
  }
};

// An analytics hub whose one integration records every event with its sum and keys.
class EventRecorder : public IAnalyticsIntegration {
 public:
  static inline std::vector<RecordedEvent>* events = nullptr;

  std::string GetName() override { return "EventRecorder"; }
  std::string TypeName() const override { return "Tests::EventRecorder"; }
  using IAnalyticsIntegration::Event;
  void Event(std::string_view eventName) override { Record(eventName, 0, {}); }
  void Event(std::string_view eventName, const std::vector<std::string>& keys) override { Record(eventName, 0, keys); }
  void Event(std::string_view eventName, float sum, const std::vector<std::string>& keys) override {
    Record(eventName, sum, keys);
  }

  // Registers the recorder and puts a hub into the scene.
  static void Install(std::vector<RecordedEvent>& into) {
    events = &into;
    IAnalyticsIntegration::allTypes().clear();
    IAnalyticsIntegration::RegisterType("Tests::EventRecorder", [] { return std::make_unique<EventRecorder>(); });
    host::GameObject::Create("Analytics").AddComponent<QuorbAnalytics>();
  }
  static void Uninstall() {
    IAnalyticsIntegration::allTypes().clear();
    events = nullptr;
  }

  // The names of the recorded events, in order.
  static std::vector<std::string> Names(const std::vector<RecordedEvent>& recorded) {
    std::vector<std::string> names;
    for (const RecordedEvent& e : recorded) names.push_back(e.name);
    return names;
  }

 private:
  static void Record(std::string_view name, float sum, const std::vector<std::string>& keys) {
    if (events) events->push_back({std::string(name), sum, keys});
  }
};
