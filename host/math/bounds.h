#pragma once

#include "host/math/vector3.h"

namespace host {

// Axis-aligned box given by its centre and its extents (half the size).
struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size)
      : center(center_), extents(size * 0.5f) {}

  Vector3 Size() const { return extents * 2.0f; }
  void SetSize(const Vector3& size) { extents = size * 0.5f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMin(const Vector3& min) { SetMinMax(min, Max()); }
  void SetMax(const Vector3& max) { SetMinMax(Min(), max); }
  void SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  // Grows the box just enough to hold the point.
  void Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
  }
  void Encapsulate(const Bounds& other) {
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
  }
  // Grows the size (not the extents) by amount on every axis.
  void Expand(float amount) {
    float half = amount * 0.5f;
    extents += Vector3(half, half, half);
  }
  void Expand(const Vector3& amount) { extents += amount * 0.5f; }

  // Faces included.
  bool Contains(const Vector3& p) const {
    Vector3 min = Min();
    Vector3 max = Max();
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
           p.z <= max.z;
  }
  // Boxes that touch intersect.
  bool Intersects(const Bounds& o) const {
    Vector3 aMin = Min(), aMax = Max(), bMin = o.Min(), bMax = o.Max();
    return aMin.x <= bMax.x && aMax.x >= bMin.x && aMin.y <= bMax.y && aMax.y >= bMin.y &&
           aMin.z <= bMax.z && aMax.z >= bMin.z;
  }

  // Approximate, as the vector comparison.
  friend bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  friend bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace host
