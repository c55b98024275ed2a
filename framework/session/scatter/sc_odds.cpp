// The odds part of the occupancy map: where the scatterer tries its next
// placement. Every free cell of one level weighs its distance to the nearest
// occupied cell, so open space is tried first and narrow gaps last.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "core/errors.h"
#include "framework/session/scatter/sc_map.h"
#include "host/core/log.h"

namespace Zelvo::Scatter {

namespace {

// Anything other than Empty counts as occupied below, so a Partly cell blocks like a Full one.
constexpr std::uint8_t kEmpty = static_cast<std::uint8_t>(ScMap::Fields::Empty);

// Cells lie row by row. A negative coordinate would wrap to a huge index, so callers check Inside
// first or stay within the level's range.
std::size_t CellIndex(const ScOneMap& level, std::int32_t x, std::int32_t y) {
  return static_cast<std::size_t>(x) + static_cast<std::size_t>(level.width) * static_cast<std::size_t>(y);
}

bool Inside(const ScOneMap& level, std::int32_t x, std::int32_t y) {
  return x >= 0 && y >= 0 && x < level.width && y < level.height;
}

}  // namespace

// Gives the percentage of a free run's length by which the map edge counts as further away.
// Settings of -1 or less, and NaN, give 0. A setting of 0 gives x = 0.5 and 100 / 0.5 - 100 = 100;
// 0.5 gives x = 0.25 and 300.
std::int32_t ScMap::GetOddsBorderChunk(float scatteringBorderForUnits) {
  if (!(scatteringBorderForUnits > -1.0f)) return 0;
  const float x = 1.0f - (scatteringBorderForUnits + 1.0f) / 2.0f;
  // Towards 1 the quotient below grows without bound, and at 1 it would divide by zero, so it is
  // capped here.
  if (x <= 1.0f / static_cast<float>(oddsMaxInChunk)) return oddsMaxInChunk * 100;
  return static_cast<std::int32_t>(std::floor(100.0f / x - 100.0f));
}

// Walks from the start cell until the line leaves the level and weighs each free run by the
// distance to its nearer end. The first pass overwrites what an earlier build left; later passes
// can only lower a free cell's value, so it ends with the minimum over all directions.
void ScMap::AddOddsLine(const ScOneMap& level, std::int32_t startX, std::int32_t startY, std::int32_t stepX,
                        std::int32_t stepY, bool isFirstPass, std::int32_t chunk) {
  std::int32_t n = 0;
  while (Inside(level, startX + n * stepX, startY + n * stepY)) ++n;
  const auto occupiedAt = [&](std::int32_t pos) {
    return level.fields[CellIndex(level, startX + pos * stepX, startY + pos * stepY)] != kEmpty;
  };
  std::int32_t pos = 0;
  while (pos < n) {
    if (occupiedAt(pos)) {
      oddsMap[CellIndex(level, startX + pos * stepX, startY + pos * stepY)] = 0;
      ++pos;
      continue;
    }
    const std::int32_t j = pos;
    std::int32_t h = j;
    while (h < n && !occupiedAt(h)) ++h;
    const std::int64_t m = h - j;
    const std::int64_t edge = m * chunk / 100;
    // An occupied neighbour gives the cell beside it 1; the map edge adds the allowance. For a run
    // of 5 between two edges and chunk 33, edge is 1, s is 2 and e is 1, so the run weighs 2, 3,
    // 4, 3, 2.
    const std::int64_t s = j == 0 ? edge + 1 : 1;
    const std::int64_t e = h == n ? edge : 0;
    for (std::int64_t i = 0; i < m; ++i) {
      std::int64_t v = std::min(s + i, m - i + e);
      std::int32_t& stored = oddsMap[CellIndex(level, startX + static_cast<std::int32_t>(j + i) * stepX,
                                               startY + static_cast<std::int32_t>(j + i) * stepY)];
      if (!isFirstPass) v = std::min<std::int64_t>(v, stored);
      stored = static_cast<std::int32_t>(std::min<std::int64_t>(v, oddsMaxInChunk));
    }
    pos = h;
  }
}

void ScMap::CreateOdds(std::int32_t dividingIndex) {
  // A negative index rebuilds the current level; its exclusions survive if the cell count is
  // unchanged.
  if (dividingIndex < 0) dividingIndex = oddsDividingIndex;
  const ScOneMap* level = GetOneMap(dividingIndex);
  if (!level || !Scatter) {
    ClearOdds();
    return;
  }
  const std::size_t cells = level->fields.size();
  // A level rebuilt at another size under the same index needs new arrays
  // too: the old ones would no longer match its cells.
  if (dividingIndex != oddsDividingIndex || oddsMap.size() != cells || oddsExcludedMap.size() != cells) {
    oddsDividingIndex = dividingIndex;
    oddsDividing = Scatter->GetDivindingsInOrder(dividingIndex);
    oddsMap.assign(cells, 0);
    oddsExcludedMap.assign(cells, 0);
    ClearExcludedPlaces();
  }
  oddsMaxInMap = -1;
  // oddsUsedDistributions points into oddsDistributions, so that vector must not be resized while
  // those pointers are in use.
  if (oddsDistributions.empty()) {
    oddsDistributions.resize(oddsDistributionLimit);
    oddsUsedDistributions.assign(oddsDistributionLimit, nullptr);
    oddsUsedDistributionsNumber = 0;
    oddsAllDistributedOddsNumber = 0;
    oddsTopDistributedOddsNumber = 0;
  }
  const std::int32_t chunk = GetOddsBorderChunk(Scatter->ScatteringBorderForUnits);
  const std::int32_t w = level->width;
  const std::int32_t h = level->height;

  // Rows go first because only that pass replaces stale values. The second loop of each diagonal
  // pair starts at x = 1, as the corner's diagonal was already walked from the left column.
  for (std::int32_t y = 0; y < h; ++y) AddOddsLine(*level, 0, y, 1, 0, true, chunk);
  for (std::int32_t x = 0; x < w; ++x) AddOddsLine(*level, x, 0, 0, 1, false, chunk);
  for (std::int32_t y = 0; y < h; ++y) AddOddsLine(*level, 0, y, 1, 1, false, chunk);
  for (std::int32_t x = 1; x < w; ++x) AddOddsLine(*level, x, 0, 1, 1, false, chunk);
  for (std::int32_t y = 0; y < h; ++y) AddOddsLine(*level, 0, y, 1, -1, false, chunk);
  for (std::int32_t x = 1; x < w; ++x) AddOddsLine(*level, x, h - 1, 1, -1, false, chunk);

  for (std::size_t i = 0; i < cells; ++i) {
    if (level->fields[i] == kEmpty) oddsMaxInMap = std::max(oddsMaxInMap, oddsMap[i]);
  }
  // A free cell weighs at least 1, so -1 remains only when the level has none.
  if (oddsMaxInMap == -1) {
    ClearOdds();
    return;
  }

  for (ScOddsMapDistribution& bucket : oddsDistributions) {
    bucket.number = 0;
    bucket.index = 0;
  }
  const auto bucketOf = [&](std::size_t i) {
    // Dividing by the maximum plus one keeps the index below the limit: with a limit of 100 and
    // largest odds of 4, the best cells get 400 / 5 = 80. An excluded cell loses the whole limit
    // and lands in bucket 0.
    const std::int32_t c = oddsMap[i] * oddsDistributionLimit / (oddsMaxInMap + 1);
    return std::max(0, c - oddsExcludedMap[i]);
  };
  for (std::size_t i = 0; i < cells; ++i) {
    if (oddsMap[i] > 0) ++oddsDistributions[static_cast<std::size_t>(bucketOf(i))].number;
  }
  for (ScOddsMapDistribution& bucket : oddsDistributions) {
    // The arrays only grow, so entries past number can be leftovers of an earlier build.
    if (static_cast<std::size_t>(bucket.number) > bucket.xs.size()) {
      bucket.xs.resize(static_cast<std::size_t>(bucket.number));
      bucket.ys.resize(static_cast<std::size_t>(bucket.number));
    }
  }
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      const std::size_t i = CellIndex(*level, x, y);
      if (oddsMap[i] <= 0) continue;
      ScOddsMapDistribution& bucket = oddsDistributions[static_cast<std::size_t>(bucketOf(i))];
      bucket.xs[static_cast<std::size_t>(bucket.index)] = x;
      bucket.ys[static_cast<std::size_t>(bucket.index)] = y;
      ++bucket.index;
    }
  }

  oddsUsedDistributionsNumber = 0;
  oddsAllDistributedOddsNumber = 0;
  // Buckets are listed in rising order, worst cells first; DealPlacebyOdds relies on this when it
  // walks from the last one.
  for (ScOddsMapDistribution& bucket : oddsDistributions) {
    if (bucket.number <= 0) continue;
    oddsUsedDistributions[static_cast<std::size_t>(oddsUsedDistributionsNumber++)] = &bucket;
    oddsAllDistributedOddsNumber += bucket.number;
  }
  const std::int32_t total = oddsAllDistributedOddsNumber;
  // Five percent of the free cells, but at least 64, which 1280 cells reach exactly. The lowest
  // used bucket raises it further if it is larger.
  oddsTopDistributedOddsNumber = 5 * total > 6399 ? 5 * total / 100 : 64;
  if (oddsUsedDistributionsNumber > 0 && oddsUsedDistributions[0]->number > oddsTopDistributedOddsNumber) {
    oddsTopDistributedOddsNumber = oddsUsedDistributions[0]->number;
  }
  // Queued cells come from the previous build and may be occupied by now.
  oddsDealtMapPlaceSize = 0;
}

void ScMap::ClearOdds() {
  // The bucket data stays, but an empty oddsMap makes DealPlacebyOdds throw before reading it.
  oddsMap = {};
  oddsExcludedMap = {};
  oddsExcludedCounter = 0;
  oddsMaxInMap = -1;
  oddsDividingIndex = -1;
  oddsDealtMapPlaceSize = 0;
}

void ScMap::ClearExcludedPlaces() {
  std::fill(oddsExcludedMap.begin(), oddsExcludedMap.end(), 0);
  oddsExcludedCounter = 0;
}

// Only marks the cell; the buckets change at the next CreateOdds.
void ScMap::ExcludePlace(const host::Vector2& planePos) {
  if (oddsMap.empty() || oddsDividingIndex < 0 || !Scatter) return;
  const ScOneMap* level = GetOneMap(oddsDividingIndex);
  if (!level || oddsExcludedMap.size() != level->fields.size()) return;
  std::int32_t fineX = 0;
  std::int32_t fineY = 0;
  Scatter->ConvertPlanePosToFineMap(fineX, fineY, planePos);
  // Must precede the division, which truncates towards zero: -1 / 2 would give 0 and exclude a
  // border cell.
  if (fineX < 0 || fineY < 0) return;
  const int divider = Scatter->GetDividerToFine(oddsDividing);
  const std::int32_t x = fineX / divider - level->posX;
  const std::int32_t y = fineY / divider - level->posY;
  if (!Inside(*level, x, y)) return;
  oddsExcludedMap[CellIndex(*level, x, y)] = oddsDistributionLimit;
  // Counts calls, so excluding one cell twice adds 2.
  ++oddsExcludedCounter;
}

host::Vector2 ScMap::DealPlacebyOdds() {
  const ScOneMap* level = GetOneMap(oddsDividingIndex);
  if (oddsMap.empty() || !level) throw Kestav::GameCore::InvalidOperationError("There is no odds created!");
  if (!Scatter) {
    host::Log::Error("ScMap: DealPlacebyOdds: the map's scatterer is gone; no place dealt");
    return host::Vector2::Zero();
  }
  ScScatter& scatter = *Scatter;
  // This uniform pick stands only if nothing is queued, yet its two draws are taken on each deal
  // and so shift the random sequence.
  std::int32_t x = scatter.ScatteringRandom(0, level->width);
  std::int32_t y = scatter.ScatteringRandom(0, level->height);

  if (oddsUsedDistributionsNumber > 0 && oddsDealtMapPlaceSize == 0) {
    const std::int32_t total = oddsAllDistributedOddsNumber;
    std::int32_t remaining = total;
    for (int cell = 0; cell < 20; ++cell) {
      // Each step takes a rank from the worse half of what remains, until that half is smaller
      // than the top range; the other cells then come from the top range. With 1000 cells and a
      // top of 64 the ranks come from 500-999, 250-499 and 125-249, then 17 times from 0-63.
      const std::int32_t half = remaining / 2;
      const std::int32_t rest = std::max(remaining - half, 0);
      std::int32_t rank = 0;
      if (half >= oddsTopDistributedOddsNumber) {
        rank = scatter.ScatteringRandom(rest, remaining);
        remaining = rest;
      } else {
        rank = scatter.ScatteringRandom(0, std::min(total, oddsTopDistributedOddsNumber));
        remaining = 0;
      }
      // Ranks count from the best cell: walk the used buckets from the top.
      ScOddsMapDistribution* bucket = oddsUsedDistributions[static_cast<std::size_t>(oddsUsedDistributionsNumber - 1)];
      for (std::int32_t k = oddsUsedDistributionsNumber - 1; k >= 0; --k) {
        ScOddsMapDistribution* candidate = oddsUsedDistributions[static_cast<std::size_t>(k)];
        if (rank < candidate->number) {
          bucket = candidate;
          break;
        }
        rank -= candidate->number;
      }
      // The rank selects only the bucket; the cell within it is drawn separately, as its cells
      // count as equal.
      const auto pick = static_cast<std::size_t>(scatter.ScatteringRandom(0, bucket->number));
      oddsDealtMapPlaces[static_cast<std::size_t>(oddsDealtMapPlaceSize++)] = bucket->xs[pick];
      oddsDealtMapPlaces[static_cast<std::size_t>(oddsDealtMapPlaceSize++)] = bucket->ys[pick];
    }
  }
  if (oddsDealtMapPlaceSize >= 2) {
    // Taken from the end, y before x, so the top-range cells queued last are dealt first.
    y = oddsDealtMapPlaces[static_cast<std::size_t>(--oddsDealtMapPlaceSize)];
    x = oddsDealtMapPlaces[static_cast<std::size_t>(--oddsDealtMapPlaceSize)];
  }

  // p and q are opposite corners of the cell on the plane, and the result is a random point
  // between them. Adding posX and posY before scaling reverses the conversion in ExcludePlace.
  const int scale = scatter.GetDividerToFine(oddsDividing);
  const host::Vector2 p = scatter.ConvertFineMapPosToPlane((x + level->posX) * scale, (y + level->posY) * scale);
  const host::Vector2 q =
      scatter.ConvertFineMapPosToPlane((x + 1 + level->posX) * scale, (y + 1 + level->posY) * scale);
  const float r1 = scatter.ScatteringRandom();
  const float r2 = scatter.ScatteringRandom();
  return p + host::Vector2((q - p).x * r1, (q - p).y * r2);
}

}  // namespace Zelvo::Scatter
