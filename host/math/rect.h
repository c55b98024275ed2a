#pragma once

#include "host/math/mathf.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {

// Axis-aligned rectangle: (x, y) is the minimum corner. The edges are taken as
// given: with a negative width XMax() lies left of XMin() and Contains finds
// no point inside.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float width_, float height_)
      : x(x_), y(y_), width(width_), height(height_) {}
  constexpr Rect(const Vector2& position, const Vector2& size)
      : x(position.x), y(position.y), width(size.x), height(size.y) {}

  static constexpr Rect Zero() { return {}; }
  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return {xmin, ymin, xmax - xmin, ymax - ymin};
  }

  float XMin() const { return x; }
  float XMax() const { return x + width; }
  float YMin() const { return y; }
  float YMax() const { return y + height; }
  // Moving one edge keeps the opposite edge in place.
  void SetXMin(float value) {
    float oldXMax = x + width;
    x = value;
    width = oldXMax - x;
  }
  void SetYMin(float value) {
    float oldYMax = y + height;
    y = value;
    height = oldYMax - y;
  }
  void SetXMax(float value) { width = value - x; }
  void SetYMax(float value) { height = value - y; }

  Vector2 Position() const { return {x, y}; }
  void SetPosition(const Vector2& p) {
    x = p.x;
    y = p.y;
  }
  Vector2 Size() const { return {width, height}; }
  void SetSize(const Vector2& s) {
    width = s.x;
    height = s.y;
  }
  Vector2 Center() const { return {x + width / 2.0f, y + height / 2.0f}; }
  // Moves the rectangle so that its centre is c, keeping its size.
  void SetCenter(const Vector2& c) {
    x = c.x - width / 2.0f;
    y = c.y - height / 2.0f;
  }
  Vector2 Min() const { return {XMin(), YMin()}; }
  Vector2 Max() const { return {XMax(), YMax()}; }
  void SetMin(const Vector2& m) {
    SetXMin(m.x);
    SetYMin(m.y);
  }
  void SetMax(const Vector2& m) {
    SetXMax(m.x);
    SetYMax(m.y);
  }

  // Minimum edges inside, maximum edges outside.
  bool Contains(const Vector2& p) const {
    return p.x >= XMin() && p.x < XMax() && p.y >= YMin() && p.y < YMax();
  }
  bool Contains(const Vector3& p) const { return Contains(p.XY()); }

  // True when the interiors overlap; rectangles that only touch do not.
  bool Overlaps(const Rect& other) const {
    return other.XMax() > XMin() && other.XMin() < XMax() && other.YMax() > YMin() &&
           other.YMin() < YMax();
  }

  friend constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  }
  friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

}  // namespace host
