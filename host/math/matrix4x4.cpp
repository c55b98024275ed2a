/*
 * Implements the larger Matrix4x4 operations: building transform and projection matrices,
 * inverting, transposing, projecting points and multiplying. Inverse and Determinant share one
 * path: the cells are copied into a flat column-major array, the cofactors are expanded from it,
 * and the determinant is read from the first column and those cofactors. The other operations work
 * on the named fields or on row and column access. Each one returns a new value and leaves its
 * operands untouched.
 */
#include "host/math/matrix4x4.h"

#include <array>

namespace host {

namespace {

// The flat copy keeps the index order of operator[], column by column, which the hard-coded
// indices in Adjugate and DeterminantOf rely on.
std::array<float, 16> Cells(const Matrix4x4& m) {
  std::array<float, 16> a{};
  for (int i = 0; i < 16; ++i) a[i] = m[i];
  return a;
}

// Cofactors of a column-major 4x4 matrix (the adjugate, transposed), so that
// inverse = result / determinant and determinant = sum of a[i] * result[i * 4]
// over the first column.
std::array<float, 16> Adjugate(const std::array<float, 16>& m) {
  std::array<float, 16> inv{};
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
           m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  // Slot 4 holds the cofactor of m[1]: column 0 and row 1 (m[1], m[5], m[9], m[13]) are left out.
  // Rows and columns are thus already swapped here, and Inverse can divide slot by slot without
  // transposing.
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
           m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
           m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
           m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
            m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
           m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
           m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
            m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
            m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
           m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
           m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
            m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
            m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  return inv;
}

// Expands along the first column. For a scale of (2, 3, 4), adj[0] is 3 * 4 * 1 = 12 and the other
// first-column cells are 0, so the result is 2 * 12 = 24. adj must come from the same m.
float DeterminantOf(const std::array<float, 16>& m, const std::array<float, 16>& adj) {
  return m[0] * adj[0] + m[1] * adj[4] + m[2] * adj[8] + m[3] * adj[12];
}

}  // namespace

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& q, const Vector3& scale) {
  // The rotated unit axes are the rotation's columns, so matrices and the
  // quaternion's own vector rotation share one piece of arithmetic (and
  // agree to the last bit).
  const Vector3 right = q * Vector3(1.0f, 0.0f, 0.0f) * scale.x;
  const Vector3 up = q * Vector3(0.0f, 1.0f, 0.0f) * scale.y;
  const Vector3 forward = q * Vector3(0.0f, 0.0f, 1.0f) * scale.z;
  // Starts as all zeros, so the bottom row needs only m33 set below.
  Matrix4x4 m;
  m.m00 = right.x;
  m.m10 = right.y;
  m.m20 = right.z;
  m.m01 = up.x;
  m.m11 = up.y;
  m.m21 = up.z;
  m.m02 = forward.x;
  m.m12 = forward.y;
  m.m22 = forward.z;
  m.m03 = position.x;
  m.m13 = position.y;
  m.m23 = position.z;
  // Keeps w at 1 for points; left at zero, MultiplyPoint would divide by 0.
  m.m33 = 1.0f;
  return m;
}

// Scales and shifts each axis separately: left 0 and right 8 give m00 = 0.25 and m03 = -1, so x =
// 0 maps to -1 and x = 8 to 1. The two bounds of each pair must differ, since their difference is
// the divisor.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
  Matrix4x4 m = Identity();
  m.m00 = 2.0f / (right - left);
  m.m11 = 2.0f / (top - bottom);
  // Negative because visible points have negative z: z = -zNear maps to -1 and z = -zFar to 1.
  m.m22 = -2.0f / (zFar - zNear);
  m.m03 = -(right + left) / (right - left);
  m.m13 = -(top + bottom) / (top - bottom);
  m.m23 = -(zFar + zNear) / (zFar - zNear);
  return m;
}

Matrix4x4 Matrix4x4::Inverse() const {
  std::array<float, 16> a = Cells(*this);
  std::array<float, 16> adj = Adjugate(a);
  float det = DeterminantOf(a, adj);
  // Only an exact zero counts as singular; a tiny determinant still goes on to the division.
  if (det == 0.0f) return Zero();
  Matrix4x4 r;
  for (int i = 0; i < 16; ++i) r[i] = adj[i] / det;
  return r;
}

// Builds all sixteen cofactors although the expansion reads four, so a caller needing both the
// determinant and the inverse pays for that work twice.
float Matrix4x4::Determinant() const {
  std::array<float, 16> a = Cells(*this);
  return DeterminantOf(a, Adjugate(a));
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 r = MultiplyPoint3x4(p);
  // The bottom row yields w. A row of (0, 0, 0, 2) gives w = 2 and halves the point; for an affine
  // matrix w is 1 and the result equals MultiplyPoint3x4.
  float w = m30 * p.x + m31 * p.y + m32 * p.z + m33;
  w = 1.0f / w;
  return {r.x * w, r.y * w, r.z * w};
}

// With column vectors, a * b applies b first and then a, so swapping the operands changes the
// result. Writing into a separate r lets the same matrix be passed on both sides.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                    a(row, 3) * b(3, col);
  return r;
}

}  // namespace host
