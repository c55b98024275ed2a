#pragma once

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "framework/common/globals.h"
#include "host/core/game_object.h"
#include "host/data/device.h"
#include "host/testing/host_fixture.h"
#include "match3/session/level_design.h"
#include "match3/session/session_info.h"
#include "title/test_resets.h"
#include "title/zqk_service.h"
#include "title/zqk_service_platform.h"
#include "title/zqk_service_seams.h"

namespace Qv::testing {

// An empty world, no kept service, a profile of inventory counts in memory.
class ZQKServiceFixture : public host::testing::HostFixture {
 protected:
  ZQKServiceFixture() : HostFixture(RegisterGameTestResets) {}
  void SetUp() override {
    HostFixture::SetUp();
    ZQKServiceSeams::GetItemCount = [this](int id) { return items.count(id) ? items[id] : 0; };
    ZQKServiceSeams::SetItemCount = [this](int id, int count) { items[id] = count; };
    ZQKServiceSeams::SaveProfile = [this] { ++saves; };
    ZQKServiceSeams::SetSkipCoinLog = [this](bool value) { skipCoinLog = value; };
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

  std::map<int, int> items;
  int saves = 0;
  bool skipCoinLog = false;
};

}  // namespace Qv::testing
