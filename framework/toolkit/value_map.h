#pragma once

#include <vector>

namespace Zelvo::Common {

// A width-by-height grid of integers, cell (x, y) at offset x + y * Width.
class ValueMap {
 public:
  ValueMap() = default;
  // Negative sizes become 0; every cell takes the default value.
  ValueMap(int width, int height, int defaultValue);

  std::vector<int> Values;
  int Width = 0;
  int Height = 0;

  void Clear(int value);

  // By offset: 0 outside the array on reading, ignored outside on writing.
  int operator[](int offset) const;
  void Set(int offset, int value);

  int Get(int x, int y, int defaultValue) const;
  void Set(int x, int y, int value);

  // -1 outside the grid.
  int GetOffset(int x, int y) const;
  // (-1, -1) for an offset outside the array.
  void GetXY(int& x, int& y, int offset) const;

  // Clamps the point into the grid; false with (-1, -1) for an empty grid.
  bool Limit(int& x, int& y) const;
  // Clips the half-open rectangle [x0, x1) x [y0, y1) to the grid; false with
  // all four -1 when nothing is left.
  bool Limit(int& x0, int& y0, int& x1, int& y1) const;

  void Fill(int x0, int y0, int width, int height, int value);
  void FillLine(int x0, int y0, int width, int value);
  int CountValues(int x0, int y0, int width, int height, int valueMin, int valueMax) const;

  // Each cell of the result counts the values in [valueMin, valueMax] of one
  // unitSize-by-unitSize block; a unit size below 2 gives a copy.
  ValueMap UnitMap(int unitSize, int valueMin, int valueMax) const;
  void GetRectByPosOnUnitMap(int& x0, int& y0, int& width, int& height, int unitSize, int ux, int uy) const;

  // Offsets of the cells whose value lies in [valueMin, valueMax], row by row from the lowest row.
  void CollectPlacesInRect(int x0, int y0, int width, int height, int valueMin, int valueMax,
                           std::vector<int>& offsets) const;
  std::vector<int> CollectPlacesInRect(int x0, int y0, int width, int height, int valueMin, int valueMax) const;
  void CollectPlacesInCircle(int xc, int yc, int radiusMin, int radiusMax, int valueMin, int valueMax,
                             std::vector<int>& offsets) const;
  std::vector<int> CollectPlacesInCircle(int xc, int yc, int radiusMin, int radiusMax, int valueMin,
                                         int valueMax) const;

 private:
  bool IsInside(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
  bool Clip(long long x0, long long y0, long long x1, long long y1, int& cx0, int& cy0, int& cx1, int& cy1) const;
  bool ClipSized(int x0, int y0, int width, int height, int& cx0, int& cy0, int& cx1, int& cy1) const;
};

}  // namespace Zelvo::Common
