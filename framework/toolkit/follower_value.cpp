#include "framework/toolkit/follower_value.h"

#include "framework/toolkit/toolkit_math.h"
#include "host/core/time.h"
#include "host/math/mathf.h"

namespace Zelvo::Common {

namespace {
float StepShare(float friction) { return host::Mathf::Clamp(friction * host::Time::DeltaTime(), 0.0f, 1.0f); }
}  // namespace

void FollowerValue::ResetValue(float value) {
  mCurrentValue = value;
  mNextValue = value;
}

void FollowerValue::UpdateValue() {
  if (mCurrentValue == mNextValue) return;
  mCurrentValue += StepShare(Friction) * (mNextValue - mCurrentValue);
  if (host::Mathf::Abs(mNextValue - mCurrentValue) <= FollowerMinDistance) mCurrentValue = mNextValue;
}

void FollowerAngle::ResetAngle(float angle) {
  mCurrentAngle = Toolkit::GetAngle360(angle);
  mNextAngle = mCurrentAngle;
}

void FollowerAngle::SetAngle(float angle) { mNextAngle = Toolkit::GetAngle360(angle); }

void FollowerAngle::UpdateAngle() {
  if (mCurrentAngle == mNextAngle) return;
  float diff = Toolkit::GetAngle180(mNextAngle - mCurrentAngle);
  mCurrentAngle = Toolkit::GetAngle360(mCurrentAngle + StepShare(Friction) * diff);
  // The snap measures the short way too: next to 0 the two angles sit at
  // opposite ends of [0, 360), and the plain difference would never shrink.
  if (host::Mathf::Abs(Toolkit::GetAngle180(mNextAngle - mCurrentAngle)) <= FollowerMinDistance) {
    mCurrentAngle = mNextAngle;
  }
}

}  // namespace Zelvo::Common
