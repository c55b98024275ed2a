#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/data/key_value_store.h"
#include "host/data/paths.h"
#include "host/testing/host_fixture.h"
#include "host/testing/memory_store.h"
#include "host/testing/temp_dir.h"
#include "match3/meta/current_user.h"
#include "match3/meta/user_utils.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "title/test_resets.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"

namespace Qv::testing {

// An empty world, no kept service, a fresh current profile saved to a store
// in memory (its device id in a temporary folder).
class ZQKServiceFixture : public host::testing::HostFixture {
 protected:
  ZQKServiceFixture() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    host::Paths::SetDataDir(dir.Path());
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
  }

  // A service with one profile for the desktop, built inactive so that the
  // profile is in place when the service wakes.
  template <class Service = ZQKService>
  Service& MakeService(bool testLog = false) {
    host::GameObject& object = host::GameObject::Create("Service");
    object.SetActive(false);
    Service& service = object.template AddComponent<Service>();
    service.xTestLog = testLog;
    object.AddComponent<ZQKServicePlatform>().Platforms = {Zelvo::Common::Globals::Platforms::Desktop};
    object.SetActive(true);
    return service;
  }

  // A running level whose design has the moves and the moves range.
  SessionInfo& MakeSession(int moves, int movesMin, int movesMax, int number = 7) {
    auto design = std::make_unique<LevelDesign>();
    design->number = number;
    design->movesCount = moves;
    design->movesCountAtStart = moves;
    design->movesCountMin = movesMin;
    design->movesCountMax = movesMax;
    auto session = std::make_unique<SessionInfo>();
    session->SetDesign(std::move(design));
    session->isPlaying = true;
    return *SessionInfo::SetCurrent(std::move(session));
  }

  static CurrentUser& User() { return *CurrentUser::main(); }
  static int Item(int id) { return User().GetItemCount(static_cast<ItemID>(id)); }
  static void SetItem(int id, int count) { User().SetItemCount(static_cast<ItemID>(id), count); }
  // Whether the profile was written since the last call.
  static bool TakeSave() {
    const bool saved = host::Prefs::HasKey(UserUtils::userSaveKey());
    host::Prefs::DeleteKey(UserUtils::userSaveKey());
    return saved;
  }

  host::testing::TempDir dir;
  host::testing::ScopedMemoryPrefs prefs;
};

}  // namespace Qv::testing
