#pragma once

#include <vector>

#include "framework/menu/effect_assistant.h"
#include "framework/toolkit/min_max_range.h"
#include "host/core/game_object.h"
#include "host/core/ref.h"
#include "host/math/bounds.h"
#include "host/math/quaternion.h"
#include "host/math/vector3.h"

namespace Zelvo::Effects::Movers {

// Base of the effects that move or turn decoration; switched on by default.
class MoverAssistant : public EffectAssistant {};

// A mover that keeps to a box around its start position.
class BoundsMover : public MoverAssistant {
 public:
  static constexpr const char* NoRendererOnSourceError =
      "There is no renderer on motion source so can't get its size:";

  // Relative to the start position.
  host::Bounds MotionBounds{host::Vector3(0.0f, 0.0f, 0.0f), host::Vector3(1.0f, 1.0f, 1.0f)};
  // Its rendered size is taken off the box.
  host::Ref<host::GameObject> MotionSourceObject;
  host::Bounds mMotionBounds{host::Vector3(0.0f, 0.0f, 0.0f), host::Vector3(1.0f, 1.0f, 1.0f)};
  host::Vector3 originalPosition;
  host::Vector3 originalAngles;

  void LoadMotion();
  void BeginMotion();
  host::Bounds GetMotionBoundsByBorder(float borderRatio) const;

  void OnEffectIsStarted() override;
  void OnEffectIsChangedOnOff() override {}

 protected:
  void OnComponentIsLoading() override;

 private:
  host::Vector3 SourceSize() const;
};

// Wanders on a smooth zig-zag path inside its box, tilting as it goes.
class ZigZagMover : public BoundsMover {
 public:
  Common::MinMaxRange MotionSpeed{0.01f, 0.03f};
  Common::MinMaxRange MotionTurnStep{45.0f, 90.0f};
  Common::MinMaxRange MotionAngle{-5.0f, 5.0f};
  Common::MinMaxRange MotionAngleStep{5.0f, 25.0f};
  Common::MinMaxRange MotionChangeTime{3.0f, 6.0f};

  host::Vector3 currentOffset;
  float currentSpeed = 0.0f;
  float currentDirectionAngle = 0.0f;
  float currentAngle = 0.0f;
  float timer = 0.0f;
  float targetTime = 0.0f;
  float sourceSpeed = 0.0f;
  float sourceDirectionAngle = 0.0f;
  float sourceAngle = 0.0f;
  float targetSpeed = 0.0f;
  float targetDirectionAngle = 0.0f;
  float targetAngle = 0.0f;

  void StartMotion();
  void UpdateMotion();

  void OnEffectIsStarted() override;
  void OnEffectIsChangedOnOff() override {}
  void Update() override { UpdateMotion(); }

 private:
  void BeginLeg();
};

// A joint on a spring: follows the turns of the joint rotators above it with
// inertia and swings back to rest within its range.
class JointRotator : public MoverAssistant {
 public:
  host::Vector3 Axis{0.0f, 0.0f, 1.0f};
  // Degrees; a range of size 0 makes the joint rigid.
  Common::MinMaxRange MarginAngle{-15.0f, 15.0f};
  float FollowForce = 0.5f;
  float SubsidePercent = 1.0f;
  // The nearest joint rotator above; a root refers to itself.
  host::Ref<JointRotator> tpParent;
  // Every joint rotator of the object's subtree, its own included.
  std::vector<host::Ref<JointRotator>> tcChildren;
  host::Quaternion baseRotation = host::Quaternion::Identity();
  float mAdditionalAngle = 0.0f;
  float lastControlAngle = 0.0f;
  float mCurrentAngle = 0.0f;
  float currentSpeed = 0.0f;

  // None for a root.
  JointRotator* Parent() const;
  std::vector<JointRotator*> Children() const;
  float JointAngle() const { return mCurrentAngle + mAdditionalAngle; }
  void SetJointAngle(float value);
  float ControlAngle() const;
  float AdditionalAngle() const { return mAdditionalAngle; }
  void SetAdditionalAngle(float value);

  void RefreshHy();
  void RefreshRotation();
  void AwakeRotation();
  void LoadRotation() { RefreshHy(); }
  void UpdateRotation();
  void UpdateRotationByParent();
  void RefreshJointAngleOnlyHere();

  void Update() override { UpdateRotation(); }

 protected:
  void OnComponentIsAwaking() override;
  void OnComponentIsLoading() override;
  // At the start of each update of the joint.
  virtual void OnJointRotatorIsUpdating() {}

 private:
  void ApplyRotation();
  // Runs `step` on each live rotator of the subtree but the ones on this object.
  template <class Step>
  void ForEachChild(Step step);
  bool IsRoot() const { return tpParent.get() == this; }
  // The frame this joint last swung in: a joint under several walks of its
  // subtree still swings once a frame.
  int integratedFrame = -1;
};

}  // namespace Zelvo::Effects::Movers
