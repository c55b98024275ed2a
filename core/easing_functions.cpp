/*
 * Computes easing curves as pure functions of t, with no shared state. The polynomial Out curves
 * are their In curves turned about the middle, 1 - in(1 - t), and the polynomial InOut curves join
 * two scaled halves at t = 0.5, where both give 0.5. The elastic curves multiply a power of two by
 * a sine.
 */
#include "core/easing_functions.h"

#include "host/math/mathf.h"

namespace Kestav::GameCore {

namespace {
constexpr float kTwoPi = 6.2831855f;
float Exp2(float x) { return host::Mathf::Pow(2.0f, x); }
}  // namespace

float EasingFunctions::linear(float t) { return t; }
float EasingFunctions::easeInQuad(float t) { return t * t; }
float EasingFunctions::easeOutQuad(float t) { return t * (2.0f - t); }
float EasingFunctions::easeInOutQuad(float t) {
  return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
}
float EasingFunctions::easeInCubic(float t) { return t * t * t; }
float EasingFunctions::easeOutCubic(float t) {
  float u = t - 1.0f;
  return u * u * u + 1.0f;
}
float EasingFunctions::easeInOutCubic(float t) {
  if (t < 0.5f) return 4.0f * t * t * t;
  float u = 2.0f * t - 2.0f;
  return (t - 1.0f) * u * u + 1.0f;
}
float EasingFunctions::easeInQuart(float t) { return t * t * t * t; }
float EasingFunctions::easeOutQuart(float t) {
  // u is negative below t = 1. The even power drops that sign and is subtracted from 1, while the
  // cubic and quintic versions add an odd power that keeps it.
  float u = t - 1.0f;
  return 1.0f - u * u * u * u;
}
float EasingFunctions::easeInOutQuart(float t) {
  if (t < 0.5f) return 8.0f * t * t * t * t;
  float u = t - 1.0f;
  return 1.0f - 8.0f * u * u * u * u;
}
float EasingFunctions::easeInQuint(float t) { return t * t * t * t * t; }
float EasingFunctions::easeOutQuint(float t) {
  float u = t - 1.0f;
  return u * u * u * u * u + 1.0f;
}
float EasingFunctions::easeInOutQuint(float t) {
  if (t < 0.5f) return 16.0f * t * t * t * t * t;
  float u = t - 1.0f;
  return 16.0f * u * u * u * u * u + 1.0f;
}
float EasingFunctions::easeInElastic(float t) {
  if (t == 0.0f || t == 1.0f) return t;
  return Exp2(-10.0f * t) * host::Mathf::Sin(2.0f * kTwoPi * (t + 0.125f));
}
float EasingFunctions::easeOutElastic(float t) {
  // At t = 1 the formula gives 1 - 2^-10, about 0.999, so the ends are returned directly.
  if (t == 0.0f || t == 1.0f) return t;
  return Exp2(-10.0f * t) * host::Mathf::Sin(2.0f * kTwoPi * (t - 0.125f)) + 1.0f;
}
float EasingFunctions::easeInOutElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return host::Mathf::Clamp01(t);
  // u runs from -1 to 1, and at u = 0 both formulas give 0.5: 0.5 * sin(pi/2), and 0.5 *
  // sin(-pi/2) + 1.
  float u = 2.0f * t - 1.0f;
  if (u < 0.0f) return 0.5f * Exp2(10.0f * u) * host::Mathf::Sin((u + 0.225f) * kTwoPi / 0.9f);
  return 0.5f * Exp2(-10.0f * u) * host::Mathf::Sin((u - 0.225f) * kTwoPi / 0.9f) + 1.0f;
}

}  // namespace Kestav::GameCore
