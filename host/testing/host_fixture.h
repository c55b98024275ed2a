#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"

namespace host::testing {

// Starts and ends every test with an empty world: no objects, no routines,
// time at zero (Host::ResetForTests).
class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override { Host::ResetForTests(); }
  void TearDown() override { Host::ResetForTests(); }
};

}  // namespace host::testing
