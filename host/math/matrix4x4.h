#pragma once

#include <stdexcept>

#include "host/math/quaternion.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace host {

// 4x4 float matrix acting on column vectors (M * v). mRC is row R, column C;
// the fields are declared column by column, so index i of operator[] is
// column i / 4, row i % 4.
struct Matrix4x4 {
  float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
  float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
  float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
  float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

  // The zero matrix.
  constexpr Matrix4x4() = default;
  constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
      : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w),
        m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w),
        m02(c2.x), m12(c2.y), m22(c2.z), m32(c2.w),
        m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

  static constexpr Matrix4x4 Zero() { return {}; }
  static constexpr Matrix4x4 Identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
  }

  // Column-major index 0..15; out-of-range indices are a programming error.
  float operator[](int index) const { return this->*kCells[CheckedIndex(index)]; }
  float& operator[](int index) { return this->*kCells[CheckedIndex(index)]; }
  float operator()(int row, int column) const { return (*this)[row + column * 4]; }
  float& operator()(int row, int column) { return (*this)[row + column * 4]; }

  Vector4 GetColumn(int index) const {
    return {(*this)(0, index), (*this)(1, index), (*this)(2, index), (*this)(3, index)};
  }
  Vector4 GetRow(int index) const {
    return {(*this)(index, 0), (*this)(index, 1), (*this)(index, 2), (*this)(index, 3)};
  }
  void SetColumn(int index, const Vector4& c) {
    (*this)(0, index) = c.x;
    (*this)(1, index) = c.y;
    (*this)(2, index) = c.z;
    (*this)(3, index) = c.w;
  }
  void SetRow(int index, const Vector4& r) {
    (*this)(index, 0) = r.x;
    (*this)(index, 1) = r.y;
    (*this)(index, 2) = r.z;
    (*this)(index, 3) = r.w;
  }
  // The translation part.
  Vector3 GetPosition() const { return {m03, m13, m23}; }

  // Translation * rotation * scale: scales first, then rotates, then translates.
  static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& position) {
    return TRS(position, Quaternion::Identity(), Vector3::One());
  }
  static Matrix4x4 Rotate(const Quaternion& rotation) {
    return TRS(Vector3::Zero(), rotation, Vector3::One());
  }
  static Matrix4x4 Scale(const Vector3& scale) {
    return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
  }
  // Orthographic projection onto the cube -1..1 (the view looks down -z).
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

  // The general inverse; the zero matrix when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;
  float Determinant() const;
  bool IsIdentity() const { return Equals(Identity()); }

  // Full 4x4 product with the projective divide by w (w = 1 when the matrix is affine).
  Vector3 MultiplyPoint(const Vector3& p) const;
  // Affine transform of a point: the fourth row is taken as (0, 0, 0, 1).
  Vector3 MultiplyPoint3x4(const Vector3& p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
  }
  // Direction transform: no translation.
  Vector3 MultiplyVector(const Vector3& v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z};
  }

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
    return {m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w,
            m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
            m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w,
            m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
  }

  // Approximate: every column equal under the vector comparison.
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
      if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
  }
  friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
  bool Equals(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i)
      if ((*this)[i] != o[i]) return false;
    return true;
  }

 private:
  static int CheckedIndex(int index) {
    if (index < 0 || index > 15) throw std::out_of_range("Invalid matrix index!");
    return index;
  }
  static constexpr float Matrix4x4::*kCells[16] = {
      &Matrix4x4::m00, &Matrix4x4::m10, &Matrix4x4::m20, &Matrix4x4::m30,
      &Matrix4x4::m01, &Matrix4x4::m11, &Matrix4x4::m21, &Matrix4x4::m31,
      &Matrix4x4::m02, &Matrix4x4::m12, &Matrix4x4::m22, &Matrix4x4::m32,
      &Matrix4x4::m03, &Matrix4x4::m13, &Matrix4x4::m23, &Matrix4x4::m33};
};

}  // namespace host
