#pragma once

#include <string>
#include <vector>

#include "host/core/ref.h"
#include "host/math/vector3.h"

namespace Zelvo::Visuals {

class AnySprite;

// A pose: position, Euler angles in degrees, scale and transparency.
struct TransformMotionKeyframe {
  host::Vector3 Offset;
  host::Vector3 Rotation;
  host::Vector3 Scale{1.0f, 1.0f, 1.0f};
  float Transparency = 1.0f;

  TransformMotionKeyframe() = default;
  TransformMotionKeyframe(const host::Vector3& newOffset, const host::Vector3& newRotation,
                          const host::Vector3& newScale, float newTransparency)
      : Offset(newOffset), Rotation(newRotation), Scale(newScale), Transparency(newTransparency) {}
  std::string ToString() const;
};

// A point of the timeline: the pose mixed from two keyframes, reached Time
// seconds after the phase before (for the first phase: the start delay).
struct TransformMotionPhase {
  // The way from this phase to the next.
  enum class Interpolations { Discrete = 0, Linear = 1, Smooth = 2 };

  float Time = 0.0f;
  Interpolations Interpolation = Interpolations::Linear;
  // How much of Key1 is mixed into Key0.
  float Ratio = 1.0f;
  int Key0 = -1;
  int Key1 = -1;

  std::string ToString() const;
};

// Animates one framework sprite along a timeline of phases. Not a
// component: its owner calls Load once and Update once per frame.
class TransformMotion {
 public:
  std::string Name;
  std::vector<TransformMotionKeyframe> Keyframes;
  std::vector<TransformMotionPhase> Phases;
  host::Ref<AnySprite> TargetSprite;
  // At Load, the motion becomes relative to the target's placement.
  bool IsTargetModifier = false;
  // Write local (true) or world position and rotation.
  bool IsLocal = false;
  float MotionSpeed = 1.0f;
  host::Vector3 AdditionalOffset;
  // Per-axis factors on offset and scale, an extra rotation, a transparency factor.
  TransformMotionKeyframe Modifier{{1.0f, 1.0f, 1.0f}, {}, {1.0f, 1.0f, 1.0f}, 1.0f};
  bool IsLooping = false;

  TransformMotion() = default;
  // Takes the other's timeline, target, settings and position, and shows its pose.
  TransformMotion(const TransformMotion& other);
  TransformMotion& operator=(const TransformMotion&) = delete;

  void Load(AnySprite* sprite);
  // The per-frame step.
  void Update();
  void StartMotion();
  void StopMotion();

  bool IsMotion() const { return mIsMotion; }
  void SetIsMotion(bool value) { value ? StartMotion() : StopMotion(); }
  float MotionPos() const { return mMotionPos > 0.0f ? mMotionPos : 0.0f; }
  void SetMotionPos(float pos);
  int MotionIndex() const { return mMotionPos < 0.0f ? 0 : static_cast<int>(mMotionPos); }
  void SetMotionPos(int index);
  float TimeOffset() const { return mTimeOffset; }
  void SetTimeOffset(float offset);
  bool IsBegin() const { return mMotionPos < 1.0f; }
  void SetIsBegin(bool value);
  bool IsEnd() const { return MotionIndex() >= static_cast<int>(Phases.size()) - 1; }
  void SetIsEnd(bool value) { SetIsBegin(!value); }

  void SetMotionTime(float time);
  float GetMotionTime() const;
  float GetFullTime() const;

  // k0 or k1 where the mix leaves one of them; otherwise written into empty.
  static const TransformMotionKeyframe* InterpolateKeyframes(TransformMotionKeyframe* empty,
                                                              const TransformMotionKeyframe* k0,
                                                              const TransformMotionKeyframe* k1, float ratio);
  const TransformMotionKeyframe* InterpolateKeyframeFromPhase(TransformMotionKeyframe* empty,
                                                              const TransformMotionPhase* phase) const;
  // Shows the pose of the current position.
  void ProcessMotion();

  // The raw position: negative while the start delay runs.
  float RawMotionPos() const { return mMotionPos; }

 private:
  int LastIndex() const { return Phases.empty() ? 0 : static_cast<int>(Phases.size()) - 1; }

  bool mIsMotion = false;
  float mMotionPos = 0.0f;
  float mTimeOffset = 0.0f;
  TransformMotionKeyframe key0, key1, keyC;
};

}  // namespace Zelvo::Visuals
