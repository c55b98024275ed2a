/*
 * Tests Matrix4x4 against independent routes to the same answer: quaternion arithmetic for TRS,
 * identity products for the inverse, and known corners for the projection. The first two tests run
 * over a shared table of placements and points, so a new row there extends both. Cell layout and
 * index checks are tested with exact values, the rest mostly within a tolerance.
 */
#include "host/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/math/math_test_print.h"

namespace host {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "cell " << i;
}

struct Placement {
  Vector3 position;
  Vector3 angles;
  Vector3 scale;
};

// The rows cover uneven scale, a plain quarter turn, a mirroring negative scale, and a tiny scale
// far from the origin.
const Placement kPlacements[] = {
    {{1, 2, 3}, {30, 40, 50}, {2, 3, 4}},
    {{-5, 0.5f, 0}, {0, 0, 90}, {1, 1, 1}},
    {{0, 0, 0}, {-20, 170, 5}, {0.5f, -2, 1}},
    {{100, -30, 7}, {0, 0, 0}, {0.01f, 0.01f, 0.01f}},
};
const Vector3 kPoints[] = {{0, 0, 0}, {1, 0, 0}, {0.3f, -2, 1.5f}, {10, 20, -30}};

TEST(Matrix4x4Test, TrsScalesThenRotatesThenTranslates) {
  for (const Placement& p : kPlacements) {
    Quaternion q = Quaternion::Euler(p.angles);
    Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
    for (const Vector3& v : kPoints) {
      Vector3 expected = p.position + q * Vector3::Scale(p.scale, v);
      ExpectNear(m.MultiplyPoint3x4(v), expected);
      ExpectNear(m.MultiplyPoint(v), expected);
      // A direction ignores the translation, so the position is left out of the expected value.
      ExpectNear(m.MultiplyVector(v), q * Vector3::Scale(p.scale, v));
    }
    // The rightmost factor acts first, so this order is scale, rotate, translate.
    ExpectNear(m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale));
    // A rotation has determinant 1, leaving the product of the scales: 2 * 3 * 4 = 24 for the
    // first row and -1 for the mirrored one.
    EXPECT_NEAR(m.Determinant(), p.scale.x * p.scale.y * p.scale.z, 1e-4f);
  }
  // Rotation alone gives the very same floats as rotating with the quaternion.
  Quaternion q = Quaternion::Euler(30, 40, 50);
  EXPECT_TRUE(Matrix4x4::Rotate(q).MultiplyPoint3x4({0.3f, -2, 1.5f}).Equals(q * Vector3(0.3f, -2, 1.5f)));
}

TEST(Matrix4x4Test, InverseRoundTrips) {
  for (const Placement& p : kPlacements) {
    Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.angles), p.scale);
    Matrix4x4 inv = m.Inverse();
    ExpectNear(inv * m, Matrix4x4::Identity(), 1e-4f);
    ExpectNear(m * inv, Matrix4x4::Identity(), 1e-4f);
    // Looser tolerance because the last placement shrinks by 0.01: rounding near x = 100, where
    // floats are about 7.6e-6 apart, is multiplied by 100 on the way back.
    for (const Vector3& v : kPoints) ExpectNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(v)), v, 1e-3f);
  }
  // A singular matrix has no inverse: the zero matrix comes back.
  EXPECT_TRUE(Matrix4x4::Scale({1, 0, 1}).Inverse().Equals(Matrix4x4::Zero()));
  EXPECT_TRUE(Matrix4x4::Identity().Inverse().IsIdentity());
}

TEST(Matrix4x4Test, LayoutIsColumnMajor) {
  Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
  // Index 12 is column 12 / 4 = 3, row 12 % 4 = 0, the x translation.
  EXPECT_EQ(m[12], 7.0f);
  EXPECT_EQ(m.m13, 8.0f);
  EXPECT_EQ(m(2, 3), 9.0f);
  EXPECT_TRUE(m.GetColumn(3).Equals({7, 8, 9, 1}));
  EXPECT_TRUE(m.GetRow(0).Equals({1, 0, 0, 7}));
  EXPECT_TRUE(m.GetPosition().Equals({7, 8, 9}));
  Matrix4x4 t = m.Transpose();
  EXPECT_TRUE(t.GetRow(3).Equals({7, 8, 9, 1}));
  m.SetRow(3, {1, 2, 3, 4});
  EXPECT_EQ(m.m31, 2.0f);
  m.SetColumn(0, {5, 6, 7, 8});
  EXPECT_EQ(m.m20, 7.0f);
  EXPECT_THROW(m[16], std::out_of_range);
  // Row -1, column 0 becomes index -1 + 0 * 4 = -1, which the shared index check rejects.
  EXPECT_THROW(m(-1, 0), std::out_of_range);
  // Vector4 product and the projective divide.
  Matrix4x4 p = Matrix4x4::Identity();
  p.m33 = 2.0f;
  EXPECT_TRUE(p.MultiplyPoint({2, 4, 6}).Equals({1, 2, 3}));
  // The Vector4 product doesn't divide, so w = 2 stays in the result.
  EXPECT_TRUE((p * Vector4(2, 4, 6, 1)).Equals({2, 4, 6, 2}));
}

TEST(Matrix4x4Test, OrthoMapsTheBoxOntoTheUnitCube) {
  Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.3f, 1000);
  ExpectNear(o.MultiplyPoint({-4, -3, -0.3f}), {-1, -1, -1});
  ExpectNear(o.MultiplyPoint({4, 3, -1000}), {1, 1, 1});
  // -500.15 is midway between the near and far planes: -(0.3 + 1000) / 2.
  ExpectNear(o.MultiplyPoint({0, 0, -500.15f}), {0, 0, 0});
}

}  // namespace
}  // namespace host
