#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/host.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "match3/meta/advertising.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "match3/meta/meta_seams.h"
#include "match3/meta/profile_assistant.h"
#include "match3/meta/true_time.h"
#include "match3/meta/user_utils.h"
#include "title/zqk_service_test_fixture.h"

// An ad network of the test: ready while told so, it completes an ad when
// the test says the player watched it.
class FakeAdIntegration : public IAdIntegration {
 public:
  static constexpr const char* kTypeName = "Tests.FakeAdIntegration";
  static inline FakeAdIntegration* last = nullptr;

  FakeAdIntegration() { last = this; }
  ~FakeAdIntegration() override {
    if (last == this) last = nullptr;
  }

  bool ready = true;
  std::vector<AdType> shown;
  std::function<void()> pending;

  bool IsReady(AdType type) override { return ready && HasFlag(typeMask, type); }
  void Show(AdType type, std::function<void()> onComplete) override {
    shown.push_back(type);
    pending = std::move(onComplete);
  }
  // The player watched the ad to its end.
  void Complete() {
    if (pending) pending();
  }
  std::string GetZoneID(AdType) override { return "zone"; }
  std::string GetAppID() override { return "app"; }
  std::string GetName() override { return "Fake"; }
  std::string TypeName() const override { return kTypeName; }
};

// A fake wall clock (local time UTC+1 unless a test says otherwise), a store
// in memory, a game service that counts lives, profile services with the
// scene's first-start inventory, and the debug lines and analytics events
// recorded. The clock and the ad hub start when a test asks.
class ClockFixture : public Qv::testing::ZQKServiceFixture {
 protected:
  ClockFixture() : clock(host::testing::FakeClock::Utc(2026, 3, 10, 12), std::chrono::hours(1)) {}

  void SetUp() override {
    ZQKServiceFixture::SetUp();
    host::Paths::SetDataDir(dir.Path());
    EventRecorder::Install(events);
    MakeService();
    Qv::ZQKService::CurrentPlatform()->IsLife = true;
    host::GameObject& object = host::GameObject::Create("Profile");
    object.SetActive(false);
    object.AddComponent<ProfileAssistant>().firstStartInventory = {
        {ItemID::coin, 120}, {ItemID::life, 5}, {ItemID::lifeslot, 5}};
    MetaSeams::debugLog = [this](const std::string& name, const std::string& category, const std::string& text) {
      debugLines.push_back(name + "|" + category + "|" + text);
    };
  }
  void TearDown() override {
    EventRecorder::Uninstall();
    ZQKServiceFixture::TearDown();
  }

  void StartClock() {
    host::GameObject::Create("TrueTime").AddComponent<TrueTime>();
    Frame();
  }
  // The hub with the fake network registered: it makes one on its start.
  Advertising& StartAds() {
    IAdIntegration::RegisterType(FakeAdIntegration::kTypeName, [] { return std::make_unique<FakeAdIntegration>(); });
    Advertising& hub = host::GameObject::Create("Advertising").AddComponent<Advertising>();
    Frame();
    return hub;
  }
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) host::Host::Step(1.0f / 60.0f);
  }
  // Installs a new profile with these counts; `prepare` sets its task times first.
  CurrentUser& Install(int lives, int slots, const std::function<void(CurrentUser&)>& prepare = nullptr) {
    auto user = std::make_unique<CurrentUser>();
    (*user)[ItemID::life] = lives;
    (*user)[ItemID::lifeslot] = slots;
    if (prepare) prepare(*user);
    CurrentUser::SetMain(std::move(user));
    return *CurrentUser::main();
  }
  host::DateTime Now() const { return host::ToDateTime(clock.UtcNow()); }

  host::testing::FakeClock clock;
  host::testing::TempDir dir;
  host::testing::ScopedMemoryPrefs prefs;
  host::testing::LogCapture log;
  std::vector<RecordedEvent> events;
  std::vector<std::string> debugLines;
};
