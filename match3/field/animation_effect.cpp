#include "match3/field/animation_effect.h"

#include "match3/field/content_hooks.h"

void AnimationEffect::Launch() { ContentHooks::PlayClip(gameObject(), clipName); }

bool AnimationEffect::IsComplete() { return !ContentHooks::IsAnimating(gameObject()); }
