#pragma once

#include <stdexcept>

#include "host/math/mathf.h"
#include "host/math/vector3.h"

namespace host {

// Rotation quaternion (x, y, z, w), w the scalar part. Angles are in degrees.
// Euler angles rotate about z first, then about x, then about y.
struct Quaternion {
  // Two rotations are equal when their dot product is above 1 - kEpsilon.
  static constexpr float kEpsilon = 0.000001f;

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  // The default is the all-zero quaternion (not a rotation); use Identity().
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Components by index 0..3; any other index is a programming error.
  constexpr float operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }
  constexpr float& operator[](int index) {
    switch (index) {
      case 0: return x;
      case 1: return y;
      case 2: return z;
      case 3: return w;
      default: throw std::out_of_range("Invalid Quaternion index!");
    }
  }

  // The rotation about z by angles.z, then about x by angles.x, then about y by angles.y.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles (same order as Euler) with each component in [0, 360). At
  // gimbal lock (x at +-90) the z angle is 0 and y takes the whole turn.
  Vector3 EulerAngles() const;
  void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

  // Rotation by angle degrees about axis (any length); the identity for a zero axis.
  static Quaternion AngleAxis(float angle, const Vector3& axis);
  // The rotation taking direction from onto direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  // The rotation whose forward (z) is forward and whose up is as close to upwards
  // as possible; the identity for a zero forward.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
  // The rotation of an orthonormal basis given as the images of the x, y and z axes.
  static Quaternion FromRotationColumns(const Vector3& right, const Vector3& up,
                                        const Vector3& forward);

  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Conjugate: the inverse of a unit quaternion.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  // Unit length; the identity for a (nearly) zero quaternion.
  static Quaternion Normalize(const Quaternion& q);
  Quaternion Normalized() const { return Normalize(*this); }
  void Normalize() { *this = Normalize(*this); }

  // Angle in degrees between two rotations (0..180).
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation along the shorter arc; Slerp clamps t to [0, 1].
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Normalised linear interpolation along the shorter arc; Lerp clamps t.
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Turns from towards to by at most maxDegreesDelta.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

  // Composition: (a * b) * v rotates v by b first, then by a.
  friend constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  Quaternion& operator*=(const Quaternion& o) { return *this = *this * o; }
  // Rotates a vector (the same arithmetic as the rotation part of a TRS matrix).
  friend Vector3 operator*(const Quaternion& q, const Vector3& p) {
    float x2 = q.x * 2.0f;
    float y2 = q.y * 2.0f;
    float z2 = q.z * 2.0f;
    float xx = q.x * x2;
    float yy = q.y * y2;
    float zz = q.z * z2;
    float xy = q.x * y2;
    float xz = q.x * z2;
    float yz = q.y * z2;
    float wx = q.w * x2;
    float wy = q.w * y2;
    float wz = q.w * z2;
    return {(1.0f - (yy + zz)) * p.x + (xy - wz) * p.y + (xz + wy) * p.z,
            (xy + wz) * p.x + (1.0f - (xx + zz)) * p.y + (yz - wx) * p.z,
            (xz - wy) * p.x + (yz + wx) * p.y + (1.0f - (xx + yy)) * p.z};
  }

  // Approximate: the same rotation within float noise (dot above 1 - 1e-6). As
  // a consequence the zero quaternion equals nothing, itself included; compare
  // components with Equals to detect it.
  friend bool operator==(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 1.0f - kEpsilon; }
  friend bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }
  bool Equals(const Quaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
};

}  // namespace host
