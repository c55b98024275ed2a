// Colour gradients blend between the nearest keys, whatever order a scene
// file gives them in.

#include "host/math/gradient.h"

#include <gtest/gtest.h>

#include "host/math/math_test_print.h"

namespace host {
namespace {

TEST(GradientTest, BlendsBetweenTheNearestKeysInAnyOrder) {
  host::Gradient g;
  EXPECT_EQ(g.Evaluate(0.3f), host::Color::White());
  g.SetKeys({{host::Color(0, 0, 1), 1.0f}, {host::Color(1, 0, 0), 0.0f}, {host::Color(0, 1, 0), 0.5f}},
            {{0.0f, 1.0f}, {1.0f, 0.0f}});
  EXPECT_EQ(g.Evaluate(0.25f), host::Color(0.5f, 0.5f, 0, 0.75f));
  EXPECT_EQ(g.Evaluate(-1.0f), host::Color(1, 0, 0, 1));
  EXPECT_EQ(g.Evaluate(2.0f), host::Color(0, 0, 1, 0));
  g.SetKeys({}, {});
  EXPECT_EQ(g.Evaluate(0.5f), host::Color::White());
}

}  // namespace
}  // namespace host
