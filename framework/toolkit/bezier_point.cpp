/*
 * Evaluates the cubic segment between two points and compares points.
 */
#include "framework/toolkit/bezier_point.h"

#include "host/math/mathf.h"

namespace Zelvo::Common {

host::Vector3 BezierPoint::GetPointAtTime(float t, const BezierPoint* pN) const {
  if (pN == nullptr) return P;
  t = host::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  // At t = 0 only P has weight, and at t = 1 only pN->P.
  return P * (u * u * u) + (P + HNext) * (3.0f * u * u * t) + (pN->P + pN->HPrev) * (3.0f * u * t * t) +
         pN->P * (t * t * t);
}

bool BezierPoint::Equals(const BezierPoint& other) const {
  return P == other.P && HPrev == other.HPrev && HNext == other.HNext;
}

}  // namespace Zelvo::Common
