/*
 * Moves a value to its target in a decaying swing that overshoots on the way. SetValue starts a
 * swing in a Unit; if one is still running, it is kept behind the new one through Prev, and
 * CurrentValue adds up the chain. UpdateUnit advances the chain from the oldest swing to the
 * newest and parks finished units in freeUnits, where SetValue looks before allocating. The head
 * unit always exists, since the constructor makes it and the other methods use it unchecked.
 */
#include "framework/toolkit/follower_value_by_overshoot.h"

#include <limits>
#include <string>

#include "host/core/log.h"
#include "host/core/time.h"
#include "host/math/mathf.h"
#include "host/text/number_format.h"

namespace Zelvo::Common {

using host::Mathf::Abs;

FollowerValueByOvershoot::FollowerValueByOvershoot() : unit(std::make_unique<Unit>()) {}

float FollowerValueByOvershoot::CurrentValue() const {
  // Each older swing adds what it still deviates from its own target; summing
  // the whole chain keeps the value continuous however many swings pile up.
  float value = unit->CurrentValue;
  for (const Unit* older = unit->Prev.get(); older; older = older->Prev.get()) {
    value += older->CurrentValue - older->NextValue;
  }
  return value;
}

float FollowerValueByOvershoot::Clamped(float value) const {
  return HasLimits() ? host::Mathf::Clamp(value, LimitMin, LimitMax) : value;
}

void FollowerValueByOvershoot::ResetValue(float value) {
  value = Clamped(value);
  unit->IsFollowing = false;
  unit->CurrentValue = value;
  unit->NextValue = value;
  unit->OvershootValue = value;
  unit->OvershootOffset = 0.0f;
  unit->Timer = 0.0f;
  std::unique_ptr<Unit> older = std::move(unit->Prev);
  while (older) {
    // Prev is detached before the unit is parked, so units in freeUnits never drag a chain along.
    std::unique_ptr<Unit> next = std::move(older->Prev);
    freeUnits.push_back(std::move(older));
    older = std::move(next);
  }
}

void FollowerValueByOvershoot::SetValue(float value, float overshootRatio) {
  value = Clamped(value);
  // Setting the same target again leaves a running swing undisturbed.
  if (unit->NextValue == value) return;

  if (unit->IsFollowing) {
    std::unique_ptr<Unit> fresh;
    if (!freeUnits.empty()) {
      fresh = std::move(freeUnits.back());
      freeUnits.pop_back();
    } else {
      fresh = std::make_unique<Unit>();
    }
    // The new swing starts at the old target, not at the displayed value. With the old swing at 7
    // on its way to 10, the sum is 10 + (7 - 10) = 7, so nothing jumps.
    fresh->CurrentValue = unit->NextValue;
    fresh->Prev = std::move(unit);
    unit = std::move(fresh);
  }

  Unit& u = *unit;
  u.IsFollowing = true;
  u.NextValue = value;
  u.OvershootValue = u.CurrentValue;
  u.OvershootOffset = 0.0f;
  u.Timer = 0.0f;
  u.LoopRatio = 0.0f;

  float min = 0.0f;
  float max = 0.0f;
  GetOverhootRange(u, min, max);

  const float jump = u.NextValue - u.CurrentValue;
  const float s = (OvershootBase + OvershootRatio * Abs(jump)) * overshootRatio;
  if (jump > 0.0f) {
    u.OvershootOffset = s;
    // The first peak lies two offsets from the start, so the offset is cut to half the room left.
    // From 0 with s = 3 and max = 4, the peak would be 6; an offset of 2 brings it to 4.
    if (u.CurrentValue + 2.0f * s > max) u.OvershootOffset = (max - u.CurrentValue) * 0.5f;
  } else {
    u.OvershootOffset = -s;
    if (u.CurrentValue - 2.0f * s < min) u.OvershootOffset = (min - u.CurrentValue) * 0.5f;
  }
  u.OvershootValue = u.CurrentValue + u.OvershootOffset;
  // Duration follows the wanted size s, not the offset cut by the limits. With a reference of 10
  // and s = 5, q is 0.5 and Time lies midway between TimeMin and TimeReference.
  const float q = OvershootReference > 0.0f ? host::Mathf::Clamp(s / OvershootReference, 0.0f, 1.0f) : 1.0f;
  u.Time = TimeMin + q * (TimeReference - TimeMin);

  host::Log::Info("OVERSHOOT: current:" + host::text::ToString(u.CurrentValue) +
                  ", next:" + host::text::ToString(u.NextValue) +
                  ", overshoot:" + host::text::ToString(u.OvershootValue) + "/" +
                  host::text::ToString(u.OvershootOffset) + " t:" + host::text::ToString(u.Time));
}

void FollowerValueByOvershoot::SetLimitsOvershooted(float min, float max, float ratio, float change) {
  (void)change;
  LimitMin = min - (OvershootBase + OvershootRatio * min) * ratio;
  LimitMax = max + (OvershootBase + OvershootRatio * max) * ratio;
}

float FollowerValueByOvershoot::GetTimeRatio(const Unit& unit) {
  // -1 marks an idle unit. A finished swing that waits for an older one can report more than 1.
  if (!unit.IsFollowing) return -1.0f;
  return unit.Time > 0.0f ? unit.Timer / unit.Time : 1.0f;
}

void FollowerValueByOvershoot::GetOvershootValueAndOffset(const Unit& unit, float& value, float& size) {
  const float a = unit.Time > 0.0f ? unit.Timer / unit.Time : 1.0f;
  if (!unit.IsFollowing || a < 0.0f) {
    value = unit.CurrentValue;
    size = 0.0f;
    return;
  }
  // The centre slides linearly to the target while the amplitude shrinks to zero over the same
  // time.
  value = unit.NextValue - (1.0f - a) * (unit.NextValue - unit.OvershootValue);
  size = (1.0f - a) * unit.OvershootOffset;
}

void FollowerValueByOvershoot::GetOverhootRange(const Unit& unit, float& min, float& max) const {
  if (!HasLimits()) {
    // An infinite range means SetValue never trims a swing when there are no limits.
    min = -std::numeric_limits<float>::infinity();
    max = std::numeric_limits<float>::infinity();
    return;
  }
  if (!unit.IsFollowing) {
    min = max = unit.CurrentValue;
  } else {
    float centre = 0.0f;
    float size = 0.0f;
    GetOvershootValueAndOffset(unit, centre, size);
    min = centre - Abs(size);
    max = centre + Abs(size);
  }
  if (unit.Prev) {
    float centre = 0.0f;
    float size = 0.0f;
    GetOvershootValueAndOffset(*unit.Prev, centre, size);
    min = host::Mathf::Min(min, centre - Abs(size));
    max = host::Mathf::Max(max, centre + Abs(size));
  }
  // The limits can only widen the range here, never narrow it.
  min = host::Mathf::Min(min, LimitMin);
  max = host::Mathf::Max(max, LimitMax);
}

void FollowerValueByOvershoot::UpdateUnit(Unit& swing) {
  if (!swing.IsFollowing) return;
  if (swing.Prev) {
    UpdateUnit(*swing.Prev);
    // A finished swing rests on its target and adds nothing to the sum, so dropping it does not
    // move the displayed value.
    if (!swing.Prev->IsFollowing) freeUnits.push_back(std::move(swing.Prev));
  }

  const float dt = host::Time::DeltaTime();
  swing.Timer += dt;
  if (swing.Timer >= swing.Time) {
    swing.CurrentValue = swing.NextValue;
    // Timer may run on past Time, and these two settings keep GetOvershootValueAndOffset at the
    // target from then on.
    swing.OvershootValue = swing.NextValue;
    swing.OvershootOffset = 0.0f;
    // The head has to stay active while an older swing runs, because an idle unit returns early
    // and would no longer update its Prev.
    if (!swing.Prev) swing.IsFollowing = false;
    return;
  }

  float centre = 0.0f;
  float size = 0.0f;
  GetOvershootValueAndOffset(swing, centre, size);
  const float q =
      OvershootReference > 0.0f ? host::Mathf::Clamp(Abs(size) / OvershootReference, 0.0f, 1.0f) : 1.0f;
  const float period = LoopTimeMin + q * (LoopTimeReference - LoopTimeMin);
  if (period > 0.0f) {
    // The period changes as the swing shrinks, so the phase is accumulated step by step; working
    // it out from Timer would make it jump.
    swing.LoopRatio = swing.LoopRatio + dt / period;
    swing.LoopRatio -= host::Mathf::Floor(swing.LoopRatio);
  } else {
    swing.LoopRatio = 0.0f;
  }
  // At phase 0 this is centre - size, the swing's starting value; at phase 0.5 it is centre +
  // size, beyond the centre.
  swing.CurrentValue = centre - host::Mathf::Cos(2.0f * host::Mathf::PI * swing.LoopRatio) * size;
}

}  // namespace Zelvo::Common
