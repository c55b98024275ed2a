#include "host/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "host/testing/log_capture.h"

namespace host {
namespace {

// The documented algorithm, written out independently: saved states and
// seeded replays depend on it staying exactly this.
struct Reference {
  uint32_t x, y, z, w;
  explicit Reference(uint32_t seed) {
    uint32_t s[4] = {seed};
    for (uint32_t i = 1; i < 4; ++i) s[i] = 1812433253u * (s[i - 1] ^ (s[i - 1] >> 30)) + i;
    x = s[0], y = s[1], z = s[2], w = s[3];
  }
  uint32_t Next() {
    uint32_t t = x ^ (x << 11);
    x = y, y = z, z = w;
    return w = w ^ (w >> 19) ^ t ^ (t >> 8);
  }
};

// A state whose next draw is exactly `draw`: with w = 0 the draw is
// t ^ (t >> 8) for t = x ^ (x << 11); both steps are inverted here.
Random::State StateDrawing(uint32_t draw) {
  uint32_t t = draw ^ (draw >> 8) ^ (draw >> 16) ^ (draw >> 24);
  uint32_t x = t ^ (t << 11) ^ (t << 22);
  return Random::State{{x, 1u, 2u, 0u}};
}

TEST(RandomTest, FollowsTheDocumentedGeneratorForEverySeed) {
  for (uint32_t seed : {0u, 1u, 42u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    Reference ref(seed);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(Random::NextUInt(), ref.Next());
  }
  Random::InitState(1);
  uint32_t a = Random::NextUInt();
  Random::InitState(2);
  EXPECT_NE(Random::NextUInt(), a);
}

TEST(RandomTest, SavedStateReplaysTheSameDraws) {
  Random::InitState(7);
  Random::Value();
  Random::State saved = Random::GetState();
  std::vector<float> first;
  for (int i = 0; i < 5; ++i) first.push_back(Random::Range(-3.0f, 3.0f));
  int n = Random::Range(0, 1000);
  Random::SetState(saved);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Range(-3.0f, 3.0f), first[i]);
  EXPECT_EQ(Random::Range(0, 1000), n);

  testing::LogCapture logs;
  Random::State before = Random::GetState();
  Random::SetState(Random::State{});  // xorshift would draw zeros forever
  EXPECT_EQ(logs.Count("Random: SetState: "), 1);
  EXPECT_EQ(Random::GetState(), before);
}

// Every kind of draw counts as one (an empty int range draws nothing), and
// skipping n draws leaves the generator where making them would.
TEST(RandomTest, DrawsAreCountedAndSkippedOneByOne) {
  Random::InitState(11);
  const std::uint64_t start = Random::Draws();
  Random::NextUInt();
  Random::Value();
  Random::Range(-1.0f, 1.0f);
  Random::Range(0, 10);
  Random::Range(5, 5);
  EXPECT_EQ(Random::Draws() - start, 4u);
  const Random::State saved = Random::GetState();
  for (int i = 0; i < 6; ++i) Random::Value();
  const Random::State drawn = Random::GetState();
  Random::SetState(saved);
  const std::uint64_t beforeSkip = Random::Draws();
  Random::Skip(6);
  EXPECT_EQ(Random::GetState(), drawn);
  EXPECT_EQ(Random::Draws() - beforeSkip, 6u);
  Random::Skip(0);
  EXPECT_EQ(Random::GetState(), drawn);
}

TEST(RandomTest, RangesReachBothEnds) {
  struct Case {
    uint32_t draw;
    float value;
    float range;  // Range(2.5f, 7.25f)
    int intRange;  // Range(-3, 5)
  };
  const Case cases[] = {
      {0u, 0.0f, 2.5f, -3},
      {0x007FFFFFu, 1.0f, 7.25f, -3},  // low 23 bits all set: Value() is exactly 1
      {0xFFFFFFFFu, 1.0f, 7.25f, 4},   // the largest draw: max - 1
      {0x80000000u, 0.0f, 2.5f, 1},    // the middle of the int span
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    Random::SetState(StateDrawing(c.draw));
    Random::State s = Random::GetState();
    ASSERT_EQ(Random::NextUInt(), c.draw);
    Random::SetState(s);
    EXPECT_EQ(Random::Value(), c.value);
    Random::SetState(s);
    EXPECT_EQ(Random::Range(2.5f, 7.25f), c.range);
    Random::SetState(s);
    EXPECT_EQ(Random::Range(-3, 5), c.intRange);
  }
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  Random::InitState(123);
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, -5), 5);
  std::vector<int> seen(3);
  for (int i = 0; i < 3000; ++i) {
    int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[v];
    int wide = Random::Range(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
    float f = Random::Range(0.1f, 0.7f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.7f);
    float r = Random::Range(1.0f, -1.0f);  // reversed bounds
    ASSERT_GE(r, -1.0f);
    ASSERT_LE(r, 1.0f);
  }
  for (int count : seen) EXPECT_GT(count, 900);
}

}  // namespace
}  // namespace host
