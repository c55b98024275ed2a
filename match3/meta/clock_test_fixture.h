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
#include "host/core/time.h"
#include "host/data/type_registry.h"
#include "host/testing/fake_clock.h"
#include "host/testing/log_capture.h"
#include "core/content.h"
#include "match3/meta/advertising.h"
#include "match3/meta/meta_types.h"
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_assistant.h"
#include "match3/meta/true_time.h"
#include "match3/meta/user_utils.h"
#include "match3/ui/debug_panel.h"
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

// A debug panel shown in every build, whose actions get buttons that can be pressed.
inline void MakeTestDebugPanel() {
  host::ui::RegisterUiTypes(host::TypeRegistry::Main());
  host::GameObject& object = host::GameObject::Create("DebugPanel");
  object.SetActive(false);
  DebugPanel& panel = object.AddComponent<DebugPanel>();
  panel.onlyInDebugMode = false;
  panel.lockOnStart = false;
  // A button item, so the actions added to the panel can be clicked.
  host::GameObject& item = host::GameObject::CreateInScene("ButtonItem", host::GameObject::kNoScene);
  item.AddComponent<host::ui::Button>();
  panel.buttonItemTemplate = host::Ref<host::GameObject>(&item);
  object.SetActive(true);
}

// A fake wall clock (local time UTC+1 unless a test says otherwise), a store
// in memory, a game service that counts lives, profile services with the
// scene's first-start inventory, a debug panel that shows in every build,
// and the analytics events recorded. The clock and the ad hub start when a test asks.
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
    MakeDebugPanel();
  }
  void TearDown() override {
    EventRecorder::Uninstall();
    ZQKServiceFixture::TearDown();
  }

  static void MakeDebugPanel() { MakeTestDebugPanel(); }
  // The clock reads the device in a frame that takes no time.
  void StartClock() {
    host::GameObject::Create("TrueTime").AddComponent<TrueTime>();
    host::Host::Step(0.0f);
  }
  // The hub with the fake network registered: it makes one on its start.
  Advertising& StartAds() {
    IAdIntegration::RegisterType(FakeAdIntegration::kTypeName, [] { return std::make_unique<FakeAdIntegration>(); });
    Advertising& hub = host::GameObject::Create("Advertising").AddComponent<Advertising>();
    Frame();
    return hub;
  }
  // A template registry holding these templates, in order, with the meta
  // types registered so their views can be cloned.
  static void MakeContentRegistry(const std::vector<host::GameObject*>& templates) {
    RegisterMetaTypes(host::TypeRegistry::Main());
    host::GameObject& content = host::GameObject::Create("Content");
    content.SetActive(false);
    auto& registry = content.AddComponent<Kestav::GameCore::Content>();
    for (host::GameObject* t : templates) registry.cItems.emplace_back(*t);
    content.SetActive(true);
  }
  // Frames of 1/60 s; the device clock runs along, as it does on a device.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      host::Host::Step(1.0f / 60.0f);
      clock.Advance(TrueTime::FrameSpan());
    }
  }
  // One long frame of this span (the game kept running through it), then a
  // usual frame.
  void Pass(host::Ticks span) {
    const float maximum = host::Time::MaximumDeltaTime();
    host::Time::SetMaximumDeltaTime(1.0e9f);
    host::Host::Step(std::chrono::duration<float>(span).count());
    host::Time::SetMaximumDeltaTime(maximum);
    clock.Advance(TrueTime::FrameSpan());
    Frame();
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
  // The text of the panel's line, empty while there is none.
  static std::string DebugLine(const std::string& name, const std::string& category) {
    auto it = DebugPanel::messages.find(name + "_" + category);
    return it == DebugPanel::messages.end() ? std::string() : it->second.text;
  }
  // Runs the action of the panel's button as a tester's click does; false
  // when there is no such button.
  static bool PressDebugButton(const std::string& name) {
    auto it = DebugPanel::buttons.find(name);
    if (it == DebugPanel::buttons.end() || !it->second) return false;
    it->second->Press();
    return true;
  }
  host::DateTime Now() const { return host::ToDateTime(clock.UtcNow()); }

  host::testing::FakeClock clock;
  host::testing::TempDir dir;
  host::testing::ScopedMemoryPrefs prefs;
  host::testing::LogCapture log;
  std::vector<RecordedEvent> events;
};
