#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Single-precision float helpers. Every formula is evaluated in float in the
// order written, so results are reproducible bit for bit (the build forbids
// contraction into fused multiply-adds). The elementary functions (Sin, Acos,
// Pow, ...) are evaluated in double and rounded once to float, which gives the
// same value on every platform's libm for all practical inputs.
namespace host::Mathf {

inline constexpr float PI = 3.14159274f;
inline constexpr float Deg2Rad = PI * 2.0f / 360.0f;
inline constexpr float Rad2Deg = 1.0f / Deg2Rad;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal), not the machine epsilon.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

inline float Abs(float f) { return std::fabs(f); }
inline int Abs(int value) { return value < 0 ? -value : value; }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline int Min(int a, int b) { return a < b ? a : b; }
inline int Max(int a, int b) { return a > b ? a : b; }

inline float Sqrt(float f) { return std::sqrt(f); }
inline float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
inline float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
inline float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
inline float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
inline float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
inline float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
inline float Atan2(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
inline float Pow(float f, float p) {
  return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
inline float Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
inline float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
inline float Log(float f, float p) {
  return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
inline float Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }

inline float Floor(float f) { return std::floor(f); }
inline float Ceil(float f) { return std::ceil(f); }
// Halves round to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline float Round(float f) { return std::nearbyint(f); }

// Float to int truncating toward zero. NaN and values outside the int range give
// the smallest int, as the processor's own conversion does, instead of undefined
// behaviour.
inline int TruncateToInt(float f) {
  if (!(f >= -2147483648.0f && f < 2147483648.0f)) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}
inline int FloorToInt(float f) { return TruncateToInt(Floor(f)); }
inline int CeilToInt(float f) { return TruncateToInt(Ceil(f)); }
inline int RoundToInt(float f) { return TruncateToInt(Round(f)); }

// 1 for zero and above, -1 below zero.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// 0 when a equals b.
inline float InverseLerp(float a, float b, float value) {
  if (a != b) return Clamp01((value - a) / (b - a));
  return 0.0f;
}

// t wrapped into [0, length].
inline float Repeat(float t, float length) {
  return Clamp(t - Floor(t / length) * length, 0.0f, length);
}
// Goes 0 -> length -> 0 as t runs over 2 * length.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - Abs(t - length);
}

// The shortest signed turn from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}
// Lerp along the shorter way round; the result is not wrapped into [0, 360).
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

// Moves by at most maxDelta and lands exactly on target when it is that close.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

// Hermite ease between from and to, t clamped to [0, 1].
inline float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

// Critically damped spring towards target; currentVelocity carries state between
// calls. Never overshoots the target.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = 0.0f;
  }
  return output;
}
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime) {
  return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, deltaTime);
}

// Equal within a relative tolerance of 1e-6, or an absolute one of a few
// denormals near zero.
inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

inline bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
// The smallest power of two at or above value (0 for 0 and below).
inline int NextPowerOfTwo(int value) {
  if (value <= 0) return 0;
  std::uint32_t v = static_cast<std::uint32_t>(value) - 1u;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return static_cast<int>(v + 1u);
}

}  // namespace host::Mathf
