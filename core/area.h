#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/int2.h"

namespace Kestav::GameCore {

// A rectangle of grid cells, inclusive on all sides. A value type: it holds its
// own copies of the coordinates it is given; an absent area is a
// std::optional<area> (two absent areas compare equal).
struct area {
  int2 position;   // the lower-left cell
  int2 size{1, 1};  // width and height in cells

  area() = default;
  explicit area(const int2& _position) : position(_position), size(int2::one) {}
  area(const int2& _position, const int2& _size) : position(_position), size(_size) {}

  int left() const { return position.x; }
  int down() const { return position.y; }
  int right() const { return position.x + size.x - 1; }
  int up() const { return position.y + size.y - 1; }
  int width() const { return size.x; }
  int height() const { return size.y; }

  bool Equals(const area& other) const { return position == other.position && size == other.size; }
  friend bool operator==(const area& a, const area& b) { return a.Equals(b); }

  bool IsItInclude(const int2& point) const;
  bool IsItInclude(const area& subarea) const;
  bool IsItIntersect(const area& subarea) const;
  // Every cell: x from left to right outside, y from down to up inside.
  std::vector<int2> GetPoints() const;
  area GetClone() const { return *this; }

  // "position:(x, y) size:(w, h)".
  std::string ToString() const;
  std::size_t GetHashCode() const { return position.GetHashCode() + size.GetHashCode(); }
};

}  // namespace Kestav::GameCore

template <>
struct std::hash<Kestav::GameCore::area> {
  std::size_t operator()(const Kestav::GameCore::area& a) const noexcept { return a.GetHashCode(); }
};
