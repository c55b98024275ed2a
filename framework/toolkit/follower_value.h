#pragma once

namespace Zelvo::Common {

// A displayed value that chases its target: each update covers the share
// Friction * frame time of the remaining distance and snaps once within
// FollowerMinDistance. The owner sets the target and calls UpdateValue once
// per frame.
class FollowerValue {
 public:
  float Friction = 1.0f;
  float FollowerMinDistance = 0.1f;
  float mCurrentValue = 0.0f;
  float mNextValue = 0.0f;

  float CurrentValue() const { return mCurrentValue; }
  void SetCurrentValue(float value) { ResetValue(value); }
  // Both the value and the target.
  void ResetValue(float value);
  float NextValue() const { return mNextValue; }
  void SetNextValue(float value) { SetValue(value); }
  void SetValue(float value) { mNextValue = value; }
  bool IsFollowing() const { return mCurrentValue != mNextValue; }
  void UpdateValue();
};

// The same on a circle of degrees, kept in [0, 360), always along the shorter arc.
class FollowerAngle {
 public:
  float Friction = 1.0f;
  float FollowerMinDistance = 0.1f;
  float mCurrentAngle = 0.0f;
  float mNextAngle = 0.0f;

  float CurrentAngle() const { return mCurrentAngle; }
  void SetCurrentAngle(float angle) { ResetAngle(angle); }
  void ResetAngle(float angle);
  float NextAngle() const { return mNextAngle; }
  void SetNextAngle(float angle) { SetAngle(angle); }
  void SetAngle(float angle);
  bool IsFollowing() const { return mCurrentAngle != mNextAngle; }
  void UpdateAngle();
};

}  // namespace Zelvo::Common
