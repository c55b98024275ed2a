/*
 * Plays clips by entry name on the Animation component of the same object. PutAnimations builds
 * the table from entry names to clips, and most calls go through Anim, which builds it on demand,
 * before Find reads it. Complete and CompleteAndPlay start routines that watch the animation frame
 * by frame. Play records the current entry name, which Update needs to move a clip forward while
 * game time stands still.
 */
#include "match3/field/content_animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "match3/field/i_slot_content.h"

void ContentAnimator::Awake() {
  // A call made before Awake may have built the table already through Anim.
  if (!built_) PutAnimations();
}

void ContentAnimator::PutAnimations() {
  built_ = true;
  anim = host::Ref<host::Animation>(GetComponent<host::Animation>());
  _clips.clear();
  for (const Clip& entry : clips) {
    if (entry.clip) _clips.emplace(entry.name, entry.clip);
  }
  // The table is filled even without an Animation, so Find works; Anim tries again on later calls
  // because the reference is still empty.
  if (!anim) return;
  // Registered under the clip's own name, which can differ from the entry name, so later calls
  // translate with Find and pass clip->name().
  for (const auto& [name, clip] : _clips) anim->AddClip(clip, clip->name());
}

host::Animation* ContentAnimator::Anim() {
  // The animation may be added after the animator; look again until found.
  if (!built_ || !anim) PutAnimations();
  return anim.get();
}

host::AnimationClip* ContentAnimator::Find(const std::string& clip_name) const {
  auto it = _clips.find(clip_name);
  return it == _clips.end() ? nullptr : it->second.get();
}

void ContentAnimator::Play(const std::string& clip_name) {
  // Has to come before Find, which reads the table that Anim may still have to build.
  host::Animation* a = Anim();
  host::AnimationClip* clip = Find(clip_name);
  // An unknown name leaves the running clip and current_clip untouched.
  if (!clip) return;
  current_clip = clip_name;
  if (a) a->Play(clip->name());
}

// Holds its arguments by value because it runs on after the call that made it. A destroyed
// Animation ends the wait.
host::Routine ContentAnimator::WhilePlaying(host::Ref<host::Animation> anim, std::string name) {
  while (anim && anim->IsPlaying(name)) co_yield nullptr;
}

host::Routine ContentAnimator::PlayAndWait(const std::string& clip_name) {
  Play(clip_name);
  host::AnimationClip* clip = Find(clip_name);
  // An unknown name gets an empty reference, so the routine ends at once instead of waiting for
  // another clip.
  return WhilePlaying(clip ? anim : host::Ref<host::Animation>(), clip ? clip->name() : std::string());
}

bool ContentAnimator::IsPlaying(const std::string& clip_name) {
  host::Animation* a = Anim();
  host::AnimationClip* clip = Find(clip_name);
  return clip && a && a->IsPlaying(clip->name());
}

bool ContentAnimator::IsPlaying() {
  host::Animation* a = Anim();
  return a && a->isPlaying();
}

void ContentAnimator::Stop(const std::string& clip_name) {
  host::Animation* a = Anim();
  if (host::AnimationClip* clip = Find(clip_name); clip && a) a->Stop(clip->name());
  current_clip.clear();
}

void ContentAnimator::Complete(const std::string& clip_name) {
  Anim();
  if (!Find(clip_name) || !gameObject().activeInHierarchy()) return;
  (void)StartRoutine(Completion(clip_name));
}

host::Routine ContentAnimator::Completion(std::string clip_name) {
  // Stopping at a loop start keeps the object from freezing mid-motion.
  for (;;) {
    // Looked up again on every pass, since the Animation or its state may be gone after a yield.
    host::AnimationClip* clip = Find(clip_name);
    host::AnimationState* state = clip && anim ? anim->GetState(clip->name()) : nullptr;
    if (!state) co_return;
    const float length = state->length();
    // For a 1 s clip at time 2.35 the remainder is 0.35, so it waits; at 3.05 it is 0.05 and the
    // loop ends. A length of zero leaves at once, before fmod would divide by it.
    if (!(length > 0.0f) || !(std::fmod(state->time(), length) > 0.1f)) break;
    co_yield nullptr;
  }
  {
    host::AnimationClip* clip = Find(clip_name);
    host::AnimationState* state = clip && anim ? anim->GetState(clip->name()) : nullptr;
    if (!state) co_return;
    state->SetTime(0.0f);
  }
  // Gives the Animation one frame at time 0 before the stop, so that the start pose can be
  // applied.
  co_yield nullptr;
  if (host::AnimationClip* clip = Find(clip_name); clip && anim) anim->Stop(clip->name());
  current_clip.clear();
}

void ContentAnimator::CompleteAndPlay(const std::string& clip_name) {
  Anim();
  if (!Find(clip_name) || !gameObject().activeInHierarchy()) return;
  (void)StartRoutine(PlayWhenIdle(clip_name));
}

// Waits until no clip at all is playing, not just the one named.
host::Routine ContentAnimator::PlayWhenIdle(std::string clip_name) {
  while (anim && anim->isPlaying()) co_yield nullptr;
  if (anim) anim->Play(clip_name);
}

void ContentAnimator::SetIgnoreTimeScale(bool ignore) {
  ignoreTimeScale = ignore;
  // Update takes itself out of the pass when the flag is off, so setting the field alone would not
  // bring it back.
  PauseUpdate(!ignore);
}

void ContentAnimator::Update() {
  // Only a clip kept running through a stopped time needs the frame: the
  // others (nearly every piece of a board) leave the Update pass.
  if (!ignoreTimeScale) {
    PauseUpdate(true);
    return;
  }
  // At any other scale the Animation moves on by itself, and the step below would come on top of
  // that.
  if (host::Time::TimeScale() != 0.0f) return;
  if (!anim || !anim->isPlaying() || current_clip.empty()) return;
  host::AnimationClip* clip = Find(current_clip);
  if (!clip) return;
  if (host::AnimationState* state = anim->GetState(clip->name())) {
    // Scaled delta time is 0 here, so the real frame time is used: 1.20 becomes 1.22 after a 0.02
    // s frame.
    state->SetTime(state->time() + host::Time::UnscaledDeltaTime());
  }
}

// Searches the clips list rather than the built table, so it works before Awake and also finds
// entries without a clip.
const ContentAnimator::Clip* ContentAnimator::operator[](std::string_view name) const {
  for (const Clip& entry : clips)
    if (entry.name == name) return &entry;
  return nullptr;
}

std::vector<std::string> ContentAnimator::GetClipNames() const {
  // The set sorts the names and merges those that several components report.
  std::set<std::string> names;
  for (IAnimated* animated : gameObject().GetComponents<IAnimated>())
    for (std::string& n : animated->GetAnimationNames()) names.insert(std::move(n));
  return {names.begin(), names.end()};
}

void ContentAnimator::PlayOn(host::GameObject& object, const std::string& clip_name) {
  if (auto* animator = object.GetComponent<ContentAnimator>()) animator->Play(clip_name);
}

host::Routine ContentAnimator::PlayAndWaitOn(host::GameObject& object, const std::string& clip_name) {
  if (auto* animator = object.GetComponent<ContentAnimator>()) return animator->PlayAndWait(clip_name);
  // An empty reference makes a routine that ends at once, so callers can await the result whether
  // or not the object has an animator.
  return WhilePlaying({}, {});
}

bool ContentAnimator::IsPlayingOn(host::GameObject& object) {
  auto* animator = object.GetComponent<ContentAnimator>();
  return animator != nullptr && animator->IsPlaying();
}

void ContentAnimator::CompleteOn(host::GameObject& object, const std::string& clip_name) {
  if (auto* animator = object.GetComponent<ContentAnimator>()) animator->Complete(clip_name);
}
