/*
 * Builds quaternions from Euler angles, an axis and angle, direction pairs or rotation axes, and
 * measures and interpolates between them. The builders fall back to the identity when an input has
 * no usable direction. LookRotation goes through FromRotationColumns, or through FromToRotation
 * when its up vector is no help, and RotateTowards combines Angle with SlerpUnclamped. Because q
 * and -q are the same rotation, the comparing and blending code drops or flips the sign of the dot
 * product to take the shorter way.
 */
#include "host/math/quaternion.h"

namespace host {

namespace {

// Degrees into [0, 360), with -0 and values that round up to 360 read as 0.
float PositiveDegrees(float radians) {
  float a = radians * Mathf::Rad2Deg;
  if (a < 0.0f) a += 360.0f;
  // Needed after the addition too: -0.00001 + 360 rounds to 360 in float.
  if (a >= 360.0f) a -= 360.0f;
  // Adding +0 turns -0 into +0 and changes no other value.
  return a + 0.0f;
}

Quaternion Scaled(const Quaternion& q, float k) { return {q.x * k, q.y * k, q.z * k, q.w * k}; }

Quaternion Sum(const Quaternion& a, const Quaternion& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}

}  // namespace

// Rotates about z first, then x, then y. Quaternions hold half angles, so y = 90 alone uses 45
// degrees and gives about (0, 0.7071, 0, 0.7071).
Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
  float hx = xDegrees * Mathf::Deg2Rad * 0.5f;
  float hy = yDegrees * Mathf::Deg2Rad * 0.5f;
  float hz = zDegrees * Mathf::Deg2Rad * 0.5f;
  float sx = Mathf::Sin(hx), cx = Mathf::Cos(hx);
  float sy = Mathf::Sin(hy), cy = Mathf::Cos(hy);
  float sz = Mathf::Sin(hz), cz = Mathf::Cos(hz);
  return {cy * sx * cz + sy * cx * sz,
          sy * cx * cz - cy * sx * sz,
          cy * cx * sz - sy * sx * cz,
          cy * cx * cz + sy * sx * sz};
}

Vector3 Quaternion::EulerAngles() const {
  // Entries of the rotation matrix Ry * Rx * Rz that the angles are read from.
  float m12 = 2.0f * (y * z - w * x);
  // Rounding can push the value just past 1, where Asin would return NaN. The matrix formulas here
  // expect a unit quaternion.
  float sinX = Mathf::Clamp(-m12, -1.0f, 1.0f);
  // The limit is reached within about 0.26 degrees of straight up or down; x is then reported as
  // exactly 90 or 270.
  if (Mathf::Abs(sinX) < 0.99999f) {
    float m02 = 2.0f * (x * z + w * y);
    float m22 = 1.0f - 2.0f * (x * x + y * y);
    float m10 = 2.0f * (x * y + w * z);
    float m11 = 1.0f - 2.0f * (x * x + z * z);
    return {PositiveDegrees(Mathf::Asin(sinX)), PositiveDegrees(Mathf::Atan2(m02, m22)),
            PositiveDegrees(Mathf::Atan2(m10, m11))};
  }
  // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
  float m00 = 1.0f - 2.0f * (y * y + z * z);
  float m20 = 2.0f * (x * z - w * y);
  return {PositiveDegrees(sinX > 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f),
          PositiveDegrees(Mathf::Atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
  float mag = axis.Magnitude();
  // Also guards the divisions by mag below; the axis itself may have any other length.
  if (mag < Vector3::kEpsilon) return Identity();
  float half = angle * Mathf::Deg2Rad * 0.5f;
  float s = Mathf::Sin(half);
  return {axis.x / mag * s, axis.y / mag * s, axis.z / mag * s, Mathf::Cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 f = from.Normalized();
  Vector3 t = to.Normalized();
  if (f.Equals(Vector3::Zero()) || t.Equals(Vector3::Zero())) return Identity();
  float d = Vector3::Dot(f, t);
  if (d >= 1.0f - kEpsilon) return Identity();
  if (d <= -1.0f + kEpsilon) {
    // Opposite directions: half a turn about any axis across from.
    Vector3 axis = Vector3::Cross(Vector3::Right(), f);
    // Crossing with Right vanishes when from lies along x, so Up supplies the axis instead.
    if (axis.SqrMagnitude() < Vector3::kEpsilon) axis = Vector3::Cross(Vector3::Up(), f);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(f, t);
  // s is twice the cosine of half the angle. For perpendicular directions d = 0, s = 1.4142 and w
  // = 0.7071, the half-angle cosine of 90 degrees. It nears 0 for opposite directions, which is
  // why those are handled above.
  float s = Mathf::Sqrt((1.0f + d) * 2.0f);
  return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

// Expects perpendicular unit axes. Each branch solves first for a component that is at least about
// one half and divides by four times it, so the divisor stays well away from zero.
Quaternion Quaternion::FromRotationColumns(const Vector3& right, const Vector3& up,
                                           const Vector3& forward) {
  float m00 = right.x, m01 = up.x, m02 = forward.x;
  float m10 = right.y, m11 = up.y, m12 = forward.y;
  float m20 = right.z, m21 = up.z, m22 = forward.z;
  float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    // Identity has trace 3, so s = 4 and w = 1.
    float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s * 0.25f};
  } else if (m00 > m11 && m00 > m22) {
    // A half turn about x has m00 = 1 and m11 = m22 = -1; the trace is -1, s = 4 and x = 1.
    float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {s * 0.25f, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, s * 0.25f, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, s * 0.25f, (m10 - m01) / s};
  }
  return Normalize(q);
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
  Vector3 f = forward.Normalized();
  if (f.Equals(Vector3::Zero())) return Identity();
  Vector3 r = Vector3::Cross(upwards, f);
  // An up vector that is zero or parallel to forward leaves no right axis, so the shortest turn
  // from Forward is used.
  if (r.SqrMagnitude() < Vector3::kEpsilon * Vector3::kEpsilon)
    return FromToRotation(Vector3::Forward(), f);
  // The cross product's length depends on the length of upwards and its angle to f. Once r is unit
  // length, u below is too and needs no normalizing.
  r.Normalize();
  Vector3 u = Vector3::Cross(f, r);
  return FromRotationColumns(r, u, f);
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
  float mag = Mathf::Sqrt(Dot(q, q));
  // Epsilon is the smallest positive float, so only a magnitude of exactly 0 gives the identity.
  if (mag < Mathf::Epsilon) return Identity();
  return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // Min keeps rounding from passing a value above 1 to Acos, which would return NaN.
  float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
  if (dot > 1.0f - kEpsilon) return 0.0f;
  // The dot product is the cosine of half the turn, hence the doubling.
  return Mathf::Acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float cosTheta = Dot(a, b);
  Quaternion target = b;
  if (cosTheta < 0.0f) {
    cosTheta = -cosTheta;
    target = Scaled(b, -1.0f);
  }
  // Nearly the same rotation: the sine below would lose all precision.
  if (cosTheta > 0.9995f) {
    Quaternion d = Sum(target, Scaled(a, -1.0f));
    return Normalize(Sum(a, Scaled(d, t)));
  }
  float theta = Mathf::Acos(cosTheta);
  float sinTheta = Mathf::Sin(theta);
  // The weights give constant turning speed: with theta at 60 degrees and t = 0.5, both are sin 30
  // / sin 60, about 0.577.
  float wa = Mathf::Sin((1.0f - t) * theta) / sinTheta;
  float wb = Mathf::Sin(t * theta) / sinTheta;
  return Normalize(Sum(Scaled(a, wa), Scaled(target, wb)));
}

// Cheaper than SlerpUnclamped, but the turning speed varies with t; Normalize restores the unit
// length that the straight blend loses.
Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  Quaternion target = Dot(a, b) < 0.0f ? Scaled(b, -1.0f) : b;
  return Normalize({a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                    a.z + (target.z - a.z) * t, a.w + (target.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Avoids dividing by zero below and returns to itself.
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3. The cap of 1 stops at the target, possibly
  // with the opposite sign of to; a negative limit turns away from it.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace host
