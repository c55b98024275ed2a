/*
 * Applies a speed and a starting offset to an object's default clip, and optionally advances it by
 * unscaled time.
 */
#include "match3/field/animation_speed.h"

#include "host/core/time.h"

void AnimationSpeed::Start() {
  anim = host::Ref<host::Animation>(GetComponent<host::Animation>());
  if (!anim || !anim->clip()) return;
  state = anim->clip()->name();
  if (!anim->GetState(state)) anim->AddClip(anim->clip(), state);
  host::AnimationState* s = anim->GetState(state);
  s->SetSpeed(speed);
  // An offset of 0.25 on a 2 s clip starts it at 0.5 s.
  s->SetTime(offset * s->length());
}

void AnimationSpeed::Update() {
  if (!realTimeScale || !anim) return;
  host::AnimationState* s = anim->GetState(state);
  if (!s) return;
  // Enabled just for the sample, so this step alone moves the clip's time.
  anim->SetEnabled(true);
  s->SetTime(s->time() + host::Time::UnscaledDeltaTime() * speed);
  anim->Sample();
  anim->SetEnabled(false);
}
