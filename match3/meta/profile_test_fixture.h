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
#include "match3/meta/analytics_recorder.h"
#include "match3/meta/current_user.h"
#include "match3/meta/profile_assistant.h"
#include "title/test_resets.h"

// A store in memory, the device id in a temporary folder, no current profile,
// profile services (asleep) holding a first-start inventory, and an analytics
// hub that records.
class ProfileFixture : public host::testing::HostFixture {
 protected:
  ProfileFixture() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    host::Paths::SetDataDir(dir_.Path());
    EventRecorder::Install(events);
    MakeProfileServices();
  }
  void TearDown() override {
    EventRecorder::Uninstall();
    HostFixture::TearDown();
  }

  // The profile services of the scene, asleep: they hold the first-start
  // inventory new profiles are seeded from, and load nothing.
  ProfileAssistant& MakeProfileServices() {
    host::GameObject& object = host::GameObject::Create("Profile");
    object.SetActive(false);
    services = &object.AddComponent<ProfileAssistant>();
    services->firstStartInventory = {{ItemID::coin, 500}, {ItemID::life, 5}, {ItemID::lifeslot, 5}};
    return *services;
  }

  ProfileAssistant* services = nullptr;
  std::vector<RecordedEvent> events;
  host::testing::LogCapture log;
  host::testing::ScopedMemoryPrefs prefs;

 private:
  host::testing::TempDir dir_;
};
