/*
 * Plays a transition between two rest poses as a small state machine. CurrentState names the pose
 * the motion sets out from and mStateRatio how far it has gone from there, so both directions
 * share the same arithmetic with the ends swapped. Update or FixedUpdate feeds time to
 * UpdateMotion, Motion handles arrival, and SetMotionState writes the pose and then drives the
 * sub-motions, which place themselves within the parent's transition through ParentMotion.
 */
#include "framework/visuals/object_motion.h"

#include <algorithm>
#include <cmath>

#include "host/core/time.h"
#include "host/core/transform.h"

namespace Zelvo::Visuals {

namespace {
// Tests for exact zeros: the identity rotation has w = 1 and so counts as a real end.
bool IsUnset(const host::Quaternion& q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f; }
}  // namespace

host::GameObject& ObjectMotion::Target() const {
  if (host::GameObject* target = TargetObject.get()) return *target;
  return gameObject();
}

// Overwrites state and ratio, so progress made before it runs is lost; mIsPlaying and the speed
// stay as they are.
void ObjectMotion::Start() {
  mStateRatio = 0.0f;
  CurrentState = onStartState;
  SetMotionState();
}

void ObjectMotion::Update() {
  if (_RunMode == RunMode::EachFrame) UpdateMotion(host::Time::DeltaTime());
}

void ObjectMotion::FixedUpdate() {
  if (_RunMode == RunMode::EachPhysicsStep) UpdateMotion(host::Time::FixedDeltaTime());
}

void ObjectMotion::UpdateMotion(float stepTime) {
  if (!mIsPlaying || GeneralMotionSpeed == 0.0f) return;
  if (GeneralMotionTime > 0.0f) {
    mStateRatio += stepTime / GeneralMotionTime * GeneralMotionSpeed;
  } else {
    // A transition of no time is over at once, whichever way it goes.
    mStateRatio = GeneralMotionSpeed > 0.0f ? 1.0f : 0.0f;
  }
  Motion();
}

void ObjectMotion::Motion() {
  if (!mIsPlaying || GeneralMotionSpeed == 0.0f) return;
  // Ratio 1 from one state is the same pose as ratio 0 from the other, so the switch shows no
  // jump. The speed turns negative with it: playing on without StartProgress would head back to
  // the state just reached and stop at the next step.
  if (GeneralMotionSpeed > 0.0f && mStateRatio >= 1.0f) {
    mStateRatio = 0.0f;
    GeneralMotionSpeed = -GeneralMotionSpeed;
    CurrentState = CurrentState == CurrentStates::Start ? CurrentStates::End : CurrentStates::Start;
    mIsPlaying = false;
  } else if (GeneralMotionSpeed < 0.0f && mStateRatio <= 0.0f) {
    mStateRatio = 0.0f;
    mIsPlaying = false;
  }
  SetMotionState();
}

void ObjectMotion::SetMotionState() {
  host::Transform& t = Target().transform();
  t.SetLocalPosition(Vector3Motion(t.localPosition(), position_Start, position_End, mStateRatio,
                                   CustomPositionTween ? MotionCurvePosition : GeneralMotionCurve));
  t.SetLocalRotation(QuaternionMotion(t.localRotation(), rotation_Start, rotation_End, mStateRatio,
                                      CustomRotationTween ? MotionCurveRotation : GeneralMotionCurve));
  t.SetLocalScale(Vector3Motion(t.localScale(), scale_Start, scale_End, mStateRatio,
                                CustomScaleTween ? MotionCurveScale : GeneralMotionCurve));
  if (!HasSubMotions) return;
  for (ObjectMotion* sub : SubMotions()) sub->ParentMotion(*this);
}

host::Vector3 ObjectMotion::Vector3Motion(const host::Vector3& current, const host::Vector3& start,
                                          const host::Vector3& end, float ratio,
                                          const host::AnimationCurve& curve) const {
  if (start == InvalidVector3 || end == InvalidVector3) return current;
  // ParentMotion stores ratios outside 0 to 1 for a sub-motion whose slice has not begun or is
  // over; clamping holds it at the nearer end.
  const float t = std::clamp(ratio, 0.0f, 1.0f);
  const host::Vector3& from = CurrentState == CurrentStates::Start ? start : end;
  const host::Vector3& to = CurrentState == CurrentStates::Start ? end : start;
  // The ends bypass the curve, so the rest poses are exact whatever the curve gives at 0 and 1.
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  return from + (to - from) * curve.Evaluate(t);
}

host::Quaternion ObjectMotion::QuaternionMotion(const host::Quaternion& current, const host::Quaternion& start,
                                                const host::Quaternion& end, float ratio,
                                                const host::AnimationCurve& curve) const {
  if (IsUnset(start) || IsUnset(end)) return current;
  const float t = std::clamp(ratio, 0.0f, 1.0f);
  const host::Quaternion& from = CurrentState == CurrentStates::Start ? start : end;
  const host::Quaternion& to = CurrentState == CurrentStates::Start ? end : start;
  if (t <= 0.0f) return from;
  if (t >= 1.0f) return to;
  return host::Quaternion::Lerp(from, to, curve.Evaluate(t));
}

void ObjectMotion::SetStateRatio(float value) {
  if (value == mStateRatio) return;
  if (value <= 0.0f) {
    mStateRatio = 0.0f;
    SetMotionState();
  } else if (value >= 1.0f) {
    CurrentState = CurrentState == CurrentStates::Start ? CurrentStates::End : CurrentStates::Start;
    mStateRatio = 0.0f;
    SetMotionState();
  } else {
    // Motion returns early unless playing, so while stopped the value is stored without moving the
    // target.
    mStateRatio = value;
    Motion();
  }
}

void ObjectMotion::SetIsPlaying(bool value) {
  if (value == mIsPlaying) return;
  mIsPlaying = value;
  if (value) SetMotionState();
}

bool ObjectMotion::IsGoingToStart() const {
  if (!mIsPlaying) return false;
  return CurrentState == CurrentStates::End ? GeneralMotionSpeed > 0.0f : GeneralMotionSpeed < 0.0f;
}

bool ObjectMotion::IsGoingToEnd() const {
  if (!mIsPlaying) return false;
  return CurrentState == CurrentStates::End ? GeneralMotionSpeed < 0.0f : GeneralMotionSpeed > 0.0f;
}

// Does not stop playing: a running motion carries on from the new state.
void ObjectMotion::SetToStart() {
  CurrentState = CurrentStates::Start;
  mStateRatio = 0.0f;
  SetMotionState();
}

void ObjectMotion::SetToEnd() {
  CurrentState = CurrentStates::End;
  mStateRatio = 0.0f;
  SetMotionState();
}

void ObjectMotion::StartProgress(States toState) {
  if (toState != States::None) {
    const float speed = std::abs(GeneralMotionSpeed);
    // The casts work because both enums number Start 0 and End 1. The ratio is kept, so reversing
    // halfway goes on from there without a jump.
    const bool away = static_cast<int>(toState) != static_cast<int>(CurrentState);
    GeneralMotionSpeed = away ? speed : -speed;
  }
  mIsPlaying = true;
  SetMotionState();
}

std::vector<ObjectMotion*> ObjectMotion::SubMotions() const {
  std::vector<ObjectMotion*> subs;
  if (!HasSubMotions) return subs;
  const host::Transform& own = transform();
  for (int i = 0; i < own.childCount(); ++i)
    if (auto* sub = own.GetChild(i).gameObject().GetComponent<ObjectMotion>()) subs.push_back(sub);
  for (ObjectMotion* sibling : gameObject().GetComponents<ObjectMotion>())
    if (sibling != this) subs.push_back(sibling);
  return subs;
}

void ObjectMotion::ParentMotion(const ObjectMotion& parent) {
  if (mIsPlaying) return;
  CurrentState = parent.CurrentState;
  const float whole = parent.GeneralMotionTime, own = GeneralMotionTime;
  // The way back is mirrored: in a parent of 4, a slice starting at 0 and lasting 1 takes the last
  // quarter, from 3 to 4.
  const float from = parent.CurrentState == CurrentStates::End ? whole - (StartAtParentTime + own) : StartAtParentTime;
  const float p = parent.mStateRatio;
  if (whole > 0.0f && own > 0.0f) {
    // For a slice from 0.5 to 1 in a parent of 1, p = 0.75 gives (0.75 - 0.5) / 0.5 = 0.5.
    mStateRatio = (p - from / whole) / (own / whole);
  } else {
    // A slice of no time (or of a parent of none) is passed at once when the
    // parent's transition reaches its start.
    mStateRatio = p > 0.0f && (whole <= 0.0f || p * whole >= from) ? 1.0f : 0.0f;
  }
  SetMotionState();
}

}  // namespace Zelvo::Visuals
