/*
 * Provides the three-component vector value type used for positions, directions and Euler angles,
 * with its arithmetic inline. Conversions to and from Vector2 are explicit, so z is not dropped or
 * invented unnoticed. Static functions and binary operators return new vectors, while the compound
 * assignments and the void members work in place. Projection, plane projection and the signed
 * angle build on Dot, Cross and Angle, so a change to one of these reaches the others.
 */
#pragma once

#include <stdexcept>

#include "host/math/mathf.h"
#include "host/math/vector2.h"

namespace host {

// Three-component float vector. Comparison is approximate: two vectors are
// equal when the squared length of their difference is below 1e-10 (use
// Equals for exact component equality).
struct Vector3 {
  // Length limit for Normalized only; equality has its own squared limit.
  static constexpr float kEpsilon = 0.00001f;
  // Compared in Angle with the product of both lengths, not with a single length.
  static constexpr float kEpsilonNormalSqrt = 1e-15f;
  // Squared distance below which two vectors count as equal.
  static constexpr float kEqualSqrDistance = 1e-10f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Leaves z at 0, so a braced pair such as {1, 2} also makes a Vector3.
  constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0.0f) {}
  // (v.x, v.y, z).
  constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
  // Drops z.
  constexpr explicit operator Vector2() const { return {x, y}; }
  // A named form of the explicit conversion; Rect::Contains uses it to test a 3D point while
  // ignoring z.
  constexpr Vector2 XY() const { return {x, y}; }

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  // Forward is +z, which equals Cross(Right(), Up()); code that builds a basis relies on this
  // order of axes.
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
  static constexpr Vector3 PositiveInfinity() {
    return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
  }
  static constexpr Vector3 NegativeInfinity() {
    return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
  }

  // Components by index 0..2; any other index is a programming error.
  constexpr float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }
  // Returns a reference, so v[2] = 9 writes z. The const overload reaches the same switch through
  // a const_cast, so nothing may be modified here.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      default: throw std::out_of_range("Invalid Vector3 index!");
    }
  }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
  // The zero vector when the length is 1e-5 or less.
  Vector3 Normalized() const {
    float mag = Magnitude();
    // Shorter vectors have no dependable direction, and the test rules out dividing by zero.
    // Callers must therefore expect a zero result as well as a unit one.
    if (mag > kEpsilon) return {x / mag, y / mag, z / mag};
    return Zero();
  }
  void Normalize() { *this = Normalized(); }
  void Scale(const Vector3& s) {
    x *= s.x;
    y *= s.y;
    z *= s.z;
  }
  void Set(float newX, float newY, float newZ) {
    x = newX;
    y = newY;
    z = newZ;
  }

  static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Swapping the arguments flips the sign. Parallel vectors, or a zero one, give zero, so a result
  // meant as a direction needs checking before use.
  static Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    return Mathf::Sqrt(dx * dx + dy * dy + dz * dz);
  }
  // Works as a plus a share of the way to b, with no limit on t; at t = 1 rounding may leave the
  // result a hair off b.
  static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Moves by at most maxDistanceDelta and lands exactly on target when closer.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    float dx = target.x - current.x;
    float dy = target.y - current.y;
    float dz = target.z - current.z;
    float sqDist = dx * dx + dy * dy + dz * dz;
    // Returning target itself, not a computed point, is what lets a loop of steps end on an exact
    // match. The zero test protects the division below, and the sign test stops a negative step
    // from passing once it is squared.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // Scales the unit direction by the step; a negative step leads away from target.
    return {current.x + dx / dist * maxDistanceDelta, current.y + dy / dist * maxDistanceDelta,
            current.z + dz / dist * maxDistanceDelta};
  }
  static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static Vector3 Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static Vector3 Normalize(const Vector3& v) { return v.Normalized(); }
  // Expects a unit normal. The factor removes the part along normal twice: (1, -1, 0) against (0,
  // 1, 0) has dot -1, so factor is 2 and y turns from -1 to 1.
  static Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    float factor = -2.0f * Dot(normal, direction);
    return {factor * normal.x + direction.x, factor * normal.y + direction.y,
            factor * normal.z + direction.z};
  }
  // The part of v along onNormal (any length); zero for a zero normal.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sqrMag = Dot(onNormal, onNormal);
    // Guards the division by the squared length below.
    if (sqrMag < Mathf::Epsilon) return Zero();
    float dot = Dot(v, onNormal);
    // Dividing by the squared length cancels the length of onNormal: for v = (2, 3, 4) and
    // onNormal = (0, 0, 10), dot is 40, sqrMag is 100 and z becomes 10 * 40 / 100 = 4.
    return {onNormal.x * dot / sqrMag, onNormal.y * dot / sqrMag, onNormal.z * dot / sqrMag};
  }
  // Takes away the part along the normal, which may have any length. With a zero normal Project
  // gives zero and v comes back unchanged.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
  }
  // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& from, const Vector3& to) {
    // One square root covers both lengths, as their squares are multiplied first.
    float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Keeps rounding from handing Acos a value just outside its domain, which would yield NaN for
    // parallel vectors.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  // Angle signed by the side of axis on which the turn from -> to lies.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // From (1, 0, 0) to (0, 0, 1) the cross product is (0, -1, 0); against an axis of +y its dot
    // is -1, so the angle is -90. Only the sign of the dot is used, so the length of axis does not
    // matter.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sqrMag = v.SqrMagnitude();
    // Vectors within the limit skip the root and are returned bit for bit, not rescaled.
    if (sqrMag > maxLength * maxLength) {
      float mag = Mathf::Sqrt(sqrMag);
      return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
  }

  friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
  }
  friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
  // Only scalar factors are offered as operators here; use Scale for the component-wise product
  // and Dot or Cross for the others.
  friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
  friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
  Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
  Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
  Vector3& operator*=(float d) { return *this = *this * d; }
  Vector3& operator/=(float d) { return *this = *this / d; }

  // The limit is absolute, about 1e-5 in length whatever the size of the vectors, so tiny vectors
  // can equal zero. The relation is not transitive, and a NaN difference makes the vectors
  // unequal.
  friend bool operator==(const Vector3& a, const Vector3& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz < kEqualSqrDistance;
  }
  friend bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }
  // Exact component equality, for containers and change detection.
  bool Equals(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
};

}  // namespace host
