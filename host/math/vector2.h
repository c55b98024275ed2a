/*
 * Provides the two-component vector value type and its arithmetic, all inline. Most operations
 * return a new vector; Normalize, Set, the one-argument Scale and the compound assignments change
 * the object in place. The approximate operator== serves computed results and Equals serves exact
 * checks, so the choice between them matters to callers. Lengths, angles and interpolation rest on
 * Mathf, with the clamped Lerp and the signed angle built on their plainer counterparts.
 */
#pragma once

#include <stdexcept>

#include "host/math/mathf.h"

namespace host {

// Two-component float vector. Comparison is approximate: two vectors are equal
// when the squared length of their difference is below 1e-10.
struct Vector2 {
  // Length at or below which Normalized gives up; operator== does not use it.
  static constexpr float kEpsilon = 0.00001f;
  // Lower limit for the product of two lengths in Angle, below which the direction is taken as
  // undefined.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;
  // Squared distance below which two vectors count as equal.
  static constexpr float kEqualSqrDistance = 1e-10f;

  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
  static constexpr Vector2 PositiveInfinity() { return {Mathf::Infinity, Mathf::Infinity}; }
  static constexpr Vector2 NegativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Components by index 0..1; any other index is a programming error.
  constexpr float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }
  // The const overload casts away const and runs this same switch, so this body must not modify
  // the vector.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      default: throw std::out_of_range("Invalid Vector2 index!");
    }
  }

  // Saves the square root; enough for comparing lengths, provided the other side is squared too.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return Mathf::Sqrt(x * x + y * y); }
  // The zero vector when the length is 1e-5 or less.
  Vector2 Normalized() const {
    float mag = Magnitude();
    // The limit also keeps the division away from zero.
    if (mag > kEpsilon) return {x / mag, y / mag};
    return Zero();
  }
  void Normalize() { *this = Normalized(); }
  void Scale(const Vector2& s) {
    x *= s.x;
    y *= s.y;
  }
  void Set(float newX, float newY) {
    x = newX;
    y = newY;
  }

  static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return Mathf::Sqrt(dx * dx + dy * dy);
  }
  // t outside 0..1 extrapolates: from (0, 0) to (2, 4), t = -0.5 gives (-1, -2).
  static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Moves by at most maxDistanceDelta and lands exactly on target when closer.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    float sqDist = dx * dx + dy * dy;
    // The zero test comes first so that the division by dist below never sees 0. The sign test is
    // needed because squaring hides it: a step of -5 at distance 3 would otherwise pass as 9 <= 25
    // and jump to target. A negative step instead moves away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // Unit direction times step: from (0, 0) to (3, 4) with a step of 1, dist is 5 and the result
    // is (0.6, 0.8).
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta};
  }
  static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 Min(const Vector2& a, const Vector2& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static Vector2 Max(const Vector2& a, const Vector2& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // The vector turned 90 degrees counter-clockwise.
  static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
  // Mirrors direction at the line whose normal is given; normal must have unit length, since it is
  // not normalised here. For (1, -1) and normal (0, 1) the dot product is -1, factor is 2 and the
  // result is (1, 1).
  static Vector2 Reflect(const Vector2& direction, const Vector2& normal) {
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y};
  }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& from, const Vector2& to) {
    // Multiplying the squared lengths first gets both lengths with a single square root.
    float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly beyond 1, where the arc cosine
    // is undefined.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Positive when to lies counter-clockwise of from.
  static float SignedAngle(const Vector2& from, const Vector2& to) {
    // The sign comes from the z component of the 3D cross product: (1, 0) to (0, -1) gives -1,
    // hence -90. Opposite vectors give 0 there, and the tests expect +180 for (1, 0) to (-1, 0),
    // so this relies on Sign(0) being 1.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sqrMag = v.SqrMagnitude();
    // Comparing squares leaves the root to vectors that need shortening: (6, 8) with limit 5 has
    // 100 > 25, length 10, and becomes (3, 4).
    if (sqrMag > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqrMag);
      return {v.x / mag * maxLength, v.y / mag * maxLength};
    }
    return v;
  }

  friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
  // Component by component, like Scale; use Dot for the scalar product.
  friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
  friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
  friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
  friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
  Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
  Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
  Vector2& operator*=(float d) { return *this = *this * d; }
  Vector2& operator/=(float d) { return *this = *this / d; }

  // Being approximate, this is not transitive: a may equal b and b equal c while a differs from c,
  // so it cannot back a hash key. A NaN difference, as from two equal infinities, compares as
  // unequal.
  friend bool operator==(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    return dx * dx + dy * dy < kEqualSqrDistance;
  }
  friend bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }
  // Exact component equality, for containers and change detection.
  bool Equals(const Vector2& o) const { return x == o.x && y == o.y; }
};

}  // namespace host
