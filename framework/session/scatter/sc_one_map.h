#pragma once

#include <cstdint>
#include <vector>

namespace Zelvo::Scatter {

// One resolution level of an occupancy map: a grid of cells (one byte each,
// a ScMap::Fields value) placed at a corner counted in cells of this level
// from the plane's fine-grid origin.
class ScOneMap {
 public:
  ScOneMap() = default;

  std::int32_t dividingIndex = -1;
  // Row by row: cell (x, y) is element x + width * y.
  std::vector<std::uint8_t> fields;
  std::int32_t posX = 0;
  std::int32_t posY = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace Zelvo::Scatter
