/*
 * Runs the whole flight as one coroutine, which Launch starts. Each frame the subclass supplies
 * the next position, until it equals the target point. The callbacks then run in order, the
 * gravity lock is dropped, and completion is reported once Death and the last animation have
 * finished.
 */
#include "match3/field/strike_effect.h"

#include <algorithm>

#include "host/core/game_object.h"
#include "host/core/time.h"
#include "match3/field/content_animator.h"
#include "match3/field/content_sound.h"

void StrikeEffect::Launch() { StartRoutine(Logic()); }

std::vector<std::string> StrikeEffect::GetSoundNames() { return {"OnAwake", "OnDeath"}; }
std::vector<std::string> StrikeEffect::GetAnimationNames() { return {"OnAwake", "OnDeath"}; }

host::Routine StrikeEffect::Death() { co_return; }

void StrikeEffect::ReleaseDecoration(std::string_view name) {
  host::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) {
    host::Transform& child = self.GetChild(i);
    if (child.gameObject().name() != name) continue;
    // Reparenting changes the child list this loop is walking, so it must stop after the first
    // match.
    child.SetParent(self.parent(), true);
    child.gameObject().SetActive(true);
    return;
  }
}

host::Routine StrikeEffect::Logic() {
  if (gravityLocker) ISlotContent::gravityLockers.emplace_back(this);
  ContentSound::PlayOn(gameObject(), "OnAwake");
  ContentAnimator::PlayOn(gameObject(), "OnAwake");
  ReleaseDecoration("OnAwake");
  startPosition = transform().position();

  while (true) {
    // A destroyed target leaves its last position behind.
    if (target) targetPosition = target->position();
    transform().SetPosition(GetNewPosition(targetPosition));
    // The subclass has to land on the target by this comparison; one that merely gets close keeps
    // flying and keeps the lock.
    if (transform().position() == targetPosition) break;
    transform().SetPosition(transform().position() + host::Vector3::Up() * host::Time::DeltaTime());
    co_yield nullptr;
  }

  ReleaseDecoration("OnDeath");
  ContentSound::PlayOn(gameObject(), "OnDeath");
  ContentAnimator::PlayOn(gameObject(), "OnDeath");
  if (onReach) onReach();
  if (onReachRoutine) {
    host::Routine reach = onReachRoutine();
    co_await std::move(reach);
  }

  // Released only after the reach routine has finished, so chips stay still while it runs. Without
  // a lock of its own this removes nothing.
  std::erase_if(ISlotContent::gravityLockers,
                [this](const host::Ref<Kestav::GameCore::ILiveContent>& r) { return r.get() == this; });
  host::Routine death = Death();
  co_await std::move(death);
  while (ContentAnimator::IsPlayingOn(gameObject())) co_yield nullptr;
  isComplete = true;
}
