#pragma once

#include <vector>

#include "host/anim/animation_curve.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/quaternion.h"
#include "host/math/vector3.h"
#include "host/math/vector4.h"

namespace Zelvo::Visuals {

// Moves an object between two rest states, start and end: its local
// position, rotation and scale each follow an easing curve over
// GeneralMotionTime at a signed speed. Sub-motions run a time slice of
// their parent's transition.
class ObjectMotion : public host::Component {
 public:
  enum class CurrentStates { Start = 0, End = 1 };
  enum class States { Start = 0, End = 1, None = 2 };
  enum class RunMode { EachFrame = 0, EachPhysicsStep = 1 };

  // A position or scale channel with an end at this value is left alone.
  static inline const host::Vector3 InvalidVector3{0.0f, 0.0f, 99999.0f};
  // A rotation channel with an end at the zero quaternion is left alone.
  static inline const host::Vector4 InvalidVector4{0.0f, 0.0f, 0.0f, 0.0f};
  static inline const host::Quaternion InvalidQuaternion{0.0f, 0.0f, 0.0f, 0.0f};

  host::Ref<host::GameObject> TargetObject;
  host::Vector3 position_Start = InvalidVector3;
  host::Vector3 position_End = InvalidVector3;
  host::Quaternion rotation_Start = InvalidQuaternion;
  host::Quaternion rotation_End = InvalidQuaternion;
  host::Vector3 scale_Start = InvalidVector3;
  host::Vector3 scale_End = InvalidVector3;
  RunMode _RunMode = RunMode::EachPhysicsStep;
  CurrentStates CurrentState = CurrentStates::Start;
  CurrentStates onStartState = CurrentStates::Start;
  int GeneralOrderIndex = -1;
  // Positive moves away from CurrentState, negative back to it.
  float GeneralMotionSpeed = 1.0f;
  bool CustomPositionTween = false;
  bool CustomRotationTween = false;
  bool CustomScaleTween = false;
  bool CustomChildTween = false;
  float GeneralMotionTime = 1.0f;
  float StartAtParentTime = 0.0f;
  bool HasSubMotions = false;
  host::AnimationCurve GeneralMotionCurve = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  host::AnimationCurve MotionCurvePosition = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  host::AnimationCurve MotionCurveRotation = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  host::AnimationCurve MotionCurveScale = host::AnimationCurve::EaseInOut(0, 0, 1, 1);
  host::AnimationCurve MotionCurveChild = host::AnimationCurve::EaseInOut(0, 0, 1, 1);

  host::GameObject& Target() const;
  float StateRatio() const { return mStateRatio; }
  void SetStateRatio(float value);
  bool IsPlaying() const { return mIsPlaying; }
  void SetIsPlaying(bool value);
  bool IsMotion() const { return mStateRatio > 0.0f; }
  bool IsAtStart() const { return CurrentState == CurrentStates::Start && mStateRatio == 0.0f; }
  void SetIsAtStart(bool value) {
    if (value) SetToStart();
  }
  bool IsAtEnd() const { return CurrentState == CurrentStates::End && mStateRatio == 0.0f; }
  void SetIsAtEnd(bool value) {
    if (value) SetToEnd();
  }
  bool IsGoingToStart() const;
  void SetIsGoingToStart(bool value) { value ? StartProgress(States::Start) : StopProgress(); }
  bool IsGoingToEnd() const;
  void SetIsGoingToEnd(bool value) { value ? StartProgress(States::End) : StopProgress(); }

  void SetToStart();
  void SetToEnd();
  void StartProgress(States toState);
  void StopProgress() { mIsPlaying = false; }
  std::vector<ObjectMotion*> SubMotions() const;
  void ParentMotion(const ObjectMotion& parent);
  // Applies the state to the target and drives the sub-motions.
  void SetMotionState();
  void Motion();
  void UpdateMotion(float stepTime);

  host::Vector3 Vector3Motion(const host::Vector3& current, const host::Vector3& start, const host::Vector3& end,
                              float ratio, const host::AnimationCurve& curve) const;
  host::Quaternion QuaternionMotion(const host::Quaternion& current, const host::Quaternion& start,
                                    const host::Quaternion& end, float ratio,
                                    const host::AnimationCurve& curve) const;
  static host::Vector4 ToVector4(const host::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  float mStateRatio = 0.0f;
  bool mIsPlaying = false;
};

}  // namespace Zelvo::Visuals
