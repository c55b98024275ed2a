#pragma once

#include <cstdint>
#include <memory>

#include "host/core/ref.h"
#include "host/math/vector2.h"
#include "host/math/vector3.h"

namespace Zelvo::Common {

class TweenTarget;

// A cubic curve from p0 to p1. The handles are offsets from their own end
// point, so moving an end drags its handle along.
class BezierLine {
 public:
  BezierLine() = default;
  BezierLine(const host::Vector3& p0_, const host::Vector3& h0_, const host::Vector3& h1_,
             const host::Vector3& p1_)
      : p0(p0_), p1(p1_), h0(h0_), h1(h1_) {}

  host::Vector3 p0;
  host::Vector3 p1;
  host::Vector3 h0;
  host::Vector3 h1;

  const host::Vector3& P0() const { return p0; }
  void SetP0(const host::Vector3& value) { p0 = value; }
  const host::Vector3& P1() const { return p1; }
  void SetP1(const host::Vector3& value) { p1 = value; }
  const host::Vector3& H0() const { return h0; }
  void SetH0(const host::Vector3& value) { h0 = value; }
  const host::Vector3& H1() const { return h1; }
  void SetH1(const host::Vector3& value) { h1 = value; }

  // t is not clamped: values outside [0, 1] extrapolate the curve.
  host::Vector3 GetPointAtTime(float t) const;
};

// Moves a value of up to three components toward a target, one owner-driven
// step per frame. It only computes; the owner applies Position3 (or one of
// its shorter views) to whatever it animates.
//
// The smooth laws keep a velocity and accelerate, cruise and brake;
// SmoothReciproc does so in 1/x space (ReciprocRatio / v per component), so a
// zoom-like value changes evenly in its reciprocal. The timed laws (BezierLine,
// SmoothLerp) run along an eased time and count MoveTimer by the host's frame
// time, not by the argument of Move.
class Tween {
 public:
  enum class Types : std::int32_t {
    Nope = 0,
    SmoothNormal = 1,
    SmoothReciproc = 2,
    BezierLine = 3,
    SmoothLerp = 4,
  };

  // What the owner drives with the value; the tween itself never reads it.
  enum class TargetParts : std::int32_t {
    OnChange = 0,
    Position = 1,
    LocalPosition = 2,
    Rotation = 3,
    LocalRotation = 4,
    LocalScale = 5,
    SpriteTransparency = 6,
    SpriteColor = 7,
    OrthoCameraCenter = 8,
    OrthoCameraHeight = 9,
  };

  Tween() = default;
  explicit Tween(TargetParts targetPart);
  Tween(const Tween& other);
  Tween& operator=(const Tween& other);
  Tween(Tween&&) noexcept = default;
  Tween& operator=(Tween&&) noexcept = default;
  ~Tween();

  // The number of components a target part uses; 0 for an unknown part.
  static int GetFilterOfTargetPart(TargetParts targetPart);

  Types Type = Types::Nope;
  host::Ref<TweenTarget> Target;
  TargetParts TargetPart = TargetParts::Position;
  host::Vector3 Position3;
  host::Vector3 Speed3;  // in corrected space
  float MoveTime = -1.0f;
  float MoveUpValue = -1.0f;
  float MoveDownValue = -1.0f;
  float AccUp = -1.0f;
  float AccDown = -1.0f;
  float AccPP = -1.0f;
  float MoveTimer = 0.0f;
  float SpeedMax = -1.0f;
  host::Vector3 Target3;
  static inline float MoveTimeDefault = 1.0f;
  float NearDistance = 0.001f;
  int Filter = 3;
  float ReciprocRatio = 100.0f;
  host::Vector3 Param1;
  host::Vector3 Param2;
  std::unique_ptr<Common::BezierLine> bezierLine;

  // ---- component views ----
  float Position1() const { return Position3.x; }
  void SetPosition1(float value) { Position3 = {value, 0.0f, 0.0f}; }
  host::Vector2 Position2() const { return Position3.XY(); }
  void SetPosition2(const host::Vector2& value) { Position3 = {value.x, value.y, 0.0f}; }
  float Speed1() const { return Speed3.x; }
  void SetSpeed1(float value) { Speed3 = {value, 0.0f, 0.0f}; }
  host::Vector2 Speed2() const { return Speed3.XY(); }
  void SetSpeed2(const host::Vector2& value) { Speed3 = {value.x, value.y, 0.0f}; }
  float Target1() const { return Target3.x; }
  void SetTarget1(float value) { Target3 = {value, 0.0f, 0.0f}; }
  host::Vector2 Target2() const { return Target3.XY(); }
  void SetTarget2(const host::Vector2& value) { Target3 = {value.x, value.y, 0.0f}; }

  // The working curve of the Bezier law, or nullptr.
  Common::BezierLine* BezierLine() const { return bezierLine.get(); }

  // The curve's ends: zero without a curve; setting without a curve does nothing.
  host::Vector3 BezierStart3() const;
  void SetBezierStart3(const host::Vector3& value);
  host::Vector2 BezierStart2() const { return BezierStart3().XY(); }
  void SetBezierStart2(const host::Vector2& value) { SetBezierStart3({value.x, value.y, 0.0f}); }
  float BezierStart1() const { return BezierStart3().x; }
  void SetBezierStart1(float value) { SetBezierStart3({value, 0.0f, 0.0f}); }
  host::Vector3 BezierEnd3() const;
  void SetBezierEnd3(const host::Vector3& value);
  host::Vector2 BezierEnd2() const { return BezierEnd3().XY(); }
  void SetBezierEnd2(const host::Vector2& value) { SetBezierEnd3({value.x, value.y, 0.0f}); }
  float BezierEnd1() const { return BezierEnd3().x; }
  void SetBezierEnd1(float value) { SetBezierEnd3({value, 0.0f, 0.0f}); }

  // The handles: the curve's when there is one, else the stored parameters
  // that the next MoveBegin puts on the curve. Setting writes both.
  host::Vector3 BezierHandleToStart3() const;
  void SetBezierHandleToStart3(const host::Vector3& value);
  host::Vector2 BezierHandleToStart2() const { return BezierHandleToStart3().XY(); }
  void SetBezierHandleToStart2(const host::Vector2& value) { SetBezierHandleToStart3({value.x, value.y, 0.0f}); }
  float BezierHandleToStart1() const { return BezierHandleToStart3().x; }
  void SetBezierHandleToStart1(float value) { SetBezierHandleToStart3({value, 0.0f, 0.0f}); }
  host::Vector3 BezierHandleToEnd3() const;
  void SetBezierHandleToEnd3(const host::Vector3& value);
  host::Vector2 BezierHandleToEnd2() const { return BezierHandleToEnd3().XY(); }
  void SetBezierHandleToEnd2(const host::Vector2& value) { SetBezierHandleToEnd3({value.x, value.y, 0.0f}); }
  float BezierHandleToEnd1() const { return BezierHandleToEnd3().x; }
  void SetBezierHandleToEnd1(float value) { SetBezierHandleToEnd3({value, 0.0f, 0.0f}); }
  const host::Vector3& BezierHandleToStartProp3() const { return Param1; }
  void SetBezierHandleToStartProp3(const host::Vector3& value) { Param1 = value; }
  const host::Vector3& BezierHandleToEndProp3() const { return Param2; }
  void SetBezierHandleToEndProp3(const host::Vector3& value) { Param2 = value; }
  const host::Vector3& LerpStart3() const { return Param1; }
  void SetLerpStart3(const host::Vector3& value) { Param1 = value; }

  // Value and target differ in one of the components in use (exact comparison).
  bool IsMoving() const;
  bool GetMoving() const { return IsMoving(); }

  // ---- operations ----
  // Snap to a value at rest; the overload sets Filter to its component count.
  void Set(float value);
  void Set(const host::Vector2& value);
  void Set(const host::Vector3& value);
  // Take over the other's value, speed and path (not its target).
  void Set(const Tween& other);
  // Copy the motion settings only (law, times, accelerations, limits, curve).
  void SetPath(const Tween& other);

  void MoveBegin() { MoveBegin(Target3); }
  void MoveBegin(float target) { MoveBegin(host::Vector3(target, Position3.y, Position3.z)); }
  void MoveBegin(const host::Vector2& target) { MoveBegin(host::Vector3(target.x, target.y, Position3.z)); }
  void MoveBegin(host::Vector3 target);

  // One step toward the stored target.
  host::Vector3 Move(float deltaTime) { return Move(Target3, deltaTime); }
  float Move(float target, float deltaTime) {
    return Move(host::Vector3(target, Position3.y, Position3.z), deltaTime).x;
  }
  host::Vector2 Move(const host::Vector2& target, float deltaTime) {
    return Move(host::Vector3(target.x, target.y, Position3.z), deltaTime).XY();
  }
  host::Vector3 Move(host::Vector3 target, float deltaTime);

  // Arrive at once.
  void MoveEnd(const host::Vector3& target);

  // The space the smooth laws move in: 1/x per component for SmoothReciproc
  // (0 stays 0), the identity otherwise. Its own inverse.
  host::Vector3 GetCorrected(const host::Vector3& value) const;
  float GetCorrected(float value) const;

 private:
  void CleanUpByFilter(host::Vector3& target);
  // Eased ratio of MoveTimer over the move time, 0..1.
  float GetEasedTime() const;
  void StepSmooth(const host::Vector3& target, float deltaTime);
};

// Inspector hint for tween fields; only the scene editor reads it.
class TweenAttribute {
 public:
  explicit TweenAttribute(bool isPathOnly = false) : IsPathOnly(isPathOnly) {}
  bool IsPathOnly;
};

}  // namespace Zelvo::Common
