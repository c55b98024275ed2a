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
// no templates, the start scene active and no content directory override.
// Tests add their own types in SetUp (after calling this SetUp).
class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

 private:
  static void Reset() {
    ResetProcessState();
    RegisterHostTypes(TypeRegistry::Main());
  }
};

}  // namespace host::testing
