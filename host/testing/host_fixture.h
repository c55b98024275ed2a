#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "host/testing/process_state.h"

namespace host::testing {

// Starts and ends every test with the process as it starts: no objects, no
// routines, time at zero, the store closed, no types registered ...
// (every reset registered in this process; see process_state.h). A fixture
// of a layer above the host passes the registration of its layer's resets.
class HostFixture : public ::testing::Test {
 protected:
  explicit HostFixture(void (*registerMore)() = nullptr) : registerMore_(registerMore) {}
  void SetUp() override { ResetProcessState(registerMore_); }
  void TearDown() override { ResetProcessState(registerMore_); }

 private:
  void (*registerMore_)();
};

}  // namespace host::testing
