/*
 * Moves and turns decoration each frame. ZigZagMover wanders by legs: LoadMotion must have fitted
 * the box and BeginMotion stored the start position before its updates add an offset to that
 * position. JointRotator splits a joint's angle into an imposed part and a swing part that springs
 * back to zero. Its roots walk their subtrees every frame, and a joint reads its parent's angle to
 * learn how far to lag behind, so a joint is worked out before the walk goes on below it.
 */
#include "framework/menu/movers.h"

#include <algorithm>
#include <cmath>

#include "core/errors.h"
#include "framework/menu/effect_random.h"
#include "host/core/random.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/render/renderer.h"

namespace Zelvo::Effects::Movers {

namespace {

// A range with Max below Min acts as the single value Min, since std::clamp needs ordered bounds.
float Clamp(float value, const Common::MinMaxRange& range) {
  return std::clamp(value, range.Min(), std::max(range.Min(), range.Max()));
}

}  // namespace

// ---- BoundsMover ----

void BoundsMover::OnComponentIsLoading() {
  // The box first: an effect without an effect item starts within the
  // effect's loading, and its motion needs the box by then.
  LoadMotion();
  MoverAssistant::OnComponentIsLoading();
}

host::Vector3 BoundsMover::SourceSize() const {
  host::GameObject* source = MotionSourceObject.get();
  if (!source) return host::Vector3::Zero();
  auto* renderer = source->GetComponent<host::Renderer>();
  if (!renderer) throw Kestav::GameCore::InvalidOperationError(NoRendererOnSourceError + ToString());
  return renderer->bounds().Size();
}

// Starts from MotionBounds on each call, so repeated loading doesn't shrink the box further. A box
// 2 wide with a source 0.5 wide leaves 1.5; a source wider than the box leaves 0.01.
void BoundsMover::LoadMotion() {
  mMotionBounds = MotionBounds;
  if (!MotionSourceObject) return;
  const host::Vector3 size = MotionBounds.Size() - SourceSize();
  mMotionBounds.SetSize(host::Vector3(std::max(size.x, 0.01f), std::max(size.y, 0.01f), std::max(size.z, 0.01f)));
}

void BoundsMover::BeginMotion() {
  originalPosition = transform().position();
  originalAngles = transform().localEulerAngles();
}

void BoundsMover::OnEffectIsStarted() {
  MoverAssistant::OnEffectIsStarted();
  BeginMotion();
}

host::Bounds BoundsMover::GetMotionBoundsByBorder(float borderRatio) const {
  if (borderRatio <= 0.0f) return mMotionBounds;
  host::Bounds box = mMotionBounds;
  if (MotionSourceObject) box.SetSize(box.Size() + SourceSize() * borderRatio);
  box.center = box.center + originalPosition;
  return box;
}

// ---- ZigZagMover ----

void ZigZagMover::OnEffectIsStarted() {
  // The base stores the start position that UpdateMotion adds the offset to.
  BoundsMover::OnEffectIsStarted();
  StartMotion();
}

void ZigZagMover::StartMotion() {
  EffectRandomScope random;
  const host::Vector3 c = mMotionBounds.center;
  const host::Vector3 e = mMotionBounds.extents;
  currentOffset.x = c.x + host::Random::Range(-e.x, e.x);
  currentOffset.y = c.y + host::Random::Range(-e.y, e.y);
  currentOffset.z = c.z + host::Random::Range(-e.z, e.z);
  currentSpeed = MotionSpeed.Value();
  currentDirectionAngle = host::Random::Range(0.0f, 360.0f);
  currentAngle = MotionAngle.Value();
  timer = 0.0f;
  // Equal to the timer, so the first update begins a leg and fills the source and target values
  // before they are blended.
  targetTime = 0.0f;
}

void ZigZagMover::BeginLeg() {
  EffectRandomScope random;
  timer = 0.0f;
  targetTime = MotionChangeTime.Value();
  // Each leg starts from the values reached so far, so speed, heading and tilt don't jump between
  // legs.
  sourceSpeed = currentSpeed;
  sourceDirectionAngle = currentDirectionAngle;
  sourceAngle = currentAngle;
  targetSpeed = MotionSpeed.Value();
  // Of the two turns, the one heading more towards the box's centre.
  const float turn = MotionTurnStep.Value();
  const float toCentreX = mMotionBounds.center.x - currentOffset.x;
  const float toCentreY = mMotionBounds.center.y - currentOffset.y;
  // Dot product of the heading with the way to the centre; larger means more directly inward.
  // Right of the centre with heading 60 and turn 45, 105 beats 15.
  auto towards = [&](float heading) {
    const float radians = heading * host::Mathf::Deg2Rad;
    return std::cos(radians) * toCentreX + std::sin(radians) * toCentreY;
  };
  const float plus = sourceDirectionAngle + turn;
  const float minus = sourceDirectionAngle - turn;
  targetDirectionAngle = towards(plus) > towards(minus) ? plus : minus;
  const float step = MotionAngleStep.Value();
  // The tilt swings to and fro across the middle of its range. With -5 to 5, a tilt of -3 and a
  // step of 6 lead to 3, and the next step of 6 back to -3; a step of 12 from -3 stops at 5.
  if (sourceAngle < MotionAngle.Center()) {
    targetAngle = std::min(targetAngle + step, MotionAngle.Max());
  } else {
    targetAngle = std::max(targetAngle - step, MotionAngle.Min());
  }
}

void ZigZagMover::UpdateMotion() {
  if (!IsOn()) return;
  const float dt = host::Time::DeltaTime();
  if (timer >= targetTime) {
    BeginLeg();
  } else {
    // Capped so that one frame lands exactly on targetTime, and the leg's targets are fully
    // reached before the next leg starts from them.
    timer = std::min(timer + dt, targetTime);
  }

  const float radians = currentDirectionAngle * host::Mathf::Deg2Rad;
  host::Vector3 step(currentSpeed * dt * std::cos(radians), currentSpeed * dt * std::sin(radians), 0.0f);
  // Outward motion slows from half the extent to a stop at the edge and
  // turns back beyond it.
  for (int axis = 0; axis < 2; ++axis) {
    const float e = mMotionBounds.extents[axis];
    // Avoids dividing by a half of zero below.
    if (e <= 0.0f) continue;
    const float d = currentOffset[axis] - mMotionBounds.center[axis];
    // Motion towards the centre is never slowed.
    if (step[axis] * d < 0.0f) continue;
    const float half = e * 0.5f;
    // With an extent of 1, a distance of 0.75 gives k = 0.5 and half the step, 1 gives no step,
    // and 1.2 gives -0.4 of it, which leads back in.
    const float k = (std::abs(d) - half) / half;
    if (k >= 0.0f) step[axis] *= 1.0f - k;
  }
  currentOffset = currentOffset + step;

  // A leg of no length is over at once.
  float g = targetTime > 0.0f ? host::Mathf::Clamp01(timer / targetTime) : 1.0f;
  // Smoothstep: the blend starts and ends gently, 0.25 becoming about 0.16.
  g = g * g * (3.0f - 2.0f * g);
  currentSpeed = sourceSpeed + (targetSpeed - sourceSpeed) * g;
  currentDirectionAngle = host::Mathf::LerpAngle(sourceDirectionAngle, targetDirectionAngle, g);
  currentAngle = host::Mathf::LerpAngle(sourceAngle, targetAngle, g);

  transform().SetPosition(originalPosition + currentOffset);
  transform().SetLocalEulerAngles(host::Vector3(0.0f, 0.0f, currentAngle));
}

// ---- JointRotator ----

void JointRotator::OnComponentIsAwaking() {
  MoverAssistant::OnComponentIsAwaking();
  AwakeRotation();
}

void JointRotator::OnComponentIsLoading() {
  MoverAssistant::OnComponentIsLoading();
  RefreshHy();
}

void JointRotator::AwakeRotation() {
  baseRotation = transform().localRotation();
  lastControlAngle = ControlAngle();
}

void JointRotator::RefreshHy() {
  tpParent = nullptr;
  // The search starts above the parent object: a rotator on the direct
  // parent is not this joint's parent.
  if (host::Transform* parent = transform().parent()) {
    tpParent = LoadAnyParent<JointRotator>(&parent->gameObject());
  }
  // The self-reference marks a root. A joint with an empty reference is not one, so UpdateRotation
  // starts no walk from it.
  if (!tpParent) tpParent = this;
  tcChildren.clear();
  for (JointRotator* child : gameObject().GetComponentsInChildren<JointRotator>(false)) tcChildren.emplace_back(child);
}

JointRotator* JointRotator::Parent() const {
  JointRotator* parent = tpParent.get();
  return parent == this ? nullptr : parent;
}

std::vector<JointRotator*> JointRotator::Children() const {
  std::vector<JointRotator*> children;
  for (const auto& child : tcChildren) {
    if (JointRotator* alive = child.get()) children.push_back(alive);
  }
  return children;
}

// Every frame walks the subtrees: no list is built for the walk. The index
// loop stays valid whatever a child's step does to the list.
template <class Step>
void JointRotator::ForEachChild(Step step) {
  for (std::size_t i = 0; i < tcChildren.size(); ++i) {
    JointRotator* child = tcChildren[i].get();
    // The list holds this joint too; without the check RefreshRotation would call itself without
    // end.
    if (child != nullptr && &child->gameObject() != &gameObject()) step(*child);
  }
}

// Takes the whole angle and stores just the swing part. With a range of -15 to 15 and 5 imposed,
// 20 is clamped to 15 and stored as 10.
void JointRotator::SetJointAngle(float value) { mCurrentAngle = Clamp(value, MarginAngle) - mAdditionalAngle; }

float JointRotator::ControlAngle() const {
  const JointRotator* parent = Parent();
  return mAdditionalAngle + (parent ? parent->JointAngle() : 0.0f);
}

void JointRotator::SetAdditionalAngle(float value) {
  mAdditionalAngle = Clamp(value, MarginAngle);
  RefreshRotation();
}

// Takes the control angle's change out of the swing: imposing 10 on a resting joint makes the
// swing -10, so it stays put at first and then springs over. Remembering the control angle makes a
// repeated call harmless.
void JointRotator::RefreshJointAngleOnlyHere() {
  const float control = ControlAngle();
  if (MarginAngle.Size() <= 0.0f) {
    mCurrentAngle = 0.0f;
  } else {
    // Lags behind the motion of the parent and of the imposed angle.
    mCurrentAngle -= control - lastControlAngle;
  }
  lastControlAngle = control;
}

void JointRotator::ApplyRotation() {
  // Built on the fixed base rotation, so angles don't add up over frames.
  transform().SetLocalRotation(baseRotation * host::Quaternion::AngleAxis(JointAngle(), Axis));
}

void JointRotator::RefreshRotation() {
  RefreshJointAngleOnlyHere();
  ApplyRotation();
  ForEachChild([](JointRotator& child) { child.RefreshRotation(); });
}

void JointRotator::UpdateRotation() {
  if (IsRoot()) UpdateRotationByParent();
}

void JointRotator::UpdateRotationByParent() {
  // Every rotator above walks its whole subtree, and a rotator right under
  // another one is a root as well: the joint swings in the first walk of
  // the frame that reaches it.
  const int frame = host::Time::FrameCount();
  if (integratedFrame == frame) return;
  integratedFrame = frame;

  OnJointRotatorIsUpdating();
  RefreshJointAngleOnlyHere();
  const float size = MarginAngle.Size();
  if (size > 0.0f) {
    const float dt = host::Time::DeltaTime();
    // Pulls the swing towards zero, which is the imposed angle and not the middle of the range.
    currentSpeed -= mCurrentAngle * FollowForce * dt;
    if (mCurrentAngle * currentSpeed < 0.0f) {
      // Damps only the way back to rest. Where SubsidePercent * dt exceeds 1 the speed would
      // change sign, so it is set to zero.
      currentSpeed -= currentSpeed * SubsidePercent * dt;
      if (mCurrentAngle * currentSpeed >= 0.0f) currentSpeed = 0.0f;
    }
    // Slows down within the last quarter of the range.
    const float quarter = size / 4.0f;
    if (currentSpeed < 0.0f) {
      const float room = JointAngle() - MarginAngle.Min();
      // For -15 to 15 the quarter is 7.5; at -12 the room is 3, so the speed falls to 0.4 of
      // itself in this frame.
      if (quarter > room) currentSpeed *= std::max(room, 0.0f) / quarter;
    } else if (currentSpeed > 0.0f) {
      const float room = MarginAngle.Max() - JointAngle();
      if (quarter > room) currentSpeed *= std::max(room, 0.0f) / quarter;
    }
    mCurrentAngle += currentSpeed * dt;
    // Also catches a joint that the lag above has pushed out of its range.
    if (JointAngle() < MarginAngle.Min()) {
      SetJointAngle(MarginAngle.Min());
    } else if (JointAngle() > MarginAngle.Max()) {
      SetJointAngle(MarginAngle.Max());
    }
  }
  ApplyRotation();
  ForEachChild([](JointRotator& child) { child.UpdateRotationByParent(); });
}

}  // namespace Zelvo::Effects::Movers
