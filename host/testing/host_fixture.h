#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/testing/process_state.h"

namespace host::testing {

// Starts and ends every test with the process as it starts: no objects, no
// routines, time at zero, a fresh store in memory, no types registered ...
// (every reset registered in this process; see process_state.h).
class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }
};

}  // namespace host::testing
