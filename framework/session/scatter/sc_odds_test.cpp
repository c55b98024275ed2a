#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_map_test_fixture.h"
#include "host/core/random.h"

namespace Zelvo::Scatter {
namespace {

using testing::ErrorOf;
using D = ScScatter::Dividings;
using F = ScMap::Fields;

// One-level maps with a fine unit of 1, so cells and plane positions coincide.
class ScOddsTest : public testing::ScMapFixture {
 protected:
  ScScatter& Scatter(int width, int height, float borderForUnits) {
    ScScatter& s = NewScatter(static_cast<float>(width), static_cast<float>(height), D::D16, D::D16);
    s.sizeOnFineMap = {static_cast<float>(width), static_cast<float>(height)};
    s.ScatteringBorderForUnits = borderForUnits;
    s.map->CreateMaps(width, height);
    return s;
  }
  static int Odds(const ScMap& map, int x, int y) {
    return map.oddsMap[static_cast<std::size_t>(x + map.GetOneMap(map.oddsDividingIndex)->width * y)];
  }
  // The bucket holding cell (x, y), or -1.
  static int BucketOf(const ScMap& map, int x, int y) {
    for (int b = 0; b < ScMap::oddsDistributionLimit; ++b) {
      const ScOddsMapDistribution& bucket = map.oddsDistributions[static_cast<std::size_t>(b)];
      for (int i = 0; i < bucket.number; ++i)
        if (bucket.xs[static_cast<std::size_t>(i)] == x && bucket.ys[static_cast<std::size_t>(i)] == y) return b;
    }
    return -1;
  }
};

TEST_F(ScOddsTest, TheBorderSettingGivesTheEdgeAllowance) {
  const std::pair<float, int> cases[] = {{-2, 0}, {-1, 0}, {-0.5f, 33}, {0, 100}, {0.5f, 300}, {1, 10000}};
  for (const auto& [border, chunk] : cases) EXPECT_EQ(ScMap::GetOddsBorderChunk(border), chunk) << border;
}

TEST_F(ScOddsTest, AFreeCellWeighsItsDistanceToTheNearestOccupiedCell) {
  ScScatter& s = Scatter(9, 9, -1);  // the edge counts as occupied right behind it
  ScMap& map = *s.map;
  testing::ScMapFixture::SetFine(map, 4, 4, F::Full);
  map.CreateOdds(0);
  ASSERT_TRUE(map.HasOdds());
  EXPECT_EQ(Odds(map, 4, 4), 0);
  EXPECT_EQ(Odds(map, 3, 4), 1);
  EXPECT_EQ(Odds(map, 3, 3), 1);  // diagonal neighbour
  EXPECT_EQ(Odds(map, 2, 2), 2);  // two away in every direction
  EXPECT_EQ(Odds(map, 0, 0), 1);
  EXPECT_EQ(Odds(map, 1, 7), 2);
  // A Partly cell is occupied as well.
  testing::ScMapFixture::SetFine(map, 4, 4, F::Partly);
  map.CreateOdds(-1);
  EXPECT_EQ(Odds(map, 4, 4), 0);
  EXPECT_EQ(Odds(map, 3, 4), 1);
}

TEST_F(ScOddsTest, TheEdgeCountsFurtherAwayByTheAllowance) {
  // 5 wide, 41 tall, all free: the columns and diagonals weigh more than the
  // rows, so the middle row shows the row pass: min(s + i, m - i + e).
  struct Case {
    float border;
    std::vector<int> middleRow;
  };
  const Case cases[] = {
      {-1, {1, 2, 3, 2, 1}},  // chunk 0: the edge is right behind the cell
      {0, {6, 7, 8, 7, 6}},   // chunk 100: min(m + 1 + i, 2m - i)
      {-0.5f, {2, 3, 4, 3, 2}},  // chunk 33: 5 * 33 / 100 = 1 cell further
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.border);
    ScScatter& s = Scatter(5, 41, c.border);
    s.map->CreateOdds(0);
    std::vector<int> row;
    for (int x = 0; x < 5; ++x) row.push_back(Odds(*s.map, x, 20));
    EXPECT_EQ(row, c.middleRow);
  }
}

TEST_F(ScOddsTest, NoOddsExceedOneHundred) {
  ScScatter& s = Scatter(60, 60, 1);  // chunk 10000: the edge is far away
  s.map->CreateOdds(0);
  EXPECT_EQ(s.map->oddsMaxInMap, 100);
  EXPECT_EQ(*std::max_element(s.map->oddsMap.begin(), s.map->oddsMap.end()), 100);
}

TEST_F(ScOddsTest, TheLargestOddsScaleTheBuckets) {
  ScScatter& s = Scatter(7, 7, -1);  // rings around the centre: odds 1 at the edge .. 4 in the middle
  ScMap& map = *s.map;
  map.CreateOdds(0);
  ASSERT_EQ(map.oddsMaxInMap, 4);
  EXPECT_EQ(BucketOf(map, 0, 0), 20);
  EXPECT_EQ(BucketOf(map, 1, 2), 40);
  EXPECT_EQ(BucketOf(map, 2, 4), 60);
  EXPECT_EQ(BucketOf(map, 3, 3), 80);
  EXPECT_EQ(map.oddsUsedDistributionsNumber, 4);
  EXPECT_EQ(map.oddsUsedDistributions[0]->number, 24);
  EXPECT_EQ(map.oddsUsedDistributions[3]->number, 1);
  EXPECT_EQ(map.oddsAllDistributedOddsNumber, 49);
  EXPECT_EQ(map.oddsTopDistributedOddsNumber, 64);  // fewer than 1280 cells
  // Cells are written in row order: the first ring cell is (0, 0), then (1, 0).
  EXPECT_EQ(map.oddsDistributions[20].xs[1], 1);
  EXPECT_EQ(map.oddsDistributions[20].ys[1], 0);
  // Occupied cells are in no bucket.
  testing::ScMapFixture::SetFine(map, 3, 3, F::Full);
  map.CreateOdds(0);
  EXPECT_EQ(BucketOf(map, 3, 3), -1);
}

TEST_F(ScOddsTest, TheTopRangeIsFivePercentOrTheLowestBucketWhenLarger) {
  struct Case {
    int width, height;
    int top;
  };
  // 30 x 30: 900 cells, 64 at least, but the edge ring holds 116. 100 x 100:
  // 5 % of 10000 is 500, above the ring's 396.
  for (const Case c : {Case{30, 30, 116}, Case{100, 100, 500}}) {
    ScScatter& s = Scatter(c.width, c.height, -1);
    s.map->CreateOdds(0);
    EXPECT_EQ(s.map->oddsTopDistributedOddsNumber, c.top) << c.width;
  }
}

TEST_F(ScOddsTest, AnExcludedCellDropsToTheLowestBucketUntilCleared) {
  ScScatter& s = Scatter(7, 7, -1);
  ScMap& map = *s.map;
  map.ExcludePlace({3.5f, 3.5f});  // no odds yet: nothing
  EXPECT_EQ(map.GetExcludedCounter(), 0);
  map.CreateOdds(0);
  map.ExcludePlace({3.5f, 3.5f});
  map.ExcludePlace({3.2f, 3.9f});  // the same cell again counts again
  map.ExcludePlace({-0.5f, 3});   // off the plane: ignored
  map.ExcludePlace({7.5f, 3});    // beyond the level: ignored
  EXPECT_EQ(map.GetExcludedCounter(), 2);
  EXPECT_EQ(BucketOf(map, 3, 3), 80);  // the odds change at the next build only
  map.CreateOdds(-1);
  EXPECT_EQ(BucketOf(map, 3, 3), 0);
  EXPECT_EQ(map.GetExcludedCounter(), 2);  // a build on the same level keeps them
  map.ClearExcludedPlaces();
  EXPECT_EQ(map.GetExcludedCounter(), 0);
  map.CreateOdds(-1);
  EXPECT_EQ(BucketOf(map, 3, 3), 80);
}

TEST_F(ScOddsTest, AnotherLevelStartsWithoutExclusions) {
  ScScatter& s = NewScatter(32, 32, D::D32, D::D16);  // two levels
  ScMap& map = *s.map;
  map.CreateMaps(32, 32);
  map.CreateOdds(0);
  map.ExcludePlace({5, 5});
  map.CreateOdds(1);
  EXPECT_EQ(map.GetExcludedCounter(), 0);
  EXPECT_EQ(map.oddsDividing, D::D16);
  EXPECT_EQ(map.oddsMap.size(), 17u * 17u);
  // A place is excluded in the level's cells: fine (10, 12) is cell (5, 6) there.
  map.ExcludePlace({10.5f, 12.5f});
  EXPECT_EQ(map.oddsExcludedMap[5 + 17 * 6], ScMap::oddsDistributionLimit);
}

TEST_F(ScOddsTest, ALevelRebuiltAtAnotherSizeGetsOddsOfItsOwnSize) {
  ScScatter& s = Scatter(7, 7, -1);
  ScMap& map = *s.map;
  map.CreateOdds(0);
  map.ExcludePlace({1, 1});
  map.CreateMaps(12, 10);  // the same level index, more cells
  map.CreateOdds(-1);
  ASSERT_EQ(map.oddsMap.size(), 120u);
  EXPECT_EQ(map.oddsExcludedMap.size(), 120u);
  EXPECT_EQ(map.GetExcludedCounter(), 0);
  EXPECT_EQ(Odds(map, 11, 9), 1);
  EXPECT_EQ(Odds(map, 5, 5), 5);
}

TEST_F(ScOddsTest, WithoutAFreeCellThereAreNoOdds) {
  ScScatter& s = Scatter(8, 8, 0);
  ScMap& map = *s.map;
  EXPECT_EQ(ErrorOf([&] { map.DealPlacebyOdds(); }), "There is no odds created!");
  map.CreateOdds(0);
  EXPECT_TRUE(map.HasOdds());
  map.Fill(true);
  map.CreateOdds(-1);
  EXPECT_FALSE(map.HasOdds());
  EXPECT_EQ(map.oddsDividingIndex, -1);
  EXPECT_EQ(map.oddsMaxInMap, -1);
  EXPECT_EQ(ErrorOf([&] { map.DealPlacebyOdds(); }), "There is no odds created!");
  map.CreateOdds(5);  // no such level
  EXPECT_FALSE(map.HasOdds());
}

TEST_F(ScOddsTest, ARefillDealsItsSeventeenTopCellsFirst) {
  // 1000 free cells; with the edge allowance only the corners weigh little,
  // so the lowest bucket is small and the top range stays 64.
  ScScatter& s = Scatter(40, 25, 0);
  s.SetScatteringSeed(7);
  ScMap& map = *s.map;
  map.CreateOdds(0);
  ASSERT_EQ(map.oddsAllDistributedOddsNumber, 1000);
  ASSERT_EQ(map.oddsTopDistributedOddsNumber, 64);
  // The bucket of the cell at a rank counted from the best.
  auto bucketAtRank = [&](int rank) {
    for (int k = map.oddsUsedDistributionsNumber - 1; k >= 0; --k) {
      const ScOddsMapDistribution& b = *map.oddsUsedDistributions[static_cast<std::size_t>(k)];
      if (rank < b.number) return static_cast<int>(&b - map.oddsDistributions.data());
      rank -= b.number;
    }
    return -1;
  };
  const int lowestTopBucket = bucketAtRank(63);
  const int highestLowBucket = bucketAtRank(125);
  ASSERT_GT(lowestTopBucket, highestLowBucket);

  const int start = s.randomIndex1;
  std::vector<int> buckets;
  for (int i = 0; i < 20; ++i) {
    const host::Vector2 p = map.DealPlacebyOdds();
    ASSERT_TRUE(p.x >= 0 && p.x < 40 && p.y >= 0 && p.y < 25) << p.x << "," << p.y;
    buckets.push_back(BucketOf(map, static_cast<int>(p.x), static_cast<int>(p.y)));
    // First deal: two draws, 20 cells of two draws each, two for the point.
    if (i == 0) {
      EXPECT_EQ(s.randomIndex1, start + 44);
    }
  }
  EXPECT_EQ(s.randomIndex1, start + 44 + 19 * 4);
  for (int i = 0; i < 17; ++i) EXPECT_GE(buckets[static_cast<std::size_t>(i)], lowestTopBucket) << i;
  for (int i = 17; i < 20; ++i) EXPECT_LE(buckets[static_cast<std::size_t>(i)], highestLowBucket) << i;
  map.DealPlacebyOdds();  // the queue ran dry: a new refill
  EXPECT_EQ(map.oddsDealtMapPlaceSize, 38);
}

TEST_F(ScOddsTest, ADealtPlaceLiesInsideItsCellOnACoarserLevel) {
  ScScatter& s = NewScatter(32, 32, D::D32, D::D16);  // level 1 cells span 2 x 2 fine cells
  s.SetScatteringSeed(3);
  ScMap& map = *s.map;
  map.CreateMaps(32, 32);
  testing::ScMapFixture::SetFine(map, 0, 0, F::Full);
  map.RefreshMapsAboveFine();
  map.CreateOdds(1);
  for (int i = 0; i < 50; ++i) {
    const host::Vector2 p = map.DealPlacebyOdds();
    const int x = static_cast<int>(p.x) / 2;
    const int y = static_cast<int>(p.y) / 2;
    ASSERT_TRUE(x >= 0 && x < 17 && y >= 0 && y < 17);
    EXPECT_GT(map.oddsMap[static_cast<std::size_t>(x + 17 * y)], 0) << "dealt an occupied cell " << x << "," << y;
  }
}

TEST_F(ScOddsTest, ClearOddsForgetsTheLevelAndTheQueue) {
  ScScatter& s = Scatter(8, 8, 0);
  s.SetScatteringSeed(1);
  ScMap& map = *s.map;
  map.CreateOdds(0);
  map.ExcludePlace({1, 1});
  map.DealPlacebyOdds();
  map.ClearOdds();
  EXPECT_FALSE(map.HasOdds());
  EXPECT_TRUE(map.oddsExcludedMap.empty());
  EXPECT_EQ(map.GetExcludedCounter(), 0);
  EXPECT_EQ(map.oddsDividingIndex, -1);
  EXPECT_EQ(map.oddsDealtMapPlaceSize, 0);
  map.CreateOdds(-1);  // no level kept
  EXPECT_FALSE(map.HasOdds());
}

// ---------------------------------------------------------------- random table

TEST_F(ScOddsTest, OneSeedGivesOneSequenceAndLeavesTheGamesGeneratorAlone) {
  ScScatter& a = NewScatter(10, 10);
  ScScatter& b = NewScatter(10, 10);
  ScScatter& c = NewScatter(10, 10);
  host::Random::InitState(99);
  const host::Random::State before = host::Random::GetState();
  a.SetScatteringSeed(5);
  b.SetScatteringSeed(5);
  c.SetScatteringSeed(6);
  EXPECT_EQ(host::Random::GetState(), before);
  ASSERT_EQ(a.randomValues.size(), static_cast<std::size_t>(ScScatter::randomValuesNumber));
  EXPECT_EQ(a.randomIndex1, b.randomIndex1);
  EXPECT_TRUE(a.randomIndex1 >= 0 && a.randomIndex1 < ScScatter::randomValuesNumber);
  std::vector<float> fromA, fromB, fromC;
  for (int i = 0; i < 100; ++i) {
    fromA.push_back(a.ScatteringRandom());
    fromB.push_back(b.ScatteringRandom());
    fromC.push_back(c.ScatteringRandom());
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  EXPECT_TRUE(std::all_of(a.randomValues.begin(), a.randomValues.end(), [](float v) { return v >= 0 && v <= 1; }));
}

TEST_F(ScOddsTest, TheTableWrapsAndRangesStayInside) {
  ScScatter& s = NewScatter(10, 10);
  s.randomValues.clear();  // waking in play fills the table: start without one
  EXPECT_EQ(s.ScatteringRandom(), 0.0f);  // no table yet
  s.SetScatteringSeed(1);
  s.randomIndex1 = ScScatter::randomValuesNumber - 1;
  EXPECT_EQ(s.ScatteringRandom(), s.randomValues.back());
  EXPECT_EQ(s.randomIndex1, 0);
  EXPECT_EQ(s.ScatteringRandom(), s.randomValues.front());

  struct Case {
    float entry;
    int intResult;    // ScatteringRandom(0, 10)
    float floatResult;  // ScatteringRandom(2, 4)
  };
  const Case cases[] = {{0.0f, 0, 2.0f}, {0.5f, 5, 3.0f}, {0.99f, 9, 3.98f}, {1.0f, 9, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    s.randomValues[0] = c.entry;
    s.randomIndex1 = 0;
    EXPECT_EQ(s.ScatteringRandom(0, 10), c.intResult);
    s.randomIndex1 = 0;
    EXPECT_FLOAT_EQ(s.ScatteringRandom(2.0f, 4.0f), c.floatResult);
    s.randomIndex1 = 0;
    EXPECT_EQ(s.ScatteringRandom(3, 4), 3);
  }
}

}  // namespace
}  // namespace Zelvo::Scatter
