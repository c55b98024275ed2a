#include "host/core/test_reset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace host {
namespace {

bool Listed(const std::string& name) {
  const std::vector<std::string> names = TestReset::Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The registry is process-wide, so the test works with names of its own and
// finds them among whatever else this binary registered.
TEST(TestResetTest, ResetsRunInTheOrderFirstAddedAndAddingAgainReplaces) {
  std::vector<std::string> ran;
  TestReset::Add("test: first", [&] { ran.push_back("first (old)"); });
  TestReset::Add("test: second", [&] {
    ran.push_back("second");
    // A reset that registers another: it runs in the same pass.
    TestReset::Add("test: late", [&] { ran.push_back("late"); });
  });
  TestReset::Add("test: first", [&] { ran.push_back("first"); });
  ResetProcessStateForTests();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "late"}));

  const std::vector<std::string> names = TestReset::Names();
  const auto first = std::find(names.begin(), names.end(), "test: first");
  const auto second = std::find(names.begin(), names.end(), "test: second");
  ASSERT_NE(first, names.end());
  EXPECT_LT(first, second);
  EXPECT_EQ(std::count(names.begin(), names.end(), "test: first"), 1);

  // Emptied, so nothing else in this binary runs them later.
  for (const char* name : {"test: first", "test: second", "test: late"}) TestReset::Add(name, nullptr);
  ran.clear();
  ResetProcessStateForTests();
  EXPECT_TRUE(ran.empty());
  EXPECT_TRUE(Listed("test: late"));
}

}  // namespace
}  // namespace host
