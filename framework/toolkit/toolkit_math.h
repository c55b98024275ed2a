#pragma once

// The toolkit's shared arithmetic for animation and layout: easing ratios,
// steering of values toward targets, angle normalisation, vector projection,
// rectangle overlap and a few integer and colour helpers. Angles are in
// degrees, counter-clockwise from the positive x axis; rectangles are
// (x, y, width, height) with (x, y) the minimum corner, and one has no area
// when its width or height is 0 or less.

#include "host/math/color.h"
#include "host/math/mathf.h"
#include "host/math/matrix4x4.h"
#include "host/math/rect.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace Zelvo::Common::Toolkit {

// ---- Rectangles -------------------------------------------------------------

// The smallest rectangle holding both; a rectangle without area gives way to the other.
host::Rect RectUnion(const host::Rect& r1, const host::Rect& r2);
// The overlap of the two; the all-zero rectangle when there is none.
host::Rect RectSubtract(const host::Rect& r1, const host::Rect& r2);
// The share (0 to 1) of the area of `rect` inside `containerRect`.
float RectOverlapping(const host::Rect& rect, const host::Rect& containerRect);
// The same, clipping `rect` only on the sides that `dir` moves toward (a
// component within dirCompMin of 0 allows both sides).
float RectOverlapping(const host::Rect& rect, const host::Rect& containerRect, const host::Vector2& dir,
                      float dirCompMin);
// The distance from the circle's centre to the rectangle (negative inside),
// relative to the radius when that is above 0: (d - radius) / radius.
float CircleDistanceToRect(const host::Rect& rect, const host::Vector2& circlePos, float circleRadius);

// ---- Colours and integers ---------------------------------------------------

host::Vector3 GetRGB(const host::Color& color);
host::Color ChangeRGB(const host::Color& color, const host::Vector3& rgb);
host::Color GetColor(const host::Vector3& rgb, float a);
int Clamp(int value, int min, int max);
// Set bits of the 32-bit pattern (negative numbers included).
int BitCount(int n);
// Index of the lowest set bit; -1 for 0.
int BitIndex(int n);

// ---- Ratios and easing ------------------------------------------------------

// Cosine ease in and out of clamp01(value).
float GetSmoothRatio(float value);
// defaultValue when v2 <= 0, else the (eased when isSmooth) clamped ratio v1 / v2.
float GetSmoothRatio(float v1, float v2, float defaultValue, bool isSmooth);
// 0, up to 1 at 0.5, back to 0.
float GetHalfLoopRatio(float value);
// A triangle wave 0 -> 1 -> 0 over loopTime (eased when isSmooth);
// defaultValue when loopTime <= 0.
float GetLoopRatio(float time, float loopTime, float defaultValue, bool isSmooth);
// Blend of value, value^2 and value^3 by expRatio (0 linear, 1 square, 2 cube).
float ExpRatio(float value, float expRatio);
// ExpRatio over 0..limit; a negative limit eases out instead of in.
float ExpRatio(float value, float limit, float expRatio);
float GetSmoothExpRatio(float value, float expRatio);
// min..max by percent (0 to 100) squared `power` times, and its inverse.
float GetPoweredValue(float percent, float min, float max, int power);
float GetPercentOfPoweredValue(float value, float min, float max, int power);
// max(0, 1 - frame time / cutTime); 0 when cutTime <= 0.
float GetCutBackRatioOnUpdateDeltaTime(float cutTime);

namespace detail {

// Follows an eased curve and lets a value that left it drift back onto it
// within correctionTime. `ease` maps a time ratio to the curve's ratio.
template <class Ease>
float LerpOnEase(float ratioLast, const Ease& ease, float curveRatio, float curveOffset, float time,
                 float currentTime, float curveTime, float correctionTime) {
  // A curve without duration is over at once.
  float now = 1.0f;
  float before = 1.0f;
  if (curveTime > 0.0f) {
    now = currentTime / curveTime;
    before = (currentTime - time) / curveTime;
  }
  const float s = ease(now) * curveRatio + curveOffset;
  const float p = ease(before) * curveRatio + curveOffset;
  if (correctionTime > 0.0f && currentTime < curveTime && p != ratioLast) {
    const float c = correctionTime > curveTime / 2.0f ? curveTime / 2.0f : correctionTime;
    const float share = c > 0.0f ? host::Mathf::Clamp01(time / c) : 1.0f;
    return ratioLast + (p - ratioLast) * share + (s - p);
  }
  return s;
}

}  // namespace detail

// One step along the cosine ease: ratioLast is the value of the previous
// step, time the step just taken, currentTime the time since the curve began.
float GetLerpBySmooth(float ratioLast, float curveRatio, float curveOffset, float time, float currentTime,
                      float curveTime, float correctionTime);

// The same along a keyframed curve (any type with `float Evaluate(float)`);
// without a curve the raw time ratios are used.
template <class Curve>
float GetLerpOnCurve(float ratioLast, const Curve* curve, float curveRatio, float curveOffset, float time,
                     float currentTime, float curveTime, float correctionTime) {
  auto ease = [curve](float ratio) { return curve ? curve->Evaluate(ratio) : ratio; };
  return detail::LerpOnEase(ratioLast, ease, curveRatio, curveOffset, time, currentTime, curveTime,
                            correctionTime);
}

// ---- Motion of values -------------------------------------------------------

// value moved toward target by step, not past it.
float MoveLerp(float value, float target, float step);
// Rises by time / timeUp or falls by time / timeDown toward target, not past it.
float ValueTo(float value, float target, float timeUp, float timeDown, float time);
// Moves with dir (up by moveUp per second, capped at +/-limit; a limit of 0
// means none) or, for dir 0, back toward 0 by moveDown per second without
// crossing it. hasLimit has no effect in this form.
float ValueUpAndDown(float value, float dir, float moveUp, float moveDown, float time, bool hasLimit, float limit);
float SpeedUpAndDown(float speed, float dir, float accUp, float accDown, float time, float limit);
host::Vector3 ValueUpAndDown(const host::Vector3& value, const host::Vector3& dir, float moveUp, float moveDown,
                             float time, bool hasLimit, float limit, bool limitIsMagnitude);
host::Vector3 SpeedUpAndDown(const host::Vector3& speed, const host::Vector3& dir, float accUp, float accDown,
                             float time, float limit, bool limitIsMagnitude);
host::Vector2 ValueUpAndDown(const host::Vector2& value, const host::Vector2& dir, float moveUp, float moveDown,
                             float time, bool hasLimit, float limit, bool limitIsMagnitude);
host::Vector2 SpeedUpAndDown(const host::Vector2& speed, const host::Vector2& dir, float accUp, float accDown,
                             float time, float limit, bool limitIsMagnitude);
// A move from a0 toward a1 (toward minus when dir < 0), damped inside the zone
// [l0, l1] and stopped at the hard limit l1.
float FitValueIntoLimits(float a0, float a1, float l0, float l1, float dir);

// ---- Vectors ----------------------------------------------------------------

// The part of vOriginal along the unit direction (and the rest, across it).
void GetP2(host::Vector2& vParallel, const host::Vector2& vOriginal, const host::Vector2& dirUnit);
void GetP3(host::Vector3& vParallel, const host::Vector3& vOriginal, const host::Vector3& dirUnit);
void GetPP2(host::Vector2& vParallel, host::Vector2& vPerpendicular, const host::Vector2& vOriginal,
            const host::Vector2& dirUnit);
void GetPP3(host::Vector3& vParallel, host::Vector3& vPerpendicular, const host::Vector3& vOriginal,
            const host::Vector3& dirUnit);
// Signed distance from v0 to v1 along dirUnit and the distance across it; for
// a zero direction the plain distance and 0.
void GetDistance(float& distanceP, float& distancePP, const host::Vector3& v0, const host::Vector3& v1,
                 const host::Vector3& dirUnit);
host::Vector2 Abs(const host::Vector2& v);
host::Vector3 Abs(const host::Vector3& v);
// Translation, rotation by Euler angles in degrees (z, then x, then y) and
// scale, applied scale first.
host::Matrix4x4 TSR(const host::Vector3& offset, const host::Vector3& angles, const host::Vector3& scale);

// ---- Angles -----------------------------------------------------------------

// The direction of the vector in [0, 360); 0 for the zero vector.
float GetAngle(const host::Vector2& vector);
// The unit vector of the angle.
host::Vector2 GetDirection(float angle);
// p turned counter-clockwise by the angle.
host::Vector2 Rotate2D(float angle, const host::Vector2& p);
// The angle in [0, 360).
float GetAngle360(float angle);
// The angle in [-180, 180] (unchanged when already there).
float GetAngle180(float angle);
// The turn from angle0 to angle1: the shortest signed one for dir 0, the
// counter-clockwise one for dir > 0, the clockwise one (as a positive amount)
// for dir < 0.
float GetAngleMoveTo(float angle0, float angle1, float dir);
host::Vector3 GetAngles360(const host::Vector3& angles);
host::Vector3 GetAngles180(const host::Vector3& angles);

}  // namespace Zelvo::Common::Toolkit
