#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/side.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace Kestav::GameCore {

class NamedRegex;

// Integer grid coordinate, the key of every slot. A value type: where a
// coordinate may be absent, code holds a std::optional<int2>, whose == treats
// two absent coordinates as equal and an absent one as unequal to any set one.
struct int2 {
  int x = 0;
  int y = 0;

  constexpr int2() = default;
  constexpr int2(int _x, int _y) : x(_x), y(_y) {}

  static const int2 zero;
  static const int2 right;
  static const int2 up;
  static const int2 left;
  static const int2 down;
  static const int2 one;

  constexpr bool Equals(const int2& other) const { return x == other.x && y == other.y; }
  friend constexpr bool operator==(const int2& a, const int2& b) { return a.Equals(b); }

  friend constexpr int2 operator+(const int2& a, const int2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr int2 operator-(const int2& a, const int2& b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr int2 operator*(const int2& a, int k) { return {a.x * k, a.y * k}; }
  friend constexpr int2 operator*(int k, const int2& a) { return {a.x * k, a.y * k}; }
  // Moves by the side's offset; Null gives a copy.
  friend constexpr int2 operator+(const int2& a, Side side) {
    return {a.x + SideOffsetX(side), a.y + SideOffsetY(side)};
  }
  friend constexpr int2 operator-(const int2& a, Side side) {
    return {a.x - SideOffsetX(side), a.y - SideOffsetY(side)};
  }

  // All bounds inclusive.
  constexpr bool IsItHit(int min_x, int min_y, int max_x, int max_y) const {
    return min_x <= x && x <= max_x && min_y <= y && y <= max_y;
  }
  int FourSideDistanceTo(const int2& destination) const;
  int EightSideDistanceTo(const int2& destination) const;
  constexpr int2 XtoY() const { return {y, x}; }
  constexpr int2 GetClone() const { return *this; }

  explicit operator host::Vector2() const;
  host::Vector3 ToVector(Asix2 plane, bool inverse = false) const;

  // "(x, y)".
  std::string ToString() const;
  // Reads the first "(x, y)" in the text (blanks allowed only after the comma).
  // Throws FormatError when there is none, OverflowError when a number is too big.
  static int2 Parse(std::string_view raw);
  // The same reading for fields of templates and scenes: false, leaving
  // `out` as it was, where Parse throws.
  static bool Parse(std::string_view raw, int2& out);
  static constexpr std::string_view kTextForm = "(x, y)";
  // The text form as a regular expression, groups "x" and "y". Parse reads
  // with the tuple scanner, which accepts exactly what this accepts.
  static const NamedRegex parser;

  std::size_t GetHashCode() const;
};

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::one{1, 1};

// Three-component integer coordinate, built like int2.
struct int3 {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr int3() = default;
  constexpr int3(int _x, int _y, int _z) : x(_x), y(_y), z(_z) {}

  static const int3 zero;
  static const int3 right;
  static const int3 up;
  static const int3 left;
  static const int3 down;
  static const int3 forward;
  static const int3 back;
  static const int3 one;

  constexpr bool Equals(const int3& o) const { return x == o.x && y == o.y && z == o.z; }
  friend constexpr bool operator==(const int3& a, const int3& b) { return a.Equals(b); }
  friend constexpr int3 operator+(const int3& a, const int3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr int3 operator-(const int3& a, const int3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr int3 operator*(const int3& a, int k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr int3 operator*(int k, const int3& a) { return {a.x * k, a.y * k, a.z * k}; }

  constexpr bool IsItHit(int min_x, int min_y, int min_z, int max_x, int max_y, int max_z) const {
    return min_x <= x && x <= max_x && min_y <= y && y <= max_y && min_z <= z && z <= max_z;
  }
  constexpr int3 GetClone() const { return *this; }
  explicit operator host::Vector3() const;

  // "(x, y, z)".
  std::string ToString() const;
  static int3 Parse(std::string_view raw);
  // Groups "x", "y" and "z"; read as int2's.
  static const NamedRegex parser;

  std::size_t GetHashCode() const;
};

inline constexpr int3 int3::zero{0, 0, 0};
inline constexpr int3 int3::right{1, 0, 0};
inline constexpr int3 int3::up{0, 1, 0};
inline constexpr int3 int3::left{-1, 0, 0};
inline constexpr int3 int3::down{0, -1, 0};
inline constexpr int3 int3::forward{0, 0, 1};
inline constexpr int3 int3::back{0, 0, -1};
inline constexpr int3 int3::one{1, 1, 1};

}  // namespace Kestav::GameCore

template <>
struct std::hash<Kestav::GameCore::int2> {
  std::size_t operator()(const Kestav::GameCore::int2& v) const noexcept { return v.GetHashCode(); }
};
template <>
struct std::hash<Kestav::GameCore::int3> {
  std::size_t operator()(const Kestav::GameCore::int3& v) const noexcept { return v.GetHashCode(); }
};
