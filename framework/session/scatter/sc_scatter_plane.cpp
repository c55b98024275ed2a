// The plane frame and the resolution levels of the scatterer.
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/errors.h"
#include "framework/session/scatter/sc_map.h"
#include "framework/session/scatter/sc_scatter.h"

namespace Zelvo::Scatter {

namespace {

// A cell count or position from a float: a plane far outside the map or a
// damaged size must not turn into an undefined integer conversion.
std::int32_t ToCell(float value) {
  // NaN is handled first because std::clamp would pass it through. The limit is a quarter of the
  // integer range, so two clamped values can still be added without overflow.
  if (std::isnan(value)) return 0;
  constexpr float kLimit = static_cast<float>(std::numeric_limits<std::int32_t>::max() / 4);
  return static_cast<std::int32_t>(std::clamp(value, -kLimit, kLimit));
}

// 2^exponent for the small exponents of the resolutions; settings read from
// a scene may be out of order, which gives 1 instead of a wild shift.
int PowerOfTwo(int exponent) { return 1 << std::clamp(exponent, 0, 30); }

// The conversions between plane and cells need a map and a measured plane.
bool HasGrid(const ScScatter& s) {
  // All four sizes serve as divisors: the plane size on the way to cells, the cell counts on the
  // way back.
  return s.map != nullptr && s.sizeOnPlane.x != 0.0f && s.sizeOnPlane.y != 0.0f && s.sizeOnFineMap.x != 0.0f &&
         s.sizeOnFineMap.y != 0.0f;
}

}  // namespace

// Drops the axis that points out of the plane. World (1, 2, 3) gives (1, 2) for xy, (3, 2) for zy
// and (1, 3) for xz; note that zy takes world z as the plane's x. An unknown Plane value gives
// zero.
host::Vector2 ScScatter::ConvertWorldOffsetToPlane(const host::Vector3& worldOffset) const {
  switch (Plane) {
    case Planes::xy: return {worldOffset.x, worldOffset.y};
    case Planes::zy: return {worldOffset.z, worldOffset.y};
    case Planes::xz: return {worldOffset.x, worldOffset.z};
  }
  return host::Vector2::Zero();
}

// Reverses the axis choice of ConvertWorldOffsetToPlane, but the dropped axis cannot be recovered:
// it is set to the lower bound of the plane plus highOffset.
host::Vector3 ScScatter::ConvertPlaneOffsetToWorld(const host::Vector2& planeOffset, float highOffset) const {
  switch (Plane) {
    case Planes::xy: return {planeOffset.x, planeOffset.y, offset.z + highOffset};
    case Planes::zy: return {offset.x + highOffset, planeOffset.y, planeOffset.x};
    case Planes::xz: return {planeOffset.x, offset.y + highOffset, planeOffset.y};
  }
  return host::Vector3::Zero();
}

// Keeps the rotation about the axis that points out of the plane and ignores the other two angles.
float ScScatter::ConvertWorldAngleToPlane(const host::Vector3& worldEulerAngles) const {
  switch (Plane) {
    case Planes::xy: return worldEulerAngles.z;
    case Planes::zy: return worldEulerAngles.x;
    case Planes::xz: return worldEulerAngles.y;
  }
  return 0.0f;
}

host::Vector3 ScScatter::ConvertPlaneAngleToWorld(float planeAngle) const {
  switch (Plane) {
    case Planes::xy: return {0.0f, 0.0f, planeAngle};
    case Planes::zy: return {planeAngle, 0.0f, 0.0f};
    case Planes::xz: return {0.0f, planeAngle, 0.0f};
  }
  return host::Vector3::Zero();
}

float ScScatter::FineUnit() const {
  // Guards the division before the plane has been measured; GetDividingIndexForSize relies on this
  // zero.
  if (sizeOnFineMap.x == 0.0f) return 0.0f;
  return sizeOnPlane.x / sizeOnFineMap.x;
}

void ScScatter::ConvertPlaneSizeToFineMap(std::int32_t& fineWidth, std::int32_t& fineHeight,
                                          const host::Vector2& planeSize) const {
  if (!HasGrid(*this)) {
    fineWidth = 0;
    fineHeight = 0;
    return;
  }
  // Rounds up so that a partly covered cell counts. On a plane 10 wide with 128 cells, a width of
  // 1 is 12.8 cells and gives 13.
  fineWidth = ToCell(std::ceil(planeSize.x * sizeOnFineMap.x / sizeOnPlane.x));
  fineHeight = ToCell(std::ceil(planeSize.y * sizeOnFineMap.y / sizeOnPlane.y));
}

void ScScatter::ConvertPlanePosToFineMap(std::int32_t& fineX, std::int32_t& fineY,
                                         const host::Vector2& planePos) const {
  if (!HasGrid(*this)) {
    fineX = 0;
    fineY = 0;
    return;
  }
  // Floor, not truncation, keeps positions below the lower corner out of cell 0: with 128 cells
  // over 10 units, -0.01 from the corner is -0.128 and gives -1. The result is not limited to the
  // map, so callers can receive cells outside it.
  fineX = ToCell(std::floor((planePos.x - offsetOnPlane.x) * sizeOnFineMap.x / sizeOnPlane.x));
  fineY = ToCell(std::floor((planePos.y - offsetOnPlane.y) * sizeOnFineMap.y / sizeOnPlane.y));
}

host::Vector2 ScScatter::ConvertFineMapPosToPlane(std::int32_t fineX, std::int32_t fineY) const {
  if (!HasGrid(*this)) return host::Vector2::Zero();
  // Going to cells and back snaps to the cell's corner: 1.0 from the plane's corner is cell 12,
  // which returns as 12 * 10 / 128 = 0.9375.
  return host::Vector2(sizeOnPlane.x * static_cast<float>(fineX) / sizeOnFineMap.x,
                       sizeOnPlane.y * static_cast<float>(fineY) / sizeOnFineMap.y) +
         offsetOnPlane;
}

host::Vector2 ScScatter::ConvertFineMapSizeToPlane(std::int32_t fineWidth, std::int32_t fineHeight) const {
  if (!HasGrid(*this)) return host::Vector2::Zero();
  return {sizeOnPlane.x * static_cast<float>(fineWidth) / sizeOnFineMap.x,
          sizeOnPlane.y * static_cast<float>(fineHeight) / sizeOnFineMap.y};
}

// Both ends count, so D128 down to D16 is 7 - 4 + 1 = 4 levels.
int ScScatter::GetDividingsNumber() const {
  return static_cast<int>(FineDividing) - static_cast<int>(RoughDividing) + 1;
}

ScScatter::Dividings ScScatter::GetDivindingsInOrder(std::int32_t dividingIndex) const {
  // Index 0 is the finest level and each step halves the resolution. With D128 and D16, index 3
  // gives D16, while index 4 gives 3, below the rough limit, and throws.
  const int dividing = static_cast<int>(FineDividing) - dividingIndex;
  if (dividingIndex < 0 || dividing < static_cast<int>(RoughDividing)) {
    throw Kestav::GameCore::InvalidOperationError("Wrong dividing index!");
  }
  return static_cast<Dividings>(dividing);
}

// Number of fine cells along one side of a cell at the given resolution. With fine D128, D32 gives
// 2^(7 - 5) = 4. Finer requests are held at 1 and coarser ones at the rough limit.
int ScScatter::GetDividerToFine(Dividings dividing) const {
  if (static_cast<int>(dividing) > static_cast<int>(FineDividing)) return 1;
  return PowerOfTwo(static_cast<int>(FineDividing) -
                    std::max(static_cast<int>(dividing), static_cast<int>(RoughDividing)));
}

// The exponent behind GetDividerToFine, with the same limits: D32 under D128 is level 2, whose
// cells span 4 fine cells.
int ScScatter::GetDividingIndex(Dividings dividing) const {
  if (static_cast<int>(dividing) > static_cast<int>(FineDividing)) return 0;
  return static_cast<int>(FineDividing) - std::max(static_cast<int>(dividing), static_cast<int>(RoughDividing));
}

int ScScatter::GetDividingIndexForSize(float size) const {
  if (size < 0.0f) return -1;
  const float fineUnit = FineUnit();
  if (fineUnit <= 0.0f) return 0;
  std::int32_t n = ToCell(std::floor(size / fineUnit));
  int k = 0;
  // Halving until 1 remains counts the whole powers of two in n. With a fine unit of 10 / 128,
  // size 0.5 is 6 cells, then 3, then 1, so k is 2 and a cell there measures 0.3125. A size below
  // one fine cell stays at level 0.
  while (n > 1) {
    n >>= 1;
    ++k;
  }
  // Sizes too large for the coarsest level are held there, and the outer max keeps the result from
  // going negative if the two resolutions are set in reverse order.
  return std::max(0, std::min(k, static_cast<int>(FineDividing) - static_cast<int>(RoughDividing)));
}

}  // namespace Zelvo::Scatter
