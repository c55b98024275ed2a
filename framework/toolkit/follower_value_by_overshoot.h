#pragma once

#include <memory>
#include <vector>

namespace Zelvo::Common {

// One swing of a FollowerValueByOvershoot: a damped oscillation around a
// centre that slides from OvershootValue to NextValue while its size shrinks
// from OvershootOffset to 0 over Time seconds.
class FollowerValueByOvershootUnit {
 public:
  bool IsFollowing = false;
  float CurrentValue = 0.0f;
  float NextValue = 0.0f;
  float OvershootValue = 0.0f;  // centre of the swing at its start
  float OvershootOffset = 0.0f;  // signed size of the swing at its start
  float Time = 0.0f;
  float Timer = 0.0f;
  float LoopRatio = 0.0f;  // phase of the oscillation in [0, 1)
  // The older swing this one rides on; owned.
  std::unique_ptr<FollowerValueByOvershootUnit> Prev;
};

// A value that swings past its target and settles back. A new target set
// during a swing starts a new swing from the old target, riding on the old
// swing until that one ends, so the motion never jumps.
//
// Targets are clamped into [LimitMin, LimitMax]; the pair (-1, -1), the
// default, means no limits.
class FollowerValueByOvershoot {
 public:
  using Unit = FollowerValueByOvershootUnit;

  FollowerValueByOvershoot();

  float OvershootBase = 0.0f;
  float OvershootRatio = 0.0f;
  float OvershootReference = 1.0f;
  float TimeReference = 1.0f;
  float TimeMin = 1.0f;
  float LoopTimeReference = 1.0f;
  float LoopTimeMin = 1.0f;
  float FollowerMinDistance = 0.1f;  // kept for the scene data; not used here
  float LimitMin = -1.0f;
  float LimitMax = -1.0f;
  std::vector<std::unique_ptr<Unit>> freeUnits;
  std::unique_ptr<Unit> unit;

  // The newest swing's value plus what every older swing under it still deviates.
  float CurrentValue() const;
  void SetCurrentValue(float value) { ResetValue(value); }
  float NextValue() const { return unit->NextValue; }
  void SetNextValue(float value) { SetValue(value, 1.0f); }
  bool IsFollowing() const { return unit->IsFollowing; }
  bool HasLimits() const { return !(LimitMin == -1.0f && LimitMax == -1.0f); }

  // Snap to the value (clamped), dropping every swing.
  void ResetValue(float value);
  // A new target; overshootRatio scales the swing.
  void SetValue(float value, float overshootRatio);
  void UpdateValue() { UpdateUnit(*unit); }
  void SetLimitsOvershooted(float min, float max, float ratio, float change);

  // -1 when not following, else Timer / Time (1 without a time).
  static float GetTimeRatio(const Unit& unit);
  // The swing's centre and signed size now.
  static void GetOvershootValueAndOffset(const Unit& unit, float& value, float& size);
  // The range the swing may use: its own, the older swing's and the limits.
  // Without limits the range is unbounded.
  void GetOverhootRange(const Unit& unit, float& min, float& max) const;

 private:
  float Clamped(float value) const;
  void UpdateUnit(Unit& swing);
};

}  // namespace Zelvo::Common
