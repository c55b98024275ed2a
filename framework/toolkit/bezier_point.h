#pragma once

#include "host/math/color.h"
#include "host/math/vector3.h"

namespace Zelvo::Common {

// One point of a Bezier path with its two handles, given as offsets from P.
class BezierPoint {
 public:
  BezierPoint() = default;
  BezierPoint(const host::Vector3& p, const host::Vector3& hPrev, const host::Vector3& hNext,
              const host::Color& color, const host::Vector3& size)
      : P(p), HPrev(hPrev), HNext(hNext), Color(color), Size(size) {}

  host::Vector3 P;
  host::Vector3 HPrev;
  host::Vector3 HNext;
  host::Color Color = host::Color::White();
  host::Vector3 Size = host::Vector3::One();

  // The point at t (clamped to [0, 1]) of the cubic segment toward pN; P without pN.
  host::Vector3 GetPointAtTime(float t, const BezierPoint* pN) const;

  // Position and handles under the host's vector equality; colour and size are not compared.
  bool Equals(const BezierPoint& other) const;
  friend bool operator==(const BezierPoint& a, const BezierPoint& b) { return &a == &b || a.Equals(b); }
  friend bool operator!=(const BezierPoint& a, const BezierPoint& b) { return !(a == b); }
};

}  // namespace Zelvo::Common
