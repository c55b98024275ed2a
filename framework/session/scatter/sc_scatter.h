#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/common/loadable_component.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace Zelvo::Scatter {

class ScMap;

// The component that owns a scatter plane: the flat rectangle spanned by its
// renderer's bounds, the plane's occupancy map and the table of random
// numbers every draw of a scattering run comes from.
class ScScatter : public Common::LoadableComponent {
 public:
  // Which two world axes span the plane.
  enum class Planes : std::int32_t { xy = 0, zy = 1, xz = 2 };

  // A resolution: the power of two of the number of fine cells across the
  // plane's width.
  enum class Dividings : std::int32_t {
    D16 = 4,
    D32 = 5,
    D64 = 6,
    D128 = 7,
    D256 = 8,
    D512 = 9,
    D1024 = 10,
    D2048 = 11,
    D4096 = 12,
  };

  ScScatter();
  ~ScScatter() override;

  // ---- settings read by the maps and the odds ----
  Planes Plane = Planes::xy;
  Dividings FineDividing = Dividings::D128;
  Dividings RoughDividing = Dividings::D16;
  // How far units may reach over the plane's edge, from -1 to 1; the odds
  // count the plane's edge as that much further away.
  float ScatteringBorderForUnits = 0.0f;

  // ---- plane geometry, set when the scatterer wakes ----
  // The plane's occupancy map; null means the scatterer has no map.
  std::unique_ptr<ScMap> map;
  // World lower corner and world size of the renderer's bounds.
  host::Vector3 offset;
  host::Vector3 size;
  // The plane's lower corner and size on the plane, and the number of level-0
  // cells across the whole plane (square cells).
  host::Vector2 offsetOnPlane;
  host::Vector2 sizeOnPlane;
  host::Vector2 sizeOnFineMap;
  // Positions queue of the overlap test: allocated once, so the test itself
  // allocates nothing.
  std::vector<std::int32_t> mapOverlappingPlaces;

  // ---- random table ----
  std::vector<float> randomValues;
  static constexpr std::int32_t randomValuesNumber = 400000;
  std::int32_t randomIndex1 = 0;
  static constexpr std::int32_t randomIndex1Step = 1;

  // ---- plane frame (offsets and sizes alike: nothing is translated) ----
  host::Vector2 ConvertWorldOffsetToPlane(const host::Vector3& worldOffset) const;
  host::Vector3 ConvertPlaneOffsetToWorld(const host::Vector2& planeOffset, float highOffset) const;
  float ConvertWorldAngleToPlane(const host::Vector3& worldEulerAngles) const;
  host::Vector3 ConvertPlaneAngleToWorld(float planeAngle) const;

  // Plane length of one level-0 cell.
  float FineUnit() const;
  void ConvertPlaneSizeToFineMap(std::int32_t& fineWidth, std::int32_t& fineHeight,
                                 const host::Vector2& planeSize) const;
  void ConvertPlanePosToFineMap(std::int32_t& fineX, std::int32_t& fineY, const host::Vector2& planePos) const;
  // The lower corner of the level-0 cell.
  host::Vector2 ConvertFineMapPosToPlane(std::int32_t fineX, std::int32_t fineY) const;
  host::Vector2 ConvertFineMapSizeToPlane(std::int32_t fineWidth, std::int32_t fineHeight) const;

  // ---- resolution levels ----
  int GetDividingsNumber() const;
  // Throws "Wrong dividing index!" for an index outside the levels.
  Dividings GetDivindingsInOrder(std::int32_t dividingIndex) const;
  int GetDividerToFine(Dividings dividing) const;
  int GetDividingIndex(Dividings dividing) const;
  // The coarsest level whose cells are no larger than `size`; -1 for a negative size.
  int GetDividingIndexForSize(float size) const;
  std::vector<std::int32_t>& GetMapOverlappingPlaces() { return mapOverlappingPlaces; }

  // ---- random numbers ----
  // Reseeds the host generator and refills the table from it.
  void SetScatteringSeed(std::int32_t seedValue);
  // The next table entry, in [0, 1].
  float ScatteringRandom();
  float ScatteringRandom(float min, float max);
  // In [min, max); callers pass max > min.
  std::int32_t ScatteringRandom(std::int32_t min, std::int32_t max);
};

}  // namespace Zelvo::Scatter
