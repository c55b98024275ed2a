/*
 * Deals levels from small chunks built in code and checks the slots, names, parent and loop index
 * that come back. Each test makes inactive templates, puts them into chunks, wraps the chunks in
 * an order and calls DealLevels with a seeded generator. Where the result is drawn freely, the
 * deal is repeated over 20 or 30 seeds, so that both the limits of a draw and its variety can be
 * checked. Where exact slots matter, most bands are one slot wide and the draw has no room to move
 * a level.
 */
#include "framework/session/session_level.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/common/common_types.h"
#include "framework/session/session_types.h"
#include "framework/toolkit/random_list.h"
#include "framework/toolkit/toolkit_types.h"
#include "host/core/game_object.h"
#include "host/data/type_registry.h"
#include "host/testing/scene_fixture.h"
#include "title/test_resets.h"

namespace Zelvo::Session {
namespace {

class SessionLevelDealTest : public host::testing::SceneFixture {
 protected:
  SessionLevelDealTest() : SceneFixture(RegisterGameTestResets) {}
  void SetUp() override {
    SceneFixture::SetUp();
    Common::RegisterToolkitTypes(host::TypeRegistry::Main());
    Common::RegisterCommonTypes(host::TypeRegistry::Main());
    RegisterSessionTypes(host::TypeRegistry::Main());
    parent = &host::GameObject::Create("Session").transform();
  }

  Common::RandomList& Random(int seed) {
    // Each call makes a new generator object, so the passes of a seed loop do not share one.
    auto& random = host::GameObject::Create("Random").AddComponent<Common::RandomList>();
    random.SeedDefault = seed;
    random.BuildTable();
    return random;
  }
  // Inactive level templates named prefix1, prefix2, ...
  std::vector<host::Ref<SessionLevel>> Levels(const std::string& prefix, int number) {
    std::vector<host::Ref<SessionLevel>> levels;
    for (int i = 1; i <= number; ++i) {
      host::GameObject& go = host::GameObject::Create(prefix + std::to_string(i));
      // The object is switched off before the component is added. The level's Name stays empty, so
      // the names the tests expect, such as L1, come from the object.
      go.SetActive(false);
      levels.emplace_back(&go.AddComponent<SessionLevel>());
    }
    return levels;
  }
  SessionLevelChunk Chunk(const std::string& prefix, int levels, int order, int orderRange, bool inOrder = false,
                          bool exclusive = false) {
    SessionLevelChunk chunk;
    // The prefix doubles as the chunk's name: "A" with two levels gives chunk A holding A1 and A2,
    // and an empty prefix gives an unnamed chunk.
    chunk.Name = prefix;
    chunk.Order = order;
    chunk.OrderRange = orderRange;
    chunk.AreLevelsInOrder = inOrder;
    chunk.IsExclusiveInOrder = exclusive;
    chunk.Levels = Levels(prefix, levels);
    return chunk;
  }
  SessionLevelOrder& Order(std::vector<SessionLevelChunk> chunks, int orderMax = 1000) {
    auto& order = host::GameObject::Create("Order").AddComponent<SessionLevelOrder>();
    order.OrderMax = orderMax;
    order.Chunks = std::move(chunks);
    return order;
  }
  static std::vector<std::string> Names(const SessionLevelOrder::Deal& deal) {
    std::vector<std::string> names;
    // A dead reference becomes a readable entry, so a failed comparison shows it instead of
    // crashing.
    for (const auto& level : deal.levelsInOrder) names.push_back(level ? level->Name : "<gone>");
    return names;
  }

  host::Transform* parent = nullptr;
};

TEST_F(SessionLevelDealTest, LevelsOfABandLandInItsSlotsAsCopiesUnderTheSession) {
  std::set<int> seen;
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    // The band covers slots 1 to 100, but an OrderMax of 10 cuts it to 1 to 10.
    SessionLevelOrder& order = Order({Chunk("L", 3, 1, 100)}, 10);
    const SessionLevelOrder::Deal deal = order.DealLevels("", &Random(seed), parent);
    ASSERT_EQ(deal.levelsInOrder.size(), 3u);
    const std::vector<std::string> names = Names(deal);
    // Compared as sets, because this chunk does not ask for its levels in order.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), (std::set<std::string>{"L1", "L2", "L3"}));
    for (std::size_t i = 0; i < deal.slots.size(); ++i) {
      EXPECT_GE(deal.slots[i], 1);
      EXPECT_LE(deal.slots[i], 10);
      // Slots may repeat, since two levels can share one, but they must not fall along the list.
      if (i > 0) {
        EXPECT_LE(deal.slots[i - 1], deal.slots[i]);
      }
      seen.insert(deal.slots[i]);
      EXPECT_EQ(&deal.levelsInOrder[i]->transform().parent()->gameObject(), &parent->gameObject());
      EXPECT_FALSE(deal.levelsInOrder[i]->gameObject().activeSelf());
    }
    // LoopingOrder is still -1, which each slot reaches, so the loop starts at the first level.
    EXPECT_EQ(deal.loopIndex, 0);
  }
  // Sixty levels are dealt in all; a deal stuck on a few slots would fail here.
  EXPECT_GT(seen.size(), 3u);
}

TEST_F(SessionLevelDealTest, InOrderChunksStartInTheirBandAndStepByTwo) {
  std::set<int> starts;
  for (int seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    SessionLevelOrder& order = Order({Chunk("L", 3, 1, 10, true)});
    const SessionLevelOrder::Deal deal = order.DealLevels("", &Random(seed), parent);
    ASSERT_EQ(Names(deal), (std::vector<std::string>{"L1", "L2", "L3"}));
    const int start = deal.slots[0];
    EXPECT_GE(start, 1);
    // A start of 7 would give slots 7, 9 and 11, so the check allows the last level to stand past
    // the band's tenth slot.
    EXPECT_LE(start, 7);
    EXPECT_EQ(deal.slots, (std::vector<int>{start, start + 2, start + 4}));
    starts.insert(start);
  }
  EXPECT_GT(starts.size(), 2u);
}

TEST_F(SessionLevelDealTest, BandsNestingExclusionNamesAndTheLoop) {
  struct Case {
    const char* what;
    std::vector<SessionLevelChunk> chunks;
    int orderMax;
    int loopingOrder;
    std::string chunkName;
    std::vector<int> slots;  // expected slot of each level, in list order
    int loopIndex;
  };
  // A chunk at 10 whose nested chunk at 5 counts from it.
  SessionLevelChunk outer = Chunk("Outer", 0, 10, 1);
  auto& holder = host::GameObject::Create("More").AddComponent<SessionLevelChunkHolder>();
  // The outer chunk has no levels of its own, so the only slot expected is 10 + 5 = 15.
  holder.Chunks.push_back(Chunk("Inner", 1, 5, 1));
  outer.MoreChunks = host::Ref<SessionLevelChunkHolder>(&holder);
  std::vector<Case> cases;
  cases.push_back({"an in-order chunk near the end places its first level only",
                   {Chunk("L", 3, 8, 100, true)}, 10, -1, "", {8}, 0});
  cases.push_back({"a nested chunk counts from its parent's order", {outer}, 1000, -1, "", {15}, 0});
  // Slots 1, 1, 5, 5 with a looping order of 3: the first slot at 3 or later is at list position
  // 2. The loop index is a position, not a slot.
  cases.push_back({"the loop starts at the first level of the looping slot or later",
                   {Chunk("A", 2, 1, 1), Chunk("B", 2, 5, 1)}, 1000, 3, "", {1, 1, 5, 5}, 2});
  cases.push_back({"no slot reaches the looping order: no loop", {Chunk("A", 2, 1, 1)}, 1000, 3, "", {1, 1}, -1});
  cases.push_back({"a chunk name keeps that chunk and the unnamed ones",
                   {Chunk("A", 1, 1, 1), Chunk("B", 1, 2, 1), Chunk("", 1, 3, 1)}, 1000, -1, "B", {2, 3}, 0});
  // A starts at 11, above the limit of 10, and drops out. B may use 10 to 14 but only slot 10 is
  // left.
  cases.push_back({"a band past the highest slot is skipped", {Chunk("A", 1, 11, 1), Chunk("B", 1, 10, 5)}, 10, -1,
                   "", {10}, 0});
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    SessionLevelOrder& order = Order(c.chunks, c.orderMax);
    order.LoopingOrder = c.loopingOrder;
    const SessionLevelOrder::Deal deal = order.DealLevels(c.chunkName, &Random(7), parent);
    EXPECT_EQ(deal.slots, c.slots);
    EXPECT_EQ(deal.loopIndex, c.loopIndex);
  }
  // The nested holder was copied: the template keeps its own order.
  EXPECT_EQ(holder.Chunks[0].Order, 5);
}

TEST_F(SessionLevelDealTest, OneOfTwoExclusiveChunksOfAnOrderBesideTheOthers) {
  std::set<std::string> exclusiveSeen;
  for (int seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    SessionLevelOrder& order =
        Order({Chunk("X", 1, 5, 1, false, true), Chunk("Y", 1, 5, 1, false, true), Chunk("N", 1, 5, 1)});
    const std::vector<std::string> names = Names(order.DealLevels("", &Random(seed), parent));
    const std::set<std::string> got(names.begin(), names.end());
    // One of X and Y, plus N, which is not exclusive and so is not part of the choice.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_TRUE(got.contains("N1"));
    // On two bools, "not equal" means exactly one of them is true.
    EXPECT_NE(got.contains("X1"), got.contains("Y1"));
    exclusiveSeen.insert(got.contains("X1") ? "X" : "Y");
  }
  // Both must win at some seed, which rules out a choice that always takes the first.
  EXPECT_EQ(exclusiveSeen.size(), 2u);
}

}  // namespace
}  // namespace Zelvo::Session
