#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "framework/session/scatter/sc_one_map.h"
#include "framework/session/scatter/sc_scatter.h"
#include "host/core/ref.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"

namespace host {
class Texture2D;
}

namespace Zelvo::Scatter {

// One bucket of the odds: the cells whose odds fall into one hundredth of
// the odds range. Buckets are owned by their map and reused by every build.
class ScOddsMapDistribution {
 public:
  ScOddsMapDistribution();

  std::int32_t number = 0;  // cells in the bucket
  std::int32_t index = 0;   // fill position while building
  // The cells' positions on the odds level; they only grow.
  std::vector<std::int32_t> xs;
  std::vector<std::int32_t> ys;
};

// A multi-level occupancy map on a scatterer's plane: level 0 is the fine
// grid, every level above halves the one below, up to the scatterer's rough
// resolution. Shapes are drawn at level 0; the upper levels summarise four
// cells each, so the overlap test can start rough and descend only where both
// maps are partly occupied. The odds part tells the scatterer where to try
// the next placement.
class ScMap {
 public:
  enum class Fields : std::uint8_t { Empty = 0, Partly = 1, Full = 2 };

  explicit ScMap(ScScatter* scatter);
  // A map owns its levels and buckets (the used-bucket list points into them).
  ScMap(const ScMap&) = delete;
  ScMap& operator=(const ScMap&) = delete;

  // The scatterer whose plane the map lies on; a map whose scatterer is gone
  // converts every size to zero cells.
  host::Ref<ScScatter> Scatter;
  // One entry per level, by dividing index.
  std::vector<ScOneMap> mapsByDividings;
  std::int32_t fineCenterX = 0;
  std::int32_t fineCenterY = 0;
  // 0 in a new map and -1 after DeleteMaps: both mean there are no levels.
  std::int32_t fineWidth = 0;
  std::int32_t fineHeight = 0;
  // Degrees: the rotation the rectangle shape was last drawn with.
  float angle = 0.0f;
  bool mapsAreLocked = false;
  host::Vector2 mContainerSize;

  // ---- odds ----
  std::int32_t oddsDividingIndex = -1;
  ScScatter::Dividings oddsDividing = ScScatter::Dividings::D16;
  // Empty means there are no odds.
  std::vector<std::int32_t> oddsMap;
  std::int32_t oddsMaxInMap = 0;
  std::vector<std::int32_t> oddsExcludedMap;
  std::int32_t oddsExcludedCounter = 0;
  static constexpr std::int32_t oddsMaxInChunk = 100;
  static constexpr std::int32_t oddsDistributionLimit = 100;
  std::vector<ScOddsMapDistribution> oddsDistributions;
  std::vector<ScOddsMapDistribution*> oddsUsedDistributions;
  std::int32_t oddsUsedDistributionsNumber = 0;
  std::int32_t oddsAllDistributedOddsNumber = 0;
  std::int32_t oddsTopDistributedOddsNumber = 0;
  // Dealt cells as (x, y) pairs, taken from the end.
  std::vector<std::int32_t> oddsDealtMapPlaces;
  std::int32_t oddsDealtMapPlaceSize = 0;

  bool IsLocked() const { return mapsAreLocked; }
  void SetIsLocked(bool value) { mapsAreLocked = value; }
  std::int32_t FineMapCenterX() const { return fineCenterX; }
  std::int32_t FineMapCenterY() const { return fineCenterY; }
  std::int32_t FineMapWidth() const { return fineWidth; }
  std::int32_t FineMapHeight() const { return fineHeight; }
  host::Vector2 ContainerSize() const { return mContainerSize; }

  // ---- levels ----
  // Throws "Maps are locked, can't be recreate!" on a locked map (unless the
  // size is the current one).
  void CreateMaps(std::int32_t fineWidth, std::int32_t fineHeight);
  void DeleteMaps();
  void AwakeMaps();
  // Throws "Maps are locked, can't be refreshed!" on a locked map.
  void RefreshMapsAboveFine();

  // ---- shapes (plane positions and lengths; angles in degrees) ----
  host::Vector2 GetContainerSizeBySphere(const host::Vector2& center, float radius, float border) const;
  void SetBySphere(const host::Vector2& center, float radius, float border, bool isFull);
  host::Vector2 GetContainerSizeByRect(const host::Vector2& center, const host::Vector2& size, float angle,
                                       float border) const;
  // `alphaMap` (empty = none) is the bitmask of `textureRect` at
  // `alphaMapDivider`, rows of (alphaMapWidth + 31) / 32 words; without one,
  // a readable texture's alpha is the silhouette.
  void SetByRect(const host::Vector2& center, const host::Vector2& size, float angle, float border, bool isFull,
                 const host::Texture2D* texture, const host::Rect& textureRect, bool IsTextureChanged,
                 std::span<const int> alphaMap, std::int32_t alphaMapWidth, std::int32_t alphaMapHeight,
                 std::int32_t alphaMapDivider);
  // The growths of the drawing passes of a silhouette or a turned rectangle:
  // 0, then 4 level-0 cells more each pass, the last one the border itself.
  static std::vector<float> GetBorderPasses(float border, float fineUnit);
  void Fill(bool isFull);
  void Add(const ScMap* other);
  bool IsOverlapping(const ScMap* other);

  // ---- cell queries ----
  ScOneMap* GetFineMap();
  const ScOneMap* GetFineMap() const;
  ScOneMap* GetOneMap(std::int32_t dividingIndex);
  const ScOneMap* GetOneMap(std::int32_t dividingIndex) const;
  int GetOneMapsNumber() const;
  // A level's cell at a level-0 position; Empty outside the level.
  Fields GetOneMapFieldAtFinePos(const ScOneMap* map, std::int32_t fineX, std::int32_t fineY) const;
  // Level 0's cell in the level's own cells (its corner ignored).
  Fields GetFineFieldMapAt(std::int32_t posX, std::int32_t posY) const;
  bool IsFullFieldOnFineMapAt(std::int32_t posX, std::int32_t posY) const;

  // ---- odds ----
  void AwakeOdds() {}
  // A negative index keeps the current odds level.
  void CreateOdds(std::int32_t dividingIndex);
  void ClearOdds();
  bool HasOdds() const { return !oddsMap.empty(); }
  void ClearExcludedPlaces();
  void ExcludePlace(const host::Vector2& planePos);
  std::int32_t GetExcludedCounter() const { return oddsExcludedCounter; }
  // Throws "There is no odds created!" without odds.
  host::Vector2 DealPlacebyOdds();
  // How much further away than its real distance the plane's edge counts, in
  // hundredths of a run, for the scatterer's ScatteringBorderForUnits.
  static std::int32_t GetOddsBorderChunk(float scatteringBorderForUnits);

 private:
  void ThrowWhenLockedFor(bool draws, bool moves) const;
  bool MovesFineCorner(std::int32_t cornerX, std::int32_t cornerY) const;
  void PlaceFineCorner(ScOneMap& fine, std::int32_t cornerX, std::int32_t cornerY, bool drawn);
  void DrawRect(ScOneMap& fine, std::int32_t cornerX, std::int32_t cornerY, const host::Vector2& center,
                const host::Vector2& size, float rectAngle, float border, bool isFull,
                const host::Texture2D* texture, const host::Rect& textureRect, std::span<const int> alphaMap,
                std::int32_t alphaMapWidth, std::int32_t alphaMapHeight, std::int32_t alphaMapDivider);
  // One line of cells of the odds level, for the odds passes.
  void AddOddsLine(const ScOneMap& level, std::int32_t startX, std::int32_t startY, std::int32_t stepX,
                   std::int32_t stepY, bool isFirstPass, std::int32_t chunk);
};

}  // namespace Zelvo::Scatter
