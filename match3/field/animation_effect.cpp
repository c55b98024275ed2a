/*
 * Plays one clip through ContentAnimator and reports completion once nothing plays on the object.
 */
#include "match3/field/animation_effect.h"

#include "match3/field/content_animator.h"

void AnimationEffect::Launch() { ContentAnimator::PlayOn(gameObject(), clipName); }

bool AnimationEffect::IsComplete() { return !ContentAnimator::IsPlayingOn(gameObject()); }
