#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/data/host_types.h"
#include "host/data/paths.h"
#include "host/data/scene_manager.h"
#include "host/data/templates.h"
#include "host/data/type_registry.h"
#include "host/testing/process_state.h"

namespace host::testing {

// An empty world with the host's types registered in TypeRegistry::Main(),
// no templates, the start scene active and no content directory override
// (the process state reset as HostFixture resets it). Tests add their own
// types in SetUp (after calling this SetUp).
class SceneFixture : public ::testing::Test {
 protected:
  explicit SceneFixture(void (*registerMore)() = nullptr) : registerMore_(registerMore) {}
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  // The process state reset and the host's types registered again.
  void Reset() {
    ResetProcessState(registerMore_);
    RegisterHostTypes(TypeRegistry::Main());
  }

 private:
  void (*registerMore_)();
};

}  // namespace host::testing
