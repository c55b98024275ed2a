/*
 * Does four-component float arithmetic by value: the operators and static functions return new
 * vectors, while Normalize, the compound assignments and the mutable index change a vector in
 * place. Length work runs through SqrMagnitude, which Magnitude, Distance, MoveTowards and the
 * approximate operator== build on. Lerp clamps its factor and hands over to LerpUnclamped. No
 * state is shared between vectors.
 */
#pragma once

#include <stdexcept>

#include "host/math/mathf.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace host {

// Four-component float vector. Comparison is approximate: two vectors are
// equal when the squared length of their difference is below 1e-10.
struct Vector4 {
  // A plain length, tested by Normalized; kEqualSqrDistance is the square of the same 1e-5, so
  // both limits describe one distance.
  static constexpr float kEpsilon = 0.00001f;
  // Squared distance below which two vectors count as equal.
  static constexpr float kEqualSqrDistance = 1e-10f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_), w(0.0f) {}
  constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  constexpr explicit Vector4(const Vector2& v, float z_ = 0.0f, float w_ = 0.0f)
      : x(v.x), y(v.y), z(z_), w(w_) {}
  constexpr explicit operator Vector3() const { return {x, y, z}; }
  constexpr explicit operator Vector2() const { return {x, y}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  // Components by index 0..3; any other index is a programming error.
  constexpr float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }
  // Throws std::out_of_range for other indexes. The const overload forwards here and just reads
  // the result, so casting away const there does not modify the object.
  constexpr float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Vector4 index!");
    }
  }

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
  // The zero vector when the length is 1e-5 or less.
  Vector4 Normalized() const {
    // (3, 0, 4, 0) has length 5 and gives (0.6, 0, 0.8, 0). The limit keeps a near-zero length
    // from becoming a divisor; a NaN length fails the test as well and gives zero.
    float mag = Magnitude();
    if (mag > kEpsilon) return {x / mag, y / mag, z / mag, w / mag};
    return Zero();
  }
  void Normalize() { *this = Normalized(); }

  static float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
  static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
            a.w + (b.w - a.w) * t};
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Moves by at most maxDistanceDelta and lands exactly on target when closer.
  static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 d = target - current;
    float sqDist = d.SqrMagnitude();
    // The zero test keeps the code below from dividing by zero. A negative step skips the second
    // test, since its square would look like a long reach, and so moves away from target.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
      return target;
    float dist = Mathf::Sqrt(sqDist);
    // From the origin to (3, 0, 4, 0) with a step of 2: sqDist 25 exceeds 4, dist is 5, and the
    // result is (1.2, 0, 1.6, 0).
    return {current.x + d.x / dist * maxDistanceDelta, current.y + d.y / dist * maxDistanceDelta,
            current.z + d.z / dist * maxDistanceDelta, current.w + d.w / dist * maxDistanceDelta};
  }
  static Vector4 Scale(const Vector4& a, const Vector4& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  static Vector4 Min(const Vector4& a, const Vector4& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  static Vector4 Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }

  friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
  friend constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
  }
  friend constexpr Vector4 operator*(float d, const Vector4& a) { return a * d; }
  friend constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
  }
  Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
  Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
  Vector4& operator*=(float d) { return *this = *this * d; }
  Vector4& operator/=(float d) { return *this = *this / d; }

  // Not transitive: x values 0, 0.000008 and 0.000016 match their neighbours, but the first and
  // last differ. A NaN in the difference makes the vectors unequal; that includes infinity minus
  // infinity, where Equals still says equal.
  friend bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).SqrMagnitude() < kEqualSqrDistance;
  }
  friend bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }
  // Exact component equality, for containers and change detection.
  bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace host
