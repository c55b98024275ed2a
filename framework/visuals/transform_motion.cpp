/*
 * Moves a sprite through a list of phases, each of which names a pose made from one or two
 * keyframes. The state is mMotionPos: its whole part is the current phase, its fraction the way to
 * the next one, and a negative value is the time left of the start delay. Update and the setters
 * change this position, and ProcessMotion turns it into a pose and writes it to the target. Load
 * comes before playing, since it sets the delay, repairs the phases and takes in the target's own
 * transform.
 */
#include "framework/visuals/transform_motion.h"

#include <algorithm>
#include <cmath>

#include "framework/visuals/any_sprite.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/math/quaternion.h"
#include "host/text/number_format.h"

namespace Zelvo::Visuals {

namespace {
std::string VectorText(const host::Vector3& v) {
  return "(" + host::text::ToString(v.x) + ", " + host::text::ToString(v.y) + ", " + host::text::ToString(v.z) + ")";
}
host::Vector3 PerAxis(const host::Vector3& a, const host::Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// The ratio is not clamped: from 2 to 4 at 1.5 gives 5.
host::Vector3 Lerp(const host::Vector3& a, const host::Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

std::string TransformMotionKeyframe::ToString() const {
  return "<key:" + VectorText(Offset) + ", scale:" + VectorText(Scale) + ", rot:" + VectorText(Rotation) +
         ", t:" + host::text::ToString(Transparency) + "> ";
}

std::string TransformMotionPhase::ToString() const {
  return "<phase:" + host::text::ToString(Time) + ", r:" + host::text::ToString(Ratio) +
         ", k0:" + host::text::ToString(Key0) + ", k1:" + host::text::ToString(Key1) + "> ";
}

// The copy drives the same target and, if the source is running, runs too. The scratch keyframes
// key0, key1 and keyC are left out, because ProcessMotion fills them before it reads them.
TransformMotion::TransformMotion(const TransformMotion& other)
    : Keyframes(other.Keyframes),
      Phases(other.Phases),
      TargetSprite(other.TargetSprite),
      IsTargetModifier(other.IsTargetModifier),
      IsLocal(other.IsLocal),
      MotionSpeed(other.MotionSpeed),
      AdditionalOffset(other.AdditionalOffset),
      Modifier(other.Modifier),
      IsLooping(other.IsLooping),
      mIsMotion(other.mIsMotion),
      mMotionPos(other.mMotionPos),
      mTimeOffset(other.mTimeOffset) {
  ProcessMotion();
}

// A null sprite keeps the target set earlier. The motion is stopped and put at the start of its
// delay.
void TransformMotion::Load(AnySprite* sprite) {
  if (sprite) TargetSprite = host::Ref<AnySprite>(sprite);
  if (AnySprite* target = TargetSprite.get()) target->LoadComponent();
  mIsMotion = false;
  // The first phase has no predecessor, so its Time serves as the start delay. For later phases
  // Time is the duration of the way from the phase before.
  mTimeOffset = !Phases.empty() && Phases[0].Time > 0.0f ? Phases[0].Time : 0.0f;
  mMotionPos = -mTimeOffset;
  const int keys = static_cast<int>(Keyframes.size());
  std::vector<TransformMotionPhase> kept;
  bool fixed = false;
  for (TransformMotionPhase phase : Phases) {
    if (phase.Time < 0.0f) {
      phase.Time = 0.0f;
      fixed = true;
    }
    // A phase without a valid first keyframe has no pose and is dropped. A bad second keyframe
    // only costs the blend: with 3 keyframes, a Key1 of 3 is replaced by Key0.
    if (phase.Key0 < 0 || phase.Key0 >= keys) {
      fixed = true;
      continue;
    }
    if (phase.Key1 < 0 || phase.Key1 >= keys) {
      phase.Key1 = phase.Key0;
      fixed = true;
    }
    kept.push_back(phase);
  }
  if (fixed) Phases = std::move(kept);
  // Takes the target's present transform into the modifiers, so the motion plays relative to where
  // the sprite stands. Values set earlier are added to or multiplied, not replaced.
  if (AnySprite* target = TargetSprite.get(); target && IsTargetModifier) {
    const host::Transform& t = target->transform();
    AdditionalOffset += IsLocal ? t.localPosition() : t.position();
    Modifier.Rotation += IsLocal ? t.localEulerAngles() : t.eulerAngles();
    Modifier.Scale = PerAxis(Modifier.Scale, IsLocal ? t.localScale() : t.lossyScale());
  }
  ProcessMotion();
}

// Returns a pointer to k0, to k1 or to the scratch keyframe, never a new object, so the result is
// valid only as long as these are. Ratios of exactly 0 and 1 return the keyframe itself without
// copying.
const TransformMotionKeyframe* TransformMotion::InterpolateKeyframes(TransformMotionKeyframe* empty,
                                                                     const TransformMotionKeyframe* k0,
                                                                     const TransformMotionKeyframe* k1, float ratio) {
  if (!k1 || ratio == 0.0f) return k0;
  if (!k0 || ratio == 1.0f) return k1;
  if (!empty) return k0;
  empty->Offset = Lerp(k0->Offset, k1->Offset, ratio);
  empty->Scale = Lerp(k0->Scale, k1->Scale, ratio);
  // Angles take the shorter way round: halfway from 350 to 10 degrees is 0, where a plain blend
  // would give 180.
  empty->Rotation = host::Vector3(host::Mathf::LerpAngle(k0->Rotation.x, k1->Rotation.x, ratio),
                                  host::Mathf::LerpAngle(k0->Rotation.y, k1->Rotation.y, ratio),
                                  host::Mathf::LerpAngle(k0->Rotation.z, k1->Rotation.z, ratio));
  empty->Transparency =
      std::clamp(k0->Transparency + (k1->Transparency - k0->Transparency) * ratio, 0.0f, 1.0f);
  return empty;
}

// Ratio is a fixed mix of the phase's two keyframes and has nothing to do with time. The indexes
// are checked again, as ProcessMotion can also run without Load.
const TransformMotionKeyframe* TransformMotion::InterpolateKeyframeFromPhase(TransformMotionKeyframe* empty,
                                                                             const TransformMotionPhase* phase) const {
  if (!phase) return nullptr;
  const int keys = static_cast<int>(Keyframes.size());
  if (phase->Key0 < 0 || phase->Key0 >= keys) return nullptr;
  const TransformMotionKeyframe* k0 = &Keyframes[static_cast<std::size_t>(phase->Key0)];
  if (phase->Key0 == phase->Key1 || phase->Key1 < 0 || phase->Key1 >= keys) return k0;
  return InterpolateKeyframes(empty, k0, &Keyframes[static_cast<std::size_t>(phase->Key1)], phase->Ratio);
}

// Position 1.25 means phase 1 and a quarter of the way to phase 2. At 0 or below, the first phase
// is shown.
void TransformMotion::ProcessMotion() {
  if (Keyframes.empty() || Phases.empty()) return;
  const int count = static_cast<int>(Phases.size());
  int b = 0;
  float f = 0.0f;
  if (mMotionPos > 0.0f) {
    b = std::clamp(static_cast<int>(mMotionPos), 0, count - 1);
    f = std::clamp(mMotionPos - static_cast<float>(b), 0.0f, 1.0f);
  }
  const TransformMotionPhase& phase = Phases[static_cast<std::size_t>(b)];
  const TransformMotionKeyframe* pose = InterpolateKeyframeFromPhase(&key0, &phase);
  // The phase being left decides how the way to the next is covered. Discrete holds its pose until
  // the next phase is reached.
  if (b + 1 < count && f > 0.0f && phase.Interpolation != TransformMotionPhase::Interpolations::Discrete) {
    // Eases in and out: 0.25 becomes about 0.146, while 0.5 stays 0.5.
    if (phase.Interpolation == TransformMotionPhase::Interpolations::Smooth)
      f = (1.0f - std::cos(f * 3.1415927f)) / 2.0f;
    const TransformMotionKeyframe* next = InterpolateKeyframeFromPhase(&key1, &Phases[static_cast<std::size_t>(b + 1)]);
    // Both inputs may live in key0 and key1, so the blend goes to a third scratch keyframe.
    pose = InterpolateKeyframes(&keyC, pose, next, f);
  }
  if (!pose) return;
  AnySprite* target = TargetSprite.get();
  if (!target) return;
  // AdditionalOffset is added last and so isn't scaled: offset 2, modifier 3 and addition 1 give
  // 7.
  const host::Vector3 position = PerAxis(pose->Offset, Modifier.Offset) + AdditionalOffset;
  const host::Quaternion rotation = host::Quaternion::Euler(pose->Rotation) * host::Quaternion::Euler(Modifier.Rotation);
  host::Transform& t = target->transform();
  if (IsLocal) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  } else {
    t.SetPosition(position);
    t.SetRotation(rotation);
  }
  t.SetLocalScale(PerAxis(pose->Scale, Modifier.Scale));
  target->SetLocalTransparency(pose->Transparency * Modifier.Transparency);
}

void TransformMotion::Update() {
  const float dt = host::Time::DeltaTime();
  // Written as a negation so that a NaN is turned away too.
  if (!mIsMotion || !(dt > 0.0f)) return;
  // A motion that doesn't loop stays at its last phase, but counts as running until StopMotion.
  SetMotionTime(GetMotionTime() + dt * MotionSpeed);
}

// Turns a time into a position. With a delay of 1 and later phases of 2 and 4, time 4 uses up the
// delay and the first 2, then 1 of the 4, which gives 1 + 1 / 4 = 1.25.
void TransformMotion::SetMotionTime(float time) {
  if (Phases.empty()) {
    mMotionPos = 0.0f;
    ProcessMotion();
    return;
  }
  const float full = GetFullTime();
  if (IsLooping && full > 0.0f) {
    // The full time includes the delay, so each loop waits again.
    if (time >= full) time = std::fmod(time, full);
    if (time < 0.0f) time = full + time;
  }
  const float t = std::max(0.0f, time);
  float acc = mTimeOffset;
  const int count = static_cast<int>(Phases.size());
  if (acc > t) {
    mMotionPos = t - acc;
  } else {
    // Holds when the walk below uses up every span.
    mMotionPos = static_cast<float>(count - 1);
    for (int i = 1; i < count; ++i) {
      const float span = Phases[static_cast<std::size_t>(i)].Time;
      if (acc + span <= t) {
        acc += span;
        continue;
      }
      // Only a phase of some duration ends the walk here: no division by 0.
      mMotionPos = static_cast<float>(i - 1) + (t - acc) / span;
      break;
    }
  }
  ProcessMotion();
}

float TransformMotion::GetMotionTime() const {
  if (mMotionPos <= 0.0f) return mMotionPos + mTimeOffset;
  if (Phases.empty()) return 0.0f;
  float time = mTimeOffset;
  for (int i = 1; i < static_cast<int>(Phases.size()); ++i) {
    const float span = Phases[static_cast<std::size_t>(i)].Time;
    if (static_cast<float>(i) <= mMotionPos) {
      time += span;
      continue;
    }
    time += (mMotionPos - static_cast<float>(i - 1)) * span;
    break;
  }
  return time;
}

float TransformMotion::GetFullTime() const {
  float time = mTimeOffset;
  for (std::size_t i = 1; i < Phases.size(); ++i) time += Phases[i].Time;
  return time;
}

// Position 0 means the very start, before the delay. With 3 phases, 2.5 is kept and shows the last
// pose, while 3 is brought back to the last phase.
void TransformMotion::SetMotionPos(float pos) {
  if (pos == 0.0f) {
    mMotionPos = -mTimeOffset;
  } else {
    mMotionPos = pos;
    const int index = pos < 0.0f ? 0 : static_cast<int>(pos);
    if (index >= static_cast<int>(Phases.size())) {
      if (Phases.empty()) {
        mMotionPos = 0.0f;
      } else {
        SetMotionPos(LastIndex());
        return;
      }
    }
  }
  ProcessMotion();
}

void TransformMotion::SetMotionPos(int index) {
  if (index == 0)
    mMotionPos = -mTimeOffset;
  else if (index >= static_cast<int>(Phases.size()))
    mMotionPos = static_cast<float>(LastIndex());
  else
    mMotionPos = static_cast<float>(index);
  ProcessMotion();
}

// Has no effect once a running motion is past its delay. Before that, the wait starts afresh: at
// -1.5, a new offset of 3 gives -3. The pose needs no update, since positions up to 0 all show the
// first phase.
void TransformMotion::SetTimeOffset(float offset) {
  if (mIsMotion && mMotionPos > 0.0f) return;
  if (offset < 0.0f) offset = 0.0f;
  if (offset == mTimeOffset) return;
  if (mMotionPos <= 0.0f) mMotionPos = -offset;
  mTimeOffset = offset;
}

void TransformMotion::SetIsBegin(bool value) {
  if (value) {
    mMotionPos = -mTimeOffset;
    ProcessMotion();
  } else {
    SetMotionPos(LastIndex());
  }
}

// Goes on from the current position and doesn't rewind; StopMotion keeps that position, so the
// pair works as pause and resume.
void TransformMotion::StartMotion() {
  if (mIsMotion || Phases.empty() || Keyframes.empty()) return;
  mIsMotion = true;
  ProcessMotion();
}

void TransformMotion::StopMotion() {
  if (!mIsMotion) return;
  mIsMotion = false;
  ProcessMotion();
}

}  // namespace Zelvo::Visuals
