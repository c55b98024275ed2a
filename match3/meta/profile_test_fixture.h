#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/data/paths.h"
#include "host/testing/host_fixture.h"
#include "host/testing/log_capture.h"
#include "host/testing/memory_store.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/current_user.h"
#include "match3/meta/quorb_analytics.h"
#include "match3/session/session_services.h"
#include "title/test_resets.h"
#include "title/zqk_service_seams.h"

// What an analytics hub in the scene received.
struct RecordedEvent {
  std::string name;
  float sum = 0;
  std::vector<std::string> keys;
};

// An analytics hub whose one integration records every event with its sum and keys.
class EventRecorder : public IAnalyticsIntegration {
 public:
  static inline std::vector<RecordedEvent>* events = nullptr;

  std::string GetName() override { return "EventRecorder"; }
  std::string TypeName() const override { return "Tests::EventRecorder"; }
  using IAnalyticsIntegration::Event;
  void Event(std::string_view eventName) override { Record(eventName, 0, {}); }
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

 private:
  static void Record(std::string_view name, float sum, const std::vector<std::string>& keys) {
    if (events) events->push_back({std::string(name), sum, keys});
  }
};

// A store in memory, the device id in a temporary folder, no current profile,
// no hooks, and an analytics hub that records.
class ProfileFixture : public host::testing::HostFixture {
 protected:
  ProfileFixture() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    host::Paths::SetDataDir(dir_.Path());
    CurrentUser::firstStartInventory = [this] { return &firstStart; };
    EventRecorder::Install(events);
  }
  void TearDown() override {
    EventRecorder::Uninstall();
    HostFixture::TearDown();
  }

  std::vector<InitialItem> firstStart{{ItemID::coin, 500}, {ItemID::life, 5}, {ItemID::lifeslot, 5}};
  std::vector<RecordedEvent> events;
  host::testing::LogCapture log;
  host::testing::ScopedMemoryPrefs prefs;

 private:
  host::testing::TempDir dir_;
};
