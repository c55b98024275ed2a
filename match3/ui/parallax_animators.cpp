/*
 * Turns a point's place on the screen into a fraction and uses it to pose an object, either by
 * sampling an animation clip or by blending between two sets of transform values and colours. Both
 * ways ask Fraction for the value and do nothing until a camera has been given. A separate
 * component ignores the screen and swings an object on sine waves of time, around centres it reads
 * at Start.
 */
#include "match3/ui/parallax_animators.h"

#include <any>
#include <utility>

#include "framework/common/globals.h"
#include "host/anim/animation.h"
#include "host/core/game_object.h"
#include "host/core/time.h"
#include "host/core/transform.h"
#include "host/math/mathf.h"
#include "host/render/camera.h"
#include "host/render/renderer.h"
#include "host/ui/graphic.h"

using host::Mathf::Sin;
using Zelvo::Common::Globals;

ParallaxBase::ParallaxBase() {
  ReceiveMessage("SetCamera", [this](const std::any& arg) {
    // any_cast matches the exact type only, so the reference and the plain pointer are tried one
    // after the other; other contents are ignored.
    if (const auto* ref = std::any_cast<host::Ref<host::Camera>>(&arg)) {
      SetCamera(*ref);
    } else if (const auto* camera = std::any_cast<host::Camera*>(&arg)) {
      SetCamera(host::Ref<host::Camera>(*camera));
    }
  });
}

bool ParallaxBase::Fraction(bool horizontal, float& f) const {
  host::Camera* camera = parallaxCamera.get();
  // On false f is left untouched, so callers must check the result before using it.
  if (camera == nullptr) return false;
  const host::Transform& point = pivot ? pivot->transform() : transform();
  const host::Vector3 screen = camera->WorldToScreenPoint(point.position());
  const float extent = static_cast<float>(horizontal ? Globals::ScreenWidth() : Globals::ScreenHeight());
  const float along = horizontal ? screen.x : screen.y;
  // With start 0.2 and end 0.8, the middle of the screen gives (0.5 - 0.2) / 0.6 = 0.5 and the
  // left edge gives -1/3. The value isn't clamped here, so the curve and the callers can get one
  // outside 0 to 1. start and end must differ.
  f = (along / extent - start) / (end - start);
  if (!linear) f = curve.Evaluate(f);
  return true;
}

void ParallaxClipAnimator::Start() {
  anim = GetComponent<host::Animation>();
  if (!anim) return;
  if (anim->clip()) clipName = anim->clip()->name();
  anim->Play(clipName);
  // Disabled right after Play, so the clip doesn't run by itself; Update enables it just long
  // enough to sample one pose.
  anim->SetEnabled(false);
}

void ParallaxClipAnimator::Update() {
  float f = 0.0f;
  if (!anim || !Fraction(horizontal_, f)) return;
  anim->SetEnabled(true);
  if (host::AnimationState* state = anim->GetState(clipName)) {
    state->SetEnabled(true);
    // The fraction becomes seconds: 0.5 of a clip of 2 seconds is 1 second.
    state->SetTime(f * state->length());
  }
  anim->Sample();
  anim->SetEnabled(false);
  // Holds the fraction, not seconds.
  _time = f;
}

void ParallaxTweenBase::Start() { spriteRenderer = GetComponent<host::SpriteRenderer>(); }

void ParallaxTweenBase::LateUpdate() {
  float f = 0.0f;
  // An unchanged fraction writes nothing, so changes made to the transform from elsewhere stay. It
  // also means that new end values, after Inverse for example, show only once the fraction moves.
  if (!Fraction(horizontal_, f) || f == lastTime) return;
  // Stored before clamping, so it is compared with the raw fraction of the next frame.
  lastTime = f;
  f = host::Mathf::Clamp01(f);
  host::Transform& t = transform();
  if (position) t.SetLocalPosition(host::Vector3::Lerp(startPosition, endPosition, f));
  // LerpAngle takes the shorter way round: a quarter of the way from 350 to 10 is 355, not 265.
  if (rotation) t.SetLocalEulerAngles({0.0f, 0.0f, host::Mathf::LerpAngle(startRotation, endRotation, f)});
  if (scale) t.SetLocalScale(host::Vector3::Lerp(startScale, endScale, f));
  if (color && spriteRenderer) spriteRenderer->SetColor(host::Color::Lerp(startColor, endColor, f));
}

void ParallaxTweenBase::Inverse() {
  std::swap(startPosition, endPosition);
  std::swap(startRotation, endRotation);
  std::swap(startScale, endScale);
}

void ParallaxTweenBase::Apply(const host::Vector3& pos, float rot, const host::Vector3& scl) {
  host::Transform& t = transform();
  if (position) t.SetLocalPosition(pos);
  if (rotation) t.SetEulerAngles({0.0f, 0.0f, rot});
  if (scale) t.SetLocalScale(scl);
}

// Channels that are switched off keep their stored values.
void ParallaxTweenBase::ReadCurrent(host::Vector3& pos, float& rot, host::Vector3& scl) const {
  const host::Transform& t = transform();
  if (position) pos = t.localPosition();
  if (rotation) rot = t.localEulerAngles().z;
  if (scale) scl = t.localScale();
}

void LinearAnimatior::Recalculate() {
  const host::Transform& t = transform();
  sizeXoffset = t.localScale().x;
  sizeYoffset = t.localScale().y;
  rotZoffset = t.localEulerAngles().z;
  posXoffset = t.localPosition().x;
  posYoffset = t.localPosition().y;
  if (!alpha) return;
  // A sprite goes before a graphic when the object has both, though Update writes the same
  // transparency to both.
  if (sprite)
    alphaOffset = sprite->color().a;
  else if (graphic)
    alphaOffset = graphic->color.a;
}

void LinearAnimatior::Start() {
  if (alpha) {
    sprite = GetComponent<host::SpriteRenderer>();
    graphic = GetComponent<host::ui::Graphic>();
  }
  // Must follow the look-ups above, since the transparency is read through them.
  Recalculate();
}

void LinearAnimatior::Update() {
  // Local time adds up from the field's own value. Otherwise the shared clock is used, and objects
  // with equal settings swing in step.
  if (localTime)
    time += realTime ? host::Time::UnscaledDeltaTime() : host::Time::DeltaTime();
  else
    time = realTime ? host::Time::UnscaledTime() : host::Time::TimeSinceStart();
  const float t = time;
  host::Transform& tr = transform();
  // The phase is added to the time before the frequency multiplies it; in the position waves below
  // it is added after, as an angle in radians. The velocity adds a steady turn: 90 gives 90
  // degrees after one second.
  if (rotZ)
    tr.SetLocalEulerAngles({0.0f, 0.0f, rotZoffset + Sin(rotZfreq * (rotZphase + t)) * rotZampl + rotZvelocity * t});
  if (sizeX || sizeY) {
    // Starts from the current scale so that an axis without a wave keeps its value.
    host::Vector3 s = tr.localScale();
    if (sizeX) s.x = sizeXoffset + Sin(sizeXfreq * t) * sizeXampl;
    if (sizeY) s.y = sizeYoffset + Sin(sizeYfreq * t) * sizeYampl;
    tr.SetLocalScale(s);
  }
  if (posX || posY) {
    host::Vector3 p = tr.localPosition();
    if (posX) p.x = posXoffset + Sin(posXphase + posXfreq * t) * posXampl;
    if (posY) p.y = posYoffset + Sin(posYphase + posYfreq * t) * posYampl;
    tr.SetLocalPosition(p);
  }
  if (alpha) {
    const float a = alphaOffset + Sin(alphaFreq * (alphaPhase + t)) * alphaAmpl;
    if (sprite) {
      host::Color c = sprite->color();
      c.a = a;
      sprite->SetColor(c);
    }
    if (graphic) graphic->color.a = a;
  }
}
