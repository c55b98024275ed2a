/*
 * Computes overlaps, eased ratios, stepped values, projections and angles from plain arguments. No
 * function keeps state between calls, so callers hold the current value and pass it in again with
 * the step time; only GetCutBackRatioOnUpdateDeltaTime reads something else, the host's frame
 * time. Short forms rest on a fuller one: the speed functions on ValueUpAndDown, the smooth curve
 * on detail::LerpOnEase, the half-turn angles on GetAngle360. Degenerate input such as an empty
 * rectangle or a zero duration is answered before the division it would break.
 */
#include "framework/toolkit/toolkit_math.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "host/core/time.h"
#include "host/math/quaternion.h"

namespace Zelvo::Common::Toolkit {

using host::Mathf::Clamp01;

namespace {

bool HasNoArea(const host::Rect& r) { return r.width <= 0.0f || r.height <= 0.0f; }

}  // namespace

// ---- Rectangles -------------------------------------------------------------

host::Rect RectUnion(const host::Rect& r1, const host::Rect& r2) {
  // When neither has an area, r2 comes back as it is.
  if (HasNoArea(r1)) return r2;
  if (HasNoArea(r2)) return r1;
  return host::Rect::MinMaxRect(host::Mathf::Min(r1.XMin(), r2.XMin()), host::Mathf::Min(r1.YMin(), r2.YMin()),
                                host::Mathf::Max(r1.XMax(), r2.XMax()), host::Mathf::Max(r1.YMax(), r2.YMax()));
}

host::Rect RectSubtract(const host::Rect& r1, const host::Rect& r2) {
  if (HasNoArea(r1) || HasNoArea(r2)) return host::Rect::Zero();
  // For x ranges 0..2 and 3..5 the larger minimum is 3 and the smaller maximum 2; such a reversed
  // range has no area and ends as zero below.
  const host::Rect overlap =
      host::Rect::MinMaxRect(host::Mathf::Max(r1.XMin(), r2.XMin()), host::Mathf::Max(r1.YMin(), r2.YMin()),
                             host::Mathf::Min(r1.XMax(), r2.XMax()), host::Mathf::Min(r1.YMax(), r2.YMax()));
  if (HasNoArea(overlap)) return host::Rect::Zero();
  return overlap;
}

float RectOverlapping(const host::Rect& rect, const host::Rect& containerRect) {
  // A zero direction passes all four side tests, so the rectangle is clipped on every side.
  return RectOverlapping(rect, containerRect, host::Vector2::Zero(), 0.001f);
}

float RectOverlapping(const host::Rect& rect, const host::Rect& containerRect, const host::Vector2& dir,
                      float dirCompMin) {
  if (HasNoArea(rect) || HasNoArea(containerRect)) return 0.0f;
  float x0 = rect.XMin();
  float x1 = rect.XMax();
  float y0 = rect.YMin();
  float y1 = rect.YMax();
  // A side is left unclipped when dir clearly points away from it. With rect x 0..10, container x
  // 4..8 and dir.x 1, x0 stays 0 and x1 becomes 8: a share of 0.8 across, where clipping both
  // sides would give 0.4.
  if (dir.x <= dirCompMin) x0 = host::Mathf::Max(x0, containerRect.XMin());
  if (dir.y <= dirCompMin) y0 = host::Mathf::Max(y0, containerRect.YMin());
  if (dir.x >= -dirCompMin) x1 = host::Mathf::Min(x1, containerRect.XMax());
  if (dir.y >= -dirCompMin) y1 = host::Mathf::Min(y1, containerRect.YMax());
  if (x1 <= x0 || y1 <= y0) return 0.0f;
  return ((x1 - x0) / rect.width) * ((y1 - y0) / rect.height);
}

float CircleDistanceToRect(const host::Rect& rect, const host::Vector2& circlePos, float circleRadius) {
  if (HasNoArea(rect)) return 0.0f;
  // Per axis: the distance outside, or minus the distance to the nearer edge inside.
  const float dx = host::Mathf::Max(rect.XMin() - circlePos.x, circlePos.x - rect.XMax());
  const float dy = host::Mathf::Max(rect.YMin() - circlePos.y, circlePos.y - rect.YMax());
  float d;
  // Outside on both axes the nearest point is a corner: dx 3 and dy 4 give 5. Inside, both are
  // negative and the larger one belongs to the nearest edge: -2 and -5 give -2.
  if (dx >= 0.0f && dy >= 0.0f) {
    d = host::Mathf::Sqrt(dx * dx + dy * dy);
  } else if (dx >= 0.0f) {
    d = dx;
  } else if (dy >= 0.0f) {
    d = dy;
  } else {
    d = host::Mathf::Max(dx, dy);
  }
  // With a radius, 0 means that the circle just touches from outside and -1 that its centre lies
  // on the edge; d 5 with radius 2 gives 1.5.
  return circleRadius > 0.0f ? (d - circleRadius) / circleRadius : d;
}

// ---- Colours and integers ---------------------------------------------------

host::Vector3 GetRGB(const host::Color& color) { return {color.r, color.g, color.b}; }

host::Color ChangeRGB(const host::Color& color, const host::Vector3& rgb) {
  return {rgb.x, rgb.y, rgb.z, color.a};
}

host::Color GetColor(const host::Vector3& rgb, float a) { return {rgb.x, rgb.y, rgb.z, a}; }

// The lower bound is tested first, so for reversed bounds a value below min gives min.
int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

// std::popcount takes unsigned types only; the cast keeps the bit pattern, so -1 counts 32.
int BitCount(int n) { return std::popcount(static_cast<std::uint32_t>(n)); }

// Zero is answered apart because countr_zero would give 32 for it; 12 (binary 1100) gives 2.
int BitIndex(int n) { return n == 0 ? -1 : std::countr_zero(static_cast<std::uint32_t>(n)); }

// ---- Ratios and easing ------------------------------------------------------

float GetSmoothRatio(float value) {
  return Clamp01((1.0f - host::Mathf::Cos(host::Mathf::PI * Clamp01(value))) / 2.0f);
}

float GetSmoothRatio(float v1, float v2, float defaultValue, bool isSmooth) {
  if (v2 <= 0.0f) return defaultValue;
  return isSmooth ? GetSmoothRatio(v1 / v2) : Clamp01(v1 / v2);
}

// The outer clamp removes the tiny negative value that rounding can give the sine at the end of
// the half turn.
float GetHalfLoopRatio(float value) { return Clamp01(host::Mathf::Sin(host::Mathf::PI * Clamp01(value))); }

float GetLoopRatio(float time, float loopTime, float defaultValue, bool isSmooth) {
  if (loopTime <= 0.0f) return defaultValue;
  // Time in half loops, wrapped to two of them, with the second half mirrored below: loopTime 4
  // and time 3 give a 1.5 and b 0.5.
  const float a = std::fmod(time / (loopTime / 2.0f), 2.0f);
  const float b = a >= 1.0f ? 2.0f - a : a;
  return isSmooth ? (1.0f - host::Mathf::Cos(host::Mathf::PI * b)) / 2.0f : b;
}

float ExpRatio(float value, float expRatio) {
  // Each weight peaks at its own exponent step (0, 1, 2) and fades to 0 one step away, so
  // neighbours blend: expRatio 0.5 weighs value and its square by half each, turning 0.5 into
  // 0.375. The weights add up to 1 only up to expRatio 2; from 3 on all are 0.
  const float e = host::Mathf::Max(0.0f, expRatio);
  const float w1 = Clamp01(1.0f - e);
  const float w2 = Clamp01(1.0f - host::Mathf::Abs(e - 1.0f));
  const float w3 = Clamp01(1.0f - host::Mathf::Abs(e - 2.0f));
  return w1 * value + w2 * (value * value) + w3 * (value * value * value);
}

float ExpRatio(float value, float limit, float expRatio) {
  // A zero limit returns the value unclamped. Otherwise the result lies between 0 and the limit's
  // size, also for a negative limit: value 5 with expRatio 1 gives 2.5 for limit 10 and 7.5 for
  // limit -10.
  if (limit == 0.0f) return value;
  if (limit > 0.0f) return Clamp01(ExpRatio(Clamp01(value / limit), expRatio)) * limit;
  const float l = -limit;
  return (1.0f - Clamp01(ExpRatio(1.0f - Clamp01(value / l), expRatio))) * l;
}

float GetSmoothExpRatio(float value, float expRatio) {
  const float v = Clamp01(value);
  const float easeIn = Clamp01(ExpRatio(v, expRatio));
  const float easeOut = Clamp01(1.0f - ExpRatio(1.0f - v, expRatio));
  // The smooth ratio shifts the weight from the ease-in at the start to the ease-out at the end;
  // for 0.5 with expRatio 1 they are 0.25 and 0.75 and meet at 0.5.
  return host::Mathf::Lerp(easeIn, easeOut, GetSmoothRatio(v));
}

float GetPoweredValue(float percent, float min, float max, int power) {
  if (percent <= 0.0f || min >= max) return min;
  if (percent >= 100.0f) return max;
  float p = percent / 100.0f;
  // power counts squarings and is not the exponent: 50 percent with power 2 goes 0.5, 0.25,
  // 0.0625, which is 6.25 in a range of 0 to 100.
  for (int i = 0; i < power; ++i) p = p * p;
  return (max - min) * p + min;
}

float GetPercentOfPoweredValue(float value, float min, float max, int power) {
  if (value <= min || min >= max) return 0.0f;
  if (value >= max) return 100.0f;
  float r = (value - min) / (max - min);
  // Undoes the squarings one by one: 0.0625 goes to 0.25 and 0.5, giving 50 percent again. Both
  // functions need the same power and range for this.
  for (int i = 0; i < power; ++i) r = host::Mathf::Sqrt(r);
  return r * 100.0f;
}

float GetCutBackRatioOnUpdateDeltaTime(float cutTime) {
  if (cutTime <= 0.0f) return 0.0f;
  // A frame of 0.02 seconds with cutTime 0.1 gives 0.8; a frame longer than cutTime gives 0
  // instead of a negative factor.
  return host::Mathf::Max(0.0f, 1.0f - host::Time::DeltaTime() / cutTime);
}

float GetLerpBySmooth(float ratioLast, float curveRatio, float curveOffset, float time, float currentTime,
                      float curveTime, float correctionTime) {
  // The lambda picks the one-argument overload, since the template could not deduce its type from
  // an overloaded name. For a ratioLast off the curve, each step adds the curve's own movement and
  // closes part of the gap: time 0.1 with correctionTime 0.5 and curveTime 2 closes a fifth of it.
  auto ease = [](float ratio) { return GetSmoothRatio(ratio); };
  return detail::LerpOnEase(ratioLast, ease, curveRatio, curveOffset, time, currentTime, curveTime,
                            correctionTime);
}

// ---- Motion of values -------------------------------------------------------

float MoveLerp(float value, float target, float step) {
  // The step is an amount for this call, not a speed, and has to be 0 or more: a negative one
  // leads away from the target.
  if (value < target) return host::Mathf::Min(value + step, target);
  if (value > target) return host::Mathf::Max(value - step, target);
  return value;
}

float ValueTo(float value, float target, float timeUp, float timeDown, float time) {
  // Tested before the zero durations below, so a step without time never jumps to the target.
  if (time <= 0.0f) return value;
  if (value < target) {
    if (timeUp <= 0.0f) return target;
    // timeUp is the time for a change of 1, not for the whole way: from 0.2 with timeUp 2 and time
    // 0.5 the value reaches 0.45.
    const float next = value + time / timeUp;
    return next > target ? target : next;
  }
  if (value > target) {
    if (timeDown <= 0.0f) return target;
    const float next = value - time / timeDown;
    return next < target ? target : next;
  }
  return value;
}

float ValueUpAndDown(float value, float dir, float moveUp, float moveDown, float time, bool hasLimit, float limit) {
  (void)hasLimit;  // the limit alone decides: 0 means none
  // Only the sign of dir counts; its size does not change the speed.
  if (dir < 0.0f) {
    const float next = value - moveUp * time;
    return (limit != 0.0f && next < -limit) ? -limit : next;
  }
  if (dir > 0.0f) {
    const float next = value + moveUp * time;
    return (limit != 0.0f && next > limit) ? limit : next;
  }
  // The way back to 0 ignores the limit. A step that would change the sign ends at 0: 0.3 with
  // moveDown 2 and time 0.2 would reach -0.1.
  const float sign = value >= 0.0f ? 1.0f : -1.0f;
  const float next = value - sign * moveDown * time;
  if ((sign > 0.0f && next < 0.0f) || (sign < 0.0f && next > 0.0f)) return 0.0f;
  return next;
}

float SpeedUpAndDown(float speed, float dir, float accUp, float accDown, float time, float limit) {
  return ValueUpAndDown(speed, dir, accUp, accDown, time, false, limit);
}

host::Vector3 ValueUpAndDown(const host::Vector3& value, const host::Vector3& dir, float moveUp, float moveDown,
                             float time, bool hasLimit, float limit, bool limitIsMagnitude) {
  // The scalar form caps each axis at a nonzero limit even when hasLimit is false. The magnitude
  // clamp then shortens the whole vector: (5, 5, 0) with limit 5 becomes about (3.54, 3.54, 0).
  host::Vector3 v(ValueUpAndDown(value.x, dir.x, moveUp, moveDown, time, hasLimit, limit),
                  ValueUpAndDown(value.y, dir.y, moveUp, moveDown, time, hasLimit, limit),
                  ValueUpAndDown(value.z, dir.z, moveUp, moveDown, time, hasLimit, limit));
  if (hasLimit && limitIsMagnitude) v = host::Vector3::ClampMagnitude(v, limit);
  return v;
}

host::Vector3 SpeedUpAndDown(const host::Vector3& speed, const host::Vector3& dir, float accUp, float accDown,
                             float time, float limit, bool limitIsMagnitude) {
  // A limit of 0 or less turns the magnitude clamp off.
  return ValueUpAndDown(speed, dir, accUp, accDown, time, limit > 0.0f, limit, limitIsMagnitude);
}

host::Vector2 ValueUpAndDown(const host::Vector2& value, const host::Vector2& dir, float moveUp, float moveDown,
                             float time, bool hasLimit, float limit, bool limitIsMagnitude) {
  // Without a magnitude limit the axes move independently, so a diagonal dir is faster than a
  // straight one. The code after this steers the vector as a whole.
  if (!(hasLimit && limitIsMagnitude)) {
    return {ValueUpAndDown(value.x, dir.x, moveUp, moveDown, time, hasLimit, limit),
            ValueUpAndDown(value.y, dir.y, moveUp, moveDown, time, hasLimit, limit)};
  }
  if (dir == host::Vector2::Zero()) {
    // Shrinks the length and keeps the direction: (3, 4) with moveDown 2 and time 0.5 goes from
    // length 5 to 4, giving (2.4, 3.2).
    const float m = value.Magnitude();
    const float shrunk = m - moveDown * time;
    if (m <= 0.0f || shrunk <= 0.0f) return host::Vector2::Zero();
    return value * (shrunk / m);
  }
  host::Vector2 v = value + dir.Normalized() * (moveUp * time);
  const float m = v.Magnitude();
  // The test for m above 0 prevents a division by zero when both limit and vector are zero.
  if (m >= limit && m > 0.0f) v = v * (limit / m);
  return v;
}

host::Vector2 SpeedUpAndDown(const host::Vector2& speed, const host::Vector2& dir, float accUp, float accDown,
                             float time, float limit, bool limitIsMagnitude) {
  return ValueUpAndDown(speed, dir, accUp, accDown, time, limit > 0.0f, limit, limitIsMagnitude);
}

float FitValueIntoLimits(float a0, float a1, float l0, float l1, float dir) {
  // For a move toward minus everything is mirrored, so the cases below need to handle just the
  // upward one; the last line mirrors back. The limits are mirrored too, so they are passed as
  // real positions: -8 and -10 become 8 and 10.
  const float sign = dir < 0.0f ? -1.0f : 1.0f;
  a0 *= sign;
  a1 *= sign;
  l0 *= sign;
  l1 *= sign;
  float result;
  // A start at or past the hard limit yields the limit, whatever the target.
  if (a0 >= l1) {
    // The next case covers an empty damping zone, which would otherwise divide by zero, and simply
    // caps the target.
    result = l1;
  } else if (l1 <= l0) {
    result = a1 < l1 ? a1 : l1;
  } else if (a1 <= l0) {
    result = a1;
  } else {
    // k is how deep the target lies in the zone, and f the part of the move that is kept. From 8
    // toward 9 with zone 5 to 10, k is 0.8 and f 0.36, giving 8.36; a target at or past l1 makes f
    // 0 and keeps a0.
    const float k = (a1 - l0) / (l1 - l0);
    const float f = host::Mathf::Max(0.0f, 1.0f - k * k);
    const float r = a0 + (a1 - a0) * f;
    result = r > l1 ? l1 : r;
  }
  return result * sign;
}

// ---- Vectors ----------------------------------------------------------------

void GetP2(host::Vector2& vParallel, const host::Vector2& vOriginal, const host::Vector2& dirUnit) {
  // Needs a unit direction: a longer one would scale the result by its squared length.
  vParallel = dirUnit * host::Vector2::Dot(vOriginal, dirUnit);
}

void GetP3(host::Vector3& vParallel, const host::Vector3& vOriginal, const host::Vector3& dirUnit) {
  vParallel = dirUnit * host::Vector3::Dot(vOriginal, dirUnit);
}

void GetPP2(host::Vector2& vParallel, host::Vector2& vPerpendicular, const host::Vector2& vOriginal,
            const host::Vector2& dirUnit) {
  GetP2(vParallel, vOriginal, dirUnit);
  // The parallel part is already written here, so vParallel must not be the same object as
  // vOriginal; the same holds for GetPP3.
  vPerpendicular = vOriginal - vParallel;
}

void GetPP3(host::Vector3& vParallel, host::Vector3& vPerpendicular, const host::Vector3& vOriginal,
            const host::Vector3& dirUnit) {
  GetP3(vParallel, vOriginal, dirUnit);
  vPerpendicular = vOriginal - vParallel;
}

void GetDistance(float& distanceP, float& distancePP, const host::Vector3& v0, const host::Vector3& v1,
                 const host::Vector3& dirUnit) {
  if (dirUnit == host::Vector3::Zero()) {
    distanceP = host::Vector3::Distance(v0, v1);
    distancePP = 0.0f;
    return;
  }
  const host::Vector3 d = v1 - v0;
  // Negative when v1 lies behind v0. For d (3, 4, 0) along (1, 0, 0) the results are 3 and 4.
  distanceP = host::Vector3::Dot(d, dirUnit);
  distancePP = (d - dirUnit * distanceP).Magnitude();
}

host::Vector2 Abs(const host::Vector2& v) { return {host::Mathf::Abs(v.x), host::Mathf::Abs(v.y)}; }

host::Vector3 Abs(const host::Vector3& v) {
  return {host::Mathf::Abs(v.x), host::Mathf::Abs(v.y), host::Mathf::Abs(v.z)};
}

host::Matrix4x4 TSR(const host::Vector3& offset, const host::Vector3& angles, const host::Vector3& scale) {
  return host::Matrix4x4::TRS(offset, host::Quaternion::Euler(angles), scale);
}

// ---- Angles -----------------------------------------------------------------

float GetAngle(const host::Vector2& vector) {
  if (vector.x == 0.0f && vector.y == 0.0f) return 0.0f;
  // The angle between two vectors is 0 to 180 without a sign, so the sign of y selects the half:
  // (0, -1) gives 90 and becomes 270.
  const float angle = host::Vector2::Angle(host::Vector2::Right(), vector);
  // 360 minus a vanishing angle is 360 itself, which belongs to 0.
  return vector.y < 0.0f ? GetAngle360(360.0f - angle) : angle;
}

host::Vector2 GetDirection(float angle) {
  const float a = angle * host::Mathf::Deg2Rad;
  return {host::Mathf::Cos(a), host::Mathf::Sin(a)};
}

host::Vector2 Rotate2D(float angle, const host::Vector2& p) {
  const float a = angle * host::Mathf::Deg2Rad;
  const float c = host::Mathf::Cos(a);
  const float s = host::Mathf::Sin(a);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float GetAngle360(float angle) {
  if (angle < 0.0f) {
    // fmod keeps the sign of its input, so the angle is negated first: -30 gives 330. A multiple
    // such as -720 gives 360 here, which the next line folds to 0.
    const float wrapped = 360.0f - std::fmod(-angle, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
  }
  if (angle >= 360.0f) return std::fmod(angle, 360.0f);
  return angle;
}

float GetAngle180(float angle) {
  if (angle >= -180.0f && angle <= 180.0f) return angle;
  // Shifting by half a turn moves the wrap to 180: 270 becomes 450, then 90, then -90. From
  // outside the range the result stays below 180, so 540 gives -180.
  return GetAngle360(angle + 180.0f) - 180.0f;
}

float GetAngleMoveTo(float angle0, float angle1, float dir) {
  // From 350 to 10 this gives 20, dir above 0 also 20, and dir below 0 gives 340. Equal angles
  // give 0, not a full turn.
  if (dir == 0.0f) return GetAngle180(angle1 - angle0);
  const float a0 = GetAngle360(angle0);
  const float a1 = GetAngle360(angle1);
  if (dir > 0.0f) return a1 < a0 ? a1 + 360.0f - a0 : a1 - a0;
  return a0 < a1 ? a0 - (a1 - 360.0f) : a0 - a1;
}

host::Vector3 GetAngles360(const host::Vector3& angles) {
  return {GetAngle360(angles.x), GetAngle360(angles.y), GetAngle360(angles.z)};
}

host::Vector3 GetAngles180(const host::Vector3& angles) {
  return {GetAngle180(angles.x), GetAngle180(angles.y), GetAngle180(angles.z)};
}

}  // namespace Zelvo::Common::Toolkit
