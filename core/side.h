#pragma once

namespace Kestav::GameCore {

// The eight board directions, counter-clockwise from Right in 45-degree steps.
enum class Side : int {
  Null = -1,
  Right = 0,
  TopRight = 1,
  Top = 2,
  TopLeft = 3,
  Left = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

// Plane selector for turning grid coordinates into world vectors.
enum class Asix2 : int { XY = 0, XZ = 1, YZ = 2 };

enum class Orientation : int { Right = 0, Forward = 1, Left = 2, Backward = 3 };
enum class OrientationLine : int { Horizontal = 0, Vertical = 1 };
enum class Asix : int { X = 0, Y = 1, Z = 2 };

// Offsets of the sides; Null and values outside -1..7 give 0.
constexpr int SideOffsetX(Side side) {
  switch (side) {
    case Side::Right: case Side::TopRight: case Side::BottomRight: return 1;
    case Side::TopLeft: case Side::Left: case Side::BottomLeft: return -1;
    default: return 0;
  }
}
constexpr int SideOffsetY(Side side) {
  switch (side) {
    case Side::TopRight: case Side::Top: case Side::TopLeft: return 1;
    case Side::BottomLeft: case Side::Bottom: case Side::BottomRight: return -1;
    default: return 0;
  }
}

}  // namespace Kestav::GameCore
