/*
 * Stores a grid of integers in one flat array, row after row, and fills, counts and collects cells
 * by rectangle or circle. Single-cell access goes through GetOffset and a check against the
 * array's size. Area work first passes through ClipSized or Clip, which cut the request down to a
 * half-open rectangle inside the grid, and then indexes Values directly. That relies on Values
 * holding at least Width * Height entries, as the constructor leaves it; the fields are public, so
 * code that resizes one must keep the others in step.
 */
#include "framework/toolkit/value_map.h"

#include <algorithm>

namespace Zelvo::Common {

ValueMap::ValueMap(int width, int height, int defaultValue)
    : Width(std::max(0, width)), Height(std::max(0, height)) {
  // Filled here and not in the initialiser list because Values is declared before Width and Height
  // and would be built before they are set. The product is taken in size_t, since 70000 by 70000
  // would overflow an int.
  Values.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), defaultValue);
}

void ValueMap::Clear(int value) { std::fill(Values.begin(), Values.end(), value); }

int ValueMap::operator[](int offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= Values.size()) return 0;
  return Values[static_cast<size_t>(offset)];
}

void ValueMap::Set(int offset, int value) {
  if (offset < 0 || static_cast<size_t>(offset) >= Values.size()) return;
  Values[static_cast<size_t>(offset)] = value;
}

int ValueMap::Get(int x, int y, int defaultValue) const {
  const int offset = GetOffset(x, y);
  // Also gives the default when Values is shorter than the grid's sizes imply.
  if (offset < 0 || static_cast<size_t>(offset) >= Values.size()) return defaultValue;
  return Values[static_cast<size_t>(offset)];
}

void ValueMap::Set(int x, int y, int value) {
  const int offset = GetOffset(x, y);
  if (offset >= 0) Set(offset, value);
}

// Both coordinates are checked because the offset alone cannot tell: in a grid 3 wide, (3, 0)
// would give 3, the cell of (0, 1).
int ValueMap::GetOffset(int x, int y) const { return IsInside(x, y) ? x + y * Width : -1; }

void ValueMap::GetXY(int& x, int& y, int offset) const {
  if (offset < 0 || static_cast<size_t>(offset) >= Values.size()) {
    x = -1;
    y = -1;
  } else if (Width == 0) {
    // Without a width there are no rows to divide into, and the test also keeps the division below
    // from dividing by zero.
    x = offset;
    y = 0;
  } else {
    x = offset % Width;
    y = offset / Width;
  }
}

bool ValueMap::Limit(int& x, int& y) const {
  // An empty grid must leave before the clamps, as std::clamp is undefined when the upper bound
  // lies below the lower one.
  if (Width <= 0 || Height <= 0) {
    x = -1;
    y = -1;
    return false;
  }
  x = std::clamp(x, 0, Width - 1);
  y = std::clamp(y, 0, Height - 1);
  return true;
}

bool ValueMap::Limit(int& x0, int& y0, int& x1, int& y1) const {
  if (Width > 0 && Height > 0) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    // The upper ends are exclusive, so they stop at Width and Height, not one less. A reversed
    // rectangle, or one wholly beside the grid, fails the comparison below.
    x1 = std::min(x1, Width);
    y1 = std::min(y1, Height);
    if (x0 < x1 && y0 < y1) return true;
  }
  x0 = y0 = x1 = y1 = -1;
  return false;
}

// Clamping to -1 and to the grid's size does not change what Limit decides: a start at Width or
// beyond still leaves nothing, and an end at or below 0 still fails.
bool ValueMap::Clip(long long x0, long long y0, long long x1, long long y1, int& cx0, int& cy0, int& cx1,
                    int& cy1) const {
  // Clamped into the grid's range first, so that huge sizes cannot overflow an int.
  cx0 = static_cast<int>(std::clamp<long long>(x0, -1, Width));
  cy0 = static_cast<int>(std::clamp<long long>(y0, -1, Height));
  cx1 = static_cast<int>(std::clamp<long long>(x1, -1, Width));
  cy1 = static_cast<int>(std::clamp<long long>(y1, -1, Height));
  return Limit(cx0, cy0, cx1, cy1);
}

bool ValueMap::ClipSized(int x0, int y0, int width, int height, int& cx0, int& cy0, int& cx1, int& cy1) const {
  // Widened before the addition, since 1 + INT_MAX would overflow an int. A size of zero or less
  // gives an empty rectangle and so false.
  return Clip(x0, y0, static_cast<long long>(x0) + width, static_cast<long long>(y0) + height, cx0, cy0, cx1, cy1);
}

void ValueMap::Fill(int x0, int y0, int width, int height, int value) {
  int cx0, cy0, cx1, cy1;
  if (!ClipSized(x0, y0, width, height, cx0, cy0, cx1, cy1)) return;
  for (int y = cy0; y < cy1; ++y) {
    for (int x = cx0; x < cx1; ++x) Values[static_cast<size_t>(x + y * Width)] = value;
  }
}

void ValueMap::FillLine(int x0, int y0, int width, int value) { Fill(x0, y0, width, 1, value); }

int ValueMap::CountValues(int x0, int y0, int width, int height, int valueMin, int valueMax) const {
  int cx0, cy0, cx1, cy1;
  if (!ClipSized(x0, y0, width, height, cx0, cy0, cx1, cy1)) return 0;
  int count = 0;
  for (int y = cy0; y < cy1; ++y) {
    for (int x = cx0; x < cx1; ++x) {
      const int v = Values[static_cast<size_t>(x + y * Width)];
      // Both bounds are inclusive, so equal bounds count one value and a minimum above the maximum
      // counts none.
      if (v >= valueMin && v <= valueMax) ++count;
    }
  }
  return count;
}

ValueMap ValueMap::UnitMap(int unitSize, int valueMin, int valueMax) const {
  // The copy holds the original values, not counts, and the value range plays no part in it.
  if (unitSize < 2) return *this;
  // Rounded up so that a partial block at the edge gets its own cell: 3 columns in units of 2 give
  // (3 + 1) / 2 = 2.
  const int width = (Width + unitSize - 1) / unitSize;
  const int height = (Height + unitSize - 1) / unitSize;
  ValueMap result(width, height, 0);
  for (int uy = 0; uy < height; ++uy) {
    for (int ux = 0; ux < width; ++ux) {
      // Edge blocks may reach past the grid; CountValues clips them, so they count only cells that
      // exist.
      result.Set(ux, uy, CountValues(ux * unitSize, uy * unitSize, unitSize, unitSize, valueMin, valueMax));
    }
  }
  return result;
}

// Call it on the map that UnitMap was called on, not on its result. It turns a block position back
// into the cells covered: in a 3 by 3 map, block (1, 1) of unit 2 gives origin (2, 2) and size 1
// by 1. A unit size below 2 gives -1 and size 0, although UnitMap accepts it.
void ValueMap::GetRectByPosOnUnitMap(int& x0, int& y0, int& width, int& height, int unitSize, int ux,
                                     int uy) const {
  if (unitSize >= 2) {
    const long long bx = static_cast<long long>(unitSize) * ux;
    const long long by = static_cast<long long>(unitSize) * uy;
    int x1 = 0, y1 = 0;
    if (Clip(bx, by, bx + unitSize, by + unitSize, x0, y0, x1, y1)) {
      width = x1 - x0;
      height = y1 - y0;
      return;
    }
  }
  x0 = y0 = -1;
  width = height = 0;
}

void ValueMap::CollectPlacesInRect(int x0, int y0, int width, int height, int valueMin, int valueMax,
                                   std::vector<int>& offsets) const {
  int cx0, cy0, cx1, cy1;
  if (!ClipSized(x0, y0, width, height, cx0, cy0, cx1, cy1)) return;
  for (int y = cy0; y < cy1; ++y) {
    for (int x = cx0; x < cx1; ++x) {
      const int offset = x + y * Width;
      const int v = Values[static_cast<size_t>(offset)];
      // Appends without clearing, so a caller can gather several areas into one list.
      if (v >= valueMin && v <= valueMax) offsets.push_back(offset);
    }
  }
}

std::vector<int> ValueMap::CollectPlacesInRect(int x0, int y0, int width, int height, int valueMin,
                                               int valueMax) const {
  std::vector<int> offsets;
  CollectPlacesInRect(x0, y0, width, height, valueMin, valueMax, offsets);
  return offsets;
}

void ValueMap::CollectPlacesInCircle(int xc, int yc, int radiusMin, int radiusMax, int valueMin, int valueMax,
                                     std::vector<int>& offsets) const {
  // A radius of 0 collects nothing, not even the centre.
  if (radiusMax <= 0) return;
  const long long rMin2 = static_cast<long long>(radiusMin) * radiusMin;
  const long long rMax2 = static_cast<long long>(radiusMax) * radiusMax;
  int cx0, cy0, cx1, cy1;
  if (!Clip(static_cast<long long>(xc) - radiusMax, static_cast<long long>(yc) - radiusMax,
            static_cast<long long>(xc) + radiusMax, static_cast<long long>(yc) + radiusMax, cx0, cy0, cx1, cy1)) {
    return;
  }
  for (int y = cy0; y < cy1; ++y) {
    for (int x = cx0; x < cx1; ++x) {
      const long long dx = static_cast<long long>(x) - xc;
      const long long dy = static_cast<long long>(y) - yc;
      // The clipped box keeps dx and dy within radiusMax, so the sum of squares fits in 64 bits.
      // Comparing squares avoids a root and keeps both radii inclusive.
      const long long d2 = dx * dx + dy * dy;
      if (d2 < rMin2 || d2 > rMax2) continue;
      const int offset = x + y * Width;
      const int v = Values[static_cast<size_t>(offset)];
      if (v >= valueMin && v <= valueMax) offsets.push_back(offset);
    }
  }
}

std::vector<int> ValueMap::CollectPlacesInCircle(int xc, int yc, int radiusMin, int radiusMax, int valueMin,
                                                 int valueMax) const {
  std::vector<int> offsets;
  CollectPlacesInCircle(xc, yc, radiusMin, radiusMax, valueMin, valueMax, offsets);
  return offsets;
}

}  // namespace Zelvo::Common
